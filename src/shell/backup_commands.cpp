/*
 * Lists a save's backups on the terminal and puts one of them back. Listing reads the save once
 * and holds each backup against it to build its line. Restoring matches the name against the same
 * list, loads the save into a session, stops early when the files already equal the backup, and
 * leaves the write to restoreKeepingBackup. A refused step prints its reason and ends the command
 * with status 1.
 */
#include "shell/backup_commands.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "resources/text_tables.hpp"
#include "savedata/backup_summary.hpp"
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

// One line: the name --restore takes, the local time it was made, the save's name, and what
// sets it apart: what it holds that the save as it is now (`now`, when it could be read) does not.
std::string listedLine(const savedata::Backup& backup, const savedata::SaveFolder& save,
                       const std::optional<savedata::SaveImage>& now) {
  const savedata::LocalTime made = savedata::localTimeOf(backup.made.made);
  std::string line = backup.name + "  " + made.date + " " + made.time + " " + made.zone;
  std::vector<std::string> marks;
  // A damaged backup gets neither its save's name nor a comparison, only the reason for the
  // damage; the kept-for-good mark below can still join it.
  if (backup.state == savedata::BackupState::Damaged) {
    marks.push_back("DAMAGED, never restored: " + savedata::shownSafely(backup.damage));
  } else {
    line += "  \"" + backup.saveName + "\"";
    if (savedata::matchesDisk(backup, save)) {
      marks.emplace_back("the save as it is now");
    } else if (now) {
      // An empty summary adds no mark, and kSameAsNow stands as a mark by itself, without "differs
      // from now in" before it.
      const std::string differs = savedata::backupSummary(backup, save.path, *now);
      if (differs == savedata::kSameAsNow) marks.push_back(differs);
      else if (!differs.empty()) marks.push_back("differs from now in " + differs);
    }
  }
  if (backup.keptForGood) marks.emplace_back("kept for good, the first backup");
  if (backup.state == savedata::BackupState::OlderFormat) marks.emplace_back("older format, no digest to check it by");
  // Two marks come out as "  kept for good, the first backup; older format, no digest to check it
  // by": two spaces set off the first, a semicolon each later one.
  for (std::size_t i = 0; i < marks.size(); ++i) line += (i == 0 ? "  " : "; ") + marks[i];
  return line;
}

}  // namespace

// An exact name wins at once, even when longer names begin with it. The pointer returned points
// into `backups`, so that vector must outlive it unchanged. `why` is written only when null is
// returned. An empty name is the start of every name, so a caller must rule it out first, as
// restoreCommand does.
const savedata::Backup* backupNamed(const std::vector<savedata::Backup>& backups, std::string_view name,
                                    std::string& why) {
  std::vector<const savedata::Backup*> fitting;
  for (const savedata::Backup& backup : backups) {
    if (backup.name == name) return &backup;
    if (backup.name.starts_with(name)) fitting.push_back(&backup);
  }
  const std::string asked = savedata::shownSafely(name);
  if (fitting.empty()) why = "this save has no backup of " + asked + " (--backups lists them)";
  // Calling the front one the newest rests on the order of the list: the vector must come newest
  // first.
  if (fitting.size() > 1)
    why = asked + " fits " + std::to_string(fitting.size()) + " backups, " + fitting.front()->name +
          " the newest; give more of its name";
  return fitting.size() == 1 ? fitting.front() : nullptr;
}

int listBackupsCommand(const std::string& saveFolder) {
  const platform::storage::Result<savedata::SaveFolder> save = savedata::openSaveFolder(saveFolder);
  if (!save.ok()) return refuse(save.error.line());
  const std::string folder = savedata::backupsFolder(save.value.path);
  if (folder.empty()) return refuse("no home folder is known, so there are no backups");
  const std::vector<savedata::Backup> backups = savedata::listBackups(save.value.path);
  const std::string where = savedata::shownSafely(folder);
  if (backups.empty()) {
    platform::consoleLine("No backups of this save (they would be in " + where + ").");
  } else {
    platform::consoleLine("Backups of this save, newest first, with the local time each was made, in " + where + ":");
    static std::array<std::uint8_t, savedata::kSaveSetBytes> files;
    std::optional<savedata::SaveImage> now;
    // A save that cannot be read leaves `now` empty: the backups are still listed, without what
    // differs.
    if (!savedata::readSaveFiles(save.value, files)) now = files;
    for (const savedata::Backup& backup : backups) platform::consoleLine(listedLine(backup, save.value, now));
  }
  const std::vector<std::string> strays = savedata::passedOver(save.value.path);
  if (!strays.empty()) {
    std::string line = "Not backups, so passed over:";
    for (std::size_t i = 0; i < strays.size(); ++i) line += (i == 0 ? " " : ", ") + strays[i];
    platform::consoleLine(line);
  }
  return 0;
}

int restoreCommand(const std::string& saveFolder, std::string_view name) {
  if (name.empty()) {
    platform::errorLine("--restore needs the name of a backup, as --backups lists it (the start of its time is enough)");
    // The listing's own status is dropped: a missing name is a failure even when the list prints
    // well.
    listBackupsCommand(saveFolder);
    return 1;
  }
  platform::storage::Result<savedata::SaveFolder> save = savedata::openSaveFolder(saveFolder);
  if (!save.ok()) return refuse(save.error.line());
  const std::vector<savedata::Backup> backups = savedata::listBackups(save.value.path);
  std::string notNamed;
  // The name is settled before the save is loaded, so a wrong one is refused without taking the
  // lock.
  const savedata::Backup* named = backupNamed(backups, name, notNamed);
  if (named == nullptr) return refuse(notNamed);
  const savedata::Backup& backup = *named;
  // Loaded as for editing: the save is locked against another Quartermaster for as long as this
  // runs, and a SAVE that was cut off is undone before anything is compared or kept.
  savedata::Session session;
  const savedata::LoadResult loaded = savedata::loadSaveSet(session, std::move(save.value));
  if (loaded.inUse) return refuse(loaded.failure.line());
  if (!loaded.ok()) return refuse("the save cannot be read, so nothing was restored: " + loaded.failure.line());
  if (loaded.recovered) platform::consoleLine(resources::kRecoveredText);
  tellSetAside(loaded.setAside);
  // Equal files end here with status 0, before restoreKeepingBackup is asked to write anything.
  if (savedata::matchesDisk(backup, session.folder)) {
    platform::consoleLine("The save is as the backup of " + backup.name + " already; nothing was written.");
    return 0;
  }
  if (const auto failed = restoreKeepingBackup(session, backup, backup.name)) return refuse(failed->line);
  platform::consoleLine("Restored the backup of " + backup.name + " (\"" + backup.saveName + "\").");
  return 0;
}

}  // namespace shell
