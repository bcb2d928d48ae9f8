// The base layout editor: the right-hand 128 columns become its panel, the main screen's grid
// stays in view on the left, and a square clicked there gets another facility type and another
// count of days left. Every step is written into the current BaseRecord at once.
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
using input::Rect;

constexpr display::PictureId kPicture = display::PictureId::BaseLayoutPicture;

// The panel: the picture's columns 0-127, shown in screen columns 192-319.
constexpr int kPanelScreenLeft = 192, kPanelWidth = 128;
constexpr ScreenOffset kTilePlace = at(235, 38);
constexpr ScreenOffset kNamePlace = at(197, 97);
constexpr std::uint16_t kNameWidth = 118;
constexpr ScreenOffset kOkPlace = at(230, 151);

constexpr int kSquares = 36;
constexpr ScreenOffset squarePlace(int s) { return at(32 * (s % 6), 9 + 32 * (s / 6)); }

constexpr Rect rect(int left, int top, int right, int bottom) {
  return {static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
          static_cast<std::uint16_t>(right), static_cast<std::uint16_t>(bottom)};
}

// The four arrows, in the order of their hit rectangles. The facility arrows repeat at every
// second tick, the days left at every tick.
struct Arrow {
  std::uint16_t x, y;
  bool up;
  bool facility;  // the facility type, else the days left
  std::uint8_t fastInterval;
};
constexpr std::array<Arrow, 4> kArrows{{
    {236, 85, true, true, 1},
    {254, 85, false, true, 1},
    {279, 122, true, false, 0},
    {291, 122, false, false, 0},
}};

// Hit rectangles in the order they are tested: the 36 grid squares (31 × 31 each; the one-pixel
// gaps between them belong to none), the four arrows, then OK, which reaches one row above the
// drawn button.
constexpr int kFirstArrow = kSquares, kOk = kSquares + 4;
constexpr std::array<Rect, kSquares + 5> kHits = [] {
  std::array<Rect, kSquares + 5> rects{};
  for (int s = 0; s < kSquares; ++s) {
    const int left = 32 * (s % 6), top = 9 + 32 * (s / 6);
    rects[s] = rect(left, top, left + 30, top + 30);
  }
  for (std::size_t k = 0; k < kArrows.size(); ++k)
    rects[kFirstArrow + k] = arrowRect(kArrows[k].x, kArrows[k].y);
  rects[kOk] = {230, 150, 274, 161};
  return rects;
}();

// Square s of the current base: row by row from the top left.
savedata::Record squareOf(const savedata::Session& session, int s) {
  return {savedata::RecordKind::Square, static_cast<std::uint16_t>(session.currentBase + 1),
          static_cast<std::uint8_t>(s / 6 + 1), static_cast<std::uint8_t>(s % 6 + 1)};
}
std::uint8_t facilityOn(const savedata::Session& session, int s) {
  return static_cast<std::uint8_t>(savedata::valueOf(session, savedata::fieldOf(squareOf(session, s), "facility")).number);
}
// The days left of the square chosen, shown in the panel.
constexpr Figure kDaysLeft = figure("days-left", at(259, 121));

void drawFacilityName(std::uint8_t type) {
  input::mouseHide();
  display::drawText(resources::facilityName(type), kNamePlace);
  input::mouseShow();
}

void drawDaysLeft(const savedata::Session& session, int s) {
  const savedata::Field& days = kDaysLeft.of(squareOf(session, s));
  kDaysLeft.wipe(kPicture, days);
  input::mouseHide();
  kDaysLeft.draw(days, session.saveSet);
  input::mouseShow();
}

void openPanel() {
  const auto picture = display::offscreenBuffer();
  const auto screen = display::frameBuffer();
  display::decodePicture(kPicture, picture);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < kPanelWidth; ++x)
      screen[at(kPanelScreenLeft + x, y)] = picture[at(x, y)];
}

// The panel shows square s: its tile, its facility's name and its days left.
void showSquare(const savedata::Session& session, int s) {
  const std::uint8_t type = facilityOn(session, s);
  display::drawFacilityTile(type, kTilePlace);
  display::restoreRect(kPicture, kNameWidth, 8, kNamePlace);
  drawFacilityName(type);
  drawDaysLeft(session, s);
}

void chooseSquare(const savedata::Session& session, int s) {
  showSquare(session, s);
  input::waitLeftRelease();
}

void stepFacility(savedata::Session& session, int s, bool up) {
  savedata::step(session, savedata::fieldOf(squareOf(session, s), "facility"), up ? 1 : -1);
  const std::uint8_t type = facilityOn(session, s);
  display::drawFacilityTile(type, kTilePlace);
  display::drawFacilityTile(type, squarePlace(s));
  input::mouseHide();
  display::restoreRect(kPicture, kNameWidth, 8, kNamePlace);
  session.savedFlag = 0;
  display::drawText(resources::facilityName(type), kNamePlace);
  input::mouseShow();
}

void stepDaysLeft(savedata::Session& session, int s, bool up) {
  savedata::step(session, kDaysLeft.of(squareOf(session, s)), up ? 1 : -1);
  session.savedFlag = 0;
  drawDaysLeft(session, s);
}

// An arrow held before any square is chosen still looks pressed and repeats, changing nothing.
void pressArrow(savedata::Session& session, const Arrow& arrow, int chosen) {
  const ScreenOffset place = at(arrow.x, arrow.y);
  const auto step = [&] {
    if (chosen >= 0) {
      if (arrow.facility)
        stepFacility(session, chosen, arrow.up);
      else
        stepDaysLeft(session, chosen, arrow.up);
    }
    drawArrowHidden(arrowLook(arrow.up, true), place);
  };
  holdArrow(place, arrow.up, arrow.fastInterval, step);
}

// After an undo or a redo: the grid of the current base, and the panel of the square chosen.
void redraw(const savedata::Session& session, int chosen) {
  input::mouseHide();
  for (int s = 0; s < kSquares; ++s) display::drawFacilityTile(facilityOn(session, s), squarePlace(s));
  input::mouseShow();
  if (chosen >= 0) showSquare(session, chosen);
}

}  // namespace

// Called with the cursor hidden and the main screen's name line already cleared.
void runBaseLayoutEditor(savedata::Session& session, const EditKeys& editKeys) {
  openPanel();
  input::mouseShow();
  int chosen = -1;  // no square until the first click on one
  for (;;) {
    const std::uint16_t buttons = input::readMouse();
    if (editKeys()) redraw(session, chosen);
    if ((buttons & input::kLeftDown) == 0) continue;
    // Whatever the press changes, until its release, is one change.
    const savedata::Press press(session);
    const int hit = input::firstHit(kHits);
    if (hit < 0) {
      input::waitLeftRelease();
    } else if (hit < kSquares) {
      chosen = hit;
      chooseSquare(session, chosen);
    } else if (hit < kOk) {
      pressArrow(session, kArrows[hit - kFirstArrow], chosen);
    } else {
      // Not drawn unpressed again: the main screen repaints everything on return.
      holdOkButton(kOkPlace);
      return;
    }
  }
}

}  // namespace editors
