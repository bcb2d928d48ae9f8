#include "editors/figure_field.hpp"

#include "display/text.hpp"
#include "input/input.hpp"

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

}  // namespace editors
