// The program's own folder for what it keeps between runs: $XDG_STATE_HOME/quartermaster, or
// ~/.local/state/quartermaster where that is not set.
#pragma once

#include <string>

#include "platform/storage.hpp"

namespace platform {

// The home folder: $HOME when it is an absolute path, else the account's entry in the password
// database, else "" for none known. A relative one would move with the current folder.
std::string homeFolder();

// The folder's path; it may not exist yet. An unset, empty or relative $XDG_STATE_HOME counts as
// unset, as the base directory rules say; then it lies in homeFolder(). "" when no home folder
// is known: the program then keeps nothing between runs.
std::string stateFolder();

// The folder, open, for operations of `area`. With `make`, it and every missing parent are made
// first, each one made here readable by its owner alone (0700).
storage::Result<storage::Folder> openStateFolder(storage::Area area, bool make);

// The system's reasons that mean a folder cannot be reached at all: one on the way may not be
// searched, the path or a name in it is too long, links loop, or something that is no folder
// stands on it.
bool outOfReach(int errorNumber);
// Why the state folder cannot be reached ("PATH: reason"), or "" when it can be, or is simply not
// there yet. Out of reach, it can hold no backup and no journal, and none can have been left
// there either.
std::string unreachableStateFolder();

}  // namespace platform
