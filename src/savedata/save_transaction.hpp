// Inside the save layer: the undo of a SAVE that was cut off, which a load makes before it reads
// the files and a SAVE before it writes them.
#pragma once

#include "platform/storage.hpp"
#include "savedata/save_set.hpp"

namespace savedata {

// What a look for the journal of a SAVE that was cut off found. A journal is played back only
// where the files are a torn state of the SAVE that wrote it: the first files it wrote hold its
// bytes, the rest their old bytes, and at most the one between, which it was cut off in, holds
// neither. Before it is played back, the files as found are kept as a backup. Any other journal,
// and one that cannot be read, is set aside into the state folder, and the files stay as they are.
struct Recovery {
  bool restored = false;        // the files hold the bytes they had before that SAVE
  std::string foundKeptAs;      // the backup of the files as they were found, before the play-back
  std::string noBackupBecause;  // why none could be kept (no state folder within reach)
  SetAsideJournal setAside;
  // On a failure to put the files back: the journal stays, and what they hold against it now.
  bool torn = false;
  JournalMatches files{};
};
// Looks in the save's folder. An error when the folder could not be looked at, the journal not
// read, the files not put back or the journal not set aside.
platform::storage::Result<Recovery> recoverInterruptedSave(const SaveFolder& save);

}  // namespace savedata
