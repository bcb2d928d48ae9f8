// Scenario tests: a save folder made by the test, the real program run on it by the replay
// runner, then a look at the exit status, the console and the files on disk.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "savedata/save_set.hpp"

namespace qmtest {

using SaveBytes = std::array<std::uint8_t, savedata::kSaveSetBytes>;

// Every run on a save folder keeps what it keeps between runs (XDG_STATE_HOME) beside that
// folder, so that no test reads or writes the user's own.
std::filesystem::path stateHomeOf(const std::filesystem::path& saveDir);

// A save folder in a fresh temporary directory, removed when the fixture goes. Its bytes start
// random (from the seed), so "nothing else changed" means something; a test sets the fields that
// matter by SaveSet offset, then writes the folder.
class SaveFixture {
 public:
  explicit SaveFixture(std::uint32_t seed = 1);
  ~SaveFixture();
  SaveFixture(const SaveFixture&) = delete;
  SaveFixture& operator=(const SaveFixture&) = delete;

  SaveBytes& bytes() { return bytes_; }
  const SaveBytes& bytes() const { return bytes_; }
  void setByte(std::size_t offset, std::uint8_t value) { bytes_[offset] = value; }
  void setWord(std::size_t offset, std::uint16_t value);
  void setText(std::size_t offset, std::string_view text);  // with its NUL
  std::uint16_t word(std::size_t offset) const;

  // Writes the eight files (their upper-case names) from bytes().
  void write() const;
  void writeTo(const std::filesystem::path& folder) const;  // the same into another folder
  const std::filesystem::path& dir() const { return dir_; }
  // The state folder's home for the runs on this save (XDG_STATE_HOME), beside the save folder.
  std::filesystem::path stateHome() const { return stateHomeOf(dir_); }
  std::filesystem::path path(std::string_view name) const { return dir_ / std::string(name); }
  // The eight files as they are on disk now, put together as the SaveSet.
  SaveBytes onDisk() const;

 private:
  SaveBytes bytes_{};
  std::filesystem::path dir_;
};

// The backups kept of the save (the entries named as backups, whole or not), in the order they
// were made, and the folder that holds them.
std::filesystem::path backupsFolder(const SaveFixture& save);
std::vector<std::filesystem::path> backupsOf(const SaveFixture& save);
// The eight files of a backup (by their names in any case), put together as the SaveSet; each
// file must be there and of its size.
SaveBytes bytesIn(const std::filesystem::path& folder);

// A whole file's bytes; "" when it cannot be read.
std::string slurp(const std::filesystem::path& path);

// Offsets in the SaveSet where two sets of bytes differ.
std::vector<std::size_t> differences(const SaveBytes& a, const SaveBytes& b);

struct RunResult {
  int status = -1;  // the runner's exit status
  std::string out;  // its stdout
  std::string err;  // its stderr
};
// Runs `program` in `dir` on the arguments, with NAME=VALUE settings added to its environment and
// `input` (none: nothing) on its stdin.
RunResult runIn(const std::filesystem::path& dir, const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {}, std::string_view input = {});

// The program open on the save in another process, as in a window, waiting on its main screen
// far longer than any test takes: the save's lock is held from when this is made until close().
class OpenElsewhere {
 public:
  explicit OpenElsewhere(const SaveFixture& save);
  ~OpenElsewhere();
  OpenElsewhere(const OpenElsewhere&) = delete;
  OpenElsewhere& operator=(const OpenElsewhere&) = delete;
  void close();  // ends it, as a kill would

 private:
  std::filesystem::path script_;
  int program_ = 0;
};
// Runs quartermaster-replay in `dir` on the script (lines as given), with extra options before
// the script's name, XDG_STATE_HOME at stateHomeOf(dir), and NAME=VALUE settings added to its
// environment after that. Frames from `shot` go to dir/shots.
RunResult runScript(const std::filesystem::path& dir, std::string_view script,
                    const std::vector<std::string>& options = {},
                    const std::vector<std::string>& environment = {});

// Script lines. moveTo waits a tick after the move, so that the program has looked at the
// pointer before the next line.
std::string moveTo(int x, int y);
std::string expectText(int x, int y, std::string_view text);
// A value in `width` digits with leading zeros, as the screens show figures.
std::string digits(unsigned value, int width);

// For a run whose SAVE the title's note dates: the runner's calendar at 14:02 UTC (its options)
// read in UTC (its environment), so that the note reads "saved 14:02".
inline const std::vector<std::string> kCalendarAt1402{"--calendar", "1798984920"};
inline const std::vector<std::string> kInUtc{"TZ=UTC"};

// The script text that ends a run cleanly from the main screen with nothing unsaved: EXIT.
inline constexpr std::string_view kExitClick = "click 200 140\n";
// SAVE, then EXIT.
inline constexpr std::string_view kSaveAndExit = "click 280 140\nclick 200 140\n";
// The storage operations of a load in the save folder's area, as the runner's fault options count
// them: the folder's open, its lock, the listing of its names, then the open, read and close of
// each of the eight files. A SAVE's operations come after these.
inline constexpr int kLoadOperations = 3 + 3 * static_cast<int>(savedata::kSaveFiles.size());
// A change in each of the eight files: one step in every editor, then the hidden screen's word.
inline constexpr std::string_view kEditEveryFile =
    "click 250 63\nclick 10 20\nclick 240 88\nclick 250 155\n"    // base layout: square 0's facility
    "click 250 89\nclick 212 52\nclick 40 40\n"                   // soldier 0's missions
    "click 250 102\nclick 86 28\nclick 150 180\n"                 // craft 0's damage
    "click 250 115\nclick 146 39\nclick 20 10\n"                  // facility type 0's time
    "click 250 128\nclick 122 44\nclick 150 176\n"                // the first country's funding
    "click 294 177\ntype XYZZY\nwait 1\nclick 10 10\n";          // the hidden screen's word

}  // namespace qmtest
