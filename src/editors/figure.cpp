#include "editors/figure.hpp"

#include "display/text.hpp"
#include "savedata/save_set.hpp"

namespace editors {

int Figure::value(const savedata::SaveSet& saveSet, std::size_t record) const {
  return word ? savedata::wordAt(saveSet, record + field) : saveSet[record + field];
}

void Figure::step(savedata::SaveSet& saveSet, std::size_t record, int delta) const {
  const std::size_t offset = record + field;
  if (word)
    savedata::setWordAt(saveSet, offset, static_cast<std::uint16_t>(savedata::wordAt(saveSet, offset) + delta));
  else
    saveSet[offset] = static_cast<std::uint8_t>(saveSet[offset] + delta);
}

void Figure::wipe(display::PictureId picture) const {
  display::restoreRect(picture, clearWidth, 8, place);
}

void Figure::drawValue(int shown) const {
  if (word)
    drawNumber5(static_cast<std::uint16_t>(shown), place);
  else
    drawNumber3(shown, place);
}

void Figure::redrawValue(display::PictureId picture, int shown) const {
  wipe(picture);
  drawValue(shown);
}

void drawNumber3(int value, display::ScreenOffset place) {
  display::formatNumber3(value);
  display::drawText(display::NumText3.data(), place);
}

void drawNumber5(std::uint16_t value, display::ScreenOffset place) {
  display::formatNumber5(value);
  display::drawText(display::NumText5.data(), place);
}

}  // namespace editors
