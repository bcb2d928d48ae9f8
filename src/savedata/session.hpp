// The session: everything one run of the editor holds, from the load of a save to its end. The
// entry point owns it and hands it down to the screens; a new run starts from a new one, so no
// run ever sees what the one before it left. The machine's state (the pointer, the release
// counts, the ticks, the keys waiting) is not here: it belongs to input/ and platform/.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/storage.hpp"
#include "savedata/history.hpp"
#include "savedata/save_folder.hpp"
#include "savedata/save_set.hpp"

namespace savedata {

struct Session {
  SaveSet saveSet{};  // the eight files' bytes, as the screens edit them
  // The save loaded: its folder, open from the load on, and the descriptor that holds its lock.
  // Neither is open before a load, nor after a refused one.
  SaveFolder folder;
  platform::storage::Folder lock;
  // The eight files as they were when last read or written; known once a save was loaded, so
  // that a SAVE can tell whether another program wrote them meanwhile.
  SaveSet onDisk{};
  bool onDiskKnown = false;
  // Each of the eight files then, by its identity, size and time of writing: a file cut short,
  // grown, removed or replaced since is told apart even where its first bytes cannot be read or
  // are as they were.
  std::array<std::string, 8> onDiskLooks{};
  // The files as a SAVE found them that wrote nothing because another program had written them
  // since: the user has been told, and the next SAVE over exactly these writes.
  SaveSet heldBackOver{};
  std::array<std::string, 8> heldBackLooks{};
  bool heldBack = false;
  std::uint8_t savedFlag = 1;     // 1 while nothing has changed since loading or SAVE
  std::uint16_t currentBase = 0;  // 0-7, the base the main screen shows
  History history;                // every change of the run, for undo and redo
};

}  // namespace savedata
