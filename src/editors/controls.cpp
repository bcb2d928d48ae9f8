/*
 * Draws button faces around blocking waits for a mouse release; every draw sits between mouseHide
 * and mouseShow, so the cursor is off the screen while the pixels change.
 */
#include "editors/controls.hpp"

#include "input/input.hpp"

namespace editors {

void drawArrowHidden(display::ArrowState look, display::ScreenOffset place) {
  input::mouseHide();
  display::drawArrow(look, place);
  input::mouseShow();
}

void clickArrow(display::ScreenOffset arrow, bool up) {
  drawArrowHidden(arrowLook(up, true), arrow);
  input::waitLeftRelease();
  drawArrowHidden(arrowLook(up, false), arrow);
}

void stepThousand(display::PictureId picture, const savedata::Record& record, const Figure& figure,
                  display::ScreenOffset arrow, bool up, savedata::Session& session) {
  const savedata::Field& field = figure.of(record);
  session.savedFlag = 0;
  drawArrowHidden(arrowLook(up, true), arrow);
  // The save holds the new number from here on, while the screen keeps the old one until the
  // release.
  savedata::step(session, field, up ? 1000 : -1000);
  input::waitRightRelease();
  input::mouseHide();
  figure.redraw(picture, field, session.saveSet);
  // Drawn directly, since drawArrowHidden would nest a second hide inside this bracket.
  display::drawArrow(arrowLook(up, false), arrow);
  input::mouseShow();
}

void holdOkButton(display::ScreenOffset place) {
  input::mouseHide();
  // 1 picks the pressed face, 0 the normal one.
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
