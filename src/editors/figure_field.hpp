// A figure on an editor screen: its field wiped back to the screen's picture, then the value
// drawn in three or five digits. The caller brackets it with the cursor as its screen needs.
// Beside it, the arrow buttons that step such figures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "input/input.hpp"

namespace editors {

void redrawNumber3(display::PictureId picture, int value, display::ScreenOffset offset,
                   std::uint16_t clearWidth = 18);
void redrawNumber5(display::PictureId picture, std::uint16_t value, display::ScreenOffset offset,
                   std::uint16_t clearWidth = 30);
// The same without the wipe, for a screen whose picture has just been painted whole.
void drawNumber3(int value, display::ScreenOffset offset);
void drawNumber5(std::uint16_t value, display::ScreenOffset offset);

constexpr display::ArrowState arrowLook(bool up, bool pressed) {
  return up ? (pressed ? display::ArrowState::UpPressed : display::ArrowState::Up)
            : (pressed ? display::ArrowState::DownPressed : display::ArrowState::Down);
}
// An arrow's face in its normal or pressed look, drawn with the cursor hidden.
void drawArrowFace(display::ScreenOffset place, bool up, bool pressed);

// A held arrow on a figure: `step` (which changes the figure, redraws it and shows the arrow
// pressed) runs at once and again while the left button stays down; then the arrow is drawn
// normal again.
template <class Step>
void holdArrow(display::ScreenOffset arrow, bool up, std::uint8_t fastInterval, Step&& step) {
  step();
  input::holdRepeat(step, fastInterval);
  drawArrowFace(arrow, up, false);
  input::repeatFast = 0;
}

// A word figure's right-button step: a thousand up or down per press, wrapping in 16 bits. The
// arrow shows pressed until the button is let go, and only then is the new figure drawn.
void stepThousand(display::PictureId picture, std::size_t wordOffset, display::ScreenOffset number,
                  display::ScreenOffset arrow, bool up);

// The hit rectangles of a screen's table of controls, in the table's order.
template <class Control, std::size_t N>
constexpr std::array<input::Rect, N> rectsOf(const std::array<Control, N>& controls) {
  std::array<input::Rect, N> rects{};
  for (std::size_t i = 0; i < N; ++i) rects[i] = controls[i].rect;
  return rects;
}

}  // namespace editors
