// The changes not yet saved, in words: what the save in the session holds that its files, as
// last read or written, do not. The window's box, the page's panel and the runner's `changes`
// show this list.
#pragma once

#include <string>
#include <vector>

#include "savedata/session.hpp"

namespace savedata {

// Whether the session holds a change not yet saved: the save is marked changed (savedFlag 0), or
// a press still under way has changed a field, which the screens mark only at its release. A
// close of the window or the page in the middle of a held arrow must still ask.
bool unsaved(const Session& session);

// One line per field that differs ("Funding of country 6: 01600 → 00600", the value as saved
// first), the field changed last first, by the session's history (the fields of one change in
// catalogue order); none before a save is loaded. A field changed and changed back is not listed.
std::vector<std::string> changesNotSaved(const Session& session);

}  // namespace savedata
