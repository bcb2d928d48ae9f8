#include "savedata/backups.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <span>

#include "platform/common/shown_text.hpp"
#include "platform/common/state_folder.hpp"
#include "savedata/backup_copies.hpp"
#include "platform/platform.hpp"
#include "savedata/save_set.hpp"
#include "savedata/save_transaction.hpp"
#include "savedata/session.hpp"
#include "savedata/shown_safely.hpp"

namespace savedata {

namespace {

namespace storage = platform::storage;
using Bytes = std::array<std::uint8_t, kSaveSetBytes>;

// Past this a path becomes its start and a checksum of the whole, so that the name stays short
// enough for any file system.
constexpr std::size_t kLongestKey = 200, kKeptOfLongPath = 180;

// The time part of a name, "2026-12-23T16:20:05.123456Z", and the largest number after it.
constexpr std::size_t kTimeLength = 27;
constexpr std::uint32_t kLastSequence = 999'999'999;

std::string shownNameIn(const Bytes& files) {
  return shownSafely(saveNameIn(std::span(files).subspan(kSaveInfoFile, kSaveInfoBytes)));
}

// The first `size` bytes of each of the eight files of `folder`, in their places.
storage::Error readFiles(const storage::Folder& folder, std::span<std::uint8_t> into) {
  for (const SaveFile& file : kSaveFiles)
    if (storage::Error failed = backup_copies::readStart(folder, file.name, into.subspan(file.offset, file.size)))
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
    // A folder made here is on the disk in its parent before a backup goes into it: the parent
    // is synced, or a power cut could take the new name, and the backup in it, away.
    if (make && storage::look(state.value, name).value.kind == storage::Kind::Missing) {
      storage::Error failed = storage::makeFolder(state.value, name);
      if (!failed) failed = storage::syncFolder(state.value);
      if (failed) return {{}, failed};
    } else if (make) {
      if (storage::Error failed = storage::makeFolder(state.value, name)) return {{}, failed};
    }
    // The save's own folder of backups is named by its path where a message names it.
    state = storage::openSubfolder(state.value, name, name == "backups" ? name : backupsFolder(savePath));
    if (!state.ok()) return state;
  }
  return state;
}

std::string utcTime(std::int64_t microseconds) {
  const std::time_t seconds = static_cast<std::time_t>(microseconds / 1'000'000);
  std::tm when{};
  gmtime_r(&seconds, &when);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", when.tm_year + 1900, when.tm_mon + 1,
                when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec, static_cast<int>(microseconds % 1'000'000));
  return text;
}

std::optional<std::int64_t> timeOf(std::string_view name) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micro = 0;
  char end = 0;
  if (name.size() != kTimeLength ||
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
  // Only the one spelling utcTime gives: no signs, spaces, or days that roll over.
  if (moment < 0 || utcTime(moment) != name) return std::nullopt;
  return moment;
}

// Newest first: by the number, and among backups of the older format by their time.
bool newerFirst(const Backup& a, const Backup& b) {
  if (a.made.sequence != b.made.sequence) return a.made.sequence > b.made.sequence;
  if (a.made.made != b.made.made) return a.made.made > b.made.made;
  return a.name > b.name;
}

// The first one made is kept for good, whatever becomes of it: the oldest of the older format
// that is whole, or where there is none, the one of the lowest number, damaged or not. A folder
// named by a time alone that is not whole is no backup that can be told apart from a stray one,
// so it never takes the mark. `backups` are newest first.
void markKeptForGood(std::vector<Backup>& backups) {
  for (Backup& backup : backups) backup.keptForGood = false;
  const auto first = std::find_if(backups.rbegin(), backups.rend(), [](const Backup& backup) {
    return backup.made.sequence != 0 || backup.state != BackupState::Damaged;
  });
  if (first != backups.rend()) first->keptForGood = true;
}

// What the backup `name` in `backups` is, looked at as it is now; its files go into `files`,
// and what is wrong, when it is damaged, into `damage`.
BackupState stateOf(const storage::Folder& backups, const Backup& backup, Bytes& files, std::string& damage) {
  const storage::Result<storage::Folder> folder = storage::openSubfolder(backups, backup.name);
  storage::Error failed = folder.error;
  if (!failed) failed = readFiles(folder.value, files);
  if (failed) {
    damage = failed.line();
    return BackupState::Damaged;
  }
  switch (backup_copies::checkDigest(folder.value, kSaveFileNames, damage)) {
    case backup_copies::Digest::Matches: return BackupState::Whole;
    case backup_copies::Digest::Missing:
      // Only the names that carry no number were made before backups had a digest.
      if (backup.made.sequence == 0) return BackupState::OlderFormat;
      damage = "its digest.txt is missing";
      return BackupState::Damaged;
    case backup_copies::Digest::Differs: break;
  }
  return BackupState::Damaged;
}

// Every folder there named as a backup, each looked at: whole, of the older format, or damaged.
// Newest first; the first one made that is not damaged is marked as kept for good.
std::vector<Backup> backupsIn(const storage::Folder& folder) {
  static Bytes files;
  std::vector<Backup> backups;
  for (const std::string& name : backup_copies::foldersIn(folder)) {
    const std::optional<BackupName> made = parseBackupName(name);
    if (!made) continue;
    Backup backup{name, *made, {}, BackupState::Whole, {}, false};
    backup.state = stateOf(folder, backup, files, backup.damage);
    // What a damaged backup holds is no one's word, its name included.
    if (backup.state != BackupState::Damaged) backup.saveName = shownNameIn(files);
    backups.push_back(std::move(backup));
  }
  std::sort(backups.begin(), backups.end(), newerFirst);
  markKeptForGood(backups);
  return backups;
}

// The next number: one past the largest that any name there carries, whatever it names, so that
// no name is ever made twice.
std::optional<std::uint32_t> nextSequence(const storage::Folder& folder) {
  std::uint32_t largest = 0;
  for (const storage::Entry& entry : storage::list(folder).value)
    if (const std::optional<BackupName> made = parseBackupName(entry.name)) largest = std::max(largest, made->sequence);
  if (largest >= kLastSequence) return std::nullopt;
  return largest + 1;
}

// Keeps the newest kKeptBackups that are not damaged, the damaged ones among them, and the one
// kept for good; the rest of `backups`, the folder's as backupsIn lists them, go. A damaged one
// takes no place of a sound one, and goes only once it is older than all of those.
void prune(const storage::Folder& folder, const std::vector<Backup>& backups) {
  std::size_t sound = 0;
  for (const Backup& backup : backups) {
    if (sound >= kKeptBackups && !backup.keptForGood) backup_copies::removeCopy(folder, backup.name, kSaveFileNames);
    if (backup.state != BackupState::Damaged) ++sound;
  }
}

// The save's folder again, for the backups' own operations.
storage::Result<storage::Folder> forBackups(const SaveFolder& save) {
  return storage::reopen(save.folder, storage::Area::Backups);
}

std::string aboutText(const std::string& folder, const Bytes& files, const BackupName& name) {
  const LocalTime local = localTimeOf(name.made);
  return "folder: " + shownSafely(folder) + "\nname: " + shownNameIn(files) + "\ntime: " + utcTime(name.made) +
         " (" + local.date + " " + local.time + " " + local.zone + ")\nnumber: " + std::to_string(name.sequence) +
         "\n";
}

// Copies the save's files as they are, `disk` their bytes, into a new backup in `folder` whose
// listing is `backups`, and prunes; the new backup's name, or why none was made.
storage::Result<std::string> addBackup(const std::string& path, const storage::Folder& folder,
                                       const storage::Folder& save, const Bytes& disk, std::vector<Backup>& backups,
                                       const std::string& note) {
  const std::optional<std::uint32_t> sequence = nextSequence(folder);
  if (!sequence) return {{}, storage::refusal(folder.name(), "make", "holds a backup of the last number there is")};
  // A clock set before 1970 or past the year 9999 names the backup by the nearest time a name
  // can hold.
  constexpr std::int64_t kLastMoment = 253'402'300'799'999'999;
  const BackupName name{std::clamp<std::int64_t>(platform::calendarClock(), 0, kLastMoment), *sequence};
  if (storage::Error failure = backup_copies::copySave(save, folder, backupName(name), kSaveFileNames,
                                                       aboutText(path, disk, name) + note))
    return {{}, failure};
  // The new copy is whole and the newest: the listing, with it in front, is the folder's.
  backups.insert(backups.begin(), Backup{backupName(name), name, shownNameIn(disk), BackupState::Whole, {}, false});
  markKeptForGood(backups);
  prune(folder, backups);
  return {backupName(name), {}};
}

// The files whose bytes differ between the two, with the time each was last written.
std::vector<ChangedFile> changedFiles(const storage::Folder& save, const Bytes& before, const Bytes& now) {
  std::vector<ChangedFile> changed;
  for (const SaveFile& file : kSaveFiles) {
    const auto at = static_cast<std::ptrdiff_t>(file.offset);
    if (std::equal(before.begin() + at, before.begin() + at + file.size, now.begin() + at)) continue;
    const storage::Result<std::string> onDisk = storage::findName(save, file.name);
    const storage::Result<storage::Info> info =
        onDisk.ok() ? storage::look(save, onDisk.value) : storage::Result<storage::Info>{};
    changed.push_back({file.name, info.value.writtenAt});
  }
  return changed;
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

std::string backupName(const BackupName& name) {
  return utcTime(name.made) + (name.sequence == 0 ? std::string() : "-" + std::to_string(name.sequence));
}

std::optional<BackupName> parseBackupName(std::string_view name) {
  const std::optional<std::int64_t> made = timeOf(name.substr(0, kTimeLength));
  if (!made) return std::nullopt;
  if (name.size() == kTimeLength) return BackupName{*made, 0};
  const std::string_view number = name.substr(kTimeLength);
  // "-" and 1 to 9 digits, the first not 0: the one spelling of each number.
  if (number.size() < 2 || number.size() > 10 || number[0] != '-' || number[1] == '0' ||
      !std::all_of(number.begin() + 1, number.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return BackupName{*made, static_cast<std::uint32_t>(std::stoul(std::string(number.substr(1))))};
}

std::string backupsFolder(const std::string& savePath) {
  const std::string state = platform::stateFolder();
  if (state.empty() || savePath.empty()) return {};
  return state + "/backups/" + backupKey(savePath);
}

std::vector<Backup> listBackups(const std::string& savePath) {
  const storage::Result<storage::Folder> folder = openBackups(savePath, false);
  return folder.ok() ? backupsIn(folder.value) : std::vector<Backup>{};
}

bool matchesDisk(const Backup& backup, const SaveFolder& save) {
  const storage::Result<storage::Folder> folder = openBackups(save.path, false);
  if (!folder.ok()) return false;
  const storage::Result<storage::Folder> kept = storage::openSubfolder(folder.value, backup.name), here = forBackups(save);
  return kept.ok() && here.ok() && backup_copies::sameFiles(kept.value, here.value, kSaveFileNames);
}

storage::Error readBackup(const Backup& backup, const std::string& savePath, std::span<std::uint8_t> into) {
  static Bytes files;
  const storage::Result<storage::Folder> folder = openBackups(savePath, false);
  if (!folder.ok()) return folder.error;
  // Looked at again as it is now, not as it was listed.
  std::string damage;
  if (stateOf(folder.value, backup, files, damage) == BackupState::Damaged)
    return storage::refusal(backup.name, "read", "it is damaged: " + damage);
  std::copy(files.begin(), files.end(), into.begin());
  return {};
}

storage::Error loadBackup(Session& session, const Backup& backup) {
  return readBackup(backup, session.folder.path, session.saveSet);
}

storage::Error readSaveFiles(const SaveFolder& save, std::span<std::uint8_t> into) {
  const storage::Result<storage::Folder> folder = forBackups(save);
  return folder.ok() ? readFiles(folder.value, into) : folder.error;
}

LocalTime localTimeOf(std::int64_t microsecondsSince1970) {
  const std::time_t seconds = static_cast<std::time_t>(microsecondsSince1970 / 1'000'000);
  std::tm when{};
  if (localtime_r(&seconds, &when) == nullptr) return {"0000-00-00", "00:00:00", "?"};
  char date[32], time[32], zone[64];
  std::strftime(date, sizeof date, "%Y-%m-%d", &when);
  std::strftime(time, sizeof time, "%H:%M:%S", &when);
  // Some zones have only an offset for a name ("+0530" or "-03"): then the offset, marked UTC.
  std::strftime(zone, sizeof zone, "%Z", &when);
  std::string named = zone;
  if (named.empty() || named[0] == '+' || named[0] == '-') {
    std::strftime(zone, sizeof zone, "%z", &when);
    named = std::string("UTC") + zone;
  }
  return {date, time, named};
}

BackupResult keepBackupBeforeWrite(Session& session) {
  static Bytes disk;
  BackupResult result;
  const auto failed = [&](const storage::Error& why) {
    result.kept = false;
    result.error = why;
    return result;
  };
  // A SAVE whose undo failed left the files half written and its journal behind: nothing is
  // read from them before that journal has put them back.
  const storage::Result<Recovery> recovered = recoverInterruptedSave(session.folder);
  if (!recovered.ok()) {
    result.refused = true;
    return failed(recovered.error);
  }
  result.setAside = recovered.value.setAside;
  const std::string& path = session.folder.path;
  storage::Result<storage::Folder> folder = openBackups(path, false);
  // What a run cut off in the middle of a copy or a removal left: this run holds the save's
  // lock, so no other is making or removing one now.
  if (folder.ok()) backup_copies::removeLeftovers(folder.value, kSaveFileNames);
  const storage::Result<storage::Folder> save = forBackups(session.folder);
  if (!save.ok()) return failed(save.error);
  if (storage::Error unread = readFiles(save.value, disk)) return failed(unread);
  // A write of what is there already loses nothing.
  if (disk == session.saveSet) return result;
  result.changedOnDisk = session.onDiskKnown && disk != session.onDisk;
  // A version the user has never seen is never written over unasked: the first SAVE to meet it
  // only says so, and keeps it.
  if (result.changedOnDisk && !(session.heldBack && session.heldBackOver == disk)) {
    result.heldBack = true;
    result.changed = changedFiles(save.value, session.onDisk, disk);
    session.heldBack = true;
    session.heldBackOver = disk;
  }

  // Looked at before anything is made: a SAVE that loses nothing makes nothing.
  std::vector<Backup> backups = folder.ok() ? backupsIn(folder.value) : std::vector<Backup>{};
  const auto newest = std::find_if(backups.begin(), backups.end(),
                                   [](const Backup& backup) { return backup.state != BackupState::Damaged; });
  if (newest != backups.end()) {
    const storage::Result<storage::Folder> kept = storage::openSubfolder(folder.value, newest->name);
    // Kept already; a run cut off after that copy may not have pruned yet.
    if (kept.ok() && backup_copies::sameFiles(kept.value, save.value, kSaveFileNames)) {
      prune(folder.value, backups);
      return result;
    }
  }
  if (!folder.ok()) folder = openBackups(path, true);
  if (!folder.ok()) return failed(folder.error);
  if (const storage::Error failure = addBackup(path, folder.value, save.value, disk, backups, "").error)
    return failed(failure);
  return result;
}

storage::Result<std::string> keepFilesAsFound(const SaveFolder& found) {
  static Bytes disk;
  const std::string& path = found.path;
  const storage::Result<storage::Folder> save = forBackups(found);
  if (!save.ok()) return {{}, save.error};
  // Only for the name the backup shows: a file torn half-way is copied whole all the same.
  disk.fill(0);
  readFiles(save.value, disk);
  storage::Result<storage::Folder> folder = openBackups(path, true);
  if (!folder.ok()) return {{}, folder.error};
  backup_copies::removeLeftovers(folder.value, kSaveFileNames);
  std::vector<Backup> backups = backupsIn(folder.value);
  const auto newest = std::find_if(backups.begin(), backups.end(),
                                   [](const Backup& backup) { return backup.state != BackupState::Damaged; });
  if (newest != backups.end()) {
    const storage::Result<storage::Folder> kept = storage::openSubfolder(folder.value, newest->name);
    if (kept.ok() && backup_copies::sameFiles(kept.value, save.value, kSaveFileNames))
      return {backupsFolder(path) + "/" + newest->name, {}};
  }
  storage::Result<std::string> made =
      addBackup(path, folder.value, save.value, disk, backups,
                "note: the files as they were found before a journal of an interrupted SAVE was played back over them\n");
  if (made.ok()) made.value = backupsFolder(path) + "/" + made.value;
  return made;
}

std::string newestBackupMatchingDisk(const SaveFolder& save) {
  const std::vector<Backup> backups = listBackups(save.path);
  const auto newest = std::find_if(backups.begin(), backups.end(),
                                   [](const Backup& backup) { return backup.state != BackupState::Damaged; });
  return newest != backups.end() && matchesDisk(*newest, save) ? newest->name : std::string();
}

void noteOnDisk(Session& session) {
  session.onDisk = session.saveSet;
  session.onDiskKnown = true;
  session.heldBack = false;
}

}  // namespace savedata
