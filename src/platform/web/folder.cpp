#include "platform/web/folder.hpp"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/storage.hpp"
#include "platform/web/page.hpp"

namespace platform::web::folder {

namespace {

namespace storage = platform::storage;

bool writtenInMemory = false;
bool loading = true;

const storage::Operations& real() { return storage::posixOperations(); }

// The save's own area is its folder's: what is written there goes to the user's folder too.
bool inUsersFolder(storage::Area area) { return area == storage::Area::Save && page::writesInPlace(); }

// Once another tab has the save, nothing of this tab's is written as the save's, in the folder
// or in memory.
storage::Error takenOver(const std::string& name, std::string_view operation, storage::Area area) {
  if (area != storage::Area::Save || !page::takenOver()) return {};
  return storage::refusal(name, operation, "the save was taken over by another tab");
}

// A failure of the page's, as an error of the file.
storage::Error failed(const std::string& name, std::string_view operation, const std::string& why) {
  return why.empty() ? storage::Error{} : storage::refusal(name, operation, why);
}

storage::Result<storage::File> openFile(const storage::Folder& at, const std::string& name, storage::Mode mode,
                                        std::string shownAs) {
  if (mode != storage::Mode::Create) return real().openFile(at, name, mode, shownAs);
  if (storage::Error refused = takenOver(shownAs.empty() ? name : shownAs, "open", at.area())) return {{}, refused};
  if (!inUsersFolder(at.area())) return real().openFile(at, name, mode, shownAs);
  if (storage::Error refused = failed(shownAs.empty() ? name : shownAs, "open", page::createInPlace(name)))
    return {{}, refused};
  storage::Result<storage::File> made = real().openFile(at, name, mode, std::move(shownAs));
  if (!made.ok()) page::removeInPlace(name);
  return made;
}

storage::Result<std::size_t> write(const storage::File& file, std::size_t offset, std::span<const std::uint8_t> from) {
  if (storage::Error refused = takenOver(file.name(), "write", file.area())) return {0, refused};
  if (inUsersFolder(file.area())) {
    // The page writes a file from its first byte, which is where the save's files are written.
    if (offset != 0) return {0, storage::refusal(file.name(), "write", "the page writes files only from their start")};
    if (storage::Error refused = failed(file.name(), "write", page::writeInPlace(file.onDisk(), from)))
      return {0, refused};
  }
  storage::Result<std::size_t> wrote = real().write(file, offset, from);
  if (wrote.value > 0 && file.area() == storage::Area::Save && !page::writesInPlace() && !loading)
    writtenInMemory = true;
  return wrote;
}

storage::Error truncate(const storage::File& file, std::size_t length) {
  if (storage::Error refused = takenOver(file.name(), "truncate", file.area())) return refused;
  if (inUsersFolder(file.area()))
    if (storage::Error refused = failed(file.name(), "truncate", page::truncateInPlace(file.onDisk(), length)))
      return refused;
  return real().truncate(file, length);
}

storage::Error remove(const storage::Folder& at, const std::string& name, bool isFolder) {
  if (storage::Error refused = takenOver(name, "remove", at.area())) return refused;
  if (inUsersFolder(at.area()))
    if (storage::Error refused = failed(name, "remove", page::removeInPlace(name))) return refused;
  return real().remove(at, name, isFolder);
}

}  // namespace

void loaded() { loading = false; }

bool takeWrittenInMemory() {
  const bool written = writtenInMemory;
  writtenInMemory = false;
  return written;
}

// Each write through the page is complete on the disk when it returns: the browser commits a
// file's new bytes as a whole when its writer closes, so a sync has nothing more to do there.
// The lock is taken on the copy in memory, which is this tab's alone; the page keeps two tabs
// off one folder by a lock of the browser's (site/lock.js).
void reset() {
  writtenInMemory = false;
  loading = true;
  storage::Operations operations = real();
  operations.openFile = openFile;
  operations.write = write;
  operations.truncate = truncate;
  operations.remove = remove;
  storage::operations() = operations;
}

}  // namespace platform::web::folder
