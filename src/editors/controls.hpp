// The controls that the editor screens share: the control of a screen's table, arrow faces and
// their hit rectangles, a held arrow,
// the right button's thousands on a word figure, an arrow pair's step round a ring of choices,
// the OK button, and what a loop does with a press.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "editors/figure.hpp"
#include "input/input.hpp"
#include "savedata/session.hpp"

namespace editors {

// An arrow button's face, drawn with the cursor hidden and shown again.
void drawArrowHidden(display::ArrowState look, display::ScreenOffset place);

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

// A control of an editor's tables: where a press hits it, what it does (each screen names its own
// actions), whether it steps up, where its face stands, the figure it steps if it steps one, and,
// on a screen of rows, the row it belongs to.
template <class Action>
struct Control {
  input::Rect rect;
  Action action;
  bool up;
  display::ScreenOffset arrow;
  Figure figure{};
  std::uint8_t row;
};

// An arrow control, its 10 × 7 face's top left corner at (x, y).
template <class Action>
constexpr Control<Action> arrow(Action action, bool up, std::uint16_t x, std::uint16_t y,
                                Figure figure = {}, std::uint8_t row = 0) {
  return {arrowRect(x, y), action, up, display::at(x, y), figure, row};
}
// An OK button's control: where a press hits it and where its face is drawn.
template <class Action>
constexpr Control<Action> okButton(Action action, input::Rect rect, display::ScreenOffset face) {
  return {rect, action, false, face, {}, 0};
}

// An arrow that acts once per click, however long the button is held: drawn pressed until the
// left button is let go, then normal again.
void clickArrow(display::ScreenOffset arrow, bool up);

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
// the save marked as changed at once (savedFlag to 0). The arrow shows pressed until the button is let go, and
// only then is the new figure drawn.
void stepThousand(display::PictureId picture, const savedata::Record& record, const Figure& figure,
                  display::ScreenOffset arrow, bool up, savedata::Session& session);

// An arrow pair's step on a choice from 0 to `last`: up from `last`, or from beyond it, goes
// round to 0, down from 0 to `last`; every other step is by one.
template <class Choice>
constexpr Choice stepRound(Choice value, Choice last, bool up) {
  if (up) return value >= last ? Choice{0} : static_cast<Choice>(value + 1);
  return value == 0 ? last : static_cast<Choice>(value - 1);
}

// An OK button shown pressed until the left button is let go. Screens that the main screen
// repaints at once leave it so.
void holdOkButton(display::ScreenOffset place);
// An OK button's click: pressed until the left button is let go, then normal again.
void pressOkButton(display::ScreenOffset place);

// The first control of a screen's table, in the table's order, whose hit rectangle holds the
// pointer of the last readMouse(); none when no rectangle does. The order decides overlaps.
template <class Control, std::size_t N>
const Control* controlHit(const std::array<Control, N>& controls) {
  for (const Control& control : controls)
    if (input::pointerIn(control.rect)) return &control;
  return nullptr;
}

// What an editor's loop does with the buttons of one look at the mouse: a left press on one of
// the `left` controls goes to onLeft, a right press on one of `right` to onRight, and a press on
// none of them only waits for its release. Whatever the press changes, from the press to its
// release, is one change of the session's history. True when onLeft has closed the editor.
template <class Control, std::size_t L, std::size_t R, class OnLeft, class OnRight>
bool takePress(savedata::Session& session, std::uint16_t buttons, const std::array<Control, L>& left,
               const std::array<Control, R>& right, OnLeft&& onLeft, OnRight&& onRight) {
  const savedata::Press press(session);
  if (buttons & input::kLeftDown) {
    if (const Control* hit = controlHit(left)) return onLeft(*hit);
    input::waitLeftRelease();
  } else if (buttons & input::kRightDown) {
    if (const Control* hit = controlHit(right))
      onRight(*hit);
    else
      input::waitRightRelease();
  }
  return false;
}

}  // namespace editors
