/*
 * Turns a save field into digits on the screen: the stored number is read, converted to its shown
 * form, then formatted and drawn at the figure's place. Nothing here hides the cursor; that is
 * left to the caller.
 */
#include "editors/figure.hpp"

#include "display/text.hpp"

namespace editors {

namespace {

void drawShown(const Figure& figure, const savedata::Field& field, int shown) {
  if (inFiveDigits(field))
    drawNumber5(static_cast<std::uint16_t>(shown), figure.place);
  else
    drawNumber3(shown, figure.place);
}

}  // namespace

int shownNumber(const savedata::Field& field, const savedata::Value& value) {
  const int stored = static_cast<int>(value.number);
  // Runs backwards: a stored 5 shows as 110 - 50 = 60, a stored 6 as 50.
  if (field.coding == savedata::Coding::BraveryOriginal) return 110 - 10 * stored;
  if (field.coding == savedata::Coding::BraveryAdded) return 10 * stored;
  return stored;
}

void Figure::draw(const savedata::Field& field, const savedata::SaveSet& saveSet) const {
  drawShown(*this, field, shownNumber(field, {savedata::numberIn(field, saveSet), {}}));
}

void Figure::wipe(display::PictureId picture, const savedata::Field& field) const {
  // A width set on the figure wins; otherwise six pixels per digit, 5 × 6 = 30 or 3 × 6 = 18.
  const std::uint16_t width = clearWidth != 0 ? clearWidth : inFiveDigits(field) ? 30 : 18;
  display::restoreRect(picture, width, 8, place);
}

void Figure::redraw(display::PictureId picture, const savedata::Field& field, const savedata::SaveSet& saveSet) const {
  wipe(picture, field);
  draw(field, saveSet);
}

void drawNumber3(int value, display::ScreenOffset place) {
  display::formatNumber3(value);
  display::drawText(display::NumText3.data(), place);
}

void drawNumber5(std::uint16_t value, display::ScreenOffset place) {
  // The digits pass through the shared NumText5, so the draw must directly follow the formatting.
  display::formatNumber5(value);
  display::drawText(display::NumText5.data(), place);
}

}  // namespace editors
