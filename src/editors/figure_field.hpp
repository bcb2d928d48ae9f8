// A figure on an editor screen: its field wiped back to the screen's picture, then the value
// drawn in three or five digits. The caller brackets it with the cursor as its screen needs.
#pragma once

#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "input/input.hpp"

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

// The face of an up or a down arrow, normal or pressed.
constexpr display::ArrowState arrowLook(bool up, bool pressed) {
  using display::ArrowState;
  return up ? (pressed ? ArrowState::UpPressed : ArrowState::Up)
            : (pressed ? ArrowState::DownPressed : ArrowState::Down);
}
// The hit rectangle of a 10 × 7 arrow face whose top left corner is (x, y).
constexpr input::Rect arrowRect(std::uint16_t x, std::uint16_t y) {
  return {x, y, static_cast<std::uint16_t>(x + 9), static_cast<std::uint16_t>(y + 6)};
}

}  // namespace editors
