// quartermaster-replay: the whole program on the headless machine, driven by a script. The command
// line is read here; the runner makes the one start.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runner.hpp"
#include "script.hpp"
#include "shell/command_line.hpp"
#include "shell/shell.hpp"
#include "shell/terminal_commands.hpp"
#include "tool_options.hpp"

namespace {

constexpr const char* kName = "quartermaster-replay";
constexpr const char* kUsage =
    "usage: quartermaster-replay [--shots DIR] [--no-vga] [--no-mouse] [--mono] [--fail-open NAME]...\n"
    "                            [--fail-write NAME]... [--fail-op [AREA:]N [--fail-forever | --fail-count K]\n"
    "                            [--short-writes]]... [--crash-at-op [AREA:]N]... [--truncate-at TICK NAME LENGTH]...\n"
    "                            [--start-tick N] [--calendar SECONDS] [--choose [FOLDER]] SCRIPT\n"
    "       quartermaster-replay [FAULT OPTIONS] -- PROGRAM-OPTIONS\n";

constexpr const char* kAbout =
    "\n"
    "Runs the whole program on a headless machine, in the current folder, driven by SCRIPT: one\n"
    "command a line (move, press, release, click, rclick, wait, type, close, shot, expect-text,\n"
    "expect-title, poke). The status is the program's own when it ends during the script, 2 for\n"
    "a bad line or a failed expect-text, 3 when the script ends while the program still runs.\n"
    "After --, one of the program's terminal commands (--show, --set, --apply, --diff, --fields,\n"
    "--backups, --restore) runs on the headless machine in place of a script, with the faults\n"
    "asked for, and its status is the runner's.\n";

// A bad command line ends the runner with the status of a bad script line, which is also the
// status every tool gives a bad command line.
static_assert(replay::kScriptFailed == 2);
int usage(const std::string& why) { return tool::refuse(kName, why, kUsage); }

// Serves only the wording of a refusal. An option that stands last without its value matches no
// branch in main and falls through to the refusals, where this tells "wants a value after it" from
// "unknown option". An option with a value that is added to main belongs in this list too.
bool takesValue(std::string_view option) {
  for (const std::string_view known : {"--shots", "--fail-open", "--fail-write", "--fail-op", "--fail-count",
                                       "--crash-at-op", "--truncate-at", "--start-tick", "--calendar"})
    if (option == known) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  replay::RunOptions options;
  std::string scriptPath;
  std::optional<shell::CommandLine> command;  // the program's own command line, after --
  // The start the program makes, as the window's would from the same folder and --choose.
  static shell::StartRequest start;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // Asked of each argument the loop stops at, ahead of the other matches. A value already taken
    // by the option before it is skipped and never asked.
    if (const auto status = tool::helpOrVersion(kName, std::string(kUsage) + kAbout, arg)) return *status;
    if (arg == "--") {
      // Everything after -- belongs to the program's own parser, so the loop ends here. The fault
      // options read before it stay in options and go along with the command.
      command = shell::parseCommandLine(std::vector<std::string>(argv + i + 1, argv + argc));
      break;
    } else if (arg == "--no-vga") {
      options.machine.noVga = true;
    } else if (arg == "--no-mouse") {
      options.machine.noMouse = true;
    } else if (arg == "--mono") {
      options.machine.mono = true;
    } else if (arg == "--shots" && hasValue) {
      options.shots = argv[++i];
    } else if (arg == "--fail-open" && hasValue) {
      options.machine.failOpen.emplace_back(argv[++i]);
    } else if (arg == "--fail-write" && hasValue) {
      options.machine.failWrite.emplace_back(argv[++i]);
    } else if ((arg == "--fail-op" || arg == "--crash-at-op") && hasValue) {
      std::string_view value = argv[++i];
      headless::Options::Numbered& numbered =
          arg == "--fail-op" ? options.machine.failOperation : options.machine.crashOperation;
      // Without an area the number counts for the save: "3" sets save to 3. With "backups:3" the
      // colon is at 7, the area is "backups", and what is left to parse is "3".
      std::uint32_t* operation = &numbered.save;
      if (const std::size_t colon = value.find(':'); colon != std::string_view::npos) {
        const std::string_view area = value.substr(0, colon);
        operation = area == "save" ? &numbered.save
                    : area == "backups" ? &numbered.backups
                    : area == "state"   ? &numbered.state
                                        : nullptr;
        // An empty area, as in ":3", is refused here as well.
        if (operation == nullptr) return usage(std::string(arg) + ": the area is save, backups or state");
        value.remove_prefix(colon + 1);
      }
      // The number goes straight into the chosen area's field, so a repeated option for the same
      // area keeps the last one. The end pointer must reach the end of the value: "3x" parses as 3
      // but stops early and is refused. An empty value, a minus sign and a number too large for
      // the field are refused through the status.
      const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), *operation);
      if (status != std::errc{} || end != value.data() + value.size())
        return usage(std::string(arg) + " wants a number");
    } else if (arg == "--fail-forever") {
      options.machine.failForever = true;
    } else if (arg == "--fail-count" && hasValue) {
      const std::string_view value = argv[++i];
      const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), options.machine.failCount);
      // A count of 0 parses well, so it needs its own refusal.
      if (status != std::errc{} || end != value.data() + value.size() || options.machine.failCount == 0)
        return usage("--fail-count wants a number from 1");
    } else if (arg == "--choose") {
      // A folder after it is the one named to the program: what is left last is the script.
      start.choose = true;
      // Takes a folder only if another argument follows it. In "--choose a.txt" nothing follows,
      // so a.txt stays for the script; in "--choose DIR a.txt" DIR is the folder. The script
      // therefore has to come after the folder, at the end.
      if (i + 2 < argc && !tool::isOption(argv[i + 1])) start.folder = argv[++i];
    } else if (arg == "--short-writes") {
      options.machine.shortWrites = true;
    } else if (arg == "--truncate-at" && i + 3 < argc) {
      // The three values are read by looking ahead from i, which the condition i + 3 < argc
      // allows; i itself moves only once they are accepted.
      replay::Truncation truncation{0, argv[i + 2], 0};
      const std::string_view tick = argv[i + 1], length = argv[i + 3];
      const auto [tickEnd, tickStatus] = std::from_chars(tick.data(), tick.data() + tick.size(), truncation.tick);
      const auto [lengthEnd, lengthStatus] = std::from_chars(length.data(), length.data() + length.size(), truncation.length);
      if (tickStatus != std::errc{} || tickEnd != tick.data() + tick.size() || lengthStatus != std::errc{} ||
          lengthEnd != length.data() + length.size())
        return usage("--truncate-at wants a tick, a file name and a length");
      options.truncations.push_back(truncation);
      // Skips the three values; the loop's own ++i then leaves the option behind.
      i += 3;
    } else if (arg == "--start-tick" && hasValue) {
      const std::string_view value = argv[++i];
      // The field's own type bounds the number: from_chars reports one that does not fit as out of
      // range.
      const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), options.machine.startTick);
      if (status != std::errc{} || end != value.data() + value.size()) return usage("--start-tick wants 0-65535");
    } else if (arg == "--calendar" && hasValue) {
      const std::string_view value = argv[++i];
      // Signed, so "-5" parses as a number and is then refused by the test for seconds <= 0.
      std::int64_t seconds = 0;
      const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      if (status != std::errc{} || end != value.data() + value.size() || seconds <= 0 || seconds > 253'402'300'799)
        return usage("--calendar wants the seconds since 1970 of a day before the year 10000");
      options.machine.calendarStart = seconds;
    } else if (!tool::isOption(arg) && scriptPath.empty()) {
      // The first argument that is no option is the script; a second one ends in the last branch
      // as unexpected.
      scriptPath = arg;
    } else if (tool::isOption(arg)) {
      return usage(takesValue(arg) ? std::string(arg) + " wants a value after it" : "unknown option '" + std::string(arg) + "'");
    } else {
      return usage("unexpected \"" + std::string(arg) + "\"");
    }
  }
  if (command) {
    if (!scriptPath.empty()) return usage("a script or a command after --, not both");
    // The mistake is in the program's own command line, so it is reported under the program's name
    // with the program's usage line, not the runner's.
    if (command->action == shell::CommandLine::Action::Error) {
      std::fprintf(stderr, "quartermaster: %s\n%s\n", command->error.c_str(), shell::kUsageLine);
      return 2;
    }
    if (!shell::isTerminalCommand(command->action))
      return usage("after --, one of the program's terminal commands: --show, --set, --apply, --diff, --fields, --backups, --restore");
    // The lambda holds command by reference, which is sound because main's frame outlives the
    // call.
    return replay::runCommand(options, [&] { return shell::runTerminalCommand(*command); });
  }
  if (scriptPath.empty()) return usage("no script given");

  std::ifstream in(scriptPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the input stream, not text: a file that did not open leaves in failed, while an empty
  // file sets the fail bit of text alone and goes on as an empty script.
  if (!in) return usage("cannot read " + scriptPath);

  const replay::ParseResult script = replay::parseScript(text.str());
  // Nothing has run yet at this point, so a bad line anywhere in the script stops it before its
  // first command.
  if (script.errorLine != 0) {
    std::fprintf(stderr, "quartermaster-replay: line %d: %s\n", script.errorLine, script.error.c_str());
    return replay::kScriptFailed;
  }
  // The lambda captures nothing and can still name start because start is static. The session is
  // made inside it, so each call begins with a fresh one.
  return replay::run(script.commands, options, [] {
    savedata::Session session;
    shell::start(start, session);
  });
}
