// The file services of platform.hpp on a POSIX system, shared by the backends that have one:
// the save's own files in the current folder, the journal of a SAVE, the save's lock. A save
// file is never created and never truncated but to give it back its old length, and reads and
// writes always start at its first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.hpp"

namespace platform::files {

// A handle, or -1 with error() saying why. Only the names in `allowed` are opened.
int open(std::string_view name, std::span<const std::string_view> allowed);
long read(int handle, std::span<std::uint8_t> into);
long write(int handle, std::span<const std::uint8_t> from);
bool truncate(int handle, std::size_t length);
bool sync(int handle);
bool close(int handle);
const std::string& error();

// The journal (journal_file.cpp).
int createJournal();
int openJournal();  // kNoJournal when there is none
bool removeJournal();
bool syncJournalFolder();
void forgetJournal();  // a run that ended half-way leaves no journal to remove
// The journal's name in the save folder.
inline constexpr const char* kJournalName = "quartermaster-journal";

// The lock (save_lock.cpp).
LockResult lock();
void unlock();

// Takes an open descriptor into the table of handles, under the name its errors give.
int adopt(int fd, std::string_view name);
// The name the save file `name` has in `folder`: itself when something of that name is there (or
// it cannot be looked at), else the one name there that equals it when case is ignored. "" when
// there is none, or more than one, with error() saying so.
std::string nameInFolder(const std::string& folder, std::string_view name);
// The save file `name` as a start finds it in `folder`: nameInFolder's match, when that is a
// regular file and no link. "" when a start would take none, with error() saying why. The
// chooser marks a folder as a save by this, so it marks exactly the folders a start would load.
std::string saveFileIn(const std::string& folder, std::string_view name);
// Up to into.size() bytes from the first byte of the open file; the count read (less at its
// end), or -1 with errno saying why.
long readAt(int fd, std::span<std::uint8_t> into);
// The name the handle was opened by ("" for no open handle).
std::string_view nameOf(int handle);
// The name of the save file the handle reaches, as the folder has it: the one matched ignoring
// case when the exact name was not there ("" for no save file's handle).
std::string_view diskNameOf(int handle);
// Makes error() read "NAME: " and the system's text for the error number.
void setError(std::string_view name, int errorNumber);
// Makes error() read "NAME: " and the text.
void setMessage(std::string_view name, std::string_view why);
// Makes error() read the text alone.
void setLine(std::string_view line);
// The two names are the same when the case of ASCII letters is ignored.
bool sameIgnoringCase(std::string_view a, std::string_view b);
// Closes every handle still open, forgets the journal and lets the lock go: a run that ended
// half-way leaves nothing behind.
void closeAll();

}  // namespace platform::files
