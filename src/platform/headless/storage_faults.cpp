/*
 * Stands between the program and the POSIX storage table so that chosen operations fail or kill
 * the process. Each wrapper first asks strikes, which advances the area's count, then either
 * returns an error built from an errno value or forwards its arguments to the real operation. The
 * wrappers share the options and the counts, and installStorageFaults sets both before it puts the
 * wrappers into the table.
 */
#include "platform/headless/storage_faults.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include "platform/storage.hpp"

namespace headless {

namespace {

namespace storage = platform::storage;
using storage::Area;

Options faults;
std::array<std::uint32_t, storage::kAreas> counts{};

// A result of 0 means that no fault is set for the area; a value outside the three cases gets the
// same answer.
std::uint32_t numbered(const Options::Numbered& of, Area area) {
  switch (area) {
    case Area::Save: return of.save;
    case Area::Backups: return of.backups;
    case Area::State: return of.state;
  }
  return 0;
}

// Counts one operation of the area and says whether the numbered fault strikes it. At the crash
// point the process ends at once, as a kill would, before the operation does anything.
bool strikes(Area area) {
  // Counting before comparing gives the first operation number 1, which leaves 0 free to mean no
  // fault.
  const std::uint32_t count = ++counts[static_cast<std::size_t>(area)];
  // Tested ahead of the failure, so an operation named by both numbers ends the process instead of
  // returning an error.
  if (count == numbered(faults.crashOperation, area)) raise(SIGKILL);
  const std::uint32_t fail = numbered(faults.failOperation, area);
  if (fail == 0) return false;
  // With fail 3 and failCount 2, operations 3 and 4 give differences 0 and 1 and fail, while 5
  // gives 2 and passes. The first test spares operations 1 and 2 when failForever is set.
  return count >= fail && (faults.failForever || count - fail < faults.failCount);
}

bool named(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& listed) { return storage::sameIgnoringCase(listed, name); });
}

// Forwarding through storage::operations() instead would reach these wrappers again and recurse
// without end.
const storage::Operations& real() { return storage::posixOperations(); }

storage::Result<storage::Folder> openFolder(const storage::Folder* at, const std::string& path, bool followLinks,
                                            std::string shownAs, Area area) {
  // The area comes as an argument because the folder that would carry it is not open yet.
  if (strikes(area)) return {{}, storage::systemError(shownAs.empty() ? path : shownAs, "open", EIO)};
  return real().openFolder(at, path, followLinks, std::move(shownAs), area);
}

storage::Result<storage::File> openFile(const storage::Folder& at, const std::string& name, storage::Mode mode,
                                        std::string shownAs) {
  // A reference, not a copy, so shownAs may be moved from only once the error paths are past.
  const std::string& shown = shownAs.empty() ? name : shownAs;
  const bool saveFile = at.area() == Area::Save && mode == storage::Mode::ReadWrite;
  // A save file that may not be opened, as a file of another user's would be; anything else
  // that fails, fails as a disk would.
  if ((saveFile && named(faults.failOpen, shown)) || strikes(at.area()))
    return {{}, storage::systemError(shown, "open", saveFile ? EACCES : EIO)};
  return real().openFile(at, name, mode, std::move(shownAs));
}

storage::Result<std::size_t> read(const storage::File& file, std::size_t offset, std::span<std::uint8_t> into) {
  if (strikes(file.area())) return {0, storage::systemError(file.name(), "read", EIO)};
  return real().read(file, offset, into);
}

storage::Result<std::size_t> write(const storage::File& file, std::size_t offset, std::span<const std::uint8_t> from) {
  // A file matched by name skips strikes, so its write takes no number and later operations of the
  // area keep counting from where they were.
  const bool failing = (file.area() == Area::Save && named(faults.failWrite, file.name())) || strikes(file.area());
  if (!failing) return real().write(file, offset, from);
  // A disk that fills half-way: the first half is written and the reason is the disk's.
  if (!faults.shortWrites) return {0, storage::systemError(file.name(), "write", EIO)};
  // Of 5 bytes, 2 are written, and the result carries that count together with the error. If the
  // real write fails, its own error stays.
  storage::Result<std::size_t> put = real().write(file, offset, from.first(from.size() / 2));
  if (put.ok()) put.error = storage::systemError(file.name(), "write", ENOSPC);
  return put;
}

storage::Error truncate(const storage::File& file, std::size_t length) {
  if (strikes(file.area())) return storage::systemError(file.name(), "truncate", EIO);
  return real().truncate(file, length);
}

storage::Error sync(const storage::File& file) {
  if (strikes(file.area())) return storage::systemError(file.name(), "sync", EIO);
  return real().sync(file);
}

storage::Error close(storage::File& file) {
  if (!strikes(file.area())) return real().close(file);
  // The descriptor goes all the same, as a close that fails still lets it go.
  real().close(file);
  return storage::systemError(file.name(), "close", EIO);
}

storage::Error syncFolder(const storage::Folder& folder) {
  if (strikes(folder.area())) return storage::systemError(folder.name(), "sync", EIO);
  return real().syncFolder(folder);
}

storage::Result<std::vector<storage::Entry>> list(const storage::Folder& folder) {
  // The list is empty here too, so only the error tells this from an empty folder.
  if (strikes(folder.area())) return {{}, storage::systemError(folder.name(), "list", EIO)};
  return real().list(folder);
}

storage::Result<storage::Info> look(const storage::Folder& at, const std::string& name) {
  if (strikes(at.area())) return {{}, storage::systemError(name, "look", EIO)};
  return real().look(at, name);
}

storage::Error makeFolder(const storage::Folder& at, const std::string& name) {
  if (strikes(at.area())) return storage::systemError(name, "make", EIO);
  return real().makeFolder(at, name);
}

storage::Error rename(const storage::Folder& from, const std::string& fromName, const storage::Folder& to,
                      const std::string& toName) {
  // A rename between areas counts only for the one it moves into.
  if (strikes(to.area())) return storage::systemError(toName, "rename", EIO);
  return real().rename(from, fromName, to, toName);
}

storage::Error remove(const storage::Folder& at, const std::string& name, bool folder) {
  if (strikes(at.area())) return storage::systemError(name, "remove", EIO);
  return real().remove(at, name, folder);
}

storage::Result<storage::LockHold> lock(const storage::Folder& folder) {
  if (strikes(folder.area())) return {{}, storage::systemError(folder.name(), "lock", EIO)};
  return real().lock(folder);
}

}  // namespace

void installStorageFaults(const Options& options) {
  faults = options;
  counts.fill(0);
  // Entries are matched by position and must keep the order of the table's members. The last two
  // go straight to the real operations, uncounted.
  storage::operations() = {openFolder, openFile, read,   write,  truncate, sync,
                           close,      syncFolder, list, look,   makeFolder, rename,
                           remove,     lock,     real().identify, real().share};
}

}  // namespace headless
