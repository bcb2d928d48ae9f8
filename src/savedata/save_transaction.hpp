// Inside the save layer: the undo of a SAVE that was cut off, which a load makes before it reads
// the files and a SAVE before it writes them.
#pragma once

#include "platform/storage.hpp"

namespace savedata {

// True when a journal was found, and the files hold the bytes they had before that SAVE; an
// error when the journal could not be read or the files not put back.
platform::storage::Result<bool> recoverInterruptedSave();

}  // namespace savedata
