// The inventory editor: the staff and stores of the current base as 85 rows, 16 in view, each
// figure stepped by its arrows. Every step is written into the current BaseRecord at once.
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "display/text.hpp"
#include "editors/controls.hpp"
#include "editors/editors.hpp"
#include "editors/figure.hpp"
#include "input/input.hpp"
#include "resources/text_tables.hpp"
#include "savedata/save_set.hpp"

namespace editors {

namespace {

using display::at;
using display::ScreenOffset;

constexpr display::PictureId kPicture = display::PictureId::InventoryPicture;

constexpr int kLines = 16;
constexpr std::uint8_t kLastScroll = resources::kInventoryRows - kLines;  // 69

constexpr ScreenOffset kOkPlace = at(136, 176);
constexpr std::uint16_t kUpArrowX = 234, kDownArrowX = 246;

// A line of the list: where its name and figure stand and the y of its arrows.
struct Line {
  ScreenOffset namePlace, figurePlace;
  std::uint16_t arrowY;
};
constexpr std::array<Line, kLines> kListLines = [] {
  std::array<Line, kLines> lines{};
  for (int i = 0; i < kLines; ++i) {
    const auto y = static_cast<std::uint16_t>(40 + 8 * i);
    lines[i] = {at(26, y), at(264, y), y};
  }
  return lines;
}();

enum class Action : std::uint8_t { ScrollDown, ScrollUp, Ok, RowArrow };

// A row arrow's row is the line of the list it stands on: it steps the figure of whichever row
// that line shows.
using Control = editors::Control<Action>;

// The 32 row arrows: the up arrows of lines 0-15, then their down arrows. The right button
// looks at these alone.
constexpr std::array<Control, 2 * kLines> kRightControls = [] {
  std::array<Control, 2 * kLines> controls{};
  for (std::uint8_t i = 0; i < kLines; ++i) {
    controls[i] = arrow(Action::RowArrow, true, kUpArrowX, kListLines[i].arrowY, {}, i);
    controls[kLines + i] = arrow(Action::RowArrow, false, kDownArrowX, kListLines[i].arrowY, {}, i);
  }
  return controls;
}();

// Left button, in the order a press is tested: the scroll arrows and OK, then the row arrows.
constexpr std::array<Control, 3 + 2 * kLines> kLeftControls = [] {
  std::array<Control, 3 + 2 * kLines> controls{{
      arrow(Action::ScrollDown, false, 291, 171),
      arrow(Action::ScrollUp, true, 291, 21),
      okButton(Action::Ok, {136, 176, 180, 187}, kOkPlace),
  }};
  for (std::size_t i = 0; i < kRightControls.size(); ++i) controls[3 + i] = kRightControls[i];
  return controls;
}();

// Row r's figure as line i shows it: rows 0 and 1, the two staff counts, are bytes; every other
// row is a word.
Figure figureOf(int row, const Line& line) {
  const std::size_t field = savedata::kBaseStock + resources::inventorySlot(row);
  return row < 2 ? byteFigure(field, line.figurePlace) : wordFigure(field, line.figurePlace);
}
// The figure that a row arrow steps: that of the row its line shows now.
Figure figureOf(const Control& control, std::uint8_t scrollPosition) {
  return figureOf(scrollPosition + control.row, kListLines[control.row]);
}

// The two column clears are made with the cursor shown; only the text is drawn behind it.
void drawInventoryNames(std::uint8_t scrollPosition) {
  display::restoreRect(kPicture, 126, 128, kListLines[0].namePlace);
  input::mouseHide();
  for (int i = 0; i < kLines; ++i)
    display::drawText(resources::itemName(scrollPosition + i), kListLines[i].namePlace);
  input::mouseShow();
}

void drawInventoryFigures(const savedata::Session& session, std::size_t base, std::uint8_t scrollPosition) {
  display::restoreRect(kPicture, 30, 128, kListLines[0].figurePlace);
  input::mouseHide();
  for (int i = 0; i < kLines; ++i)
    figureOf(scrollPosition + i, kListLines[i]).draw(session.saveSet, base);
  input::mouseShow();
}

// One row per click; holding the button does not repeat.
void pressScroll(const Control& control, const savedata::Session& session, std::size_t base,
                 std::uint8_t& scrollPosition) {
  const bool down = control.action == Action::ScrollDown;
  drawArrowHidden(arrowLook(control.up, true), control.arrow);
  if (down ? scrollPosition < kLastScroll : scrollPosition > 0) {
    scrollPosition = static_cast<std::uint8_t>(down ? scrollPosition + 1 : scrollPosition - 1);
    drawInventoryNames(scrollPosition);
    drawInventoryFigures(session, base, scrollPosition);
  }
  input::waitLeftRelease();
  drawArrowHidden(arrowLook(control.up, false), control.arrow);
}

// The left button steps by one and repeats while held.
void pressRowArrowLeft(const Figure& figure, const Control& control, std::size_t record, savedata::Session& session) {
  drawArrowHidden(arrowLook(control.up, true), control.arrow);
  session.savedFlag = 0;
  holdArrow(control.arrow, control.up, 0, [&] {
    figure.step(session.saveSet, record, control.up ? 1 : -1);
    input::mouseHide();
    figure.redraw(kPicture, session.saveSet, record);
    input::mouseShow();
  });
}

// The right button steps a word by a thousand, once per press, and shows it after the release.
// The staff counts have no such step; a press on either of their down arrows still counts as a
// change, so EXIT asks afterwards.
void pressRowArrowRight(const Figure& figure, const Control& control, std::size_t record,
                        savedata::Session& session) {
  drawArrowHidden(arrowLook(control.up, true), control.arrow);
  if (!figure.word) {
    if (!control.up) session.savedFlag = 0;
    input::waitRightRelease();
    drawArrowHidden(arrowLook(control.up, false), control.arrow);
    return;
  }
  session.savedFlag = 0;
  figure.step(session.saveSet, record, control.up ? 1000 : -1000);
  input::waitRightRelease();
  input::mouseHide();
  figure.redraw(kPicture, session.saveSet, record);
  input::mouseShow();
  drawArrowHidden(arrowLook(control.up, false), control.arrow);
}

}  // namespace

// Called with the cursor shown.
void runInventoryEditor(std::size_t base, savedata::Session& session, std::uint8_t& scrollPosition) {
  display::showPicture(kPicture);
  drawInventoryNames(scrollPosition);
  drawInventoryFigures(session, base, scrollPosition);
  for (;;) {
    const std::uint16_t buttons = input::readMouse();
    const auto onLeft = [&](const auto& control) {
      switch (control.action) {
        case Action::Ok:
          pressOkButton(kOkPlace);
          return true;
        case Action::ScrollDown:
        case Action::ScrollUp:
          pressScroll(control, session, base, scrollPosition);
          break;
        case Action::RowArrow:
          pressRowArrowLeft(figureOf(control, scrollPosition), control, base, session);
          break;
      }
      return false;
    };
    const auto onRight = [&](const auto& control) { 
      pressRowArrowRight(figureOf(control, scrollPosition), control, base, session);
    };
    if (takePress(buttons, kLeftControls, kRightControls, onLeft, onRight)) return;
  }
}

}  // namespace editors
