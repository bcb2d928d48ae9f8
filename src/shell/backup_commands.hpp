// --backups and --restore: the save's backups on the terminal, without a window. Both work on
// the save in the folder given and return the exit status: 0 when done, 1 with a line on stderr
// saying why not.
#pragma once

#include <string>
#include <string_view>

namespace shell {

int listBackupsCommand(const std::string& saveFolder);
// `time` names the backup: its whole time, or the start of it when only one backup fits.
int restoreCommand(const std::string& saveFolder, std::string_view time);

}  // namespace shell
