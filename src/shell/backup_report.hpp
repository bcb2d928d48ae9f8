// What the user hears of the backup made before a SAVE: nothing when it went as it should.
#pragma once

#include "savedata/backups.hpp"

namespace shell {

void reportBackup(const savedata::BackupResult& backup);

}  // namespace shell
