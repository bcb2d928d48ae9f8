// The funding editor: the Funding and Change figures of the 16 countries of DIPLOM.DAT, all on
// screen at once, row c showing CountryRecord c.
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "editors/editors.hpp"
#include "editors/figure_field.hpp"
#include "input/input.hpp"
#include "savedata/save_set.hpp"
#include "shell/session.hpp"

namespace editors {

namespace {

using display::at;
using input::Rect;

constexpr auto kPicture = display::PictureId::FundingPicture;
constexpr int kRows = 16;
constexpr std::uint16_t kFirstRowY = 40, kRowHeight = 8;
constexpr std::uint16_t kClearWidth = 30;  // the Change field's K goes with it
constexpr display::ScreenOffset kOkPlace = at(137, 171);

// The two columns: where each figure lies in its record, how it is shown and stepped.
struct Column {
  std::size_t offset;  // in the record
  bool word;           // Funding: five digits, ±1000 on the right button; Change: a byte
  std::uint16_t figureX, upArrowX, downArrowX;
  std::uint8_t fastInterval;
};
constexpr Column kFunding{4, true, 146, 118, 131, 0};
constexpr Column kChange{28, false, 240, 217, 230, 1};

constexpr std::uint16_t figureY(int row) {
  return static_cast<std::uint16_t>(kFirstRowY + kRowHeight * row);
}
constexpr std::uint16_t arrowY(int row) { return static_cast<std::uint16_t>(figureY(row) + 1); }

// A column's 32 arrows, row by row, up before down: entry 2c is row c's up arrow.
constexpr std::array<Rect, 2 * kRows> columnArrows(const Column& column) {
  std::array<Rect, 2 * kRows> rects{};
  for (int row = 0; row < kRows; ++row) {
    rects[2 * row] = arrowRect(column.upArrowX, arrowY(row));
    rects[2 * row + 1] = arrowRect(column.downArrowX, arrowY(row));
  }
  return rects;
}

// Left button: all Funding arrows, then all Change arrows, then OK.
constexpr int kFirstChangeArrow = 2 * kRows, kOk = 4 * kRows;
constexpr std::array<Rect, 4 * kRows + 1> kLeftRects = [] {
  std::array<Rect, 4 * kRows + 1> rects{};
  const auto funding = columnArrows(kFunding), change = columnArrows(kChange);
  for (int i = 0; i < 2 * kRows; ++i) {
    rects[i] = funding[i];
    rects[kFirstChangeArrow + i] = change[i];
  }
  rects[kOk] = {137, 171, 181, 182};
  return rects;
}();
// Right button: the Funding arrows alone.
constexpr std::array<Rect, 2 * kRows> kRightRects = columnArrows(kFunding);

std::size_t fieldOffset(const Column& column, int row) {
  return savedata::kDiplomFile + savedata::kCountryRecordBytes * row + column.offset;
}

display::ScreenOffset figurePlace(const Column& column, int row) {
  return at(column.figureX, figureY(row));
}

display::ScreenOffset arrowPlace(const Column& column, int row, bool up) {
  return at(up ? column.upArrowX : column.downArrowX, arrowY(row));
}

// The digits only; the field is fresh or was wiped by the caller.
void drawFigure(const Column& column, int row) {
  const std::size_t offset = fieldOffset(column, row);
  if (column.word)
    drawNumber5(savedata::wordAt(offset), figurePlace(column, row));
  else
    drawNumber3(savedata::byteAt(offset), figurePlace(column, row));
}

void redrawFigure(const Column& column, int row) {
  display::restoreRect(kPicture, kClearWidth, 8, figurePlace(column, row));
  drawFigure(column, row);
}

void stepField(const Column& column, int row, int delta) {
  const std::size_t offset = fieldOffset(column, row);
  if (column.word)
    savedata::setWordAt(offset, static_cast<std::uint16_t>(savedata::wordAt(offset) + delta));
  else
    savedata::byteAt(offset) = static_cast<std::uint8_t>(savedata::byteAt(offset) + delta);
}

// Every step, the first and each repeat, draws the pressed arrow again and wipes the figure with
// the cursor shown; once the button is up the figure is drawn whole once more.
void holdArrow(const Column& column, int row, bool up) {
  const auto step = [&] {
    stepField(column, row, up ? 1 : -1);
    drawArrowHidden(arrowLook(up, true), arrowPlace(column, row, up));
    display::restoreRect(kPicture, kClearWidth, 8, figurePlace(column, row));
    input::mouseHide();
    drawFigure(column, row);
    input::mouseShow();
  };
  step();
  input::holdRepeat(step, column.fastInterval);
  input::repeatFast = 0;
  input::mouseHide();
  redrawFigure(column, row);
  display::drawArrow(arrowLook(up, false), arrowPlace(column, row, up));
  input::mouseShow();
  shell::savedFlag = 0;
}

// A thousand per press; the new figure shows once the button is up. The normal arrow is drawn
// with the cursor shown.
void stepThousand(int row, bool up) {
  stepField(kFunding, row, up ? 1000 : -1000);
  drawArrowHidden(arrowLook(up, true), arrowPlace(kFunding, row, up));
  input::waitRightRelease();
  input::mouseHide();
  redrawFigure(kFunding, row);
  input::mouseShow();
  display::drawArrow(arrowLook(up, false), arrowPlace(kFunding, row, up));
  shell::savedFlag = 0;
}

}  // namespace

// Called with the cursor shown.
void runFundingEditor() {
  input::mouseHide();
  display::showPicture(kPicture);
  for (int row = 0; row < kRows; ++row) {
    drawFigure(kFunding, row);
    drawFigure(kChange, row);
  }
  input::mouseShow();
  for (;;) {
    input::repeatFast = 0;
    const std::uint16_t buttons = input::readMouse();
    const auto onLeft = [](int hit) {
      if (hit == kOk) {
        holdOkButton(kOkPlace);
        return true;
      }
      if (hit < kFirstChangeArrow) {
        holdArrow(kFunding, hit / 2, hit % 2 == 0);
      } else {
        const int arrow = hit - kFirstChangeArrow;
        holdArrow(kChange, arrow / 2, arrow % 2 == 0);
      }
      return false;
    };
    const auto onRight = [](int hit) { stepThousand(hit / 2, hit % 2 == 0); };
    if (takePress(buttons, kLeftRects, kRightRects, onLeft, onRight)) return;
  }
}

}  // namespace editors
