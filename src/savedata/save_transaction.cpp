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

// The file, already open, holds exactly the entry's bytes: the same first bytes, and the same
// length where it was shorter than its size. A file that cannot be read is written.
bool alreadyBack(const storage::File& handle, const journal::Entry& entry) {
  const std::size_t size = kSaveFiles[entry.file].size;
  const storage::Result<std::size_t> now = storage::read(handle, std::span(current).first(size + 1));
  if (!now.ok()) return false;
  const std::size_t held = entry.bytes.size();
  const bool sameLength = held < size ? now.value == held : now.value >= size;
  return sameLength && std::equal(entry.bytes.begin(), entry.bytes.end(), current.begin());
}

// Gives the open file the entry's bytes again: written at its start, its old length where it
// was shorter, synced.
storage::Error putBack(const storage::File& handle, const journal::Entry& entry) {
  const SaveFile& file = kSaveFiles[entry.file];
  // Synced even when nothing is written: the bytes read may be an earlier undo's that have not
  // reached the disk yet.
  if (!alreadyBack(handle, entry)) {
    if (storage::Error failed = storage::write(handle, entry.bytes).error) return failed;
    if (entry.bytes.size() != file.size)
      if (storage::Error failed = storage::truncate(handle, entry.bytes.size())) return failed;
  }
  return storage::sync(handle);
}

// Puts each entry's bytes back at the start of its file, gives a file that was shorter its old
// length again, and syncs it. A file that holds them already is not written again, so that
// putting back twice is the same as once, and a file that refuses every write but was never
// reached stands in no one's way. A file that fails does not stop the others from being put
// back; the first failure is returned.
storage::Error restore(const SaveFolder& save, std::span<const journal::Entry> entries) {
  storage::Error first;
  for (const journal::Entry& entry : entries) {
    storage::Result<storage::File> handle = openSaveFile(save, kSaveFiles[entry.file]);
    storage::Error failed = handle.ok() ? putBack(handle.value, entry) : handle.error;
    if (handle.ok())
      if (storage::Error closed = storage::close(handle.value); !failed) failed = closed;
    if (failed && !first) first = failed;
  }
  return first;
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

// Writes the journal of the old bytes, synced, and its folder synced.
storage::Error keepJournal(const SaveFolder& save, std::span<const std::uint8_t> bytes) {
  storage::Result<storage::File> made = journal_file::create(save.folder);
  if (!made.ok()) return made.error;
  storage::Error failed = storage::write(made.value, bytes).error;
  if (!failed) failed = storage::sync(made.value);
  if (const storage::Error closed = storage::close(made.value); !failed) failed = closed;
  if (!failed) failed = journal_file::syncFolder();
  return failed;
}

// What a file holds against a journal of its SAVE.
enum class Holds : std::uint8_t { Old, Written, Neither };

Holds holds(const SaveFolder& save, std::size_t index, const journal::Journal& read) {
  const SaveFile& file = kSaveFiles[index];
  const storage::Result<storage::File> handle = openSaveFile(save, file);
  if (!handle.ok()) return Holds::Neither;
  const storage::Result<std::size_t> now = storage::read(handle.value, std::span(current).first(file.size + 1u));
  if (!now.ok()) return Holds::Neither;
  const std::span<const std::uint8_t> held = std::span(current).first(now.value);
  for (const journal::Entry& entry : read.entries.all()) {
    const bool sameLength = entry.bytes.size() < file.size ? held.size() == entry.bytes.size() : held.size() >= file.size;
    if (entry.file == index && sameLength && std::equal(entry.bytes.begin(), entry.bytes.end(), held.begin()))
      return Holds::Old;
  }
  if (held.size() >= file.size && journal::digest(held.first(file.size)) == read.owner.written[index])
    return Holds::Written;
  return Holds::Neither;
}

// The files are a torn state of the journal's SAVE: each holds its old bytes or those that SAVE
// was writing, but for at most one, which the SAVE (or an undo of it) was cut off in the middle
// of, since each file is written whole and synced before the next is begun.
bool tornBy(const SaveFolder& save, const journal::Journal& read) {
  int neither = 0;
  for (std::size_t i = 0; i < kSaveFiles.size(); ++i) neither += holds(save, i, read) == Holds::Neither;
  return neither <= 1;
}

// Moves the journal read into the state folder, where nothing will play it back: its bytes go to
// a new file there, synced, and then the journal goes. Where it now lies, or why not.
storage::Result<std::string> setAside(std::span<const std::uint8_t> bytes) {
  storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::State, true);
  if (!state.ok()) return {{}, state.error};
  // Named by the time, as a backup of the older format is: a UTC time to the microsecond.
  const std::string name = "set-aside-journal-" + backupName({platform::calendarClock(), 0});
  storage::Result<storage::File> kept = storage::openFile(state.value, name, storage::Mode::Create);
  if (!kept.ok()) return {{}, kept.error};
  storage::Error failed = storage::write(kept.value, bytes).error;
  if (!failed) failed = storage::sync(kept.value);
  if (const storage::Error closed = storage::close(kept.value); !failed) failed = closed;
  if (!failed) failed = storage::syncFolder(state.value);
  if (!failed) failed = journal_file::remove();
  if (!failed) failed = journal_file::syncFolder();
  if (failed) return {{}, failed};
  return {state.value.name() + "/" + name, {}};
}

}  // namespace

storage::Result<Recovery> recoverInterruptedSave(const SaveFolder& save) {
  Recovery found;
  // At most one journal in each of its two places.
  for (int place = 0; place < 2; ++place) {
    storage::Result<storage::File> handle = journal_file::open(save.folder);
    if (!handle.ok()) return {{}, handle.error};
    if (!handle.value.isOpen()) break;
    const storage::Result<std::size_t> got = storage::read(handle.value, journalBytes);
    const storage::Error closed = storage::close(handle.value);
    if (storage::Error why = !got.ok() ? got.error : closed) return {{}, why};
    const std::span<const std::uint8_t> bytes = std::span(journalBytes).first(got.value);
    const std::optional<journal::Journal> read = journal::decode(bytes);
    // A journal that these files are no torn state of, or of a version that cannot tell, is no
    // one's to play back here. One that fails its checksum was cut off while it was being
    // written, before any file was touched: it only has to go.
    if ((read && !tornBy(save, *read)) || (!read && journal::ofAnotherVersion(bytes))) {
      storage::Result<std::string> kept = setAside(bytes);
      if (!kept.ok()) return {{}, kept.error};
      found.setAside = {kept.value, read ? std::string(read->owner.path) : std::string(), !read};
      continue;
    }
    storage::Error why = read ? restore(save, read->entries.all()) : storage::Error{};
    if (!why) why = journal_file::remove();
    if (!why) why = journal_file::syncFolder();
    if (why) return {{}, why};
    found.restored = true;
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
    old.list[old.count++] = {static_cast<std::uint8_t>(i), before.first(had.value)};
  }

  journal::Owner owner;
  const platform::storage::Info folder = storage::identify(save.folder);
  owner.device = folder.device;
  owner.inode = folder.inode;
  owner.path = save.path;
  for (std::size_t i = 0; i < kSaveFiles.size(); ++i) owner.written[i] = journal::digest(inSaveSet(session.saveSet, kSaveFiles[i]));
  const std::size_t length = journal::encode(owner, old.all(), std::span(journalBytes).first<journal::kMaxBytes>());
  if (const storage::Error failed = keepJournal(save, std::span(journalBytes).first(length))) {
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
