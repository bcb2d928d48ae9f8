// The changes not yet saved, in words: what the save in the session holds that its files, as
// last read or written, do not. The window's box, the page's panel and the runner's `changes`
// show this list.
#pragma once

#include <string>
#include <vector>

#include "savedata/session.hpp"

namespace savedata {

// One line per field that differs ("Funding of country 6: 01600 → 00600", the value as saved
// first), the field changed last first, by the session's history (the fields of one change in
// catalogue order); none before a save is loaded. A field changed and changed back is not listed.
std::vector<std::string> changesNotSaved(const Session& session);

}  // namespace savedata
