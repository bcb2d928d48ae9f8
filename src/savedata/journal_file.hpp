// Where a SAVE's journal lies: in the save folder, where whoever opens the save next finds it. A
// folder that lets none be made in it takes no SAVE. Earlier versions kept the journal of such a
// save in the program's state folder under a name made from the save folder's device and inode,
// which no other folder shares and which stays the same however the folder is reached: one left
// there is still found. A SAVE creates nothing but the journal, and it exists only while a SAVE
// runs or after one was cut off.
#pragma once

#include <vector>

#include "platform/storage.hpp"

namespace savedata::journal_file {

// The journal's name in the save folder.
inline constexpr const char* kJournalName = "quartermaster-journal";

namespace storage = platform::storage;

// A new, empty journal for writing, in the save folder (an error also when one exists already,
// and when the folder lets none be made).
storage::Result<storage::File> create(const storage::Folder& save);
// The journal left for the save, in either place, for reading; a file that is not open when there
// is none. `names` are the save folder's, as just listed.
storage::Result<storage::File> open(const storage::Folder& save, const std::vector<storage::Entry>& names);
// Removes the journal last created or opened; none is no error.
storage::Error remove();
// Returns once the folder that holds the journal is on the disk as it is now, with the journal
// made or removed, where a power cut keeps it.
storage::Error syncFolder();
// A run that ended half-way leaves no journal to remove.
void forget();

}  // namespace savedata::journal_file
