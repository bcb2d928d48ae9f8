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
#include "savedata/save_set.hpp"

namespace editors {

namespace {

using display::at;
using input::Rect;

constexpr auto kPicture = display::PictureId::FundingPicture;
constexpr int kRows = 16;
constexpr std::uint16_t kFirstRowY = 40, kRowHeight = 8;
constexpr std::uint16_t kClearWidth = 30;  // the Change field's K goes with it
constexpr display::ScreenOffset kOkPlace = at(137, 171);

// A row of the screen: a country's record, its two figures and the y of its arrows.
struct Row {
  std::size_t record;
  Figure funding;  // five digits, ±1000 on the right button
  Figure change;   // a byte
  std::uint16_t arrowY;
};
constexpr std::array<Row, kRows> kCountries = [] {
  std::array<Row, kRows> rows{};
  for (int c = 0; c < kRows; ++c) {
    const auto y = static_cast<std::uint16_t>(kFirstRowY + kRowHeight * c);
    rows[c] = {savedata::kDiplomFile + savedata::kCountryRecordBytes * c,
               wordFigure(4, at(146, y), kClearWidth), byteFigure(28, at(240, y), kClearWidth),
               static_cast<std::uint16_t>(y + 1)};
  }
  return rows;
}();

// A column of arrows: which figure of its row it steps and how fast a held press repeats.
struct Column {
  Figure Row::*figure;
  std::uint16_t upArrowX, downArrowX;
  std::uint8_t fastInterval;
};
constexpr Column kFunding{&Row::funding, 118, 131, 0};
constexpr Column kChange{&Row::change, 217, 230, 1};

enum class Action : std::uint8_t { Ok, Step };

// A control: where a press hits it, what it does, where its arrow face stands, and the figure it
// steps, in which country's record and how fast a held press repeats.
struct Control {
  Rect rect;
  Action action;
  bool up;
  display::ScreenOffset arrow;
  Figure figure;
  std::size_t record;
  std::uint8_t fastInterval;
};

constexpr Control arrow(const Column& column, const Row& row, bool up) {
  const std::uint16_t x = up ? column.upArrowX : column.downArrowX;
  return {arrowRect(x, row.arrowY), Action::Step, up, at(x, row.arrowY), row.*column.figure,
          row.record, column.fastInterval};
}

// A column's 32 arrows, row by row, up before down.
constexpr std::array<Control, 2 * kRows> columnArrows(const Column& column) {
  std::array<Control, 2 * kRows> controls{};
  for (int c = 0; c < kRows; ++c) {
    controls[2 * c] = arrow(column, kCountries[c], true);
    controls[2 * c + 1] = arrow(column, kCountries[c], false);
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
  controls[4 * kRows] = {{137, 171, 181, 182}, Action::Ok, false, kOkPlace, {}, 0, 0};
  return controls;
}();
// Right button: the Funding arrows alone.
constexpr std::array<Control, 2 * kRows> kRightControls = columnArrows(kFunding);

// Every step, the first and each repeat, draws the pressed arrow again and wipes the figure with
// the cursor shown; once the button is up the figure is drawn whole once more, over whatever a
// wipe under the cursor left, and only then is the save marked changed.
void holdFundingArrow(const Control& control, std::uint8_t& savedFlag) {
  const Figure& figure = control.figure;
  const auto step = [&] {
    figure.step(control.record, control.up ? 1 : -1);
    drawArrowHidden(arrowLook(control.up, true), control.arrow);
    figure.wipe(kPicture);
    input::mouseHide();
    figure.draw(control.record);
    input::mouseShow();
  };
  step();
  input::holdRepeat(step, control.fastInterval);
  input::repeatFast = 0;
  input::mouseHide();
  figure.redraw(kPicture, control.record);
  display::drawArrow(arrowLook(control.up, false), control.arrow);
  input::mouseShow();
  savedFlag = 0;
}

// A thousand per press; the new figure shows once the button is up. Unlike the shared
// stepThousand, the normal arrow is drawn with the cursor shown and the save is marked changed
// last, as this screen's left-button steps do.
void stepFundingThousand(const Control& control, std::uint8_t& savedFlag) {
  control.figure.step(control.record, control.up ? 1000 : -1000);
  drawArrowHidden(arrowLook(control.up, true), control.arrow);
  input::waitRightRelease();
  input::mouseHide();
  control.figure.redraw(kPicture, control.record);
  input::mouseShow();
  display::drawArrow(arrowLook(control.up, false), control.arrow);
  savedFlag = 0;
}

}  // namespace

// Called with the cursor shown.
void runFundingEditor(std::uint8_t& savedFlag) {
  input::mouseHide();
  display::showPicture(kPicture);
  for (const Row& row : kCountries) {
    row.funding.draw(row.record);
    row.change.draw(row.record);
  }
  input::mouseShow();
  for (;;) {
    input::repeatFast = 0;
    const std::uint16_t buttons = input::readMouse();
    const auto onLeft = [&](const Control& control) {
      if (control.action == Action::Ok) {
        holdOkButton(kOkPlace);
        return true;
      }
      holdFundingArrow(control, savedFlag);
      return false;
    };
    const auto onRight = [&](const Control& control) { stepFundingThousand(control, savedFlag); };
    if (takePress(buttons, kLeftControls, kRightControls, onLeft, onRight)) return;
  }
}

}  // namespace editors
