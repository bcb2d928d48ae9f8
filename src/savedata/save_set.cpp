#include "savedata/save_set.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "savedata/backups.hpp"
#include "savedata/journal_file.hpp"
#include "savedata/save_transaction.hpp"
#include "savedata/session.hpp"
#include "savedata/shown_safely.hpp"

namespace savedata {

std::string_view textIn(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t maxBytes) {
  const std::size_t end = std::min(offset + maxBytes, bytes.size());
  const std::uint8_t* first = bytes.data() + std::min(offset, end);
  const std::uint8_t* last = std::find(first, bytes.data() + end, std::uint8_t{0});
  return {reinterpret_cast<const char*>(first), static_cast<std::size_t>(last - first)};
}

std::string_view saveNameIn(std::span<const std::uint8_t> saveInfo) {
  return textIn(saveInfo, kSaveInfoName, kSaveInfoNameBytes);
}

bool asBefore(const JournalMatches& files) {
  return std::all_of(files.begin(), files.end(),
                     [](JournalMatch match) { return match == JournalMatch::Before || match == JournalMatch::Both; });
}

bool asWritten(const JournalMatches& files) {
  return std::all_of(files.begin(), files.end(),
                     [](JournalMatch match) { return match == JournalMatch::Written || match == JournalMatch::Both; });
}

namespace {

namespace storage = platform::storage;

// The files' bytes on their way in, so that a refused folder leaves nothing of itself in the
// session.
SaveSet staging{};

LoadResult refused(Session& session, storage::Error why) {
  session = Session{};
  return {std::move(why)};
}

// Who holds the save, as the user is told: another Quartermaster, whose lock this is, unless the
// system says it is another program.
std::string inUseBy(const storage::LockHold& hold) {
  if (hold.byQuartermaster) return "the save is open in another Quartermaster";
  if (hold.process == 0) return "the save is in use by another program";
  return "the save is in use by another program (\"" + shownSafely(hold.program) + "\", process " +
         std::to_string(hold.process) + ")";
}

}  // namespace

LoadResult loadSaveSet(Session& session, SaveFolder folder) {
  // The session before lets its save go first, so that the same save can be opened again.
  session = Session{};
  journal_file::forget();
  storage::Result<storage::LockHold> locked = storage::lock(folder.folder);
  if (!locked.ok()) return {locked.error};
  if (locked.value.inUse) return {storage::refusal("", "lock", inUseBy(locked.value)), true};
  session.folder = std::move(folder);
  session.lock = std::move(locked.value.holder);
  // Before a byte is read: what a SAVE that was cut off wrote is put back first.
  LoadResult result;
  const storage::Result<Recovery> recovered = recoverInterruptedSave(session.folder);
  if (!recovered.ok()) {
    LoadResult torn = refused(session, recovered.error);
    torn.torn = recovered.value.torn;
    torn.tornFiles = recovered.value.files;
    return torn;
  }
  result.recovered = recovered.value.restored;
  result.foundKeptAs = recovered.value.foundKeptAs;
  result.noBackupBecause = recovered.value.noBackupBecause;
  result.setAside = recovered.value.setAside;
  for (std::uint8_t index : kLoadOrder) {
    const SaveFile& file = kSaveFiles[index];
    storage::Result<storage::File> data = storage::openAnyCase(session.folder.folder, file.name, storage::Mode::ReadWrite);
    if (!data.ok()) {
      LoadResult missing = refused(session, data.error);
      missing.missingFile = data.error.number == ENOENT;
      return missing;
    }
    const storage::Result<std::size_t> got = storage::read(data.value, std::span(staging).subspan(file.offset, file.size));
    const storage::Error closed = storage::close(data.value);
    if (!got.ok()) return refused(session, got.error);
    // A file that misbehaves on the way in would be no safer to write back later.
    if (closed) return refused(session, closed);
    // A short file would leave part of its place holding bytes that are not the game's, and a
    // save would then write them out as if they were.
    if (got.value != file.size)
      return refused(session, storage::refusal(file.name, "read",
                                      std::to_string(got.value) + " bytes long, must be " + std::to_string(file.size)));
  }
  session.saveSet = staging;
  noteOnDisk(session);
  return result;
}

}  // namespace savedata
