// --backups and --restore: the save's backups on the terminal, without a window. Both work on
// the save in the folder given and return the exit status: 0 when done, 1 with a line on stderr
// saying why not.
#pragma once

#include <string>
#include <string_view>

namespace shell {

int listBackupsCommand(const std::string& saveFolder);
// `name` names the backup as --backups lists it: whole, or the start of it when only one backup
// fits (the start of its time is enough). With no name, it says that one is needed and lists the
// save's backups to choose from.
int restoreCommand(const std::string& saveFolder, std::string_view name);

}  // namespace shell
