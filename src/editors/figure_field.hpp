// A figure on an editor screen: its field wiped back to the screen's picture, then the value
// drawn in three or five digits. The caller brackets it with the cursor as its screen needs.
#pragma once

#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"

namespace editors {

void redrawNumber3(display::PictureId picture, int value, display::ScreenOffset offset,
                   std::uint16_t clearWidth = 18);
void redrawNumber5(display::PictureId picture, std::uint16_t value, display::ScreenOffset offset,
                   std::uint16_t clearWidth = 30);

// The digits alone, for a field that is fresh from its picture or was wiped separately.
void drawNumber3(int value, display::ScreenOffset offset);
void drawNumber5(std::uint16_t value, display::ScreenOffset offset);

// An arrow button's face, drawn with the cursor hidden and shown again.
void drawArrowHidden(display::ArrowState look, display::ScreenOffset offset);

}  // namespace editors
