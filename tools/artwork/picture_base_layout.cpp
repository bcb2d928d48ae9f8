// The base layout editor's panel. The program copies this picture's columns 0-127 to screen
// columns 192-319 and leaves the grid on the left in view, so everything here stands 192
// pixels left of where the screen shows it, and the rest of the picture stays black: the
// panel's fields are wiped from those black columns, so they are black here too.
#include "artwork.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

constexpr int kShift = 192;  // screen x of the panel's column 0
constexpr int kTileX = 235 - kShift, kTileY = 38;
constexpr int kNameX = 197 - kShift, kNameY = 97, kNameWidth = 118;
constexpr int kDaysX = 259 - kShift, kDaysY = 121;
constexpr int kFacilityUpX = 236 - kShift, kFacilityDownX = 254 - kShift, kFacilityArrowY = 85;
constexpr int kDaysUpX = 279 - kShift, kDaysDownX = 291 - kShift, kDaysArrowY = 122;
constexpr int kOkX = 230 - kShift, kOkY = 151;

// A bold arrow pointing left, at the grid the user picks a square from.
void pointer(Canvas& c, int x, int y) {
  fillPolygon(c, {{x - 1, y + 7}, {x + 8, y - 2}, {x + 8, y + 3}, {x + 16, y + 3}, {x + 16, y + 12}, {x + 8, y + 12}, {x + 8, y + 17}},
              shade(ramp::kPurple, 15));
  fillPolygon(c, {{x, y + 7}, {x + 7, y}, {x + 7, y + 4}, {x + 15, y + 4}, {x + 15, y + 11}, {x + 7, y + 11}, {x + 7, y + 15}},
              shade(ramp::kGold, 4));
  fillPolygon(c, {{x + 2, y + 8}, {x + 7, y + 13}, {x + 7, y + 11}, {x + 15, y + 11}, {x + 15, y + 8}},
              shade(ramp::kGold, 8));
  line(c, x + 1, y + 7, x + 7, y + 1, shade(ramp::kGold, 0));
  hline(c, x + 8, x + 14, y + 5, shade(ramp::kGold, 1));
}

}  // namespace

Canvas makeBaseLayoutPicture() {
  Canvas c(320, 200);
  metalPanel(c, 0, 0, 128, 200);
  pointer(c, 5, 8);
  title(c, 24, 1, "SELECT", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  title(c, 24, 16, "SECTION", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  // The box the chosen square's tile is shown in; until then it reads NONE.
  bevel(c, kTileX - 4, kTileY - 4, 39, 39, shade(ramp::kSteel, 5), shade(ramp::kSteel, 8), shade(ramp::kSteel, 13));
  textField(c, kTileX, kTileY, 31, 31, shade(ramp::kViolet, 13));
  text(c, kTileX + 4, kTileY + 12, "NONE");
  arrowPair(c, kFacilityUpX, kFacilityDownX, kFacilityArrowY);
  text(c, kFacilityDownX + 14, kFacilityArrowY, "Facility");
  wipedField(c, kNameX, kNameY, kNameWidth, 8, 0);
  labelBefore(c, kDaysX, kDaysY, "Days Left:");
  wipedField(c, kDaysX, kDaysY, 18, 8, 0);
  arrowPair(c, kDaysUpX, kDaysDownX, kDaysArrowY);
  okFace(c, kOkX, kOkY, false);
  // The foot of the panel: a grille and the panel's name.
  for (int k = 0; k < 5; ++k) {
    hline(c, 14, 113, 172 + 2 * k, shade(ramp::kSteel, 14));
    hline(c, 15, 114, 173 + 2 * k, shade(ramp::kSteel, 6));
  }
  textCentred(c, 64, 186, "BASE LAYOUT");
  return c;
}

}  // namespace art
