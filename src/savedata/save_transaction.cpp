// SAVE as one transaction over the platform's few file services, the same for every backend: the
// eight files are all written or, on the disk, none of them is, whatever stops the SAVE half-way
// (a failed write, a full disk, a kill, a power cut).
//
// 1. Each file is opened and its bytes as they are now are read: its first `size` bytes, or all
//    of it where it has become shorter.
// 2. Those bytes go into the journal, which is synced, and so is the folder that holds it: from
//    here on the old save can always be put back.
// 3. Each file is written in full, in place (same inode, links and permissions, bytes past its
//    size untouched), and synced.
// 4. The journal is removed, the moment the new save counts, and its folder synced.
// A failure in 3 or 4 puts the old bytes back and removes the journal; a kill or a power cut
// leaves the journal, and the next load puts the old bytes back before it reads anything.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/common/state_folder.hpp"
#include "platform/platform.hpp"
#include "savedata/backups.hpp"

#include "savedata/journal.hpp"
#include "savedata/journal_file.hpp"
#include "savedata/save_set.hpp"
#include "savedata/save_transaction.hpp"
#include "savedata/session.hpp"

namespace savedata {

namespace {

namespace storage = platform::storage;

// The files' bytes as they were before the SAVE, which the journal's entries point into.
std::array<std::uint8_t, kSaveSetBytes> oldBytes{};
// The journal as written, or as read back at recovery: one byte more than the longest, so that
// a journal too long to be one is seen to be.
std::array<std::uint8_t, journal::kMaxBytes + 1> journalBytes{};
// A file as it is when it is about to be put back: one byte more than the largest file, so that
// a file longer than its size is seen to be.
constexpr std::size_t kLargestFile =
    std::max_element(kSaveFiles.begin(), kSaveFiles.end(),
                     [](const SaveFile& a, const SaveFile& b) { return a.size < b.size; })->size;
std::array<std::uint8_t, kLargestFile + 1> current{};

std::span<const std::uint8_t> inSaveSet(const SaveSet& saveSet, const SaveFile& file) {
  return std::span<const std::uint8_t>(saveSet).subspan(file.offset, file.size);
}

storage::Result<storage::File> openSaveFile(const SaveFolder& save, const SaveFile& file) {
  return storage::openAnyCase(save.folder, file.name, storage::Mode::ReadWrite);
}

// The file's first bytes, up to one past its size, read from the open file: a file longer than its
// size is seen to be.
storage::Result<std::span<const std::uint8_t>> readCurrent(const storage::File& handle, const SaveFile& file) {
  const storage::Result<std::size_t> now = storage::read(handle, std::span(current).first(file.size + 1u));
  if (!now.ok()) return {{}, now.error};
  return {std::span<const std::uint8_t>(current).first(now.value), {}};
}

// The bytes held are exactly the entry's old bytes: the same first bytes, and the same length
// where it was shorter than its size.
bool holdsOld(std::span<const std::uint8_t> held, const journal::Entry& entry) {
  const std::size_t size = kSaveFiles[entry.file].size;
  const bool sameLength = entry.bytes.size() < size ? held.size() == entry.bytes.size() : held.size() >= size;
  return sameLength && std::equal(entry.bytes.begin(), entry.bytes.end(), held.begin());
}

bool holdsWritten(std::span<const std::uint8_t> held, const journal::Entry& entry) {
  return held.size() >= entry.written.size() && std::equal(entry.written.begin(), entry.written.end(), held.begin());
}

// Gives the open file the entry's bytes again: written at its start, synced. Synced even when
// nothing is written: the bytes read may be an earlier undo's that have not reached the disk yet.
// The journal is played back only where each entry holds the file's whole size, so a file is
// never cut; the undo of a SAVE over a file another program had cut gives it its old length.
storage::Error putBack(const storage::File& handle, const journal::Entry& entry) {
  const SaveFile& file = kSaveFiles[entry.file];
  const storage::Result<std::span<const std::uint8_t>> held = readCurrent(handle, file);
  if (!held.ok() || !holdsOld(held.value, entry)) {
    if (storage::Error failed = storage::write(handle, entry.bytes).error) return failed;
    if (entry.bytes.size() != file.size)
      if (storage::Error failed = storage::truncate(handle, entry.bytes.size())) return failed;
  }
  return storage::sync(handle);
}

// Puts each entry's bytes back at the start of its file and syncs it, the last written first,
// and stops at the first that fails: so the files are always the SAVE's first files as it wrote
// them and the rest as they were, with at most the one being written or put back between, which
// is what a journal is played back over. A file that holds its old bytes already is not written
// again, so that putting back twice is the same as once.
storage::Error restore(const SaveFolder& save, std::span<const journal::Entry> entries) {
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    storage::Result<storage::File> handle = openSaveFile(save, kSaveFiles[entry->file]);
    if (!handle.ok()) return handle.error;
    storage::Error failed = putBack(handle.value, *entry);
    if (storage::Error closed = storage::close(handle.value); !failed) failed = closed;
    if (failed) return failed;
  }
  return {};
}

void closeEach(std::span<storage::File> handles) {
  for (storage::File& handle : handles)
    if (handle.isOpen()) storage::close(handle);
}

// A SAVE that failed after the journal was made: the files that were touched get their old
// bytes back and the journal goes. Where even that fails, the journal stays for the next load.
SaveResult undo(const SaveFolder& save, std::span<const journal::Entry> touched, storage::Error why) {
  SaveResult result;
  result.failure = std::move(why);
  if (storage::Error undoFailed = restore(save, touched)) {
    result.left = SaveResult::Left::UndoAtNextLoad;
    result.leftBecause = std::move(undoFailed);
    return result;
  }
  storage::Error gone = journal_file::remove();
  if (!gone) gone = journal_file::syncFolder();
  if (gone) {
    result.left = SaveResult::Left::JournalAtNextLoad;
    result.leftBecause = std::move(gone);
  }
  return result;
}

SaveResult refuse(storage::Error why) {
  SaveResult result;
  result.failure = std::move(why);
  return result;
}

// Writes the journal of the old bytes, synced, and its folder synced; readable and writable by
// whoever may open `first`, the save's first file, so that another account of a shared folder can
// play it back.
storage::Error keepJournal(const SaveFolder& save, std::span<const std::uint8_t> bytes, const storage::File& first) {
  storage::Result<storage::File> made = journal_file::create(save.folder);
  if (!made.ok()) return made.error;
  storage::shareLike(made.value, first);
  storage::Error failed = storage::write(made.value, bytes).error;
  if (!failed) failed = storage::sync(made.value);
  if (const storage::Error closed = storage::close(made.value); !failed) failed = closed;
  if (!failed) failed = journal_file::syncFolder();
  return failed;
}

using Matches = std::array<JournalMatch, kSaveFiles.size()>;

// What the save's file of each entry holds against it, in the journal's order of writing. A file
// that cannot be looked at now is no evidence of anything: the error, and the journal stays.
storage::Result<Matches> matchEntries(const SaveFolder& save, std::span<const journal::Entry> entries) {
  Matches found{};
  found.fill(JournalMatch::Neither);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const journal::Entry& entry = entries[i];
    storage::Result<storage::File> handle = openSaveFile(save, kSaveFiles[entry.file]);
    if (!handle.ok()) return {{}, handle.error};
    const storage::Result<std::span<const std::uint8_t>> held = readCurrent(handle.value, kSaveFiles[entry.file]);
    storage::Error failed = held.error;
    if (storage::Error closed = storage::close(handle.value); !failed) failed = closed;
    if (failed) return {{}, failed};
    const bool old = holdsOld(held.value, entry), written = holdsWritten(held.value, entry);
    found[i] = old && written ? JournalMatch::Both
               : old          ? JournalMatch::Before
               : written      ? JournalMatch::Written
                              : JournalMatch::Neither;
  }
  return {found, {}};
}

// The same by file, in the order of kSaveFiles; a file the journal holds nothing of holds neither.
JournalMatches byFile(std::span<const journal::Entry> entries, const Matches& found) {
  JournalMatches files{};
  files.fill(JournalMatch::Neither);
  for (std::size_t i = 0; i < entries.size(); ++i) files[entries[i].file] = found[i];
  return files;
}

// The files are a state that the journal's SAVE, and the undo of it, leave on their way: each
// file is written whole and synced before the next is begun, and put back the last first, so the
// first files of the order of writing hold what the SAVE wrote, the rest what they held before,
// and at most the one between holds neither (the SAVE, or its undo, was cut off in it). No other
// file is ever in the middle of a write. Found in another folder than the SAVE's, the files are
// taken for a copy of that folder only where each holds one version whole: a file torn half-way
// is evidence only where it was torn.
bool isTornStateOf(const SaveFolder& save, const journal::Journal& read, const Matches& found) {
  const std::span<const journal::Entry> entries = read.entries.all();
  // A file the SAVE wrote unchanged holds both, and stands in either part.
  std::size_t at = 0;
  while (at < entries.size() && (found[at] == JournalMatch::Written || found[at] == JournalMatch::Both)) ++at;
  const bool cutInOne = at < entries.size() && found[at] == JournalMatch::Neither;
  if (cutInOne) ++at;
  for (; at < entries.size(); ++at)
    if (found[at] != JournalMatch::Before && found[at] != JournalMatch::Both) return false;
  const storage::Info here = storage::identify(save.folder);
  const bool ours = (read.owner.device == here.device && read.owner.inode == here.inode) || read.owner.path == save.path;
  return ours || !cutInOne;
}

// A journal that holds a file's old bytes shorter than its size would cut the file when played
// back, to a length no save has: whatever wrote it, it is not played back.
bool keepsEveryLength(const journal::Journal& read) {
  return std::all_of(read.entries.all().begin(), read.entries.all().end(), [](const journal::Entry& entry) {
    return entry.bytes.size() == kSaveFiles[entry.file].size;
  });
}

// Moves the journal into the state folder, where nothing will play it back: its bytes (`start`,
// and the rest from `handle` where it is longer) go to a new file there, synced, and then the
// journal goes. Where it now lies, or why not.
storage::Result<std::string> setAside(std::span<const std::uint8_t> start, storage::File* handle) {
  storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::State, true);
  if (!state.ok()) return {{}, state.error};
  // Named by the time, as a backup of the older format is: a UTC time to the microsecond.
  const std::string name = "set-aside-journal-" + backupName({platform::calendarClock(), 0});
  storage::Result<storage::File> kept = storage::openFile(state.value, name, storage::Mode::Create);
  if (!kept.ok()) return {{}, kept.error};
  storage::Error failed = storage::write(kept.value, start).error;
  // However long it is, none of it is lost.
  for (std::size_t at = start.size(); !failed && handle != nullptr;) {
    const storage::Result<std::size_t> got = storage::read(*handle, current, at);
    failed = got.error;
    if (failed || got.value == 0) break;
    failed = storage::write(kept.value, std::span(current).first(got.value), at).error;
    at += got.value;
  }
  if (handle != nullptr)
    if (const storage::Error closed = storage::close(*handle); !failed) failed = closed;
  if (!failed) failed = storage::sync(kept.value);
  if (const storage::Error closed = storage::close(kept.value); !failed) failed = closed;
  if (!failed) failed = storage::syncFolder(state.value);
  if (!failed) failed = journal_file::remove();
  if (!failed) failed = journal_file::syncFolder();
  if (failed) return {{}, failed};
  return {state.value.name() + "/" + name, {}};
}

// Two of the save's files whose names differ only in case: which is the save's cannot be told.
storage::Error caseClash(const std::vector<storage::Entry>& names) {
  for (const SaveFile& file : kSaveFiles) {
    std::vector<std::string> same;
    for (const storage::Entry& entry : names)
      if (storage::sameIgnoringCase(entry.name, file.name)) same.push_back(entry.name);
    if (same.size() < 2) continue;
    std::sort(same.begin(), same.end());
    std::string listed;
    for (const std::string& name : same) listed.append(listed.empty() ? "" : " and ").append(name);
    return storage::refusal(file.name, "open",
                            "the folder holds " + listed +
                                ", names that differ only in case, and which of them is the save's cannot be told; "
                                "nothing was read or written. Keep only one of them");
  }
  return {};
}

// Plays back the whole journal `read` of this save, after keeping the files as they are found as
// a backup wherever that can be done.
storage::Error playBack(const SaveFolder& save, const journal::Journal& read, const Matches& found,
                        Recovery& recovery) {
  const std::span<const journal::Entry> entries = read.entries.all();
  const bool changes = std::any_of(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(entries.size()),
                                   [](JournalMatch match) { return match == JournalMatch::Written || match == JournalMatch::Neither; });
  if (changes) {
    const storage::Result<std::string> kept = keepFilesAsFound(save);
    // Without a state folder within reach no backup can ever be kept: the journal is then the
    // one way back to a whole save. Any other failure leaves the files as they are.
    if (!kept.ok() && !platform::outOfReach(kept.error.number)) return kept.error;
    recovery.foundKeptAs = kept.value;
    if (!kept.ok()) recovery.noBackupBecause = kept.error.line();
  }
  storage::Error why = restore(save, entries);
  if (!why) why = journal_file::remove();
  if (!why) why = journal_file::syncFolder();
  return why;
}

}  // namespace

storage::Result<Recovery> recoverInterruptedSave(const SaveFolder& save) {
  Recovery found;
  // The one look at the folder's names: the journal among them, and names that clash.
  storage::Result<std::vector<storage::Entry>> names = storage::list(save.folder);
  if (!names.ok()) {
    if (!save.path.empty()) names.error.file = save.path;
    return {{}, names.error};
  }
  if (storage::Error clash = caseClash(names.value)) return {{}, clash};
  // At most one journal in each of its two places.
  for (int place = 0; place < 2; ++place) {
    storage::Result<storage::File> handle = journal_file::open(save.folder, names.value);
    if (!handle.ok()) return {{}, handle.error};
    if (!handle.value.isOpen()) break;
    // The save folder's is dealt with; the next look is in the state folder.
    std::erase_if(names.value, [](const storage::Entry& entry) { return entry.name == journal_file::kJournalName; });
    const storage::Result<std::size_t> got = storage::read(handle.value, journalBytes);
    if (!got.ok()) return {{}, got.error};
    // One longer than any journal stays open, to be set aside whole.
    const bool longer = got.value == journalBytes.size();
    if (!longer)
      if (storage::Error closed = storage::close(handle.value)) return {{}, closed};
    const std::span<const std::uint8_t> bytes = std::span(journalBytes).first(got.value);
    const std::optional<journal::Journal> read = journal::decode(bytes);
    if (read) {
      const storage::Result<Matches> matches = matchEntries(save, read->entries.all());
      if (!matches.ok()) return {{}, matches.error};
      if (isTornStateOf(save, *read, matches.value) && keepsEveryLength(*read)) {
        if (storage::Error why = playBack(save, *read, matches.value, found)) {
          // What the files hold now, as the put-back left them: the journal stays for the next try.
          Recovery torn;
          const storage::Result<Matches> now = matchEntries(save, read->entries.all());
          torn.torn = now.ok();
          torn.files = byFile(read->entries.all(), now.value);
          return {torn, why};
        }
        found.restored = true;
        continue;
      }
    }
    // A journal that these files are no torn state of, or one that cannot be read, is no one's
    // to play back here: it is set aside, and the files are told as they are against what it
    // still holds of them.
    SetAsideJournal aside;
    journal::Journal evidence;
    if (read) {
      evidence = *read;
    } else {
      journal::Remains remains = journal::remainsOf(bytes);
      evidence = remains.readable;
      aside.damage = std::move(remains.damage);
    }
    aside.writtenFor = std::string(evidence.owner.path);
    const storage::Result<Matches> matches = matchEntries(save, evidence.entries.all());
    if (!matches.ok()) return {{}, matches.error};
    aside.files = byFile(evidence.entries.all(), matches.value);
    // What the journal no longer vouches for, the backup its SAVE kept first may.
    if (!asBefore(aside.files)) {
      aside.asBackup = newestBackupMatchingDisk(save);
      if (!aside.asBackup.empty()) aside.files.fill(JournalMatch::Before);
    }
    storage::Result<std::string> kept = setAside(bytes, longer ? &handle.value : nullptr);
    if (!kept.ok()) return {{}, kept.error};
    aside.keptAs = kept.value;
    // Checked to be the save as it was before that SAVE: as good as put back.
    found.restored = found.restored || asBefore(aside.files);
    found.setAside = std::move(aside);
  }
  return {found, {}};
}

namespace {

// The SAVE itself, once no journal is left.
SaveResult writeFiles(const Session& session) {
  const SaveFolder& save = session.folder;
  std::array<storage::File, kSaveFiles.size()> handles;
  journal::Entries old;
  for (std::size_t i = 0; i < kSaveFiles.size(); ++i) {
    const SaveFile& file = kSaveFiles[i];
    storage::Result<storage::File> opened = openSaveFile(save, file);
    if (!opened.ok()) {
      closeEach(handles);
      return refuse(opened.error);
    }
    handles[i] = std::move(opened.value);
    const std::span<std::uint8_t> before = std::span(oldBytes).subspan(file.offset, file.size);
    const storage::Result<std::size_t> had = storage::read(handles[i], before);
    if (!had.ok()) {
      closeEach(handles);
      return refuse(had.error);
    }
    old.list[old.count++] = {static_cast<std::uint8_t>(i), before.first(had.value), inSaveSet(session.saveSet, file)};
  }

  journal::Owner owner;
  const platform::storage::Info folder = storage::identify(save.folder);
  owner.device = folder.device;
  owner.inode = folder.inode;
  owner.path = save.path;
  const std::size_t length = journal::encode(owner, old.all(), std::span(journalBytes).first<journal::kMaxBytes>());
  if (const storage::Error failed = keepJournal(save, std::span(journalBytes).first(length), handles[0])) {
    // No file has been touched: the journal only has to go.
    closeEach(handles);
    journal_file::remove();
    return refuse(failed);
  }

  for (std::size_t i = 0; i < kSaveFiles.size(); ++i) {
    const SaveFile& file = kSaveFiles[i];
    const storage::Result<std::size_t> wrote = storage::write(handles[i], inSaveSet(session.saveSet, file));
    storage::Error failed = wrote.error;
    if (!failed) failed = storage::sync(handles[i]);
    if (!failed) continue;
    // Part of the file written is said as such: that part is what the undo puts back.
    if (wrote.value > 0 && wrote.value < file.size)
      failed = storage::refusal(file.name, "write",
                                "wrote " + std::to_string(wrote.value) + " of " + std::to_string(file.size) + " bytes");
    closeEach(handles);
    return undo(save, old.all().first(i + 1), failed);
  }
  for (storage::File& handle : handles) {
    if (const storage::Error failed = storage::close(handle)) {
      closeEach(handles);
      return undo(save, old.all(), failed);
    }
  }
  if (storage::Error failed = journal_file::remove()) return undo(save, old.all(), std::move(failed));
  // The journal is gone: the new save stands. Only a power cut before the folder reaches the
  // disk could bring the journal back, and with it the whole old save, never a mix.
  SaveResult written;
  written.written = true;
  if (storage::Error failed = journal_file::syncFolder()) {
    written.left = SaveResult::Left::UndoneByAPowerCut;
    written.leftBecause = std::move(failed);
  }
  return written;
}

}  // namespace

SaveResult writeSaveSet(const Session& session) {
  // A journal left by a SAVE whose undo failed is put back first: this SAVE's journal must hold
  // the save as it was before that one.
  const storage::Result<Recovery> recovered = recoverInterruptedSave(session.folder);
  if (!recovered.ok()) return refuse(recovered.error);
  SaveResult result = writeFiles(session);
  result.setAside = recovered.value.setAside;
  return result;
}

}  // namespace savedata
