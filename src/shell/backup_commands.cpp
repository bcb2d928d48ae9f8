#include "shell/backup_commands.hpp"

#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "resources/text_tables.hpp"
#include "savedata/backups.hpp"
#include "savedata/save_set.hpp"
#include "savedata/shown_safely.hpp"
#include "shell/backup_save.hpp"

namespace shell {

namespace {

int refuse(const std::string& why) {
  platform::errorLine(why);
  return 1;
}

}  // namespace

int listBackupsCommand(const std::string& saveFolder) {
  const platform::storage::Result<savedata::SaveFolder> save = savedata::openSaveFolder(saveFolder);
  if (!save.ok()) return refuse(save.error.line());
  const std::string folder = savedata::backupsFolder(save.value.path);
  if (folder.empty()) return refuse("no home folder is known, so there are no backups");
  const std::vector<savedata::Backup> backups = savedata::listBackups(save.value.path);
  const std::string where = savedata::shownSafely(folder);
  if (backups.empty()) {
    platform::consoleLine("No backups of this save (they would be in " + where + ").");
    return 0;
  }
  platform::consoleLine("Backups of this save, newest first, in " + where + ":");
  for (const savedata::Backup& backup : backups)
    platform::consoleLine(backup.time + "  \"" + backup.saveName + "\"" +
                          (savedata::matchesDisk(backup, save.value) ? "  the save as it is now" : ""));
  return 0;
}

int restoreCommand(const std::string& saveFolder, std::string_view time) {
  platform::storage::Result<savedata::SaveFolder> save = savedata::openSaveFolder(saveFolder);
  if (!save.ok()) return refuse(save.error.line());
  const std::vector<savedata::Backup> backups = savedata::listBackups(save.value.path);
  std::vector<const savedata::Backup*> fitting;
  for (const savedata::Backup& backup : backups) {
    if (backup.time == time) {
      fitting = {&backup};
      break;
    }
    if (backup.time.starts_with(time)) fitting.push_back(&backup);
  }
  const std::string asked = savedata::shownSafely(time);
  if (fitting.empty()) return refuse("this save has no backup of " + asked + " (--backups lists them)");
  if (fitting.size() > 1)
    return refuse(asked + " fits " + std::to_string(fitting.size()) + " backups, " + fitting.front()->time +
                  " the newest; give more of the time");
  const savedata::Backup& backup = *fitting.front();
  // Loaded as for editing: the save is locked against another Quartermaster for as long as this
  // runs, and a SAVE that was cut off is undone before anything is compared or kept.
  const savedata::LoadResult loaded = savedata::loadSaveSet(std::move(save.value));
  if (loaded.inUse) return refuse(loaded.failure.line());
  if (!loaded.ok()) return refuse("the save cannot be read, so nothing was restored: " + loaded.failure.line());
  if (loaded.recovered) platform::consoleLine(resources::kRecoveredText);
  tellSetAside(loaded.setAside);
  if (savedata::matchesDisk(backup, savedata::loadedFolder())) {
    platform::consoleLine("The save is as the backup of " + backup.time + " already; nothing was written.");
    return 0;
  }
  if (const std::string why = restoreKeepingBackup(backup); !why.empty()) return refuse(why);
  platform::consoleLine("Restored the backup of " + backup.time + " (\"" + backup.saveName + "\").");
  return 0;
}

}  // namespace shell
