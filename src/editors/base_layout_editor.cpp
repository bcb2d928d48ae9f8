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
#include "savedata/save_set.hpp"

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

std::uint8_t& facilityOf(savedata::Session& session, std::size_t base, int s) {
  return savedata::byteAt(session.saveSet, base + savedata::kBaseGrid + s);
}
// The days left on square s of the current base, shown in the panel.
Figure daysLeftOf(int s) {
  return byteFigure(savedata::kBaseDaysLeft + static_cast<std::size_t>(s), at(259, 121));
}

// Upwards 0, 1, … 19, 255 (empty), 0; a stray type beyond 19 is brought back to 255 (or to 0
// from 254).
std::uint8_t nextFacility(std::uint8_t type) {
  ++type;
  if (type == 255) type = 0;
  if (type > 19) type = 255;
  return type;
}
// Downwards 0, 255, 19, 18, … 0; a stray type steps down one at a time until it reaches 19.
std::uint8_t previousFacility(std::uint8_t type) {
  --type;
  if (type == 254) type = 19;
  return type;
}

void drawFacilityName(std::uint8_t type) {
  input::mouseHide();
  display::drawText(resources::facilityName(type), kNamePlace);
  input::mouseShow();
}

void drawDaysLeft(const savedata::Session& session, std::size_t base, int s) {
  const Figure days = daysLeftOf(s);
  days.wipe(kPicture);
  input::mouseHide();
  days.draw(session.saveSet, base);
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

void chooseSquare(savedata::Session& session, std::size_t base, int s) {
  const std::uint8_t type = facilityOf(session, base, s);
  display::drawFacilityTile(type, kTilePlace);
  display::restoreRect(kPicture, kNameWidth, 8, kNamePlace);
  drawFacilityName(type);
  drawDaysLeft(session, base, s);
  input::waitLeftRelease();
}

void stepFacility(std::size_t base, int s, bool up, savedata::Session& session) {
  std::uint8_t& type = facilityOf(session, base, s);
  type = up ? nextFacility(type) : previousFacility(type);
  display::drawFacilityTile(type, kTilePlace);
  display::drawFacilityTile(type, squarePlace(s));
  input::mouseHide();
  display::restoreRect(kPicture, kNameWidth, 8, kNamePlace);
  session.savedFlag = 0;
  display::drawText(resources::facilityName(type), kNamePlace);
  input::mouseShow();
}

void stepDaysLeft(std::size_t base, int s, bool up, savedata::Session& session) {
  daysLeftOf(s).step(session.saveSet, base, up ? 1 : -1);
  session.savedFlag = 0;
  drawDaysLeft(session, base, s);
}

// An arrow held before any square is chosen still looks pressed and repeats, changing nothing.
void pressArrow(const Arrow& arrow, std::size_t base, int chosen, savedata::Session& session) {
  const ScreenOffset place = at(arrow.x, arrow.y);
  const auto step = [&] {
    if (chosen >= 0) {
      if (arrow.facility)
        stepFacility(base, chosen, arrow.up, session);
      else
        stepDaysLeft(base, chosen, arrow.up, session);
    }
    drawArrowHidden(arrowLook(arrow.up, true), place);
  };
  holdArrow(place, arrow.up, arrow.fastInterval, step);
}

}  // namespace

// Called with the cursor hidden and the main screen's name line already cleared.
void runBaseLayoutEditor(std::size_t base, savedata::Session& session) {
  openPanel();
  input::mouseShow();
  int chosen = -1;  // no square until the first click on one
  for (;;) {
    if ((input::readMouse() & input::kLeftDown) == 0) continue;
    const int hit = input::firstHit(kHits);
    if (hit < 0) {
      input::waitLeftRelease();
    } else if (hit < kSquares) {
      chosen = hit;
      chooseSquare(session, base, chosen);
    } else if (hit < kOk) {
      pressArrow(kArrows[hit - kFirstArrow], base, chosen, session);
    } else {
      // Not drawn unpressed again: the main screen repaints everything on return.
      holdOkButton(kOkPlace);
      return;
    }
  }
}

}  // namespace editors
