// A figure of the save as the editors show it: a byte in three digits or a word in five, at a
// fixed offset in its record, its digits at one place on the screen. A redraw wipes its field
// back to the screen's picture, eight rows high, before the digits are drawn again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "savedata/save_set.hpp"

namespace editors {

struct Figure {
  std::size_t field;            // its offset in the record
  bool word;                    // a 16-bit word in five digits, else a byte in three
  display::ScreenOffset place;  // the digits' top left corner
  std::uint16_t clearWidth;     // how wide a redraw wipes

  // The figure of the record that begins at `record` in the SaveSet.
  int value(const savedata::SaveSet& saveSet, std::size_t record) const;
  // Adds `delta`, wrapping within the field's 8 or 16 bits.
  void step(savedata::SaveSet& saveSet, std::size_t record, int delta) const;
  // The digits alone, for a field that is fresh from its picture or was wiped already.
  void draw(const savedata::SaveSet& saveSet, std::size_t record) const { drawValue(value(saveSet, record)); }
  void wipe(display::PictureId picture) const;
  void redraw(display::PictureId picture, const savedata::SaveSet& saveSet, std::size_t record) const {
    redrawValue(picture, value(saveSet, record));
  }
  // The same for a figure shown otherwise than it is stored.
  void drawValue(int shown) const;
  void redrawValue(display::PictureId picture, int shown) const;
};

// A byte's three digits are wiped 18 wide and a word's five 30 wide, unless the screen's picture
// carries more that goes with them.
constexpr Figure byteFigure(std::size_t field, display::ScreenOffset place,
                            std::uint16_t clearWidth = 18) {
  return {field, false, place, clearWidth};
}
constexpr Figure wordFigure(std::size_t field, display::ScreenOffset place,
                            std::uint16_t clearWidth = 30) {
  return {field, true, place, clearWidth};
}

// Digits of a number that is not a figure of the save.
void drawNumber3(int value, display::ScreenOffset place);
void drawNumber5(std::uint16_t value, display::ScreenOffset place);

}  // namespace editors
