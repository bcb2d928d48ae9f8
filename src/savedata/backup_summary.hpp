// What a backup holds, said against the save as it is now: the few words that --backups, the
// chooser's box and the page give each backup.
#pragma once

#include <string>

#include "savedata/backups.hpp"
#include "savedata/catalogue.hpp"
#include "savedata/save_differences.hpp"

namespace savedata {

// "3 soldiers, funding, base 2", what putting the backup back would change in the save whose
// files are `now` (read once for a whole list, with readSaveFiles); kSameAsNow when nothing;
// "" when the backup cannot be read or is damaged.
std::string backupSummary(const Backup& backup, const std::string& savePath, SaveImage now);

}  // namespace savedata
