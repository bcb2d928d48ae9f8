// The file services of the windowed program: the shared POSIX ones, as they are.
#include "platform/common/save_files.hpp"
#include "platform/platform.hpp"

namespace platform {

// Name and list go to files::open() as given, with no check here, and its result comes back
// unchanged; the functions below pass their arguments and results through in the same way.
int openExisting(std::string_view name, std::span<const std::string_view> allowed) {
  return files::open(name, allowed);
}
long readFile(int handle, std::span<std::uint8_t> into) { return files::read(handle, into); }
long writeFile(int handle, std::span<const std::uint8_t> from) { return files::write(handle, from); }
bool truncateFile(int handle, std::size_t length) { return files::truncate(handle, length); }
bool syncFile(int handle) { return files::sync(handle); }
bool closeFile(int handle) { return files::close(handle); }
// Returned by reference: copy the text if it has to outlast the next file call.
const std::string& fileError() { return files::error(); }

int createJournal() { return files::createJournal(); }
int openJournal() { return files::openJournal(); }
bool removeJournal() { return files::removeJournal(); }
bool syncJournalFolder() { return files::syncJournalFolder(); }

LockResult lockSave() { return files::lock(); }
void unlockSave() { files::unlock(); }

}  // namespace platform
