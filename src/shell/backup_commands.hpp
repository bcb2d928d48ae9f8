// --backups and --restore: the save's backups on the terminal, without a window. Both work on
// the save in the folder given and return the exit status: 0 when done, 1 with a line on stderr
// saying why not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "savedata/backups.hpp"

namespace shell {

// The backup of `backups` that `name` names as --backups lists it: whole, or the start of it when
// only one backup fits (the start of its time is enough). None, with the reason in `why`, when
// no backup or more than one fits.
const savedata::Backup* backupNamed(const std::vector<savedata::Backup>& backups, std::string_view name,
                                    std::string& why);

int listBackupsCommand(const std::string& saveFolder);
// `name` names the backup as backupNamed takes it. With no name, it says that one is needed and
// lists the save's backups to choose from.
int restoreCommand(const std::string& saveFolder, std::string_view name);

}  // namespace shell
