// The save's backups: before a write would lose what the eight files hold on disk, that version
// is copied to a folder of its own, outside the save folder, in
//   <state folder>/backups/<the save folder's path, made into one name>/<name of the backup>/
// with a digest of the files beside them. The newest kKeptBackups of each save are kept, and so
// is the first one made, the save as it was before its first change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage.hpp"
#include "savedata/save_folder.hpp"
#include "savedata/save_set.hpp"

namespace savedata {

inline constexpr std::size_t kKeptBackups = 30;

// One name for a folder's absolute path, readable (the path's own letters) and different for
// every path.
std::string backupKey(std::string_view absolutePath);
// A backup's name: the calendar time it was made, in UTC, and its place in the order of making.
// "2026-12-23T16:20:05.123456Z-7" is the seventh backup of its save. The clock can be set back,
// so only the number orders them. Backups made before the number was kept are named by the time
// alone and come before every numbered one.
struct BackupName {
  std::int64_t made = 0;       // microseconds since 1970
  std::uint32_t sequence = 0;  // from 1; 0 for a backup of the older format
};
std::string backupName(const BackupName& name);
// The name's parts, for the one spelling backupName gives (or the older format's); nothing for
// any other.
std::optional<BackupName> parseBackupName(std::string_view name);

// The folder holding the backups of the save whose folder has the absolute path `savePath`; ""
// when there is no home folder or that path is unknown.
std::string backupsFolder(const std::string& savePath);

enum class BackupState : std::uint8_t {
  Whole,        // its files are as they were copied
  OlderFormat,  // made before backups carried a digest: whole, but nothing can tell if changed
  Damaged,      // a file is missing, cut short or changed since it was copied: never restored
};
struct Backup {
  std::string name;      // its folder's name
  BackupName made;       // when, and its place in the order
  std::string saveName;  // the name the game gave the save, shown safely ("" when damaged)
  BackupState state = BackupState::Whole;
  std::string damage;        // what is wrong, when damaged
  bool keptForGood = false;  // the first backup of the save, never pruned
};
// The backups of the save whose folder has that absolute path, newest first: every folder there
// named as one (never a link), each looked at as it is now.
// A backup whose files are as they were when it was last checked, by their identity, size and
// times, is taken as that check found it (see backup_checks.hpp); the checks made go into that
// record unless `keepChecks` is false, as for a caller that may not write the state folder now.
std::vector<Backup> listBackups(const std::string& savePath, bool keepChecks = true);
// The names in that save's backups folder that are none of the program's, each with what it is
// ("NAME (a symbolic link)"): passed over in listing, numbering and pruning.
std::vector<std::string> passedOver(const std::string& savePath);
// True when the backup holds exactly the eight files of the save folder as they are now.
bool matchesDisk(const Backup& backup, const SaveFolder& save);
// Puts the backup of the session's save into its SaveSet, after checking its files against their
// digest; an error when it cannot be read or is damaged.
platform::storage::Error loadBackup(Session& session, const Backup& backup);
// The same into `into` (kSaveSetBytes long), for a backup of the save whose folder has the
// absolute path `savePath`; nothing else is changed.
platform::storage::Error readBackup(const Backup& backup, const std::string& savePath, std::span<std::uint8_t> into);
// The same for showing what a backup holds that a listing found sound: its files are read as
// they are now, and checked against their digest only by that listing, which may have taken
// the check it records.
platform::storage::Error readListedBackup(const Backup& backup, const std::string& savePath,
                                          std::span<std::uint8_t> into);
// The eight files of the save folder as they are now, put together as in the SaveSet, into `into`.
platform::storage::Error readSaveFiles(const SaveFolder& save, std::span<std::uint8_t> into);

// A moment in the local time zone, as the user's clock shows it.
struct LocalTime {
  std::string date;  // "2026-12-23"
  std::string time;  // "17:20:05"
  std::string zone;  // "CET", or the offset where the zone has no abbreviation
};
LocalTime localTimeOf(std::int64_t microsecondsSince1970);

// A save file another program wrote, and when, as its folder tells (seconds since 1970); what is
// wrong with it where it is no file of the save's length ("cut short: 100 bytes, not 148",
// "removed"), "" where it is.
struct ChangedFile {
  std::string_view name;
  std::int64_t writtenAt = 0;
  std::string wrong;
};
struct BackupResult {
  bool kept = true;             // what the disk held has a backup, or the write loses nothing
  bool changedOnDisk = false;   // another program wrote the save since it was loaded or saved
  bool refused = false;         // the save could not be made whole: nothing may be written
  // The files changed on disk, and no SAVE has been told so yet: this one writes nothing, and the
  // next over the same files writes. The version found is kept as a backup all the same, now.
  bool heldBack = false;
  std::vector<ChangedFile> changed;  // which files changed, in the order of kSaveFiles
  platform::storage::Error error;  // when not kept, or refused: why
  SetAsideJournal setAside{};   // a journal not of this save, found and set aside first
  // Names in the backups folder that are none of the program's, passed over, found for the first
  // time: as passedOver gives them.
  std::vector<std::string> passedOver;
};
// To be called just before the session's SaveSet is written over its save. A SAVE cut off before
// is undone first, so that nothing is ever kept of a save torn half-way. Then, when the files
// hold something that neither the write nor the newest backup holds, they are copied to a new
// backup, complete and on the disk before this returns, and the oldest beyond kKeptBackups (but
// the first) are removed.
BackupResult keepBackupBeforeWrite(Session& session);
// Keeps the save's files as they are found, whatever they hold, as a backup (or finds one that
// holds them already): before a journal is played back over them, so that no wrong guess of what
// they hold can lose them. Where the backup lies, or why none could be kept.
platform::storage::Result<std::string> keepFilesAsFound(const SaveFolder& save);
// The name of the newest backup that is not damaged when the save's files are exactly what it
// holds; "" for none.
std::string newestBackupMatchingDisk(const SaveFolder& save);
// The session's SaveSet is what its save's files hold now: just loaded, or just written.
void noteOnDisk(Session& session);
// The program itself wrote the save's files, whatever they hold now (a SAVE that failed and was
// undone): their identity, size and times as they are now are no other program's doing.
void noteLooksOnDisk(Session& session);

}  // namespace savedata
