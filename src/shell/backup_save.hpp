// A SAVE with its backup: what the files on disk hold is kept before the SaveSet is written over
// them, and the user hears of the backup only when it went wrong or the save had changed on disk.
#pragma once

#include <string>

#include "savedata/backups.hpp"

namespace shell {

// True when the SaveSet was written.
bool writeKeepingBackup();

// Writes the backup over the save loaded from the current folder, after keeping what the files
// hold now as a backup, so that the restore can itself be undone; without that copy nothing is
// written. False, with `why`, when nothing was restored.
bool restoreKeepingBackup(const savedata::Backup& backup, std::string& why);

}  // namespace shell
