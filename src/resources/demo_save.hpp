// The demo save: a complete, plausible saved game of this project's own invention, for trying
// the editor and for tests that want sensible data rather than random bytes.
#pragma once

#include <array>
#include <cstdint>

#include "savedata/save_set.hpp"

namespace demo {

std::array<std::uint8_t, savedata::kSaveSetBytes> makeDemoSave();

}  // namespace demo
