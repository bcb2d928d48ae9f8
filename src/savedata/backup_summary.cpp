#include "savedata/backup_summary.hpp"

#include <array>

#include "savedata/save_differences.hpp"
#include "savedata/save_set.hpp"

namespace savedata {

std::string backupSummary(const Backup& backup, const std::string& savePath, SaveImage now) {
  if (backup.state == BackupState::Damaged) return {};
  static std::array<std::uint8_t, kSaveSetBytes> kept;
  // As the listing found it: the summary is no restore, and a listing of many backups would
  // otherwise hash each one's files again.
  if (readListedBackup(backup, savePath, kept)) return {};
  return summary(differences(now, kept), otherDifferingBytes(now, kept));
}

}  // namespace savedata
