#include "platform/web/folder.hpp"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/common/save_files.hpp"
#include "platform/platform.hpp"
#include "platform/web/page.hpp"

namespace platform {

namespace {

bool writtenInMemory = false;
// The journal's handle while it is open for writing, and whether the user's folder holds it.
int journalHandle = -1;
bool journalInFolder = false;

// The name in the user's folder of what the handle reaches: "" for nothing there.
std::string_view folderNameOf(int handle) {
  if (handle >= 0 && handle == journalHandle) return files::kJournalName;
  return files::diskNameOf(handle);
}

// A failure of the page's, as fileError() tells it.
bool failed(std::string_view name, const std::string& why) {
  if (why.empty()) return false;
  files::setMessage(name, why);
  return true;
}

}  // namespace

namespace web::folder {

bool takeWrittenInMemory() {
  const bool written = writtenInMemory;
  writtenInMemory = false;
  return written;
}

void reset() {
  writtenInMemory = false;
  journalHandle = -1;
  journalInFolder = false;
}

}  // namespace web::folder

int openExisting(std::string_view name, std::span<const std::string_view> allowed) {
  return files::open(name, allowed);
}

long readFile(int handle, std::span<std::uint8_t> into) { return files::read(handle, into); }

long writeFile(int handle, std::span<const std::uint8_t> from) {
  const std::string_view inFolder = folderNameOf(handle);
  if (web::page::writesInPlace() && !inFolder.empty() &&
      failed(files::nameOf(handle), web::page::writeInPlace(inFolder, from)))
    return -1;
  const long wrote = files::write(handle, from);
  if (wrote > 0 && !web::page::writesInPlace()) writtenInMemory = true;
  return wrote;
}

bool truncateFile(int handle, std::size_t length) {
  const std::string_view inFolder = folderNameOf(handle);
  if (web::page::writesInPlace() && !inFolder.empty() &&
      failed(files::nameOf(handle), web::page::truncateInPlace(inFolder, length)))
    return false;
  return files::truncate(handle, length);
}

// Each write through the page is complete on the disk when it returns: the browser commits a
// file's new bytes as a whole when its writer closes.
bool syncFile(int handle) { return files::sync(handle); }

bool closeFile(int handle) {
  if (handle == journalHandle) journalHandle = -1;
  return files::close(handle);
}

const std::string& fileError() { return files::error(); }

int createJournal() {
  if (web::page::writesInPlace() && failed("the journal", web::page::createInPlace(files::kJournalName))) return -1;
  const int handle = files::createJournal();
  if (handle < 0) {
    if (web::page::writesInPlace()) web::page::removeInPlace(files::kJournalName);
    return -1;
  }
  journalHandle = handle;
  journalInFolder = web::page::writesInPlace();
  return handle;
}

int openJournal() {
  const int handle = files::openJournal();
  // The page copied the journal in from the user's folder, where it still lies.
  if (handle >= 0) journalInFolder = web::page::writesInPlace();
  return handle;
}

bool removeJournal() {
  if (journalInFolder && failed("the journal", web::page::removeInPlace(files::kJournalName))) return false;
  journalInFolder = false;
  return files::removeJournal();
}

bool syncJournalFolder() { return files::syncJournalFolder(); }

// The lock is taken on the copy in memory, which is this tab's alone: a browser gives a page no
// lock on the user's folder, so two tabs on one folder are not kept apart.
LockResult lockSave() { return files::lock(); }
void unlockSave() { files::unlock(); }

}  // namespace platform
