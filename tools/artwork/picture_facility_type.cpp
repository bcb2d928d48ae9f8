// The facility type editor: the figures' panel at the top left, the tile in its square of
// ground at the top right, and below them the logo, a blueprint of a base and the title.
#include <string_view>

#include "artwork.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

constexpr int kArrowUpX = 142, kArrowDownX = 154;
constexpr int kTileX = 248, kTileY = 33;

// One row of the panel: the label ends a pixel clear of its figure's field.
struct Row {
  std::string_view label;  // empty for the facility type's own row
  int fieldX, fieldY, fieldWidth;
  int arrowY;
};
constexpr Row kRows[] = {
    {"", 6, 24, 118, 25},
    {"Construction Time:", 99, 35, 18, 36},
    {"Construction Cost:", 99, 46, 30, 47},
    {"Maintenance Cost:", 99, 57, 18, 58},
    {"Defense Rating:", 88, 68, 30, 69},
    {"Accuracy Rating:", 88, 79, 18, 80},
};

// A blueprint of a base: a glass pane ruled in light blue, a 6 × 6 grid and a few facilities
// sketched in it, a two-by-two hangar among them.
void blueprint(Canvas& c, int x, int y, int w, int h) {
  glassPane(c, x, y, w, h);
  frameAround(c, x, y, w, h);
  for (int gx = x + 4; gx < x + w; gx += 8) vline(c, gx, y + 1, y + h - 2, shade(ramp::kBlue, 11));
  for (int gy = y + 4; gy < y + h; gy += 8) hline(c, x + 1, x + w - 2, gy, shade(ramp::kBlue, 11));
  const int cell = 9, ox = x + (w - 6 * cell) / 2, oy = y + (h - 6 * cell) / 2;
  const std::uint8_t ink = shade(ramp::kBlue, 2), faint = shade(ramp::kBlue, 6);
  for (int k = 0; k <= 6; ++k) {
    hline(c, ox, ox + 6 * cell, oy + k * cell, faint);
    vline(c, ox + k * cell, oy, oy + 6 * cell, faint);
  }
  frameRect(c, ox + cell * 2 + 1, oy + cell * 2 + 1, 2 * cell - 1, 2 * cell - 1, ink);  // hangar
  line(c, ox + cell * 2 + 1, oy + cell * 2 + 1, ox + cell * 4 - 1, oy + cell * 4 - 1, ink);
  line(c, ox + cell * 4 - 1, oy + cell * 2 + 1, ox + cell * 2 + 1, oy + cell * 4 - 1, ink);
  ellipse(c, ox + cell / 2, oy + cell / 2, 3, 3, ink);                                       // lift
  frameRect(c, ox + cell + 2, oy + 2, cell - 3, cell - 3, ink);                              // quarters
  fillRect(c, ox + cell * 4 + 3, oy + cell + 3, 3, 3, ink);                                 // radar
  ellipse(c, ox + cell * 4 + 4, oy + cell + 4, 3, 3, ink);
  for (int k = 0; k < 3; ++k) hline(c, ox + 2, ox + cell - 2, oy + cell * 4 + 2 + 2 * k, ink);  // stores
  frameRect(c, ox + cell * 5 + 2, oy + cell * 5 + 2, cell - 3, cell - 3, ink);
  line(c, ox + cell * 5 + 2, oy + cell * 5 + 2, ox + cell * 6 - 2, oy + cell * 6 - 2, ink);
  // Dimension marks along the top, as drawn on a plan.
  for (int k = 0; k <= 6; ++k) vline(c, ox + k * cell, oy - 3, oy - 2, ink);
  hline(c, ox, ox + 6 * cell, oy - 3, faint);
}

}  // namespace

Canvas makeFacilityTypePicture() {
  Canvas c(320, 200);
  metalPanel(c, 0, 0, 320, 200, ramp::kSteel, 10);
  // The figures' panel.
  metalPanel(c, 2, 2, 168, 92, ramp::kSteel, 7, false);
  okFace(c, 5, 5, false);
  text(c, 58, 7, "FACILITY TYPE", true);
  for (const Row& row : kRows) {
    wipedField(c, row.fieldX, row.fieldY, row.fieldWidth, 8);
    if (!row.label.empty()) labelBefore(c, row.fieldX, row.fieldY, row.label);
    arrowPair(c, kArrowUpX, kArrowDownX, row.arrowY);
  }
  // The square of ground the tile stands in, in a bevelled steel frame on a panel of its own.
  metalPanel(c, 210, 2, 108, 92, ramp::kSteel, 7, false);
  textCentred(c, kTileX + 16, 81, "FACILITY TILE", true);
  bevel(c, kTileX - 12, kTileY - 12, 55, 55, shade(ramp::kSteel, 3), shade(ramp::kSteel, 7), shade(ramp::kSteel, 14));
  bevel(c, kTileX - 9, kTileY - 9, 49, 49, shade(ramp::kSteel, 14), shade(ramp::kSteel, 9), shade(ramp::kSteel, 4));
  noiseFill(c, kTileX - 8, kTileY - 8, 47, 47, 0x7A11u, 8,
            {shade(ramp::kPurple, 2), shade(ramp::kPurple, 4), shade(ramp::kPurple, 6), shade(ramp::kPurple, 8)});
  groundTile(c, kTileX, kTileY);
  frameRect(c, kTileX - 1, kTileY - 1, 33, 33, shade(ramp::kPurple, 12));
  for (const int rx : {kTileX - 10, kTileX + 39})
    for (const int ry : {kTileY - 10, kTileY + 39}) rivet(c, rx, ry);
  // The lower half: logo and caption, the blueprint and the title.
  logo(c, 8, 104);
  text(c, 10, 156, "COSTS, TIMES AND RATINGS", true);
  text(c, 10, 166, "OF EVERY KIND OF FACILITY", true);
  text(c, 10, 176, "A BASE CAN BUILD.", true);
  blueprint(c, 150, 100, 160, 72);
  title(c, 136, 177, "FACILITY EDITOR", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  return c;
}

}  // namespace art
