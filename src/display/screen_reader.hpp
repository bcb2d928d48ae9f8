// Reads text back off the screen: which glyph of the FontSheet stands in each 6 × 8 cell. The
// replay runner's expect-text uses it, so tests check what the user would read without
// depending on how the font looks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace display {

// The text in `cells` cells from (x, y) on, 6 pixels apart. A cell with no glyph pixel reads
// as a space; a cell that matches no glyph reads as '?'.
std::string readScreenText(std::span<const std::uint8_t> screen, int x, int y, std::size_t cells);

}  // namespace display
