// The inventory editor: the staff and stores of the current base as 85 rows, 16 in view, each
// figure stepped by its arrows. Every step is written into the current BaseRecord at once.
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
using display::ScreenOffset;
using input::Rect;

constexpr display::PictureId kPicture = display::PictureId::InventoryPicture;

constexpr int kLines = 16;
constexpr std::uint8_t kLastScroll = resources::kInventoryRows - kLines;  // 69

// The row shown on the first line. It outlives the screen, so the list reopens where it was
// left, for whichever base is current by then.
std::uint8_t scrollPosition = 0;

constexpr ScreenOffset nameAt(int line) { return at(26, 40 + 8 * line); }
constexpr ScreenOffset figureAt(int line) { return at(264, 40 + 8 * line); }
constexpr ScreenOffset upArrowAt(int line) { return at(234, 40 + 8 * line); }
constexpr ScreenOffset downArrowAt(int line) { return at(246, 40 + 8 * line); }
constexpr ScreenOffset kScrollUpAt = at(291, 21);
constexpr ScreenOffset kScrollDownAt = at(291, 171);
constexpr ScreenOffset kOkAt = at(136, 176);

// The 32 row arrows: the up arrows of lines 0-15, then their down arrows. The right button
// looks at these alone.
constexpr std::array<Rect, 2 * kLines> kRowArrows = [] {
  std::array<Rect, 2 * kLines> rects{};
  for (int line = 0; line < kLines; ++line) {
    rects[line] = arrowRect(234, static_cast<std::uint16_t>(40 + 8 * line));
    rects[kLines + line] = arrowRect(246, static_cast<std::uint16_t>(40 + 8 * line));
  }
  return rects;
}();

// The left button's rectangles in the order they are tested: the scroll arrows and OK, then the
// row arrows.
constexpr int kScrollDown = 0, kScrollUp = 1, kOk = 2, kFirstRowArrow = 3;
constexpr std::array<Rect, kFirstRowArrow + 2 * kLines> kLeftHits = [] {
  std::array<Rect, kFirstRowArrow + 2 * kLines> rects{};
  rects[kScrollDown] = arrowRect(291, 171);
  rects[kScrollUp] = arrowRect(291, 21);
  rects[kOk] = {136, 176, 180, 187};
  for (std::size_t i = 0; i < kRowArrows.size(); ++i) rects[kFirstRowArrow + i] = kRowArrows[i];
  return rects;
}();

// Rows 0 and 1, the two staff counts, are bytes; every other row is a word.
bool isByteRow(int row) { return row < 2; }
std::size_t figureOffset(int row) {
  return shell::currentBaseOffset + savedata::kBaseStock + resources::inventorySlot(row);
}

void drawFigure(int row, ScreenOffset offset) {
  if (isByteRow(row))
    drawNumber3(savedata::byteAt(figureOffset(row)), offset);
  else
    drawNumber5(savedata::wordAt(figureOffset(row)), offset);
}

void redrawFigure(int row, int line) {
  input::mouseHide();
  if (isByteRow(row))
    redrawNumber3(kPicture, savedata::byteAt(figureOffset(row)), figureAt(line));
  else
    redrawNumber5(kPicture, savedata::wordAt(figureOffset(row)), figureAt(line));
  input::mouseShow();
}

// The two column clears are made with the cursor shown; only the text is drawn behind it.
void drawInventoryNames() {
  display::restoreRect(kPicture, 126, 128, nameAt(0));
  input::mouseHide();
  for (int line = 0; line < kLines; ++line)
    display::drawText(resources::itemName(scrollPosition + line), nameAt(line));
  input::mouseShow();
}

void drawInventoryFigures() {
  display::restoreRect(kPicture, 30, 128, figureAt(0));
  input::mouseHide();
  for (int line = 0; line < kLines; ++line) drawFigure(scrollPosition + line, figureAt(line));
  input::mouseShow();
}

// Each figure wraps within its own width.
void addToFigure(int row, int amount) {
  const std::size_t offset = figureOffset(row);
  if (isByteRow(row))
    savedata::byteAt(offset) = static_cast<std::uint8_t>(savedata::byteAt(offset) + amount);
  else
    savedata::setWordAt(offset, static_cast<std::uint16_t>(savedata::wordAt(offset) + amount));
}

// One row per click; holding the button does not repeat.
void pressScroll(bool down) {
  const ScreenOffset place = down ? kScrollDownAt : kScrollUpAt;
  drawArrowHidden(arrowLook(!down, true), place);
  if (down ? scrollPosition < kLastScroll : scrollPosition > 0) {
    scrollPosition = static_cast<std::uint8_t>(down ? scrollPosition + 1 : scrollPosition - 1);
    drawInventoryNames();
    drawInventoryFigures();
  }
  input::waitLeftRelease();
  drawArrowHidden(arrowLook(!down, false), place);
}

// The left button steps by one and repeats while held.
void pressRowArrowLeft(int line, bool up) {
  const ScreenOffset place = up ? upArrowAt(line) : downArrowAt(line);
  const int row = scrollPosition + line;
  drawArrowHidden(arrowLook(up, true), place);
  shell::savedFlag = 0;
  const auto step = [&] {
    addToFigure(row, up ? 1 : -1);
    redrawFigure(row, line);
  };
  holdArrow(place, up, 0, step);
}

// The right button steps a word by a thousand, once per press, and shows it after the release.
// The staff counts have no such step; a press on either of their down arrows still counts as a
// change, so EXIT asks afterwards.
void pressRowArrowRight(int line, bool up) {
  const ScreenOffset place = up ? upArrowAt(line) : downArrowAt(line);
  const int row = scrollPosition + line;
  drawArrowHidden(arrowLook(up, true), place);
  if (isByteRow(row)) {
    if (!up) shell::savedFlag = 0;
    input::waitRightRelease();
    drawArrowHidden(arrowLook(up, false), place);
    return;
  }
  shell::savedFlag = 0;
  addToFigure(row, up ? 1000 : -1000);
  input::waitRightRelease();
  redrawFigure(row, line);
  drawArrowHidden(arrowLook(up, false), place);
}

}  // namespace

// Called with the cursor shown.
void runInventoryEditor() {
  display::showPicture(kPicture);
  drawInventoryNames();
  drawInventoryFigures();
  for (;;) {
    const std::uint16_t buttons = input::readMouse();
    const auto onLeft = [](int hit) {
      if (hit == kOk) {
        pressOkButton(kOkAt);
        return true;
      }
      if (hit == kScrollDown || hit == kScrollUp) {
        pressScroll(hit == kScrollDown);
      } else {
        const int arrow = hit - kFirstRowArrow;
        pressRowArrowLeft(arrow % kLines, arrow < kLines);
      }
      return false;
    };
    const auto onRight = [](int arrow) { pressRowArrowRight(arrow % kLines, arrow < kLines); };
    if (takePress(buttons, kLeftHits, kRowArrows, onLeft, onRight)) return;
  }
}

void resetInventoryEditor() { scrollPosition = 0; }

}  // namespace editors
