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

}  // namespace platform
