// The demo save that the chooser offers: a fresh one in the state folder, for a user who has no
// save of their own at hand.
#pragma once

#include <string>

#include "platform/storage.hpp"

namespace shell {

// The folder of a demo save as it is made: the one kept in the state folder while it still holds
// exactly that, else a new one beside it, so that a demo save the user has changed is never
// written over. An error saying why when none can be made.
platform::storage::Result<std::string> freshDemoFolder();

}  // namespace shell
