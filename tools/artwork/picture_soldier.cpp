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
constexpr int kStatsTop = 82, kStatRowStep = 12;
constexpr int kOriginalX = 130, kOriginalUpX = 154, kOriginalDownX = 164;
constexpr int kAddedX = 191, kAddedUpX = 215, kAddedDownX = 225;

constexpr const char* kStatLabels[10] = {"TIME UNITS", "STAMINA",           "HEALTH",   "BRAVERY",
                                         "REACTIONS",  "FIRING ACCURACY",   "THROWING ACCURACY",
                                         "STRENGTH",   "PSIONIC STRENGTH", "PSIONIC SKILL"};
constexpr int kRowsWithAdded = 8;

void label(Canvas& c, int x, int y, const char* s) { text(c, x, y, s); }

// The head and shoulders of a soldier in armour, lit from the top left, behind the glass.
void portrait(Canvas& c, int x, int y, int w, int h) {
  glassPane(c, x, y, w, h);
  const paint::View v{&c, x, y, w, h};
  using namespace paint;
  const double cx = w / 2.0;
  // Shoulders and chest plate.
  ellipsoid(v, cx, h - 6, w * 0.55, 44, kSteel, 5, 14);
  ellipsoid(v, cx - 17, h - 44, 12, 9, kSteel, 3, 13);
  ellipsoid(v, cx + 17, h - 44, 12, 9, kSteel, 4, 14);
  // The neck and the helmeted head.
  ellipsoid(v, cx, h - 56, 8, 8, kTan, 4, 12);
  ellipsoid(v, cx, h - 74, 15, 17, kGreen, 6, 14);
  // Visor.
  for (int j = 0; j < 6; ++j)
    for (int i = -11; i <= 11; ++i)
      if (std::abs(i) < 12 - j) v.set(static_cast<int>(cx) + i, h - 76 + j, dither(kShortBlue, 1.0 + j * 0.6 + i * 0.1, i, j));
  hline(c, x + static_cast<int>(cx) - 11, x + static_cast<int>(cx) + 11, y + h - 77, shade(ramp::kGreen, 14));
  // A unit patch on the shoulder.
  fillRect(c, x + static_cast<int>(cx) - 22, y + h - 46, 6, 5, shade(ramp::kGold, 3));
  plot(c, x + static_cast<int>(cx) - 21, y + h - 45, shade(ramp::kRed, 3));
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
  label(c, 145, 36, "ARMOUR");
  textField(c, 184, 35, 92, 10);
  arrowPair(c, 279, 289, 37);

  // Rank, missions and kills.
  label(c, 3, 48, "RANK");
  textField(c, 28, 47, 49, 10);
  arrowPair(c, 77, 87, 49);
  label(c, 128, 48, "MISSIONS");
  textField(c, 177, 47, 31, 10);
  arrowPair(c, 208, 218, 49);
  label(c, 229, 48, "KILLS");
  textField(c, 260, 47, 32, 10);
  arrowPair(c, 295, 305, 49);

  // The statistics: a sunken sheet with a band per row to lead the eye across.
  bevel(c, 2, 62, 238, 136, shade(ramp::kSteel, 13), shade(ramp::kSteel, 11), shade(ramp::kSteel, 4));
  for (int r = 0; r < 10; ++r) {
    const int y = kStatsTop + r * kStatRowStep;
    if (r % 2 == 0) fillRect(c, 3, y - 2, 236, 11, shade(ramp::kSteel, 10));
  }
  label(c, kOriginalX - 2, 70, "ORIGINAL");
  label(c, kAddedX + 7, 70, "ADDED");
  hline(c, 6, 236, 79, shade(ramp::kSteel, 14));
  hline(c, 6, 236, 80, shade(ramp::kSteel, 7));
  for (int r = 0; r < 10; ++r) {
    const int y = kStatsTop + r * kStatRowStep;
    label(c, 6, y, kStatLabels[r]);
    textField(c, kOriginalX - 1, y - 1, 20, 10);
    arrowPair(c, kOriginalUpX, kOriginalDownX, y);
    if (r < kRowsWithAdded) {
      textField(c, kAddedX - 1, y - 1, 20, 10);
      arrowPair(c, kAddedUpX, kAddedDownX, y);
    }
  }

  portrait(c, 247, 64, 68, 130);
  return c;
}

}  // namespace art
