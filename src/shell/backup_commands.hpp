// --backups and --restore: the save's backups on the terminal, without a window. Both work on
// the save in the current folder and return the exit status: 0 when done, 1 with a line on
// stderr saying why not.
#pragma once

#include <string_view>

namespace shell {

int listBackupsCommand();
// `time` names the backup: its whole time, or the start of it when only one backup fits.
int restoreCommand(std::string_view time);

}  // namespace shell
