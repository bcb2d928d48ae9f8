#include "shell/backup_report.hpp"

#include "platform/platform.hpp"

namespace shell {

void reportBackup(const savedata::BackupResult& backup) {
  // A backup that cannot be made never stops the SAVE: the user asked for the write. The title
  // says so for the rest of the run, since that SAVE's history is gone whatever comes after.
  if (!backup.kept) platform::setDocumentNote("no backup was kept");
  if (!backup.kept && backup.changedOnDisk)
    platform::errorLine("the save had changed on disk since it was loaded, and no backup of that version was kept: " +
                        backup.error);
  else if (!backup.kept)
    platform::errorLine("no backup was kept: " + backup.error);
  else if (backup.changedOnDisk)
    platform::errorLine("the save had changed on disk since it was loaded; that version is kept as a backup");
}

}  // namespace shell
