// The facility type editor: the cost, time and rating figures of the 17 facility types of
// FACIL.DAT, one type at a time, picked with the top arrow pair.
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "display/text.hpp"
#include "editors/editors.hpp"
#include "editors/figure_field.hpp"
#include "input/input.hpp"
#include "resources/text_tables.hpp"
#include "savedata/save_set.hpp"
#include "shell/session.hpp"

namespace editors {

namespace {

using display::at;
using input::Rect;

constexpr auto kPicture = display::PictureId::FacilityTypePicture;
constexpr std::uint8_t kLastType = 16;

constexpr display::ScreenOffset kTilePlace = at(248, 33);
constexpr display::ScreenOffset kNamePlace = at(6, 24);
constexpr std::uint16_t kNameClearWidth = 118;
constexpr display::ScreenOffset kOkPlace = at(5, 5);

// The arrow pairs stand in rows: the type's first, then one per figure.
constexpr std::uint16_t kUpArrowX = 142, kDownArrowX = 154;
constexpr std::uint16_t kTypeRowY = 25;

// The five figures of a FacilityTypeRecord, in the order of their arrow rows. Each step wraps
// within the field's width; only the two words take the right button's thousands.
struct Figure {
  std::size_t offset;  // in the record
  bool word;           // five digits, ±1000 on the right button; otherwise a byte, three digits
  display::ScreenOffset place;
  std::uint16_t arrowY;
};
constexpr std::array<Figure, 5> kFigures{{
    {4, false, at(99, 35), 36},   // Construction Time
    {2, true, at(99, 46), 47},    // Construction Cost
    {5, false, at(99, 57), 58},   // Maintenance Cost
    {8, true, at(88, 68), 69},    // Defense Rating
    {10, false, at(88, 79), 80},  // Accuracy Rating
}};
// The panel draws the bytes before the words.
constexpr std::array<std::uint8_t, 5> kPanelOrder{0, 2, 4, 1, 3};

// Left button: the type's up and down, each figure's up and down, then OK.
constexpr int kTypeUp = 0, kTypeDown = 1, kFirstFigureArrow = 2, kOk = 12;
constexpr std::array<Rect, 13> kLeftRects{{
    arrowRect(kUpArrowX, kTypeRowY),
    arrowRect(kDownArrowX, kTypeRowY),
    arrowRect(kUpArrowX, kFigures[0].arrowY),
    arrowRect(kDownArrowX, kFigures[0].arrowY),
    arrowRect(kUpArrowX, kFigures[1].arrowY),
    arrowRect(kDownArrowX, kFigures[1].arrowY),
    arrowRect(kUpArrowX, kFigures[2].arrowY),
    arrowRect(kDownArrowX, kFigures[2].arrowY),
    arrowRect(kUpArrowX, kFigures[3].arrowY),
    arrowRect(kDownArrowX, kFigures[3].arrowY),
    arrowRect(kUpArrowX, kFigures[4].arrowY),
    arrowRect(kDownArrowX, kFigures[4].arrowY),
    {5, 5, 49, 16},
}};

// Right button: the arrows of the two word figures, each with its figure and direction.
struct WordArrow {
  std::uint8_t figure;
  bool up;
};
constexpr std::array<WordArrow, 4> kWordArrows{{{1, true}, {1, false}, {3, true}, {3, false}}};
constexpr std::array<Rect, 4> kRightRects{{
    arrowRect(kUpArrowX, kFigures[1].arrowY),
    arrowRect(kDownArrowX, kFigures[1].arrowY),
    arrowRect(kUpArrowX, kFigures[3].arrowY),
    arrowRect(kDownArrowX, kFigures[3].arrowY),
}};

constexpr display::ScreenOffset arrowPlace(bool up, std::uint16_t y) {
  return at(up ? kUpArrowX : kDownArrowX, y);
}

std::size_t recordOffset(std::uint8_t type) {
  return savedata::kFacilFile + savedata::kFacilityTypeRecordBytes * type;
}

// Clears and draws one figure; the caller brackets it with the cursor.
void drawFigure(std::uint8_t type, const Figure& figure) {
  const std::size_t offset = recordOffset(type) + figure.offset;
  if (figure.word)
    redrawNumber5(kPicture, savedata::wordAt(offset), figure.place);
  else
    redrawNumber3(kPicture, savedata::byteAt(offset), figure.place);
}

void stepFigure(std::uint8_t type, const Figure& figure, int delta) {
  const std::size_t offset = recordOffset(type) + figure.offset;
  if (figure.word)
    savedata::setWordAt(offset, static_cast<std::uint16_t>(savedata::wordAt(offset) + delta));
  else
    savedata::byteAt(offset) = static_cast<std::uint8_t>(savedata::byteAt(offset) + delta);
}

// The tile and the name field's clearing are made in whatever state the cursor is in: hidden on
// the first draw after opening, shown on the later ones. The closing show is what first makes
// the cursor visible on this screen.
void drawPanel(std::uint8_t type) {
  display::drawFacilityTile(type, kTilePlace);
  display::restoreRect(kPicture, kNameClearWidth, 8, kNamePlace);
  input::mouseHide();
  display::drawText(resources::facilityName(type), kNamePlace);
  for (const std::uint8_t figure : kPanelOrder) drawFigure(type, kFigures[figure]);
  input::mouseShow();
  input::mouseShow();
}

// One type per click, however long the button is held; nothing in the save changes.
std::uint8_t chooseType(std::uint8_t type, bool up) {
  drawArrowHidden(arrowLook(up, true), arrowPlace(up, kTypeRowY));
  if (up)
    type = type == kLastType ? 0 : static_cast<std::uint8_t>(type + 1);
  else
    type = type == 0 ? kLastType : static_cast<std::uint8_t>(type - 1);
  input::waitLeftRelease();
  drawArrowHidden(arrowLook(up, false), arrowPlace(up, kTypeRowY));
  drawPanel(type);
  return type;
}

void holdFigureArrow(std::uint8_t type, const Figure& figure, bool up) {
  drawArrowHidden(arrowLook(up, true), arrowPlace(up, figure.arrowY));
  const auto step = [&] {
    input::mouseHide();
    stepFigure(type, figure, up ? 1 : -1);
    drawFigure(type, figure);
    input::mouseShow();
  };
  step();
  input::holdRepeat(step, 0);
  input::repeatFast = 0;
  shell::savedFlag = 0;
  drawArrowHidden(arrowLook(up, false), arrowPlace(up, figure.arrowY));
}

// A thousand per press; the new figure shows once the button is up.
void stepThousand(std::uint8_t type, const WordArrow& arrow) {
  const Figure& figure = kFigures[arrow.figure];
  drawArrowHidden(arrowLook(arrow.up, true), arrowPlace(arrow.up, figure.arrowY));
  stepFigure(type, figure, arrow.up ? 1000 : -1000);
  input::waitRightRelease();
  input::mouseHide();
  drawFigure(type, figure);
  input::mouseShow();
  shell::savedFlag = 0;
  drawArrowHidden(arrowLook(arrow.up, false), arrowPlace(arrow.up, figure.arrowY));
}

}  // namespace

// Called with the cursor hidden; the first panel draw shows it.
void runFacilityTypeEditor() {
  std::uint8_t type = 0;
  input::repeatFast = 0;
  display::showPicture(kPicture);
  drawPanel(type);
  for (;;) {
    const std::uint16_t buttons = input::readMouse();
    const auto onLeft = [&](int hit) {
      if (hit == kOk) {
        holdOkButton(kOkPlace);
        return true;
      }
      if (hit == kTypeUp || hit == kTypeDown) {
        type = chooseType(type, hit == kTypeUp);
      } else {
        const int arrow = hit - kFirstFigureArrow;
        holdFigureArrow(type, kFigures[arrow / 2], arrow % 2 == 0);
      }
      return false;
    };
    const auto onRight = [&](int hit) { stepThousand(type, kWordArrows[static_cast<std::size_t>(hit)]); };
    if (takePress(buttons, kLeftRects, kRightRects, onLeft, onRight)) return;
  }
}

}  // namespace editors
