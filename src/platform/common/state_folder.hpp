// The program's own folder for what it keeps between runs: $XDG_STATE_HOME/quartermaster, or
// ~/.local/state/quartermaster where that is not set.
#pragma once

#include <string>

namespace platform {

// The folder's path; it may not exist yet. An unset, empty or relative $XDG_STATE_HOME counts as
// unset, as the base directory rules say; then it lies in folders::home(). "" when no home folder
// is known: the program then keeps nothing between runs.
std::string stateFolder();

// Makes the folder and every missing parent, each one made here readable by its owner alone
// (0700). False, with `error` saying why ("PATH: reason"), when it cannot be made or is no folder.
bool makeStateFolder(std::string& error);

}  // namespace platform
