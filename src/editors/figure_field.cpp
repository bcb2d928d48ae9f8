/*
 * Draws numbers, arrow faces and the OK button for the editor screens, and carries out the right
 * button's step of a thousand. The number functions leave the cursor as it is, so the caller hides
 * it around them; the arrow and button functions hide and show it themselves. The press handlers
 * do not return until the mouse button is up.
 */
#include "editors/figure_field.hpp"

#include "display/text.hpp"
#include "input/input.hpp"
#include "savedata/save_set.hpp"
#include "shell/session.hpp"

namespace editors {

void redrawNumber3(display::PictureId picture, int value, display::ScreenOffset offset,
                   std::uint16_t clearWidth) {
  display::restoreRect(picture, clearWidth, 8, offset);
  drawNumber3(value, offset);
}

void redrawNumber5(display::PictureId picture, std::uint16_t value, display::ScreenOffset offset,
                   std::uint16_t clearWidth) {
  display::restoreRect(picture, clearWidth, 8, offset);
  drawNumber5(value, offset);
}

void drawNumber3(int value, display::ScreenOffset offset) {
  display::formatNumber3(value);
  display::drawText(display::NumText3.data(), offset);
}

void drawNumber5(std::uint16_t value, display::ScreenOffset offset) {
  display::formatNumber5(value);
  display::drawText(display::NumText5.data(), offset);
}

void drawArrowHidden(display::ArrowState look, display::ScreenOffset offset) {
  input::mouseHide();
  display::drawArrow(look, offset);
  input::mouseShow();
}

void stepThousand(display::PictureId picture, std::size_t wordOffset, display::ScreenOffset number,
                  display::ScreenOffset arrow, bool up) {
  shell::savedFlag = 0;
  drawArrowHidden(arrowLook(up, true), arrow);
  // The word changes before the wait and its digits only after it, so one press steps once however
  // long it is held; 65000 stepped up wraps to 464.
  savedata::setWordAt(
      wordOffset, static_cast<std::uint16_t>(savedata::wordAt(wordOffset) + (up ? 1000 : -1000)));
  input::waitRightRelease();
  input::mouseHide();
  redrawNumber5(picture, savedata::wordAt(wordOffset), number);
  display::drawArrow(arrowLook(up, false), arrow);
  input::mouseShow();
}

// Leaves face 1 on the screen after the release; pressOkButton adds the redraw that puts face 0
// back.
void holdOkButton(display::ScreenOffset place) {
  input::mouseHide();
  display::drawButton45(1, place);
  input::mouseShow();
  input::waitLeftRelease();
}

void pressOkButton(display::ScreenOffset place) {
  holdOkButton(place);
  input::mouseHide();
  display::drawButton45(0, place);
  input::mouseShow();
}

}  // namespace editors
