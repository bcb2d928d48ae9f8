// The page's input, as the program is to see it. The page's handlers hand each pointer and key
// event over as it comes (the functions qm_pointer, qm_button and qm_key, exported to the page's
// script); they wait in a queue until the program next polls, so the program's state changes
// only while it runs, as it would on the desktop.
#pragma once

#include <cstdint>

namespace platform::web::events {

// Applies what came since the last call to the mouse driver and the key buffer, `tick` being the
// timer's count now. True when anything did.
bool apply(std::uint64_t tick);
// True when input is still waiting after apply: a release held until the program reads its press.
bool held();
// Forgets whatever input is still waiting, so that a new run starts with none.
void clear();

}  // namespace platform::web::events
