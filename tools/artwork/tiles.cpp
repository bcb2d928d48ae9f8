// The tile sheet: the facility tiles of the base grid (rows 0-92), the rank badges (rows 93-115)
// and the craft pictures (rows 116-148). Everything is seen from above with the light from the
// top left, like the grid it sits in.
#include <algorithm>
#include <cmath>
#include <utility>

#include "artwork.hpp"
#include "sprite_paint.hpp"
#include "tile_parts.hpp"

namespace art {

namespace {

using namespace paint;

constexpr int kTile = 31;

// --- the room that every facility sits in ----------------------------------------------------

// A sunk room: a dark outline, a two-pixel wall lit on its top and left, shaded on its bottom
// and right, and the wall's shadow falling on the floor along the top and left.
void roomWalls(View v, int x, int y, int w, int h) {
  for (int i = 0; i < w; ++i) {
    v.set(x + i, y, kSteel + 14);
    v.set(x + i, y + h - 1, kSteel + 14);
  }
  for (int j = 0; j < h; ++j) {
    v.set(x, y + j, kSteel + 14);
    v.set(x + w - 1, y + j, kSteel + 14);
  }
  for (int d = 1; d <= 2; ++d) {
    const int lit = d == 1 ? kSteel + 3 : kSteel + 5;
    const int dark = d == 1 ? kSteel + 12 : kSteel + 10;
    for (int i = d; i < w - d; ++i) {
      v.set(x + i, y + d, lit);
      v.set(x + i, y + h - 1 - d, dark);
    }
    for (int j = d; j < h - d; ++j) {
      v.set(x + d, y + j, lit);
      v.set(x + w - 1 - d, y + j, dark);
    }
  }
  // Corners of the rim where light and shade meet take the middle shade.
  v.set(x + w - 2, y + 1, kSteel + 7);
  v.set(x + 1, y + h - 2, kSteel + 7);
  v.set(x + w - 3, y + 2, kSteel + 7);
  v.set(x + 2, y + h - 3, kSteel + 7);
}

// Darkens the floor inside the walls along the top and left, where the wall shades it.
void wallShadow(View v, int x, int y, int w, int h, int depth = 1) {
  for (int d = 0; d < depth; ++d) {
    for (int i = 3 + d; i < w - 3; ++i) v.darken(x + i, y + 3 + d, 2 - d);
    for (int j = 4 + d; j < h - 3; ++j) v.darken(x + 3 + d, y + j, 2 - d);
  }
}

// A floor of one ramp with clustered wear.
void noiseFloor(View v, int ramp, double level, double spread, int seed) {
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const double n = valueNoise(x, y, 6.0, seed) * 0.7 + valueNoise(x, y, 2.5, seed + 1) * 0.3;
      v.set(x, y, dither(ramp, level + (n - 0.5) * spread, x, y));
    }
}

// Square steel plates with a seam every `step` pixels.
void plateFloor(View v, int ramp, int level, int step, int seed) {
  noiseFloor(v, ramp, level, 1.6, seed);
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      if ((x - 3) % step == 0 || (y - 3) % step == 0) v.set(x, y, ramp + level + 3);
      else if ((x - 3) % step == 1 || (y - 3) % step == 1) v.set(x, y, ramp + level - 1);
    }
}

View tileView(Canvas& sheet, int t) { return View{&sheet, kTile * (t % 9), kTile * (t / 9), kTile, kTile}; }

// --- the sixteen facilities ------------------------------------------------------------------

void accessLift(View v) {
  plateFloor(v, kSteel, 9, 6, 11);
  // The lift shaft: a hazard-striped frame around the platform.
  for (int y = 6; y <= 24; ++y)
    for (int x = 6; x <= 24; ++x) {
      const bool edge = x < 9 || x > 21 || y < 9 || y > 21;
      if (edge) v.set(x, y, ((x + y) / 3) % 2 ? kGold + 3 : kGrey + 12);
    }
  outline(v, 6, 6, 19, 19, kGrey + 12);
  // The platform itself, raised a little.
  raisedBox(v, 9, 9, 13, 13, kSteel, 4, 7, 11);
  for (int i = 10; i <= 20; ++i) {
    v.set(i, 15, kSteel + 10);
    v.set(15, i, kSteel + 10);
  }
  v.set(15, 15, kGold + 2);
  for (const auto& [cx, cy] : {std::pair{11, 11}, {19, 11}, {11, 19}, {19, 19}}) v.set(cx, cy, kSteel + 2);
}

void bed(View v, int x, int y, bool pillowTop) {
  raisedBox(v, x, y, 7, 11, kBlue, 5, 7, 10);
  const int py = pillowTop ? y + 1 : y + 7;
  for (int i = 1; i < 6; ++i)
    for (int j = 0; j < 3; ++j) v.set(x + i, py + j, j == 0 ? kGrey : kGrey + 2);
  // The fold of the blanket.
  for (int i = 1; i < 6; ++i) v.set(x + i, pillowTop ? y + 4 : y + 6, kBlue + 4);
}

void livingQuarters(View v) {
  // Wooden planks running across.
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const int plank = (y - 3) / 4;
      const double grain = valueNoise(x, y * 4, 5.0, 20 + plank) - 0.5;
      int c = dither(kBrown, 5.5 + grain * 2.0 + (plank % 2) * 0.6, x, y);
      if ((y - 3) % 4 == 3) c = kBrown + 9;
      if ((y - 3) % 4 == 3 && (x + plank * 7) % 13 == 0) c = kBrown + 9;
      v.set(x, y, c);
    }
  bed(v, 4, 4, true);
  bed(v, 20, 4, true);
  bed(v, 4, 16, false);
  bed(v, 20, 16, false);
  // A round table with a lamp between the bunks.
  sphere(v, 15.5, 15.5, 3.2, kBrown, 2, 9);
  v.set(15, 15, kGold + 1);
  v.set(14, 14, kGold);
}

void laboratory(View v) {
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) v.set(x, y, ((x / 4 + y / 4) % 2) ? kGrey + 2 : kGrey + 1);
  // Two benches with glassware, and a centrifuge between them.
  raisedBox(v, 5, 5, 21, 6, kSteel, 3, 6, 10);
  raisedBox(v, 5, 20, 21, 6, kSteel, 3, 6, 10);
  const int flasks[][2] = {{7, 7}, {11, 7}, {17, 8}, {22, 7}, {8, 22}, {13, 23}, {20, 22}, {23, 23}};
  int i = 0;
  for (const auto& f : flasks) {
    const int ramp = (i++ % 3 == 1) ? kGreen : kBlue;
    sphere(v, f[0] + 0.5, f[1] + 0.5, 1.6, ramp, 1, 6);
  }
  sphere(v, 15.5, 15.5, 3.6, kSteel, 2, 11);
  v.set(15, 15, kBlue + 2);
  v.set(16, 15, kBlue + 4);
}

void workshop(View v) {
  plateFloor(v, kWarmGrey, 8, 9, 31);
  // Hazard markings round the machine.
  for (int i = 4; i <= 26; ++i)
    for (const int y : {4, 26}) v.set(i, y, ((i / 2) % 2) ? kFire + 3 : kGrey + 11);
  // A great cog, lit from the top left.
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const double dx = x + 0.5 - 15.5, dy = y + 0.5 - 15.5;
      const double r = std::sqrt(dx * dx + dy * dy);
      const double a = std::atan2(dy, dx);
      const double toothR = std::cos(a * 8) > 0.3 ? 10.5 : 8.5;
      if (r > toothR || r < 3.0) continue;
      const double lit = -(dx + dy) / (r + 0.001) * 0.5;  // the rim toward the light is bright
      double level = 4.5 - lit * 2.0;
      if (r > 7.5 && r <= 8.5) level += 1.5;
      if (r < 4.2) level = 9;
      v.set(x, y, dither(kFire, level, x, y));
    }
  sphere(v, 15.5, 15.5, 2.2, kSteel, 3, 10);
  // Tool bench along the right wall.
  raisedBox(v, 24, 7, 4, 17, kBrown, 4, 6, 9);
}

void dish(View v, double cx, double cy, double r, int seed) {
  // A dish seen from above: bowl shaded the other way round from a dome, with ribs.
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0) continue;
      // A bowl is lit on its far (bottom right) inner side.
      double level = 4.0 - (dx + dy) * 2.2 * d;
      const double ang = std::atan2(dy, dx);
      if (std::fabs(std::sin(ang * 4)) < 0.08 * (1.5 - d)) level += 2;
      if (d > 0.86) level = 2.0 + (dx + dy > 0 ? 5 : 0);
      v.set(x, y, dither(kSteel, level + (valueNoise(x, y, 3, seed) - 0.5), x, y));
    }
}

void radarPad(View v, int seed) {
  noiseFloor(v, kWarmGrey, 8.0, 2.5, seed);
  for (int i = 3; i < 28; ++i)
    if (i % 2 == 0) {
      v.set(i, 27, kGold + 5);
      v.set(27, i, kGold + 5);
    }
}

void smallRadar(View v) {
  radarPad(v, 41);
  // The dish stands on a small mast in the middle; the consoles sit in the corner.
  dish(v, 14.5, 14.5, 8.0, 42);
  line(v, 14, 14, 18, 18, kGrey + 11);
  sphere(v, 14.5, 14.5, 1.6, kGrey, 2, 8);
  raisedBox(v, 21, 21, 6, 5, kSteel, 4, 7, 11);
  v.set(22, 22, kGreen + 1);
  v.set(23, 22, kGreen + 3);
  v.set(24, 23, kGreen + 2);
  v.set(25, 23, kRed + 1);
}

void largeRadar(View v) {
  radarPad(v, 51);
  dish(v, 15.5, 15.5, 12.5, 52);
  // Feed struts from the rim to the horn in the middle.
  for (const auto& [ex, ey] : {std::pair{15, 4}, {4, 20}, {26, 20}}) line(v, 15, 15, ex, ey, kGrey + 10);
  sphere(v, 15.5, 15.5, 2.4, kGrey, 1, 8);
  v.set(15, 15, kRed + 1);
}

void missileDefenses(View v) {
  plateFloor(v, kSteel, 10, 8, 61);
  for (const auto& [cx, cy] : {std::pair{10.0, 10.0}, {21.0, 10.0}, {10.0, 21.0}, {21.0, 21.0}}) {
    // The silo mouth: a dark well with a lit lower right lip.
    ring(v, cx, cy, 5.0, 3.9, kSteel, 4, 12);
    disc(v, cx, cy, 4.0, kGrey + 12);
    // The warhead looking out of it.
    sphere(v, cx - 0.4, cy - 0.4, 2.9, kRed, 0, 11);
  }
  // Launch control strip.
  for (int i = 5; i <= 25; ++i) v.set(i, 15, (i % 3) ? kGrey + 11 : kGold + 4);
  v.set(15, 15, kRed + 2);
}

void crate(View v, int x, int y, int w, int h) {
  raisedBox(v, x, y, w, h, kTan, 3, 5, 9);
  // The planks and the cross brace on the lid.
  line(v, x + 1, y + 1, x + w - 2, y + h - 2, kTan + 8);
  line(v, x + w - 2, y + 1, x + 1, y + h - 2, kTan + 8);
  for (int i = 1; i < w - 1; ++i) v.set(x + i, y + h / 2, kTan + 7);
}

void generalStores(View v) {
  plateFloor(v, kWarmGrey, 9, 13, 71);
  crate(v, 4, 4, 10, 9);
  crate(v, 16, 4, 11, 9);
  crate(v, 4, 15, 8, 12);
  crate(v, 14, 17, 7, 7);
  // Barrels stacked in the last corner.
  sphere(v, 24.5, 18.5, 2.6, kBlue, 3, 11);
  sphere(v, 24.5, 24.5, 2.6, kBlue, 3, 11);
  sphere(v, 19.5, 26.0, 1.9, kRed, 2, 11);
}

void alienContainment(View v) {
  plateFloor(v, kSteel, 11, 7, 81);
  // The containment vat: a glowing green pool behind a thick rim.
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const double dx = (x + 0.5 - 15.5) / 11.0, dy = (y + 0.5 - 15.5) / 11.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0) continue;
      if (d > 0.82) {
        v.set(x, y, dither(kSteel, 5.0 + (dx + dy) * 3.5, x, y));
        continue;
      }
      const double glow = 1.0 + d * 6.0 + (valueNoise(x, y, 3.0, 82) - 0.5) * 3.0;
      v.set(x, y, dither(kGreen, glow, x, y));
    }
  // The captive: a grey head with black eyes, seen from above.
  sphere(v, 15.5, 14.5, 3.6, kGrey, 4, 11);
  v.set(14, 15, kGrey + 13);
  v.set(17, 15, kGrey + 13);
  line(v, 13, 18, 11, 22, kGrey + 9);
  line(v, 18, 18, 20, 22, kGrey + 9);
  // Field emitters on the rim.
  for (const auto& [cx, cy] : {std::pair{15, 5}, {5, 15}, {25, 15}, {15, 25}}) v.set(cx, cy, kGreen);
}

// A turret on a round mount, its barrels pointing up and to the right.
void turretMount(View v, int floorRamp, int seed) {
  plateFloor(v, floorRamp, 9, 10, seed);
  ring(v, 15.5, 15.5, 11.0, 9.5, kSteel, 3, 12);
  disc(v, 15.5, 15.5, 9.5, kSteel + 11);
}

void barrel(View v, double x0, double y0, double x1, double y1, double width, int ramp, int light, int dark) {
  // A cylinder lying on a line, rounded by its cross-section.
  const double lx = x1 - x0, ly = y1 - y0, len = std::sqrt(lx * lx + ly * ly);
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      const double t = (px * lx + py * ly) / (len * len);
      if (t < 0 || t > 1) continue;
      const double side = (px * ly - py * lx) / len;  // signed distance across the barrel
      if (std::fabs(side) > width / 2) continue;
      const double s = side / (width / 2);
      v.set(x, y, dither(ramp, light + (dark - light) * (0.5 - s * 0.5), x, y));
    }
}

void laserDefenses(View v) {
  turretMount(v, kSteel, 91);
  barrel(v, 13, 15, 26, 4, 2.6, kSteel, 2, 11);
  barrel(v, 16, 18, 27, 8, 2.6, kSteel, 2, 11);
  sphere(v, 14.5, 16.5, 6.2, kSteel, 2, 11);
  // The focusing lens glows cyan, and so do the muzzles.
  sphere(v, 14.0, 16.0, 2.6, kShortBlue, 0, 4);
  v.set(26, 4, kGrey);
  v.set(27, 8, kGrey);
  v.set(25, 5, kShortBlue);
  v.set(26, 9, kShortBlue);
}

void plasmaDefenses(View v) {
  // An eight-sided mount on a dark purple deck, one heavy barrel ringed with magnetic coils, fed
  // from a glowing chamber in the turret.
  plateFloor(v, kPurple, 6, 10, 101);
  plate(v, {PointF{10, 4}, {21, 4}, {28, 11}, {28, 22}, {21, 29}, {10, 29}, {3, 22}, {3, 11}}, kSteel, 9);
  barrel(v, 14, 17, 27, 4, 5.0, kSteel, 2, 12);
  for (const double t : {0.5, 0.68, 0.86}) {
    const double bx = 14 + 13 * t, by = 17 - 13 * t;
    for (int s = -3; s <= 3; ++s)
      for (const double along : {0.0, 0.7}) {
        const int px = static_cast<int>(std::lround(bx + s * 0.7071 + along));
        const int py = static_cast<int>(std::lround(by + s * 0.7071 + along));
        v.set(px, py, s < 0 ? kPink + 1 : kPink + 4);
      }
  }
  sphere(v, 14.5, 17.5, 6.8, kSteel, 3, 12);
  ring(v, 14.5, 17.5, 5.0, 4.0, kSteel, 3, 13, true);
  sphere(v, 14.5, 17.5, 4.0, kPink, 2, 10);
  sphere(v, 26.5, 4.5, 1.8, kPink, 1, 5);
}

void fusionDefenses(View v) {
  // No turret: four containment prongs on a hazard-marked pad hold the burning ball.
  plateFloor(v, kWarmGrey, 8, 14, 111);
  for (int i = 3; i < 28; ++i)
    for (int j = 3; j < 28; ++j)
      if (std::abs(i - 15) + std::abs(j - 15) == 13) v.set(i, j, ((i + j) / 2) % 2 ? kGold + 3 : kGrey + 12);
  for (const auto& [ex, ey] : {std::pair{5, 5}, {26, 5}, {5, 26}, {26, 26}}) barrel(v, 15.5, 15.5, ex, ey, 2.2, kSteel, 3, 11);
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const double dx = x + 0.5 - 15.5, dy = y + 0.5 - 15.5;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d < 8.0 && d >= 5.5) v.set(x, y, dither(kFire, 5.0 + (d - 5.5) * 2.5, x, y));
    }
  sphere(v, 15.5, 15.5, 5.6, kGold, 0, 6);
  v.set(14, 14, kGrey);
  v.set(13, 14, kGrey);
}

void gravShield(View v) {
  plateFloor(v, kSteel, 11, 9, 121);
  // The generator's field coils: rings of blue light round a dark core.
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const double dx = x + 0.5 - 15.5, dy = y + 0.5 - 15.5;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 12.0) continue;
      const double band = std::fabs(std::fmod(d, 4.0) - 2.0);  // 0 on a ring, 2 between
      double level = 2.0 + band * 3.0 - (dx + dy) / (d + 0.01) * 0.8;
      if (d > 11.0) level = 8.0 + (dx + dy > 0 ? 3 : -2);
      v.set(x, y, dither(kBlue, level, x, y));
    }
  sphere(v, 15.5, 15.5, 2.5, kSteel, 4, 13);
  v.set(15, 15, kShortBlue);
}

void mindShield(View v) {
  noiseFloor(v, kViolet, 9.0, 2.0, 131);
  // A stepped pyramid seen from its apex: four faces, the top and left ones in the light.
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const int dx = x - 15, dy = y - 15;
      const int m = std::max(std::abs(dx), std::abs(dy));
      if (m > 11) continue;
      int ramp = kLilac;
      double level;
      if (-dy >= std::abs(dx)) level = 0.2;       // top face
      else if (-dx >= std::abs(dy)) level = 1.2;  // left face
      else if (dx >= std::abs(dy)) level = 2.6;   // right face
      else level = 3.4;                           // bottom face
      if (m % 4 == 3) level += 0.8;  // the steps
      if (m == 11) {
        ramp = kViolet;
        level = 6;
      }
      v.set(x, y, dither(ramp, level, x, y));
    }
  // The apex crystal.
  sphere(v, 15.5, 15.5, 2.4, kPink, 0, 5);
}

void psiLab(View v) {
  noiseFloor(v, kBeige, 12.0, 1.5, 141);
  // The psionic circle: a glowing rose ring with a chair at its heart.
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      const double dx = x + 0.5 - 15.5, dy = y + 0.5 - 15.5;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d <= 12.0 && d > 10.0) v.set(x, y, dither(kRose, std::fabs(d - 11.0) * 2.0, x, y));
      else if (d <= 10.0) v.set(x, y, dither(kBeige, 4.0 + d * 0.45, x, y));
    }
  // Points of a star on the ring.
  for (int k = 0; k < 5; ++k) {
    const double a = -1.5708 + k * 1.2566;
    line(v, 15, 15, static_cast<int>(15.5 + 10 * std::cos(a)), static_cast<int>(15.5 + 10 * std::sin(a)),
         kRose + 1);
  }
  raisedBox(v, 12, 12, 7, 8, kSteel, 3, 6, 11);
  for (int i = 13; i < 18; ++i) v.set(i, 13, kRose);
  v.set(15, 16, kSteel + 9);
}

void hyperWaveDecoder(View v) {
  plateFloor(v, kSteel, 12, 5, 151);
  // An array of antennae round a decoding core, with scopes showing the waves it hears.
  for (const auto& [ex, ey] : {std::pair{4, 4}, {26, 4}, {4, 26}, {26, 26}}) {
    line(v, 15, 15, ex, ey, kSteel + 5);
    sphere(v, ex + 0.5, ey + 0.5, 1.8, kSteel, 2, 10);
  }
  raisedBox(v, 4, 12, 7, 7, kSteel, 4, 8, 12);
  raisedBox(v, 20, 12, 7, 7, kSteel, 4, 8, 12);
  for (const int bx : {5, 21})
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) v.set(bx + i, 13 + j, kLime + 3);
      const int wave = static_cast<int>(std::lround(2 + 1.6 * std::sin((i + bx) * 1.3)));
      v.set(bx + i, 13 + wave, kLime);
    }
  sphere(v, 15.5, 15.5, 4.2, kLime, 0, 3);
  ring(v, 15.5, 15.5, 5.2, 4.2, kSteel, 3, 12);
}

// --- the hangar: one room over four tiles ----------------------------------------------------

void hangar(Canvas& sheet) {
  constexpr int kSize = 2 * kTile + 1;  // two tiles and the gap between them
  Canvas big(kSize, kSize);
  View v{&big, 0, 0, kSize, kSize};
  noiseFloor(v, kWarmGrey, 9.0, 2.0, 161);
  // Seams of the floor slabs.
  for (int i = 0; i < kSize; ++i)
    for (const int s : {11, 21, 41, 51}) {
      v.darken(i, s, 2);
      v.darken(s, i, 2);
    }
  // The landing circle: a broad hazard ring, the pad inside it, and guide marks.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double dx = x + 0.5 - 31.5, dy = y + 0.5 - 31.5;
      const double d = std::sqrt(dx * dx + dy * dy);
      const double a = std::atan2(dy, dx);
      if (d <= 24.0 && d > 20.5)
        v.set(x, y, (static_cast<int>(std::floor((a + 3.2) * 6.0)) % 2) ? kGold + 3 : kGrey + 12);
      else if (d <= 20.5 && d > 19.5)
        v.set(x, y, kGrey + 12);
      else if (d <= 19.5)
        v.set(x, y, dither(kSteel, 7.5 + (dx + dy) / 19.5 * 1.2 + (valueNoise(x, y, 5, 162) - 0.5) * 1.5, x, y));
    }
  // A large H in the middle of the pad.
  for (int y = 22; y <= 41; ++y)
    for (const int x0 : {23, 37})
      for (int x = x0; x < x0 + 4; ++x) v.set(x, y, y == 22 || x == x0 ? kGold + 1 : kGold + 3);
  for (int y = 30; y <= 33; ++y)
    for (int x = 27; x < 37; ++x) v.set(x, y, y == 30 ? kGold + 1 : kGold + 3);
  // Landing lights at the four corners of the bay.
  for (const auto& [cx, cy] : {std::pair{7.5, 7.5}, {55.5, 7.5}, {7.5, 55.5}, {55.5, 55.5}}) {
    disc(v, cx, cy, 2.4, kGrey + 12);
    sphere(v, cx, cy, 1.6, cx < 31 ? kRed : kGreen, 0, 4);
  }
  roomWalls(v, 0, 0, kSize, kSize);
  wallShadow(v, 0, 0, kSize, kSize, 2);
  // The quarters, skipping the column and the row that the grid's gap takes.
  for (int q = 0; q < 4; ++q) {
    const View tile = tileView(sheet, 16 + q);
    const int sx = (q % 2) * (kTile + 1), sy = (q / 2) * (kTile + 1);
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) tile.set(x, y, big.at(sx + x, sy + y));
  }
}

using Facility = void (*)(View);
constexpr Facility kFacilities[16] = {
    accessLift,      livingQuarters, laboratory,      workshop,       smallRadar,   largeRadar,
    missileDefenses, generalStores,  alienContainment, laserDefenses, plasmaDefenses, fusionDefenses,
    gravShield,      mindShield,     psiLab,          hyperWaveDecoder};

}  // namespace

Canvas makeTileSheet() {
  Canvas sheet(320, 149);
  for (int t = 0; t < 16; ++t) {
    const View v = tileView(sheet, t);
    kFacilities[t](v);
    roomWalls(v, 0, 0, kTile, kTile);
    wallShadow(v, 0, 0, kTile, kTile);
  }
  hangar(sheet);
  groundTile(sheet, 62, 62);  // tile 20, the same ground as every empty square of the grid
  drawRankBadges(sheet);
  drawCraftPictures(sheet);
  return sheet;
}

}  // namespace art
