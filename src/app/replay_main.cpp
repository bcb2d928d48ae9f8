// quartermaster-replay: the whole program on the headless machine, driven by a script. The command
// line is read here; the runner makes the one start.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "runner.hpp"
#include "script.hpp"
#include "shell/shell.hpp"

namespace {

constexpr const char* kUsage =
    "usage: quartermaster-replay [--shots DIR] [--no-vga] [--no-mouse] [--mono] [--fail-open NAME]...\n"
    "                            [--fail-write NAME]... [--fail-op N [--fail-forever] [--short-writes]]\n"
    "                            [--crash-at-op N] [--crash-at-backup-op N] [--truncate-at TICK NAME LENGTH]...\n"
    "                            [--start-tick N] [--choose [FOLDER]] SCRIPT\n";

int usage(const std::string& why) {
  std::fprintf(stderr, "quartermaster-replay: %s\n%s", why.c_str(), kUsage);
  return replay::kScriptFailed;
}

}  // namespace

int main(int argc, char** argv) {
  replay::RunOptions options;
  std::string scriptPath;
  // The start the program makes, as the window's would from the same folder and --choose.
  static shell::StartRequest start;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--no-vga") {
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
    } else if ((arg == "--fail-op" || arg == "--crash-at-op" || arg == "--crash-at-backup-op") && hasValue) {
      const std::string_view value = argv[++i];
      std::uint32_t& operation = arg == "--fail-op"       ? options.machine.failOperation
                                 : arg == "--crash-at-op" ? options.machine.crashOperation
                                                          : options.machine.crashBackupOperation;
      const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), operation);
      if (status != std::errc{} || end != value.data() + value.size())
        return usage(std::string(arg) + " wants a number");
    } else if (arg == "--fail-forever") {
      options.machine.failForever = true;
    } else if (arg == "--choose") {
      // A folder after it is the one named to the program: what is left last is the script.
      start.choose = true;
      if (i + 2 < argc && !std::string_view(argv[i + 1]).starts_with("--")) start.folder = argv[++i];
    } else if (arg == "--short-writes") {
      options.machine.shortWrites = true;
    } else if (arg == "--truncate-at" && i + 3 < argc) {
      replay::Truncation truncation{0, argv[i + 2], 0};
      const std::string_view tick = argv[i + 1], length = argv[i + 3];
      const auto [tickEnd, tickStatus] = std::from_chars(tick.data(), tick.data() + tick.size(), truncation.tick);
      const auto [lengthEnd, lengthStatus] = std::from_chars(length.data(), length.data() + length.size(), truncation.length);
      if (tickStatus != std::errc{} || tickEnd != tick.data() + tick.size() || lengthStatus != std::errc{} ||
          lengthEnd != length.data() + length.size())
        return usage("--truncate-at wants a tick, a file name and a length");
      options.truncations.push_back(truncation);
      i += 3;
    } else if (arg == "--start-tick" && hasValue) {
      const std::string_view value = argv[++i];
      const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), options.machine.startTick);
      if (status != std::errc{} || end != value.data() + value.size()) return usage("--start-tick wants 0-65535");
    } else if (!arg.starts_with("--") && scriptPath.empty()) {
      scriptPath = arg;
    } else {
      return usage("unexpected \"" + std::string(arg) + "\"");
    }
  }
  if (scriptPath.empty()) return usage("no script given");

  std::ifstream in(scriptPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) return usage("cannot read " + scriptPath);

  const replay::ParseResult script = replay::parseScript(text.str());
  if (script.errorLine != 0) {
    std::fprintf(stderr, "quartermaster-replay: line %d: %s\n", script.errorLine, script.error.c_str());
    return replay::kScriptFailed;
  }
  return replay::run(script.commands, options, [] { shell::start(start); });
}
