#include "shell/backup_save.hpp"

#include "platform/platform.hpp"
#include "resources/text_tables.hpp"
#include "savedata/save_set.hpp"

namespace shell {

bool writeKeepingBackup() {
  const savedata::BackupResult backup = savedata::keepBackupBeforeWrite();
  // A backup that cannot be made never stops the SAVE: the user asked for the write.
  if (!backup.kept && backup.changedOnDisk)
    platform::errorLine("the save had changed on disk since it was loaded, and no backup of that version was kept: " +
                        backup.error);
  else if (!backup.kept)
    platform::errorLine("no backup was kept: " + backup.error);
  else if (backup.changedOnDisk)
    platform::errorLine("the save had changed on disk since it was loaded; that version is kept as a backup");
  if (!savedata::writeSaveSet().ok()) return false;
  savedata::noteOnDisk();
  // What was written over is gone for good, so the title says so for the rest of the run.
  if (!backup.kept) platform::setDocumentNote(resources::kNoBackupNote);
  return true;
}

bool restoreKeepingBackup(const savedata::Backup& backup, std::string& why) {
  if (!savedata::loadBackup(backup, why)) {
    why = "the backup of " + backup.time + " cannot be read: " + why;
    return false;
  }
  const savedata::BackupResult kept = savedata::keepBackupBeforeWrite();
  if (!kept.kept) {
    why = "the save as it is now could not be kept as a backup, so nothing was restored: " + kept.error;
    return false;
  }
  if (!savedata::writeSaveSet().ok()) {
    why = "the backup of " + backup.time + " could not be written back";
    return false;
  }
  savedata::noteOnDisk();
  return true;
}

}  // namespace shell
