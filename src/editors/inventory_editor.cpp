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
#include "savedata/history.hpp"
#include "savedata/record_fields.hpp"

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

// The list of one base: the session's current one, scrolled to the row on its first line.
struct List {
  savedata::Session& session;
  std::uint8_t& scrollPosition;

  // Row r's field: the store line of the current base.
  const savedata::Field& fieldOf(int row) const {
    return savedata::fieldOf({savedata::RecordKind::StoreLine, static_cast<std::uint16_t>(session.currentBase + 1), 0,
                              0, static_cast<std::uint8_t>(row + 1)});
  }
  // The field that a row arrow steps: that of the row its line shows now.
  const savedata::Field& fieldOf(const Control& control) const { return fieldOf(scrollPosition + control.row); }
};

// Line i's figure: the row it shows is a byte (the two staff counts, rows 0 and 1) or a word.
constexpr Figure lineFigure(int i) { return figure({}, kListLines[i].figurePlace); }

// The two column clears are made with the cursor shown; only the text is drawn behind it.
void drawInventoryNames(const List& list) {
  display::restoreRect(kPicture, 126, 128, kListLines[0].namePlace);
  input::mouseHide();
  for (int i = 0; i < kLines; ++i)
    display::drawText(resources::itemName(list.scrollPosition + i), kListLines[i].namePlace);
  input::mouseShow();
}

void drawInventoryFigures(const List& list) {
  display::restoreRect(kPicture, 30, 128, kListLines[0].figurePlace);
  input::mouseHide();
  for (int i = 0; i < kLines; ++i) lineFigure(i).draw(list.fieldOf(list.scrollPosition + i), list.session.saveSet);
  input::mouseShow();
}

// One row per click; holding the button does not repeat.
void pressScroll(const Control& control, const List& list) {
  const bool down = control.action == Action::ScrollDown;
  drawArrowHidden(arrowLook(control.up, true), control.arrow);
  std::uint8_t& scrollPosition = list.scrollPosition;
  if (down ? scrollPosition < kLastScroll : scrollPosition > 0) {
    scrollPosition = static_cast<std::uint8_t>(down ? scrollPosition + 1 : scrollPosition - 1);
    drawInventoryNames(list);
    drawInventoryFigures(list);
  }
  input::waitLeftRelease();
  drawArrowHidden(arrowLook(control.up, false), control.arrow);
}

// The left button steps by one and repeats while held.
void pressRowArrowLeft(const Control& control, const List& list) {
  const savedata::Field& field = list.fieldOf(control);
  const Figure figure = lineFigure(control.row);
  savedata::Session& session = list.session;
  drawArrowHidden(arrowLook(control.up, true), control.arrow);
  session.savedFlag = 0;
  holdArrow(control.arrow, control.up, 0, [&] {
    savedata::step(session, field, control.up ? 1 : -1);
    input::mouseHide();
    figure.redraw(kPicture, field, session.saveSet);
    input::mouseShow();
  });
}

// The right button steps a word by a thousand, once per press, and shows it after the release.
// The staff counts have no such step; a press on either of their down arrows still counts as a
// change, so EXIT asks afterwards.
void pressRowArrowRight(const Control& control, const List& list) {
  const savedata::Field& field = list.fieldOf(control);
  const Figure figure = lineFigure(control.row);
  savedata::Session& session = list.session;
  drawArrowHidden(arrowLook(control.up, true), control.arrow);
  if (!inFiveDigits(field)) {
    if (!control.up) session.savedFlag = 0;
    input::waitRightRelease();
    drawArrowHidden(arrowLook(control.up, false), control.arrow);
    return;
  }
  session.savedFlag = 0;
  savedata::step(session, field, control.up ? 1000 : -1000);
  input::waitRightRelease();
  input::mouseHide();
  figure.redraw(kPicture, field, session.saveSet);
  input::mouseShow();
  drawArrowHidden(arrowLook(control.up, false), control.arrow);
}

}  // namespace

// Called with the cursor shown.
void runInventoryEditor(savedata::Session& session, const EditKeys& editKeys, std::uint8_t& scrollPosition) {
  const List list{session, scrollPosition};
  display::showPicture(kPicture);
  drawInventoryNames(list);
  drawInventoryFigures(list);
  for (;;) {
    const std::uint16_t buttons = input::readMouse();
    if (editKeys()) drawInventoryFigures(list);
    const auto onLeft = [&](const auto& control) {
      switch (control.action) {
        case Action::Ok:
          pressOkButton(kOkPlace);
          return true;
        case Action::ScrollDown:
        case Action::ScrollUp:
          pressScroll(control, list);
          break;
        case Action::RowArrow:
          pressRowArrowLeft(control, list);
          break;
      }
      return false;
    };
    const auto onRight = [&](const auto& control) { pressRowArrowRight(control, list); };
    if (takePress(session, buttons, kLeftControls, kRightControls, onLeft, onRight)) return;
  }
}

}  // namespace editors
