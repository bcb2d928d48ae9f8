// Text and numbers in the 6 × 8 font of the FontSheet.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "display/screen.hpp"

namespace display {

// The one three-digit and the one five-digit buffer; each call overwrites it.
extern std::array<char, 4> NumText3;
extern std::array<char, 6> NumText5;

void drawGlyph(std::uint8_t code, ScreenOffset offset);  // skips colour 0; a space draws nothing
// Draws the characters up to the first NUL or the end of the view, 6 pixels apart.
void drawText(std::string_view text, ScreenOffset offset);
// Three digits with leading zeros. Byte fields give 0-255; a larger value (the soldier screen
// can compute one from a stray bravery byte) shows its last three digits, a negative one "---".
void formatNumber3(int value);
void formatNumber5(std::uint16_t value);  // five digits with leading zeros

}  // namespace display
