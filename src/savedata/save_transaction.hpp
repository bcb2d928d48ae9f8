// Inside the save layer: the undo of a SAVE that was cut off, which a load makes before it reads
// the files and a SAVE before it writes them.
#pragma once

#include "platform/storage.hpp"
#include "savedata/save_set.hpp"

namespace savedata {

// What a look for the journal of a SAVE that was cut off found. A journal is played back only
// where the files are a torn state of the SAVE that wrote it: each holds its old bytes or the
// bytes that SAVE was writing, but for at most one, the file it was cut off in. Any other journal
// is set aside into the state folder, and the files stay as they are.
struct Recovery {
  bool restored = false;  // the files hold the bytes they had before that SAVE
  SetAsideJournal setAside;
};
// Looks in the save's folder. An error when the journal could not be read, the files not put back
// or the journal not set aside.
platform::storage::Result<Recovery> recoverInterruptedSave(const SaveFolder& save);

}  // namespace savedata
