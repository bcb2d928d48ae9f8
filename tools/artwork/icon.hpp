// The program's icon for the desktop, in the sizes of the hicolor icon theme.
#pragma once

#include <string>

#include "artwork.hpp"

namespace art {

// The icon itself, 64 × 64 palette indices: also carried by the program for its window.
Canvas makeIcon(const Canvas& tiles);
// Writes DIR/NxN/apps/quartermaster.png for N = 32, 48, 64, 128 and 256.
bool writeIcons(const std::string& dir, const Canvas& tiles, const Palette& palette);

}  // namespace art
