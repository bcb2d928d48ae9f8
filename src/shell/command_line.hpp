// The command line: with no arguments the program edits the save in the current folder, as it
// always has; the options only say where the save is (a folder, or one chosen on the save
// chooser's screen) and how the window looks. The terminal commands (the backups, and the
// save's fields printed or set by name) open no window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

struct CommandLine {
  // Backups, Restore, Diff, Fields, Show and Change work on the terminal and open no window.
  enum class Action { Run, Help, Version, Backups, Restore, Diff, Fields, Show, Change, Error };
  Action action = Action::Run;
  std::optional<std::string> folder;  // the save folder to change into first
  bool choose = false;                // the save chooser first, unless a folder is named as well
  std::string restoreTime;            // for Action::Restore: the backup, by its time
  std::string diffFirst, diffSecond;  // for Action::Diff: the two saves (the second maybe a backup)
  std::vector<std::string> names;     // for Action::Show: the fields, by name or pattern; none: all
  bool json = false;                  // for Action::Show: one JSON object instead of lines
  std::vector<std::string> settings;  // for Action::Change: each NAME=VALUE, in order
  std::optional<std::string> changesFile;  // for Action::Change: the file of changes; "-" stdin
  bool dryRun = false;                // for Action::Change: say what would change, write nothing
  std::optional<int> scale;           // the window's first size, in multiples of 320 × 200
  bool fullscreen = false;
  bool aspect = false;  // stretch to 4:3, as the picture looked on a CRT
  std::string error;    // for Action::Error: what was wrong, naming the word
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

inline constexpr const char* kUsageLine =
    "usage: quartermaster [--scale N] [--fullscreen] [--aspect] [--choose] [--backups | --restore NAME]\n"
    "                     [SAVE-FOLDER]\n"
    "       quartermaster --diff SAVE-FOLDER {SAVE-FOLDER | BACKUP}\n"
    "       quartermaster --fields\n"
    "       quartermaster --show [--json] [NAME...] SAVE-FOLDER\n"
    "       quartermaster {--set NAME=VALUE... | --apply FILE} [--dry-run] SAVE-FOLDER";
std::string helpText();
std::string versionText();

}  // namespace shell
