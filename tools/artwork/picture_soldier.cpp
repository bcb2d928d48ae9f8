// The soldier editor's picture: a personnel file on a steel desk. Across the top the badge and
// the name; then the selector, ARMOUR, RANK, MISSIONS and KILLS; below, the ten statistic rows
// in an ORIGINAL and an ADDED column, and a portrait behind glass at the right.
#include <cstdlib>

#include "artwork.hpp"
#include "sprite_paint.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

// Where the program draws: every field is the area it wipes, padded by a pixel where there is
// room, and every arrow pair is where the editor draws its pressed faces.
constexpr int kBadgeX = 4, kBadgeY = 4, kBadgeW = 26, kBadgeH = 23;
constexpr int kNameX = 37, kNameY = 9;
constexpr int kOkX = 29, kOkY = 34;
constexpr int kNextX = 14, kPreviousX = 78, kSelectorY = 37;
constexpr int kArmourX = 185, kLineY = 48;  // the armour name; the rank line below it
constexpr int kRankX = 29, kMissionsX = 178, kKillsX = 261;
constexpr int kStatsTop = 82, kStatRowStep = 12;
constexpr int kOriginalX = 130, kOriginalUpX = 154, kOriginalDownX = 164;
constexpr int kAddedX = 191, kAddedUpX = 215, kAddedDownX = 225;

constexpr const char* kStatLabels[10] = {"TIME UNITS", "STAMINA",           "HEALTH",   "BRAVERY",
                                         "REACTIONS",  "FIRING ACCURACY",   "THROWING ACCURACY",
                                         "STRENGTH",   "PSIONIC STRENGTH", "PSIONIC SKILL"};
constexpr int kRowsWithAdded = 8;


// The soldier's file photograph behind glass: head and shoulders in personal armour against a
// height chart, lit from the top left.
void portrait(Canvas& c, int x, int y, int w, int h) {
  using namespace paint;
  glassPane(c, x, y, w, h);
  for (int k = 0; k < 9; ++k) {
    const int ly = y + 10 + 12 * k;
    hline(c, x + 2, x + (k % 2 ? 5 : 9), ly, shade(ramp::kBlue, 6));
  }
  const View v{&c, x, y, w, h};
  const double cx = w / 2.0;
  // The armour: a breastplate between two shoulder guards, and the collar ring.
  rounded(v, {PointF{cx - 24, 92}, {cx + 24, 92}, {cx + 32, 104}, {cx + 33, h + 1.0}, {cx - 33, h + 1.0}, {cx - 32, 104}},
          kSteel, 3, 13);
  for (const double side : {-1.0, 1.0}) {
    ellipsoid(v, cx + side * 24, 98, 11, 8, kSteel, side < 0 ? 2 : 5, 13);
    line(v, static_cast<int>(cx + side * 14), 104, static_cast<int>(cx + side * 10), h, kSteel + 12);
  }
  plate(v, {PointF{cx - 10, 100}, {cx + 10, 100}, {cx + 7, 118}, {cx - 7, 118}}, kSteel, 6);
  fillRect(c, x + static_cast<int>(cx) - 2, y + 104, 5, 3, shade(ramp::kGold, 2));
  ellipsoid(v, cx, 90, 13, 5, kSteel, 4, 12);
  // The neck, the face and the helmet with its chin strap.
  ellipsoid(v, cx, 84, 7, 8, kTan, 4, 12);
  ellipsoid(v, cx, 64, 13, 17, kTan, 2, 11);
  for (int j = 0; j < 18; ++j)
    for (int i = -16; i <= 16; ++i) {
      const double dx = i / 16.0, dy = (j - 14) / 16.0;
      if (dx * dx + dy * dy > 1.0) continue;
      const double lit = -(dx * 0.7 + dy * 0.7);
      v.set(static_cast<int>(cx) + i, 38 + j, dither(kGreen, 7.5 - lit * 4.0, i, j));
    }
  hline(c, x + static_cast<int>(cx) - 16, x + static_cast<int>(cx) + 16, y + 56, shade(ramp::kGreen, 13));
  hline(c, x + static_cast<int>(cx) - 15, x + static_cast<int>(cx) + 15, y + 55, shade(ramp::kGreen, 6));
  line(v, static_cast<int>(cx) - 13, 57, static_cast<int>(cx) - 6, 78, kGreen + 12);
  line(v, static_cast<int>(cx) + 13, 57, static_cast<int>(cx) + 6, 78, kGreen + 13);
  // Eyes under the brim, the nose's shadow and a set mouth.
  for (const int ex : {-7, 3}) {
    hline(c, x + static_cast<int>(cx) + ex, x + static_cast<int>(cx) + ex + 4, y + 61, shade(ramp::kBrown, 12));
    plot(c, x + static_cast<int>(cx) + ex + 1, y + 63, shade(ramp::kGrey, 0));
    plot(c, x + static_cast<int>(cx) + ex + 2, y + 63, shade(ramp::kGrey, 12));
    plot(c, x + static_cast<int>(cx) + ex + 3, y + 63, shade(ramp::kGrey, 12));
  }
  vline(c, x + static_cast<int>(cx) + 1, y + 64, y + 69, shade(ramp::kTan, 8));
  hline(c, x + static_cast<int>(cx) - 1, x + static_cast<int>(cx) + 2, y + 70, shade(ramp::kTan, 9));
  hline(c, x + static_cast<int>(cx) - 4, x + static_cast<int>(cx) + 4, y + 74, shade(ramp::kBrown, 10));
  frameAround(c, x, y, w, h);
}

}  // namespace

Canvas makeSoldierPicture() {
  Canvas c(320, 200);
  metalPanel(c, 0, 0, 320, 200);

  // The badge in its small box and the name in its wide one.
  bevel(c, kBadgeX - 3, kBadgeY - 3, kBadgeW + 6, kBadgeH + 6, shade(ramp::kSteel, 3), shade(ramp::kSteel, 8),
        shade(ramp::kSteel, 13));
  textField(c, kBadgeX, kBadgeY, kBadgeW, kBadgeH);
  textField(c, kNameX - 2, kNameY - 2, 156, 12);
  title(c, 206, 5, "SOLDIERS", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));

  // Choosing the soldier, and armour.
  arrowFace(c, kNextX, kSelectorY, false, false);
  okFace(c, kOkX, kOkY, false);
  arrowFace(c, kPreviousX, kSelectorY, true, false);
  labelBefore(c, kArmourX, kLineY - 12, "ARMOUR");
  wipedField(c, kArmourX, kLineY - 12, 90, 8);
  arrowPair(c, 279, 289, 37);

  // Rank, missions and kills. The rank field stands right under OK: it goes without the recess
  // along its top, so that the two read apart.
  labelBefore(c, kRankX, kLineY, "RANK");
  fillRect(c, kRankX - 1, kLineY - 1, 50, 10, kFieldColour);
  vline(c, kRankX - 2, kLineY - 1, kLineY + 9, shade(ramp::kSteel, 14));
  hline(c, kRankX - 1, kRankX + 49, kLineY + 9, shade(ramp::kSteel, 3));
  arrowPair(c, 77, 87, 49);
  labelBefore(c, kMissionsX, kLineY, "MISSIONS");
  wipedField(c, kMissionsX, kLineY, 30, 8);
  arrowPair(c, 208, 218, 49);
  labelBefore(c, kKillsX, kLineY, "KILLS");
  wipedField(c, kKillsX, kLineY, 30, 8);
  arrowPair(c, 295, 305, 49);

  // The statistics: a sunken sheet with a band per row to lead the eye across.
  // It runs down to the panel's outline, so that the last row's field has its air inside it.
  bevel(c, 2, 62, 238, 137, shade(ramp::kSteel, 13), shade(ramp::kSteel, 11), shade(ramp::kSteel, 4));
  noiseFill(c, 3, 63, 236, 135, 0x50D1u, 10, {shade(ramp::kSteel, 11), shade(ramp::kSteel, 12)});
  const paint::View screen{&c, 0, 0, 320, 200};
  for (int r = 0; r < 10; r += 2)
    for (int y = kStatsTop + r * kStatRowStep - 2; y < kStatsTop + r * kStatRowStep + 9; ++y)
      for (int x = 3; x < 239; ++x) screen.darken(x, y, -1);
  text(c, kOriginalX - 2, 68, "ORIGINAL");
  text(c, kAddedX + 7, 68, "ADDED");
  hline(c, 6, 236, 77, shade(ramp::kSteel, 14));
  hline(c, 6, 236, 78, shade(ramp::kSteel, 7));
  for (int r = 0; r < 10; ++r) {
    const int y = kStatsTop + r * kStatRowStep;
    text(c, 6, y, kStatLabels[r]);
    wipedField(c, kOriginalX, y, 18, 8);
    arrowPair(c, kOriginalUpX, kOriginalDownX, y);
    if (r < kRowsWithAdded) {
      wipedField(c, kAddedX, y, 18, 8);
      arrowPair(c, kAddedUpX, kAddedDownX, y);
    }
  }

  portrait(c, 247, 64, 68, 130);
  return c;
}

}  // namespace art
