// The funding editor: the Funding and Change figures of the 16 countries of DIPLOM.DAT, all on
// screen at once, row c showing CountryRecord c.
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "editors/controls.hpp"
#include "editors/editors.hpp"
#include "editors/figure.hpp"
#include "input/input.hpp"
#include "savedata/history.hpp"

namespace editors {

namespace {

using display::at;

constexpr auto kPicture = display::PictureId::FundingPicture;
constexpr int kRows = 16;
constexpr std::uint16_t kFirstRowY = 40, kRowHeight = 8;
constexpr std::uint16_t kClearWidth = 30;  // the Change field's K goes with it
constexpr display::ScreenOffset kOkPlace = at(137, 171);

// A row of the screen: a country, its two figures and the y of its arrows.
struct Row {
  savedata::Record country;
  Figure funding;  // five digits, ±1000 on the right button
  Figure change;
  std::uint16_t arrowY;
};
constexpr std::array<Row, kRows> kCountries = [] {
  std::array<Row, kRows> rows{};
  for (int c = 0; c < kRows; ++c) {
    const auto y = static_cast<std::uint16_t>(kFirstRowY + kRowHeight * c);
    rows[c] = {{savedata::RecordKind::Country, static_cast<std::uint16_t>(c + 1)},
               figure("funding", at(146, y), kClearWidth), figure("change", at(240, y), kClearWidth),
               static_cast<std::uint16_t>(y + 1)};
  }
  return rows;
}();

// A column of arrows: which figure of its row it steps.
struct Column {
  Figure Row::*figure;
  std::uint16_t upArrowX, downArrowX;
};
constexpr Column kFunding{&Row::funding, 118, 131};
constexpr Column kChange{&Row::change, 217, 230};

enum class Action : std::uint8_t { Ok, Step };

// An arrow's row is its country's: it steps that country's record.
using Control = editors::Control<Action>;

constexpr Control columnArrow(const Column& column, std::uint8_t c, bool up) {
  const Row& row = kCountries[c];
  return arrow(Action::Step, up, up ? column.upArrowX : column.downArrowX, row.arrowY,
               row.*column.figure, c);
}

// A column's 32 arrows, row by row, up before down.
constexpr std::array<Control, 2 * kRows> columnArrows(const Column& column) {
  std::array<Control, 2 * kRows> controls{};
  for (std::uint8_t c = 0; c < kRows; ++c) {
    controls[2 * c] = columnArrow(column, c, true);
    controls[2 * c + 1] = columnArrow(column, c, false);
  }
  return controls;
}

// Left button: all Funding arrows, then all Change arrows, then OK.
constexpr std::array<Control, 4 * kRows + 1> kLeftControls = [] {
  std::array<Control, 4 * kRows + 1> controls{};
  const auto funding = columnArrows(kFunding), change = columnArrows(kChange);
  for (int i = 0; i < 2 * kRows; ++i) {
    controls[i] = funding[i];
    controls[2 * kRows + i] = change[i];
  }
  controls[4 * kRows] = okButton(Action::Ok, {137, 171, 181, 182}, kOkPlace);
  return controls;
}();
// Right button: the Funding arrows alone.
constexpr std::array<Control, 2 * kRows> kRightControls = columnArrows(kFunding);

// Every step, the first and each repeat, draws the pressed arrow again and wipes the figure with
// the cursor shown; once the button is up the figure is drawn whole once more, over whatever a
// wipe under the cursor left, and only then is the save marked changed. The Funding words repeat
// at every tick, the Change bytes at every second.
void holdFundingArrow(const Control& control, savedata::Session& session) {
  const Figure& figure = control.figure;
  const savedata::Field& field = figure.of(kCountries[control.row].country);
  const auto step = [&] {
    savedata::step(session, field, control.up ? 1 : -1);
    drawArrowHidden(arrowLook(control.up, true), control.arrow);
    figure.wipe(kPicture, field);
    input::mouseHide();
    figure.draw(field, session.saveSet);
    input::mouseShow();
  };
  step();
  input::holdRepeat(step, inFiveDigits(field) ? 0 : 1);
  input::repeatFast = 0;
  input::mouseHide();
  figure.redraw(kPicture, field, session.saveSet);
  display::drawArrow(arrowLook(control.up, false), control.arrow);
  input::mouseShow();
  session.savedFlag = 0;
}

// A thousand per press; the new figure shows once the button is up. Unlike the shared
// stepThousand, the normal arrow is drawn with the cursor shown and the save is marked changed
// last, as this screen's left-button steps do.
void stepFundingThousand(const Control& control, savedata::Session& session) {
  const savedata::Field& field = control.figure.of(kCountries[control.row].country);
  savedata::step(session, field, control.up ? 1000 : -1000);
  drawArrowHidden(arrowLook(control.up, true), control.arrow);
  input::waitRightRelease();
  input::mouseHide();
  control.figure.redraw(kPicture, field, session.saveSet);
  input::mouseShow();
  display::drawArrow(arrowLook(control.up, false), control.arrow);
  session.savedFlag = 0;
}

// Every figure, of every row.
void drawFigures(const savedata::Session& session) {
  for (const Row& row : kCountries) {
    row.funding.draw(row.funding.of(row.country), session.saveSet);
    row.change.draw(row.change.of(row.country), session.saveSet);
  }
}

// The figures again after an undo or a redo, the cursor hidden meanwhile.
void redrawFigures(const savedata::Session& session) {
  input::mouseHide();
  for (const Row& row : kCountries) {
    row.funding.redraw(kPicture, row.funding.of(row.country), session.saveSet);
    row.change.redraw(kPicture, row.change.of(row.country), session.saveSet);
  }
  input::mouseShow();
}

}  // namespace

// Called with the cursor shown.
void runFundingEditor(savedata::Session& session, const EditKeys& editKeys) {
  input::mouseHide();
  display::showPicture(kPicture);
  drawFigures(session);
  input::mouseShow();
  for (;;) {
    input::repeatFast = 0;
    const std::uint16_t buttons = input::readMouse();
    if (editKeys()) redrawFigures(session);
    const auto onLeft = [&](const auto& control) {
      if (control.action == Action::Ok) {
        holdOkButton(kOkPlace);
        return true;
      }
      holdFundingArrow(control, session);
      return false;
    };
    const auto onRight = [&](const auto& control) { stepFundingThousand(control, session); };
    if (takePress(session, buttons, kLeftControls, kRightControls, onLeft, onRight)) return;
  }
}

}  // namespace editors
