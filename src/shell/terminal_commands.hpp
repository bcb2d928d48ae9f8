// The commands of the command line that work on the terminal and open no window: the backups
// listed and restored, two saves compared, the save's fields listed, shown and set by name. The
// window's program runs them, and so does the replay runner, for tests that make the disk fail
// under them.
#pragma once

#include "shell/command_line.hpp"

namespace shell {

// True for the actions runTerminalCommand runs.
bool isTerminalCommand(CommandLine::Action action);
// Runs one, on the save in the folder named or in the current one; the exit status.
int runTerminalCommand(const CommandLine& line);

}  // namespace shell
