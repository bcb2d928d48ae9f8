/*
 * Turns the words of a command line into one CommandLine and holds the text for help and version.
 * The words are read once, left to right: options fill in the result as they come, and other words
 * are set aside until the end, since what they mean depends on the command, which may come after
 * them. Nothing is printed or opened here. An error comes back as a value too, with the action
 * Error and a text, and the first one found ends the reading.
 */
#include "shell/command_line.hpp"

#include <charconv>

namespace shell {

namespace {

// The whole word must be a plain decimal number: from_chars skips no spaces and takes no plus
// sign, and the check of where it stopped refuses "2x", of which it would read the 2. An empty
// word or a number too large for int sets the error, and 0 and 9 fall to the range.
std::optional<int> scaleValue(const std::string& word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 1 || value > 8)
    return std::nullopt;
  return value;
}

// Starts from a fresh CommandLine, so nothing read before the error reaches the caller, only the
// action and the text.
CommandLine failed(std::string why) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = std::move(why);
  return line;
}

// An option's value: after '=' in the same word, or the next word. False when there is none.
bool takeValue(const std::vector<std::string>& arguments, std::size_t& i, std::string_view option,
               std::string& value) {
  const std::string& word = arguments[i];
  // isOption() must have accepted the word first: a longer word then has '=' right after the
  // option, and the + 1 steps over it. "--scale=3" gives "3"; "--scale=" gives an empty value and
  // still true, so a caller that cannot use an empty one has to check.
  if (word.size() > option.size()) {
    value = word.substr(option.size() + 1);
    return true;
  }
  if (i + 1 == arguments.size()) return false;
  // Moves the caller's index on, so that the loop does not read the value again as a word of its
  // own. The next word is taken whatever it looks like, even with a dash in front.
  value = arguments[++i];
  return true;
}

// Asking for '=' right after the name keeps "--scaled" from passing as --scale; it ends as an
// unknown option instead.
bool isOption(const std::string& word, std::string_view option) {
  return word == option || (word.starts_with(option) && word.size() > option.size() && word[option.size()] == '=');
}

// The words that are no option, once all are read: the save folder, and before it the names
// that --show is to print.
CommandLine placed(CommandLine line, std::vector<std::string> words) {
  using Action = CommandLine::Action;
  if (line.action == Action::Show || line.action == Action::Change) {
    // --apply is named only when there is no setting; with both given, the message speaks of
    // --set.
    const char* command = line.action == Action::Show ? "--show" : line.settings.empty() ? "--apply" : "--set";
    if (words.empty()) return failed(std::string(command) + " needs the save folder, last (. for this one)");
    line.folder = words.back();
    // The folder must come off before the rest become names: "--show a b dir" gives the folder dir
    // and the names a and b.
    words.pop_back();
    if (line.action == Action::Show) line.names = std::move(words);
    if (!words.empty() && line.action == Action::Change)
      return failed("only one save folder, not also '" + words.back() + "'");
  } else if (!words.empty() && line.action == Action::Diff) {
    // The loop has already taken the two saves that follow --diff, so a word left here is one too
    // many.
    return failed("--diff compares the two saves it is given, not also '" + words.front() + "'");
  } else if (!words.empty() && line.action == Action::Fields) {
    return failed("--fields takes no save folder, not '" + words.front() + "'");
  } else if (words.size() > 1) {
    return failed("only one save folder, not also '" + words[1] + "'");
  } else if (!words.empty()) {
    line.folder = words.front();
  }
  // Checked only now that all words are read, so that --json may stand before --show and --dry-run
  // before --set.
  if (line.json && line.action != Action::Show) return failed("--json goes with --show");
  if (line.dryRun && line.action != Action::Change) return failed("--dry-run goes with --set or --apply");
  return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  using Action = CommandLine::Action;
  CommandLine line;
  std::vector<std::string> words;
  bool optionsEnded = false;
  // The terminal commands go alone: one of them, and --set with --apply.
  const auto command = [&line](Action action, const std::string& word) {
    // Run is the starting value and so means that no command was given yet. "--set" may follow
    // "--apply" or another "--set", as all are Change, but "--show" twice is refused.
    if (line.action != Action::Run && !(line.action == Action::Change && action == Action::Change)) {
      line.error = "--backups and --restore go alone, as do --diff, --fields, --show, and --set with --apply, not with '" +
                   word + "'";
      return false;
    }
    line.action = action;
    return true;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // Only the first "--" is dropped; a second one is a word like any other.
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (word == "--help" || word == "-h")) {
      // Returns without placed(), so later words are not looked at; an error earlier in the line
      // still comes first.
      line.action = Action::Help;
      return line;
    } else if (!optionsEnded && word == "--version") {
      line.action = Action::Version;
      return line;
    } else if (!optionsEnded && isOption(word, "--scale")) {
      std::string value;
      if (!takeValue(arguments, i, "--scale", value)) return failed("--scale needs a number from 1 to 8");
      const auto scale = scaleValue(value);
      if (!scale) return failed("--scale takes a number from 1 to 8, not '" + value + "'");
      line.scale = *scale;
    } else if (!optionsEnded && word == "--backups") {
      if (!command(Action::Backups, word)) return failed(line.error);
    } else if (!optionsEnded && isOption(word, "--restore")) {
      if (!command(Action::Restore, word)) return failed(line.error);
      // A missing value and the empty one of "--restore=" are refused alike.
      if (!takeValue(arguments, i, "--restore", line.restoreTime) || line.restoreTime.empty())
        return failed("--restore needs the name of a backup");
    } else if (!optionsEnded && word == "--fields") {
      if (!command(Action::Fields, word)) return failed(line.error);
    } else if (!optionsEnded && word == "--diff") {
      if (!command(Action::Diff, word)) return failed(line.error);
      // Both saves must follow: with --diff at index 0 there have to be at least 3 words.
      if (i + 2 >= arguments.size()) return failed("--diff needs two saves: a folder, and a folder or a backup of it");
      line.diffFirst = arguments[++i];
      line.diffSecond = arguments[++i];
    } else if (!optionsEnded && word == "--show") {
      if (!command(Action::Show, word)) return failed(line.error);
    } else if (!optionsEnded && isOption(word, "--set")) {
      if (!command(Action::Change, word)) return failed(line.error);
      std::string setting;
      // Only a missing word is refused here; the form NAME=VALUE is not checked. "--set=a=1" gives
      // "a=1", as just the first '=' is cut.
      if (!takeValue(arguments, i, "--set", setting)) return failed("--set needs NAME=VALUE");
      line.settings.push_back(std::move(setting));
    } else if (!optionsEnded && isOption(word, "--apply")) {
      if (!command(Action::Change, word)) return failed(line.error);
      if (line.changesFile) return failed("--apply takes one file, not also '" + word + "'");
      std::string file;
      if (!takeValue(arguments, i, "--apply", file) || file.empty())
        return failed("--apply needs a file of changes (- for the standard input)");
      line.changesFile = std::move(file);
    } else if (!optionsEnded && word == "--json") {
      line.json = true;
    } else if (!optionsEnded && word == "--dry-run") {
      line.dryRun = true;
    } else if (!optionsEnded && word == "--fullscreen") {
      line.fullscreen = true;
    } else if (!optionsEnded && word == "--aspect") {
      line.aspect = true;
    } else if (!optionsEnded && word == "--choose") {
      line.choose = true;
    } else if (!optionsEnded && word.size() > 1 && word[0] == '-') {
      // A lone "-" is too short for this and counts as a word. Options compared whole end here
      // when given a value, as in "--json=1".
      return failed("unknown option '" + word + "'");
    } else {
      words.push_back(word);
    }
  }
  return placed(std::move(line), std::move(words));
}

std::string helpText() {
  // The options below are kept by hand: one added to parseCommandLine() needs its lines here and
  // in kUsageLine.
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
         "  --show         print the save's fields, NAME = VALUE a line (only those NAMEs given;\n"
         "                 a * in a NAME stands for any part of it, as in country.*.funding)\n"
         "  --json         with --show: one JSON object instead\n"
         "  --set NAME=VALUE  set a field (any number of --set); every value is checked first,\n"
         "                 and the save is written as SAVE writes it, keeping a backup\n"
         "  --apply FILE   set the fields as FILE gives them: lines as --show prints them, or\n"
         "                 its JSON; - reads the standard input\n"
         "  --dry-run      with --set or --apply: say what would change, and write nothing\n"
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
         "Right button: on the arrows of big figures, steps them by 1000.\n"
         "F2: a box that lists the changes not yet saved, newest first (main screen and editors).\n"
         "Ctrl+Z takes the last change back, Ctrl+Y or Ctrl+Shift+Z makes it again (on the\n"
         "hidden screen they are keys like any other). Ctrl+Q closes, as the window's button does.\n\n"
         "The whole manual: man 6 quartermaster\n";
}

std::string versionText() {
  // Begins with a std::string so that + joins text; two bare literals cannot be added.
  return std::string("quartermaster ") + QM_VERSION +
         "\n"
         "Copyright 2026 Quartermaster developers\n"
         "Free software under the GNU General Public License, version 3 or any later version\n"
         "(GPL-3.0-or-later): you may change it and pass it on under its terms. There is NO\n"
         "WARRANTY, to the extent permitted by law.\n";
}

}  // namespace shell
