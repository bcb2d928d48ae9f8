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
#include <string>

#include "platform/platform.hpp"
#include "savedata/journal.hpp"
#include "savedata/save_set.hpp"
#include "savedata/save_transaction.hpp"

namespace savedata {

namespace {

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

std::span<const std::uint8_t> inSaveSet(const SaveFile& file) {
  return std::span<const std::uint8_t>(saveSet).subspan(file.offset, file.size);
}

// The file, already open, holds exactly the entry's bytes: the same first bytes, and the same
// length where it was shorter than its size.
bool alreadyBack(int handle, const journal::Entry& entry) {
  const std::size_t size = kSaveFiles[entry.file].size;
  const long now = platform::readFile(handle, std::span(current).first(size + 1));
  if (now < 0) return false;
  const std::size_t held = entry.bytes.size();
  const bool sameLength = held < size ? static_cast<std::size_t>(now) == held : static_cast<std::size_t>(now) >= size;
  return sameLength && std::equal(entry.bytes.begin(), entry.bytes.end(), current.begin());
}

// Puts each entry's bytes back at the start of its file, gives a file that was shorter its old
// length again, and syncs it. A file that holds them already is not written again, so that
// putting back twice is the same as once, and a file that refuses every write but was never
// reached stands in no one's way. A file that fails does not stop the others from being put
// back; false then, with `why` naming the first.
bool restore(std::span<const journal::Entry> entries, std::string& why) {
  bool all = true;
  const auto failed = [&] {
    if (all) why = platform::fileError();
    all = false;
  };
  for (const journal::Entry& entry : entries) {
    const SaveFile& file = kSaveFiles[entry.file];
    const int handle = platform::openExisting(file.name, kSaveFileNames);
    if (handle < 0) {
      failed();
      continue;
    }
    // Synced even when nothing is written: the bytes read may be an earlier undo's that have not
    // reached the disk yet.
    const bool back = (alreadyBack(handle, entry) ||
                       (platform::writeFile(handle, entry.bytes) == static_cast<long>(entry.bytes.size()) &&
                        (entry.bytes.size() == file.size || platform::truncateFile(handle, entry.bytes.size())))) &&
                      platform::syncFile(handle);
    if (!back) failed();
    if (!platform::closeFile(handle) && back) failed();
  }
  return all;
}

void closeEach(std::span<int> handles) {
  for (int& handle : handles) {
    if (handle >= 0) platform::closeFile(handle);
    handle = -1;
  }
}

// A SAVE that failed after the journal was made: the files that were touched get their old
// bytes back and the journal goes. Where even that fails, the journal stays for the next load.
SaveResult undo(std::span<const journal::Entry> touched, const std::string& why) {
  platform::errorLine(why);
  std::string undoWhy;
  if (!restore(touched, undoWhy)) {
    platform::errorLine(undoWhy + "; the save is put back as it was when it is next loaded");
    return {false};
  }
  if (!platform::removeJournal() || !platform::syncJournalFolder())
    platform::errorLine(platform::fileError() + "; the save is as it was, and the journal goes when it is next loaded");
  return {false};
}

SaveResult refuse(const std::string& why) {
  platform::errorLine(why);
  return {false};
}

}  // namespace

Recovery recoverInterruptedSave(std::string& why) {
  Recovery found = Recovery::None;
  // At most one journal in each of its two places.
  for (int place = 0; place < 2; ++place) {
    const int handle = platform::openJournal();
    if (handle == platform::kNoJournal) break;
    if (handle < 0) {
      why = platform::fileError();
      return Recovery::Failed;
    }
    const long got = platform::readFile(handle, journalBytes);
    if (got < 0) {
      why = platform::fileError();
      platform::closeFile(handle);
      return Recovery::Failed;
    }
    if (!platform::closeFile(handle)) {
      why = platform::fileError();
      return Recovery::Failed;
    }
    // A journal that fails its checksum was cut off while it was being written, before any
    // file was touched: it only has to go.
    const auto entries = journal::decode(std::span(journalBytes).first(static_cast<std::size_t>(got)));
    if (entries && !restore(entries->all(), why)) return Recovery::Failed;
    if (!platform::removeJournal() || !platform::syncJournalFolder()) {
      why = platform::fileError();
      return Recovery::Failed;
    }
    found = Recovery::Restored;
  }
  return found;
}

SaveResult writeSaveSet() {
  // A journal left by a SAVE whose undo failed is put back first: this SAVE's journal must hold
  // the save as it was before that one.
  std::string why;
  if (recoverInterruptedSave(why) == Recovery::Failed) return refuse(why);

  std::array<int, kSaveFiles.size()> handles;
  handles.fill(-1);
  journal::Entries old;
  for (std::size_t i = 0; i < kSaveFiles.size(); ++i) {
    const SaveFile& file = kSaveFiles[i];
    handles[i] = platform::openExisting(file.name, kSaveFileNames);
    const std::span<std::uint8_t> before = std::span(oldBytes).subspan(file.offset, file.size);
    const long had = handles[i] < 0 ? -1 : platform::readFile(handles[i], before);
    if (had < 0) {
      why = platform::fileError();
      closeEach(handles);
      return refuse(why);
    }
    old.list[old.count++] = {static_cast<std::uint8_t>(i), before.first(static_cast<std::size_t>(had))};
  }

  const std::size_t length = journal::encode(old.all(), std::span(journalBytes).first<journal::kMaxBytes>());
  const int journalHandle = platform::createJournal();
  if (journalHandle < 0) {
    why = platform::fileError();
    closeEach(handles);
    return refuse(why);
  }
  bool kept = platform::writeFile(journalHandle, std::span(journalBytes).first(length)) == static_cast<long>(length) &&
              platform::syncFile(journalHandle);
  if (!kept) why = platform::fileError();
  if (!platform::closeFile(journalHandle) && kept) {
    kept = false;
    why = platform::fileError();
  }
  if (kept && !platform::syncJournalFolder()) {
    kept = false;
    why = platform::fileError();
  }
  if (!kept) {
    // No file has been touched: the journal only has to go.
    closeEach(handles);
    platform::removeJournal();
    return refuse(why);
  }

  for (std::size_t i = 0; i < kSaveFiles.size(); ++i) {
    const SaveFile& file = kSaveFiles[i];
    const long wrote = platform::writeFile(handles[i], inSaveSet(file));
    if (wrote == file.size && platform::syncFile(handles[i])) continue;
    why = wrote >= 0 && wrote < file.size
              ? std::string(file.name) + ": wrote " + std::to_string(wrote) + " of " + std::to_string(file.size) +
                    " bytes"
              : platform::fileError();
    closeEach(handles);
    return undo(old.all().first(i + 1), why);
  }
  for (int& handle : handles) {
    const bool closed = platform::closeFile(handle);
    handle = -1;
    if (!closed) {
      why = platform::fileError();
      closeEach(handles);
      return undo(old.all(), why);
    }
  }
  if (!platform::removeJournal()) return undo(old.all(), platform::fileError());
  // The journal is gone: the new save stands. Only a power cut before the folder reaches the
  // disk could bring the journal back, and with it the whole old save, never a mix.
  if (!platform::syncJournalFolder())
    platform::errorLine(platform::fileError() + "; the SAVE is written, but a power cut now could undo it");
  return {true};
}

}  // namespace savedata
