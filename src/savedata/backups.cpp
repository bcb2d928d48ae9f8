#include "savedata/backups.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <span>

#include "platform/common/shown_text.hpp"
#include "platform/common/state_folder.hpp"
#include "savedata/backup_copies.hpp"
#include "savedata/save_set.hpp"
#include "savedata/shown_safely.hpp"

namespace savedata {

namespace {

namespace storage = platform::storage;
using Bytes = std::array<std::uint8_t, kSaveSetBytes>;

// The eight files as they were when last read or written; known only once a save was loaded.
Bytes onDisk{};
bool onDiskKnown = false;

// Past this a path becomes its start and a checksum of the whole, so that the name stays short
// enough for any file system.
constexpr std::size_t kLongestKey = 200, kKeptOfLongPath = 180;

std::string shownNameIn(const Bytes& files) {
  return shownSafely(saveNameIn(std::span(files).subspan(kSaveInfoFile, kSaveInfoBytes)));
}

// The first `size` bytes of each of the eight files of `folder`, in their places.
storage::Error readFiles(const storage::Folder& folder, Bytes& into) {
  for (const SaveFile& file : kSaveFiles)
    if (storage::Error failed = backup_copies::readStart(folder, file.name, std::span(into).subspan(file.offset, file.size)))
      return failed;
  return {};
}

// The folder holding the backups of the save whose folder has that absolute path; with `make`,
// made first where it is missing.
storage::Result<storage::Folder> openBackups(const std::string& savePath, bool make) {
  if (savePath.empty()) return {{}, storage::refusal("", "open", "the save folder's path is unknown")};
  storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::Backups, make);
  if (!state.ok()) return state;
  for (const std::string& name : {std::string("backups"), backupKey(savePath)}) {
    if (make)
      if (storage::Error failed = storage::makeFolder(state.value, name)) return {{}, failed};
    state = storage::openSubfolder(state.value, name);
    if (!state.ok()) return state;
  }
  return state;
}

std::optional<std::int64_t> timeOf(std::string_view name) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micro = 0;
  char end = 0;
  if (name.size() != 27 ||
      std::sscanf(std::string(name).c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%6d%c", &year, &month, &day, &hour, &minute,
                  &second, &micro, &end) != 8)
    return std::nullopt;
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  const std::int64_t moment = static_cast<std::int64_t>(timegm(&when)) * 1'000'000 + micro;
  // Only the one spelling backupTime gives: no signs, spaces, or days that roll over.
  if (backupTime(moment) != name) return std::nullopt;
  return moment;
}

// The names there that are named as backups, newest first; whether each is a whole backup is
// another matter.
std::vector<std::string> timesIn(const storage::Folder& folder) {
  std::vector<std::string> times;
  for (const storage::Entry& entry : storage::list(folder).value)
    if (isBackupTime(entry.name)) times.push_back(entry.name);
  std::sort(times.begin(), times.end(), std::greater<>());
  return times;
}

// The backup's folder, when it holds a whole backup (its files read into `scratch`).
storage::Result<storage::Folder> openWhole(const storage::Folder& backups, const std::string& time, Bytes& scratch) {
  storage::Result<storage::Folder> backup = storage::openSubfolder(backups, time);
  if (backup.ok()) backup.error = readFiles(backup.value, scratch);
  return backup;
}

// Now, but later than the newest whole backup even when the clock went back, so that the
// backups sort as they were made; and never a name that something there has already.
std::string nextTime(const std::string& newestWhole, const std::vector<std::string>& taken) {
  const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  std::int64_t next = std::max(now, newestWhole.empty() ? now : *timeOf(newestWhole) + 1);
  while (std::find(taken.begin(), taken.end(), backupTime(next)) != taken.end()) ++next;
  return backupTime(next);
}

// Keeps the newest kKeptBackups whole backups; the oldest go. Folders that are not whole backups
// are no one's to judge and stay.
void prune(const storage::Folder& folder) {
  static Bytes scratch;
  std::size_t whole = 0;
  for (const std::string& time : timesIn(folder)) {
    if (!openWhole(folder, time, scratch).ok()) continue;
    if (++whole > kKeptBackups) backup_copies::removeCopy(folder, time);
  }
}

// The save's folder again, for the backups' own operations.
storage::Result<storage::Folder> forBackups(const SaveFolder& save) {
  return storage::reopen(save.folder, storage::Area::Backups);
}

std::string aboutText(const std::string& folder, const Bytes& files, const std::string& time) {
  return "folder: " + shownSafely(folder) + "\nname: " + shownNameIn(files) + "\ntime: " + time + "\n";
}

}  // namespace

std::string backupKey(std::string_view absolutePath) {
  std::string key;
  for (std::size_t i = 0; i < absolutePath.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(absolutePath[i]);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       (c == '.' && !key.empty());
    if (c == '/' && i == 0) continue;
    if (c == '/') {
      key += '-';
    } else if (plain) {
      key += static_cast<char>(c);
    } else {
      key += '%';
      platform::text::appendHex(key, c, 2);
    }
  }
  if (key.empty()) key = "%2f";
  if (key.size() <= kLongestKey) return key;
  // FNV-1a over the whole path; '~' never stands in a short key, so no short key is a long one.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : absolutePath) hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
  key.resize(kKeptOfLongPath);
  key += '~';
  platform::text::appendHex(key, hash, 16);
  return key;
}

std::string backupTime(std::int64_t microsecondsSince1970) {
  const std::time_t seconds = static_cast<std::time_t>(microsecondsSince1970 / 1'000'000);
  std::tm when{};
  gmtime_r(&seconds, &when);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", when.tm_year + 1900, when.tm_mon + 1,
                when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec,
                static_cast<int>(microsecondsSince1970 % 1'000'000));
  return text;
}

bool isBackupTime(std::string_view name) { return timeOf(name).has_value(); }

std::string backupsFolder(const std::string& savePath) {
  const std::string state = platform::stateFolder();
  if (state.empty() || savePath.empty()) return {};
  return state + "/backups/" + backupKey(savePath);
}

std::vector<Backup> listBackups(const std::string& savePath) {
  static Bytes files;
  std::vector<Backup> backups;
  const storage::Result<storage::Folder> folder = openBackups(savePath, false);
  if (!folder.ok()) return backups;
  for (const std::string& time : timesIn(folder.value))
    if (openWhole(folder.value, time, files).ok()) backups.push_back({time, shownNameIn(files)});
  return backups;
}

bool matchesDisk(const Backup& backup, const SaveFolder& save) {
  static Bytes files;
  const storage::Result<storage::Folder> folder = openBackups(save.path, false);
  if (!folder.ok()) return false;
  const storage::Result<storage::Folder> kept = openWhole(folder.value, backup.time, files), here = forBackups(save);
  return kept.ok() && here.ok() && backup_copies::sameFiles(kept.value, here.value, kSaveFileNames);
}

storage::Error loadBackup(const Backup& backup) {
  static Bytes files;
  const storage::Result<storage::Folder> folder = openBackups(loadedFolder().path, false);
  if (!folder.ok()) return folder.error;
  if (const storage::Result<storage::Folder> kept = openWhole(folder.value, backup.time, files); !kept.ok())
    return kept.error;
  saveSet = files;
  return {};
}

BackupResult keepBackupBeforeWrite() {
  static Bytes disk, scratch;
  BackupResult result;
  const auto failed = [&](const storage::Error& why) {
    result.kept = false;
    result.error = why;
    return result;
  };
  const storage::Result<storage::Folder> save = forBackups(loadedFolder());
  if (!save.ok()) return failed(save.error);
  if (storage::Error unread = readFiles(save.value, disk)) return failed(unread);
  // A write of what is there already loses nothing.
  if (disk == saveSet) return result;
  result.changedOnDisk = onDiskKnown && disk != onDisk;

  const std::string& path = loadedFolder().path;
  // Looked at before anything is made: a SAVE that loses nothing makes nothing.
  storage::Result<storage::Folder> folder = openBackups(path, false);
  const std::vector<std::string> times = folder.ok() ? timesIn(folder.value) : std::vector<std::string>{};
  const auto newest = std::find_if(times.begin(), times.end(), [&](const std::string& time) {
    return openWhole(folder.value, time, scratch).ok();
  });
  if (newest != times.end()) {
    const storage::Result<storage::Folder> kept = storage::openSubfolder(folder.value, *newest);
    if (kept.ok() && backup_copies::sameFiles(kept.value, save.value, kSaveFileNames)) return result;
  }
  if (!folder.ok()) folder = openBackups(path, true);
  if (!folder.ok()) return failed(folder.error);
  backup_copies::removeLeftovers(folder.value);
  const std::string time = nextTime(newest != times.end() ? *newest : std::string(), times);
  if (storage::Error failure =
          backup_copies::copySave(save.value, folder.value, time, kSaveFileNames, aboutText(path, disk, time)))
    return failed(failure);
  prune(folder.value);
  return result;
}

void noteOnDisk() {
  onDisk = saveSet;
  onDiskKnown = true;
}

void resetBackups() {
  onDisk.fill(0);
  onDiskKnown = false;
}

}  // namespace savedata
