// The hangar scene the craft editor's controls stand over.
#pragma once

#include "artwork.hpp"

namespace art {

void hangarScene(Canvas& c);

}  // namespace art
