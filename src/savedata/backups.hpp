// The save's backups: before a write would lose what the eight files hold on disk, that version
// is copied to a folder of its own, outside the save folder, in
//   <state folder>/backups/<the save folder's path, made into one name>/<UTC time>/
// The newest kKeptBackups of each save are kept. A folder there that is not a whole backup is
// never listed, counted or used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage.hpp"
#include "savedata/save_folder.hpp"

namespace savedata {

inline constexpr std::size_t kKeptBackups = 30;

// One name for a folder's absolute path, readable (the path's own letters) and different for
// every path.
std::string backupKey(std::string_view absolutePath);
// The name of the backup made at that moment: "2026-12-23T16:20:05.123456Z"; the names sort in
// the order of time.
std::string backupTime(std::int64_t microsecondsSince1970);
// True when the name is one that backupTime makes.
bool isBackupTime(std::string_view name);

// The folder holding the backups of the save whose folder has the absolute path `savePath`; ""
// when there is no home folder or that path is unknown.
std::string backupsFolder(const std::string& savePath);

struct Backup {
  std::string time;      // its folder's name
  std::string saveName;  // the name the game gave the save, shown safely
};
// The backups of the save whose folder has that absolute path, newest first.
std::vector<Backup> listBackups(const std::string& savePath);
// True when the backup holds exactly the eight files of the save folder as they are now.
bool matchesDisk(const Backup& backup, const SaveFolder& save);
// Puts the backup of the save loaded into the SaveSet; an error when it cannot be read.
platform::storage::Error loadBackup(const Backup& backup);

struct BackupResult {
  bool kept = true;             // what the disk held has a backup, or the write loses nothing
  bool changedOnDisk = false;   // another program wrote the save since it was loaded or saved
  platform::storage::Error error;  // when not kept: why
};
// To be called just before the SaveSet is written over the save loaded: when the
// files there hold something that neither the write nor the newest backup holds, they are
// copied to a new backup, complete and on the disk before this returns, and the oldest beyond
// kKeptBackups are removed.
BackupResult keepBackupBeforeWrite();
// The SaveSet is what the save's files hold now: just loaded, or just written.
void noteOnDisk();
// Nothing is known of the files on disk, as at start-up.
void resetBackups();

}  // namespace savedata
