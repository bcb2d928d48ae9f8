#include "savedata/backups.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "platform/common/shown_text.hpp"
#include "platform/common/state_folder.hpp"
#include "savedata/backup_checks.hpp"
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
// Longer than any about.txt the program writes: its folder's path and the save's name, shown.
constexpr std::size_t kLongestAbout = 65536;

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

// A check by reading vouches for the files as they were looked at just before it only when none
// of them had changed for this long: a change within one tick of the file system's clock (up to
// two seconds on some) leaves their times as they were.
constexpr std::int64_t kSettledNs = 2'000'000'000;

std::int64_t wallClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// What a save's backups folder holds: its backups, newest first, and the names there that are
// none of the program's, which everything here passes over.
struct Listing {
  std::vector<Backup> backups;
  std::vector<storage::Entry> strays;
};

// Every folder there named as a backup, each as it is now: whole, of the older format, or
// damaged. Newest first, the first one made marked as kept for good. A backup whose look is the
// one its check in `record` was tied to is taken as that check found it; any other is checked in
// full, and `record` keeps the checks of this listing's backups alone. The names the program
// makes beside its backups (a copy being made or removed) start with a dot; any other name that
// is no folder named as a backup is a stray.
Listing listingOf(const storage::Folder& folder, backup_checks::Record& record) {
  static Bytes files;
  Listing listing;
  std::map<std::string, backup_checks::Check> checks;
  const std::int64_t settled = wallClockNs() - kSettledNs;
  for (const storage::Entry& entry : storage::list(folder).value) {
    if (entry.name.starts_with('.')) continue;
    const std::optional<BackupName> made = parseBackupName(entry.name);
    if (!made || entry.kind != storage::Kind::Folder) {
      listing.strays.push_back(entry);
      continue;
    }
    Backup backup{entry.name, *made, {}, BackupState::Whole, {}, false};
    std::int64_t lastChange = 0;
    const std::string look = backup_copies::lookAt(folder, entry.name, kSaveFileNames, lastChange);
    const auto known = record.checks.find(entry.name);
    const bool same = !look.empty() && known != record.checks.end() && known->second.look == look;
    backup_checks::Check check;
    if (same) {
      check = known->second;
    } else {
      check.look = look;
      check.state = stateOf(folder, backup, files, check.damage);
      // What a damaged backup holds is no one's word, its name included.
      if (check.state != BackupState::Damaged) check.saveName = shownNameIn(files);
    }
    if (same || (!look.empty() && lastChange < settled)) checks.emplace(entry.name, check);
    backup.state = check.state;
    backup.saveName = check.saveName;
    backup.damage = check.damage;
    listing.backups.push_back(std::move(backup));
  }
  record.checks = std::move(checks);
  std::sort(listing.strays.begin(), listing.strays.end(),
            [](const storage::Entry& a, const storage::Entry& b) { return a.name < b.name; });
  std::sort(listing.backups.begin(), listing.backups.end(), newerFirst);
  markKeptForGood(listing.backups);
  return listing;
}

// True when the program wrote the backup in `folder` under the name it has: its about.txt gives
// the time and the number of that name. A folder made by hand, or a backup copied in under
// another name, is not one.
bool writtenUnderItsName(const storage::Folder& folder, const Backup& backup) {
  const storage::Result<storage::Folder> copy = storage::openSubfolder(folder, backup.name);
  const storage::Result<std::string> about =
      copy.ok() ? storage::readSmallFile(copy.value, "about.txt", kLongestAbout) : storage::Result<std::string>{};
  if (!copy.ok() || !about.ok()) return false;
  bool time = false, number = false;
  for (std::size_t at = 0; at < about.value.size();) {
    const std::size_t end = std::min(about.value.find('\n', at), about.value.size());
    const std::string_view line = std::string_view(about.value).substr(at, end - at);
    time = time || line.starts_with("time: " + utcTime(backup.made.made) + " ");
    number = number || line == "number: " + std::to_string(backup.made.sequence);
    at = end + 1;
  }
  return time && number;
}

// The next number: one past that of the newest backup the program wrote under its name, damaged
// or not, so that the order of making is kept. A folder there that it did not write under its
// name counts for nothing, and neither does a damaged one of the last number there is, which
// nothing can tell from a folder made by hand: a name that no SAVE gave stops no backup.
// `backups` are newest first.
std::optional<std::uint32_t> nextSequence(const storage::Folder& folder, const std::vector<Backup>& backups) {
  for (const Backup& backup : backups) {
    if (backup.made.sequence == 0) break;  // the older format's, all of them from here on
    if (!writtenUnderItsName(folder, backup)) continue;
    if (backup.made.sequence < kLastSequence) return backup.made.sequence + 1;
    if (backup.state != BackupState::Damaged) return std::nullopt;
  }
  return 1;
}

// What a stray is, for the user: "NAME (a symbolic link)".
std::string describedStray(const storage::Entry& entry) {
  const char* what = "not a file";
  switch (entry.kind) {
    case storage::Kind::File: what = "a file"; break;
    case storage::Kind::Folder: what = "a folder not named as a backup"; break;
    case storage::Kind::Link: what = "a symbolic link"; break;
    case storage::Kind::Pipe: what = "a pipe"; break;
    case storage::Kind::Device: what = "a device"; break;
    case storage::Kind::Missing:
    case storage::Kind::Other: break;
  }
  return shownSafely(entry.name) + " (" + what + ")";
}

// The names of the strays, to keep as told of.
std::set<std::string> namesOf(const std::vector<storage::Entry>& strays) {
  std::set<std::string> names;
  for (const storage::Entry& entry : strays) names.insert(entry.name);
  return names;
}

// Pruning keeps the newest kKeptBackups that are not damaged, the damaged ones among them, and the
// one kept for good. A damaged one takes no place of a sound one, and goes only once it is older
// than all of those. The places in `backups`, the folder's as listingOf lists them, of those that
// go once `added` more sound ones stand before them.
std::vector<std::size_t> prunedOf(const std::vector<Backup>& backups, std::size_t added) {
  std::vector<std::size_t> pruned;
  std::size_t sound = added;
  for (std::size_t at = 0; at < backups.size(); ++at) {
    if (sound >= kKeptBackups && !backups[at].keptForGood) pruned.push_back(at);
    if (backups[at].state != BackupState::Damaged) ++sound;
  }
  return pruned;
}

// Removes those that pruning takes from `backups`, and their checks in `record` with them.
void prune(const storage::Folder& folder, const std::vector<Backup>& backups, backup_checks::Record& record) {
  for (const std::size_t at : prunedOf(backups, 0)) {
    backup_copies::removeCopy(folder, backups[at].name, kSaveFileNames);
    record.checks.erase(backups[at].name);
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

// The record of a save's checks, loaded, and stored again as it goes when it changed meanwhile.
struct CheckedRecord {
  explicit CheckedRecord(const std::string& savePath)
      : key(backupKey(savePath)), record(backup_checks::load(key)), before(record) {}
  CheckedRecord(const CheckedRecord&) = delete;
  CheckedRecord& operator=(const CheckedRecord&) = delete;
  ~CheckedRecord() {
    if (record != before) backup_checks::store(key, record);
  }
  const std::string key;
  backup_checks::Record record;
  const backup_checks::Record before;
};

// Copies the save's files as they are, `disk` their bytes, into a new backup in `folder` whose
// listing is `backups`, with its check in `record`, and prunes; the new backup's name, or why
// none was made.
storage::Result<std::string> addBackup(const std::string& path, const storage::Folder& folder,
                                       const storage::Folder& save, const Bytes& disk, std::vector<Backup>& backups,
                                       backup_checks::Record& record, const std::string& note) {
  const std::optional<std::uint32_t> sequence = nextSequence(folder, backups);
  if (!sequence) return {{}, storage::refusal(folder.name(), "make", "holds a backup of the last number there is")};
  // A clock set before 1970 or past the year 9999 names the backup by the nearest time a name
  // can hold.
  constexpr std::int64_t kLastMoment = 253'402'300'799'999'999;
  const BackupName name{std::clamp<std::int64_t>(platform::calendarClock(), 0, kLastMoment), *sequence};
  const std::string made = backupName(name);
  // The oldest that the new one puts out of the kept ones, when it holds nothing but its copy, is
  // written over in place to make the new one rather than removed: the file system's own work for
  // ten files removed and ten made is most of what a SAVE over a full set of backups costs more.
  std::string reused;
  const std::vector<std::size_t> goes = prunedOf(backups, 1);
  const auto over = std::find_if(goes.rbegin(), goes.rend(), [&](std::size_t at) {
    return backup_copies::holdsOnlyCopy(folder, backups[at].name, kSaveFileNames);
  });
  if (over != goes.rend()) {
    reused = backups[*over].name;
    record.checks.erase(reused);
    backups.erase(backups.begin() + static_cast<std::ptrdiff_t>(*over));
  }
  if (storage::Error failure =
          backup_copies::copySave(save, folder, made, kSaveFileNames, aboutText(path, disk, name) + note, reused))
    return {{}, failure};
  // The new copy is whole and the newest: the listing, with it in front, is the folder's. What
  // it holds is known from its making, so its check is that, tied to a look taken now.
  backups.insert(backups.begin(), Backup{made, name, shownNameIn(disk), BackupState::Whole, {}, false});
  std::int64_t lastChange = 0;
  if (std::string look = backup_copies::lookAt(folder, made, kSaveFileNames, lastChange); !look.empty())
    record.checks[made] = {std::move(look), BackupState::Whole, backups.front().saveName, {}};
  markKeptForGood(backups);
  prune(folder, backups, record);
  return {made, {}};
}

// The save's backups and strays, as listingOf finds them, its record kept up to date; nothing
// when it has no backups folder.
Listing listedWithStrays(const std::string& savePath, bool keepChecks) {
  const storage::Result<storage::Folder> folder = openBackups(savePath, false);
  if (!folder.ok()) return {};
  if (!keepChecks) {
    backup_checks::Record record = backup_checks::load(backupKey(savePath));
    return listingOf(folder.value, record);
  }
  CheckedRecord checked(savePath);
  Listing listing = listingOf(folder.value, checked.record);
  // A stray that went is told of again should it come back.
  const std::set<std::string> present = namesOf(listing.strays);
  std::erase_if(checked.record.told, [&](const std::string& name) { return !present.contains(name); });
  return listing;
}

using Looks = std::array<std::string, kSaveFiles.size()>;

// Each save file of `saveFolder` as the program finds it, by its identity, size and time of
// writing: what changes when anything writes, cuts, grows, removes or replaces it. "" for one that
// cannot be looked at. Taken through a descriptor of the state's area, as the chooser's looks
// are, so that the save's and the backups' own operations stay as they were.
Looks looksOf(const SaveFolder& saveFolder) {
  Looks looks;
  const storage::Result<storage::Folder> opened = storage::reopen(saveFolder.folder, storage::Area::State);
  if (!opened.ok()) return looks;
  const storage::Folder& save = opened.value;
  for (std::size_t i = 0; i < kSaveFiles.size(); ++i) {
    const storage::Result<std::string> onDisk = storage::findName(save, kSaveFiles[i].name);
    const storage::Result<storage::Info> info =
        onDisk.ok() ? storage::look(save, onDisk.value) : storage::Result<storage::Info>{};
    if (!onDisk.ok() || !info.ok()) continue;
    const storage::Info& it = info.value;
    for (const std::uint64_t figure : {static_cast<std::uint64_t>(it.kind), it.device, it.inode, it.size})
      looks[i].append(std::to_string(figure)).append(":");
    looks[i].append(std::to_string(it.writtenNs));
  }
  return looks;
}

// The files whose bytes or looks differ between the two, with the time each was last written and
// what is wrong with one that is no file of the save's length.
std::vector<ChangedFile> changedFiles(const storage::Folder& save, const Bytes& before, const Bytes& now,
                                      const Looks& looksBefore, const Looks& looksNow) {
  std::vector<ChangedFile> changed;
  for (std::size_t i = 0; i < kSaveFiles.size(); ++i) {
    const SaveFile& file = kSaveFiles[i];
    const auto at = static_cast<std::ptrdiff_t>(file.offset);
    if (looksBefore[i] == looksNow[i] &&
        std::equal(before.begin() + at, before.begin() + at + file.size, now.begin() + at))
      continue;
    const storage::Result<std::string> onDisk = storage::findName(save, file.name);
    const storage::Result<storage::Info> info =
        onDisk.ok() ? storage::look(save, onDisk.value) : storage::Result<storage::Info>{};
    ChangedFile found{file.name, info.ok() ? info.value.writtenAt : 0, {}};
    const auto bytes = [](std::uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); };
    if (!onDisk.ok() || !info.ok() || info.value.kind == storage::Kind::Missing)
      found.wrong = "removed";
    else if (info.value.kind != storage::Kind::File)
      found.wrong = "no longer a file";
    else if (info.value.size < file.size)
      found.wrong = "cut short: " + bytes(info.value.size) + ", not " + std::to_string(file.size);
    else if (info.value.size > file.size)
      found.wrong = "grown: " + bytes(info.value.size) + ", not " + std::to_string(file.size);
    changed.push_back(std::move(found));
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

std::vector<Backup> listBackups(const std::string& savePath, bool keepChecks) {
  return listedWithStrays(savePath, keepChecks).backups;
}

std::vector<std::string> passedOver(const std::string& savePath) {
  std::vector<std::string> described;
  for (const storage::Entry& entry : listedWithStrays(savePath, true).strays) described.push_back(describedStray(entry));
  return described;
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

storage::Error readListedBackup(const Backup& backup, const std::string& savePath, std::span<std::uint8_t> into) {
  if (backup.state == BackupState::Damaged) return storage::refusal(backup.name, "read", "it is damaged: " + backup.damage);
  const storage::Result<storage::Folder> folder = openBackups(savePath, false);
  if (!folder.ok()) return folder.error;
  const storage::Result<storage::Folder> copy = storage::openSubfolder(folder.value, backup.name);
  return copy.ok() ? readFiles(copy.value, into) : copy.error;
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
  const Looks looks = looksOf(session.folder);
  // A journal of this program's own SAVE that put the files back wrote them, not another program.
  if (recovered.value.restored && session.onDiskKnown) session.onDiskLooks = looks;
  // Each file read on its own, so that one cut short or removed leaves the others to compare. One
  // that cannot be read is told by its look alone: a read that fails says nothing of its bytes.
  storage::Error unread;
  for (const SaveFile& file : kSaveFiles) {
    const std::span<std::uint8_t> place = std::span(disk).subspan(file.offset, file.size);
    storage::Error failure = backup_copies::readStart(save.value, file.name, place);
    if (!failure) continue;
    std::copy_n(session.onDisk.begin() + static_cast<std::ptrdiff_t>(file.offset), file.size, place.begin());
    if (!unread) unread = failure;
  }
  result.changedOnDisk = session.onDiskKnown && (disk != session.onDisk || looks != session.onDiskLooks);
  // A version the user has never seen is never written over unasked, whatever state it is in:
  // the first SAVE to meet it only says so, and keeps it where it can be kept.
  if (result.changedOnDisk &&
      !(session.heldBack && session.heldBackOver == disk && session.heldBackLooks == looks)) {
    result.heldBack = true;
    result.changed = changedFiles(save.value, session.onDisk, disk, session.onDiskLooks, looks);
    session.heldBack = true;
    session.heldBackOver = disk;
    session.heldBackLooks = looks;
  }
  if (unread) return failed(unread);
  // A write of what is there already loses nothing.
  if (disk == session.saveSet && !result.changedOnDisk) return result;

  // Looked at before anything is made: a SAVE that loses nothing makes nothing.
  CheckedRecord checked(path);
  Listing listing = folder.ok() ? listingOf(folder.value, checked.record) : Listing{};
  if (!folder.ok()) checked.record.checks.clear();
  std::vector<Backup>& backups = listing.backups;
  // Each stray is named once, by the first SAVE that passes it over.
  for (const storage::Entry& entry : listing.strays)
    if (!checked.record.told.contains(entry.name)) result.passedOver.push_back(describedStray(entry));
  checked.record.told = namesOf(listing.strays);
  const auto newest = std::find_if(backups.begin(), backups.end(),
                                   [](const Backup& backup) { return backup.state != BackupState::Damaged; });
  if (newest != backups.end()) {
    const storage::Result<storage::Folder> kept = storage::openSubfolder(folder.value, newest->name);
    // Kept already; a run cut off after that copy may not have pruned yet.
    if (kept.ok() && backup_copies::sameFiles(kept.value, save.value, kSaveFileNames)) {
      prune(folder.value, backups, checked.record);
      return result;
    }
  }
  if (!folder.ok()) folder = openBackups(path, true);
  if (!folder.ok()) return failed(folder.error);
  if (const storage::Error failure =
          addBackup(path, folder.value, save.value, disk, backups, checked.record, "").error)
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
  CheckedRecord checked(path);
  std::vector<Backup> backups = listingOf(folder.value, checked.record).backups;
  const auto newest = std::find_if(backups.begin(), backups.end(),
                                   [](const Backup& backup) { return backup.state != BackupState::Damaged; });
  if (newest != backups.end()) {
    const storage::Result<storage::Folder> kept = storage::openSubfolder(folder.value, newest->name);
    if (kept.ok() && backup_copies::sameFiles(kept.value, save.value, kSaveFileNames))
      return {backupsFolder(path) + "/" + newest->name, {}};
  }
  storage::Result<std::string> made =
      addBackup(path, folder.value, save.value, disk, backups, checked.record,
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
  noteLooksOnDisk(session);
}

void noteLooksOnDisk(Session& session) { session.onDiskLooks = looksOf(session.folder); }

}  // namespace savedata
