// The controls that the editor screens share: arrow faces and their hit rectangles, a held arrow,
// the right button's thousands on a word figure, the OK button, and what a loop does with a press.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "editors/figure.hpp"
#include "input/input.hpp"

namespace editors {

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

// A held arrow on a figure: `step` (which changes the figure and redraws it, on some screens
// with the pressed arrow) runs at once and again while the left button stays down; then the
// arrow is drawn normal again.
template <class Step>
void holdArrow(display::ScreenOffset arrow, bool up, std::uint8_t fastInterval, Step&& step) {
  step();
  input::holdRepeat(step, fastInterval);
  drawArrowHidden(arrowLook(up, false), arrow);
  input::repeatFast = 0;
}

// A word figure's right-button step: a thousand up or down per press, wrapping in 16 bits, and
// the save marked as changed at once. The arrow shows pressed until the button is let go, and
// only then is the new figure drawn.
void stepThousand(display::PictureId picture, std::size_t record, const Figure& figure,
                  display::ScreenOffset arrow, bool up);

// An OK button shown pressed until the left button is let go. Screens that the main screen
// repaints at once leave it so.
void holdOkButton(display::ScreenOffset place);
// An OK button's click: pressed until the left button is let go, then normal again.
void pressOkButton(display::ScreenOffset place);

// The hit rectangles of a screen's table of controls, in the table's order.
template <class Control, std::size_t N>
constexpr std::array<input::Rect, N> rectsOf(const std::array<Control, N>& controls) {
  std::array<input::Rect, N> rects{};
  for (std::size_t i = 0; i < N; ++i) rects[i] = controls[i].rect;
  return rects;
}

// What an editor's loop does with the buttons of one look at the mouse: a left press on one of
// `left` goes to onLeft with its index, a right press on one of `right` to onRight, and a press
// on none of them only waits for its release. True when onLeft has closed the editor.
template <std::size_t L, std::size_t R, class OnLeft, class OnRight>
bool takePress(std::uint16_t buttons, const std::array<input::Rect, L>& left,
               const std::array<input::Rect, R>& right, OnLeft&& onLeft, OnRight&& onRight) {
  if (buttons & input::kLeftDown) {
    const int hit = input::firstHit(left);
    if (hit >= 0) return onLeft(hit);
    input::waitLeftRelease();
  } else if (buttons & input::kRightDown) {
    const int hit = input::firstHit(right);
    if (hit >= 0)
      onRight(hit);
    else
      input::waitRightRelease();
  }
  return false;
}

}  // namespace editors
