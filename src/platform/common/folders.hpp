// Folders on disk, for the save chooser: what a folder holds, the first bytes of a file in it,
// when a file was last written, the current folder and the home folder, a small file of the
// program's own replaced in one step, and a folder of files made in one. Paths are plain strings;
// names read from disk are outside input and are only ever joined to a folder, never handed to a
// command.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::folders {

struct Listing {
  std::vector<std::string> folders;  // subfolders, "." and ".." left out (unsorted)
  std::vector<std::string> files;    // regular files (unsorted)
  std::string error;                 // why the folder could not be read; empty when it was
};
// Entries that are links count as what they lead to.
Listing list(const std::string& folder);

// Up to into.size() bytes from the start of a regular file; the count read, or -1.
long readStart(const std::string& path, std::span<std::uint8_t> into);
// When the file was last written, in seconds since 1970; nothing when it cannot be looked at.
std::optional<std::int64_t> writtenAt(const std::string& path);
// The date of such a time in the local time zone, as YYYY-MM-DD.
std::string dateOf(std::int64_t seconds);

bool isFolder(const std::string& path);
// Makes the folder the current one; false with `error` saying why.
bool enter(const std::string& folder, std::string& error);
std::string current();  // the current folder's absolute path ("" when it cannot be found)
// The home folder: $HOME when it is an absolute path, else the account's entry in the password
// database, else "" for none known. A relative one would move with the current folder.
std::string home();

// A whole small file, at most `limit` bytes; nothing when it is missing, unreadable or larger.
std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit);
// Replaces the file with `contents` in one step: the bytes go to a new file in the same folder,
// which then takes the old one's name, so a reader finds either the old file or the new one,
// never half of it. False with `error` saying why.
bool replaceFile(const std::string& path, const std::string& contents, std::string& error);

// One file of a folder to be made.
struct NewFile {
  std::string_view name;
  std::span<const std::uint8_t> bytes;
};
// Makes the folder `path` (absolute) holding these files, all at once: they are written and
// synced in a new folder beside it, which then takes the name, so that `path` never holds only
// some of them. It never replaces a folder that holds anything. False with `error` saying why.
bool makeFolderOf(const std::string& path, std::span<const NewFile> files, std::string& error);

}  // namespace platform::folders
