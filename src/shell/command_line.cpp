#include "shell/command_line.hpp"

#include <charconv>

namespace shell {

namespace {

std::optional<int> scaleValue(const std::string& word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 1 || value > 8)
    return std::nullopt;
  return value;
}

CommandLine failed(std::string why) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = std::move(why);
  return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (word == "--help" || word == "-h")) {
      line.action = CommandLine::Action::Help;
      return line;
    } else if (!optionsEnded && word == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    } else if (!optionsEnded && (word == "--scale" || word.starts_with("--scale="))) {
      std::string value;
      if (word == "--scale") {
        if (i + 1 == arguments.size()) return failed("--scale needs a number from 1 to 8");
        value = arguments[++i];
      } else {
        value = word.substr(8);
      }
      const auto scale = scaleValue(value);
      if (!scale) return failed("--scale takes a number from 1 to 8, not '" + value + "'");
      line.scale = *scale;
    } else if (!optionsEnded && (word == "--backups" || word == "--restore" || word.starts_with("--restore="))) {
      if (line.action != CommandLine::Action::Run)
        return failed("--backups and --restore go alone, not with '" + word + "'");
      if (word == "--backups") {
        line.action = CommandLine::Action::Backups;
        continue;
      }
      if (word == "--restore" && i + 1 == arguments.size()) return failed("--restore needs the name of a backup");
      line.restoreTime = word == "--restore" ? arguments[++i] : word.substr(10);
      if (line.restoreTime.empty()) return failed("--restore needs the name of a backup");
      line.action = CommandLine::Action::Restore;
    } else if (!optionsEnded && (word == "--diff" || word == "--fields")) {
      if (line.action != CommandLine::Action::Run) return failed(word + " goes alone, without another command");
      if (word == "--fields") {
        line.action = CommandLine::Action::Fields;
        continue;
      }
      if (i + 2 >= arguments.size()) return failed("--diff needs two saves: a folder, and a folder or a backup of it");
      line.diffFirst = arguments[++i];
      line.diffSecond = arguments[++i];
      line.action = CommandLine::Action::Diff;
    } else if (!optionsEnded && word == "--fullscreen") {
      line.fullscreen = true;
    } else if (!optionsEnded && word == "--aspect") {
      line.aspect = true;
    } else if (!optionsEnded && word == "--choose") {
      line.choose = true;
    } else if (!optionsEnded && word.size() > 1 && word[0] == '-') {
      return failed("unknown option '" + word + "'");
    } else if (line.folder) {
      return failed("only one save folder, not also '" + word + "'");
    } else {
      line.folder = word;
    }
  }
  if (line.folder && line.action == CommandLine::Action::Diff)
    return failed("--diff compares the two saves it is given, not also '" + *line.folder + "'");
  if (line.folder && line.action == CommandLine::Action::Fields)
    return failed("--fields takes no save folder, not '" + *line.folder + "'");
  return line;
}

std::string helpText() {
  return std::string(kUsageLine) +
         "\n\n"
         "Edits one saved game: the eight files of the save in SAVE-FOLDER, or in the current\n"
         "folder when none is given. SAVE writes them back in place; nothing else in the folder\n"
         "is touched but a journal while a SAVE runs. Before a SAVE writes over what the files\n"
         "hold, it keeps a copy of them as a backup in the state folder,\n"
         "$XDG_STATE_HOME/quartermaster/ (~/.local/state/quartermaster/), which also holds\n"
         "the list of recent saves.\n\n"
         "  --choose       pick the save on a screen of recent saves and folders (a SAVE-FOLDER\n"
         "                 given as well is opened directly)\n"
         "  --scale N      open the window at N times 320 x 200 (1-8); by default it opens as\n"
         "                 it was left last time, or as large as fits two thirds of the desktop\n"
         "  --fullscreen   start in fullscreen (Alt+Enter switches at any time)\n"
         "  --aspect       stretch the picture to 4:3, as a CRT showed it\n"
         "  --backups      list the backups kept of the save, newest first\n"
         "  --restore NAME put the backup NAME, as --backups lists it, back (its start, such as\n"
         "                 its time, is enough when only one fits); what it replaces is kept\n"
         "                 as a backup\n"
         "  --diff A B     print every field that differs between the saves in the folders A and B,\n"
         "                 one a line with both values (B may instead name one of A's backups,\n"
         "                 as --backups lists it); the status is 0 when they are equal, 1 when\n"
         "                 they differ, 2 when one cannot be read\n"
         "  --fields       list the names of the save's fields, with the values each takes\n"
         "  --help         show this text\n"
         "  --version      show the version\n\n"
         "Left button: press controls; on an arrow it steps a figure by 1 and repeats while held.\n"
         "Right button: on the arrows of big figures, steps them by 1000.\n\n"
         "The whole manual: man 6 quartermaster\n";
}

std::string versionText() {
  return std::string("quartermaster ") + QM_VERSION +
         "\n"
         "Copyright 2026 Quartermaster developers\n"
         "Free software under the GNU General Public License, version 3 or any later version\n"
         "(GPL-3.0-or-later): you may change it and pass it on under its terms. There is NO\n"
         "WARRANTY, to the extent permitted by law.\n";
}

}  // namespace shell
