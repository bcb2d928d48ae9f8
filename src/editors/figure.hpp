// A figure of the save as the editors show it: a field of the record shown, a byte in three
// digits or a word in five, at one place on the screen. What the field is (where it lies, how wide
// it is, how it steps) is the catalogue's; the figure knows only which of the record's fields it
// shows and where. A redraw wipes its place back to the screen's picture, eight rows high, before
// the digits are drawn again.
#pragma once

#include <cstdint>
#include <string_view>

#include "display/screen.hpp"
#include "savedata/catalogue.hpp"
#include "savedata/record_fields.hpp"
#include "savedata/save_set.hpp"

namespace editors {

struct Figure {
  std::string_view part;        // its field in the record: the last part of the field's name
  display::ScreenOffset place;  // the digits' top left corner
  std::uint16_t clearWidth;     // how wide a redraw wipes; 0: as wide as its digits

  // Its field in the record.
  const savedata::Field& of(const savedata::Record& record) const { return savedata::fieldOf(record, part); }
  // The digits alone, for a field that is fresh from its picture or was wiped already.
  void draw(const savedata::Field& field, const savedata::SaveSet& saveSet) const;
  void wipe(display::PictureId picture, const savedata::Field& field) const;
  void redraw(display::PictureId picture, const savedata::Field& field, const savedata::SaveSet& saveSet) const;
};

// A figure of the record's field `part`. Three digits are wiped 18 wide and five 30 wide, unless
// the screen's picture carries more that goes with them.
constexpr Figure figure(std::string_view part, display::ScreenOffset place, std::uint16_t clearWidth = 0) {
  return {part, place, clearWidth};
}

// The field's value as its figure shows it: the number stored, or BRAVERY's tens.
int shownNumber(const savedata::Field& field, const savedata::Value& value);
// A word is shown in five digits, everything else in three.
constexpr bool inFiveDigits(const savedata::Field& field) { return field.coding == savedata::Coding::Word; }

// Digits of a number that is not a figure of the save.
void drawNumber3(int value, display::ScreenOffset place);
void drawNumber5(std::uint16_t value, display::ScreenOffset place);

}  // namespace editors
