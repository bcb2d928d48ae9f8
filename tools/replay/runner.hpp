// The replay runner: runs the whole program on the headless machine and plays a script into it,
// each line at its moment of virtual time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "script.hpp"
#include "shell/shell.hpp"

namespace replay {

// Another program shortening a save file while the save is open: at the tick, the file in the
// current folder is cut to `length` bytes.
struct Truncation {
  std::uint64_t tick;
  std::string name;
  std::uintmax_t length;
};

struct RunOptions {
  headless::Options machine;
  std::filesystem::path shots = ".";  // where shot NAME writes NAME.png
  std::vector<Truncation> truncations;
};

// Exit statuses of the runner besides the program's own.
constexpr int kScriptFailed = 2;  // an expect-text that read something else, a bad line
constexpr int kScriptOver = 3;    // the script ended while the program still ran

using Program = void (*)();

// Runs the program (from its entry on, with a session of its own, unless another is given) in
// the current folder. Returns the program's exit status when it ends during the script, else
// kScriptFailed or kScriptOver with the reason on stderr.
int run(const std::vector<Command>& commands, const RunOptions& options, Program program = [] {
  savedata::Session session;
  shell::start({}, session);
});

// Runs one of the program's terminal commands (the backups, the fields shown or set) on a fresh
// headless machine in place of a script, so that the machine's storage faults strike it; the
// command's exit status.
int runCommand(const RunOptions& options, const std::function<int()>& command);

}  // namespace replay
