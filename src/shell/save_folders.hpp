// What the save chooser knows of folders on disk: whether one holds a save, the save's name and
// when it was last written, the subfolders to browse, and how to show names read from disk.
// Names on disk are outside input: they are drawn only through display::fittedText (or
// shownFolder) and only ever joined to their folder's path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct SaveSummary {
  bool holdsSave = false;  // all eight files are there, matched by name as a start matches them
  // Where some of the eight are there but a start would not load them: the first file it would
  // stop at and why ("CRAFT.DAT: No such file or directory", "BASE.DAT: is a symbolic link").
  std::string problem;
  std::string name;        // the save's name in SAVEINFO.DAT, as stored (savedata::saveNameIn)
  std::int64_t writtenAt = 0;  // the latest time one of the eight was written, in seconds
};
SaveSummary summarizeFolder(const std::string& folder);
// One of the eight files at least is there, by any case of its name.
bool holdsAnySaveFile(const std::string& folder);

struct Subfolders {
  std::vector<std::string> names;  // sorted, those starting with '.' last
  std::string error;               // why the folder could not be read
};
Subfolders subfoldersOf(const std::string& folder);

// The path leads to a folder, through links or not.
bool isFolder(const std::string& path);
// The folder a start given `path` opens: a file named *.DAT in any case (one of a save's files,
// given or dropped in place of its folder) stands for the folder it lies in; anything else is
// that folder itself.
std::string saveFolderOf(const std::string& path);

std::string joinPath(const std::string& folder, const std::string& name);
std::string parentOf(const std::string& folder);  // "/" is its own parent

// A folder as the user reads it, in the font's code page: the home folder as "~", and a path
// too long for its `cells` cut from the left behind the cut mark, so the end that tells folders
// apart stays.
std::string shownFolder(const std::string& folder, const std::string& home, std::size_t cells);

// The browser's page counter for page `page` (from 1) of `pages`, in at most kPageCounterCells
// characters, the frame between the page arrows. Both numbers have as many digits as `pages`
// (two at least), so every page of a count reads in the one format that fits it: "PAGE 01 OF
// 05", "PAGE 001/109", "0001 OF 1200".
inline constexpr std::size_t kPageCounterCells = 13;
std::string pageCounter(std::size_t page, std::size_t pages);

}  // namespace shell
