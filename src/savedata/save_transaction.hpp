// Inside the save layer: the undo of a SAVE that was cut off, which a load makes before it reads
// the files and a SAVE before it writes them.
#pragma once

#include <cstdint>
#include "platform/storage.hpp"

namespace savedata {

enum class Recovery : std::uint8_t {
  None,      // no journal: the last SAVE ended as it should
  Restored,  // a journal was found; the files hold the bytes they had before that SAVE
  Failed,    // the journal could not be read or the files not put back; `why` says so
};
Recovery recoverInterruptedSave(platform::storage::Error& why);

}  // namespace savedata
