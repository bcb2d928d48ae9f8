// The hangar behind the craft editor: a bay seen down its length, the blast door at the far end,
// ribbed walls, lamps under the roof trusses and a concrete floor marked for landing.
#include <algorithm>
#include <cmath>

#include "picture_craft_hangar.hpp"
#include "sprite_paint.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

using namespace paint;

// The far wall of the bay, and the point its edges run towards.
constexpr double kVanishX = 160, kVanishY = 84;
constexpr int kBackLeft = 100, kBackRight = 220, kBackTop = 44, kBackBottom = 116;
constexpr double kHalfW = kVanishX - kBackLeft, kUp = kVanishY - kBackTop, kDown = kBackBottom - kVanishY;

void backWall(Canvas& c, int x, int y) {
  // A two-leaf blast door between concrete piers, hazard stripes along its foot.
  const int doorLeft = kBackLeft + 14, doorRight = kBackRight - 14;
  int colour;
  if (x < doorLeft || x > doorRight) {
    colour = dither(kWarmGrey, 9.5 + noise(0xD00Fu, x, y, 6) / 400.0, x, y);
  } else {
    const int panel = (x - doorLeft) % 15;
    colour = dither(kSteel, 8.0 + (y - kBackTop) / 40.0 + (panel == 0 ? 3 : panel == 1 ? -2 : 0), x, y);
    if (x == kVanishX || x == kVanishX - 1) colour = shade(ramp::kSteel, 14);
    if (y > kBackBottom - 8) colour = ((x + y) / 4) % 2 ? shade(ramp::kGold, 4) : shade(ramp::kGrey, 12);
  }
  c.at(x, y) = static_cast<std::uint8_t>(colour);
}

void sideWall(Canvas& c, int x, int y, double depth, double along) {
  // Ribs at every step of depth; panels between them, darker further down the bay.
  const double z = 1.0 / depth;  // 1 at the far wall, small near the viewer
  const double rib = std::fmod(z * 9.0, 1.0);
  double level = 7.0 + z * 4.0 + along * 1.5;
  if (rib < 0.08) level -= 3;
  else if (rib < 0.16) level += 3;
  if (x > kVanishX) level += 1.5;  // the right wall faces away from the light
  int colour = dither(kSteel, level, x, y);
  // A painted band along the wall at waist height, a kick plate at its foot.
  if (along > 0.18 && along < 0.3) colour = dither(kGold, 4.0 + z * 5 + (x > kVanishX ? 2 : 0), x, y);
  else if (along > 0.45) colour = dither(kSteel, level + 2.5, x, y);
  c.at(x, y) = static_cast<std::uint8_t>(colour);
}

void ceiling(Canvas& c, int x, int y, double depth, double across) {
  const double z = 1.0 / depth;
  const double truss = std::fmod(z * 6.0, 1.0);
  double level = 12.0 + z * 1.5;
  if (truss < 0.1) level = 8.0;
  if (std::fabs(std::fmod(across + 1000.0, 40.0) - 20.0) < 1.5) level = 9.0;
  c.at(x, y) = static_cast<std::uint8_t>(dither(kSteel, std::min(level, 14.0), x, y));
}

void floorAt(Canvas& c, int x, int y, double depth, double across) {
  const double z = 1.0 / depth;
  double level = 7.5 + z * 3.5 + noise(0xF1003u, x, y, 5) / 600.0;
  // Expansion joints running down the bay and across it.
  if (std::fabs(std::fmod(across + 1000.0, 32.0) - 16.0) < 0.6 * depth / 2 + 0.3) level += 2.5;
  if (std::fmod(z * 12.0, 1.0) < 0.06) level += 2.0;
  // Pools of lamplight down the bay.
  for (const double pool : {1.4, 2.3, 3.2}) {
    const double du = (std::fabs(across) - 30.0) / 28.0, dz = (depth - pool) * 2.2;
    const double d2 = du * du + dz * dz;
    if (d2 < 1.0) level -= (1.0 - d2) * 2.5;
  }
  int colour = dither(kWarmGrey, level, x, y);
  // The yellow guide lines either side of the landing lane.
  if (std::fabs(std::fabs(across) - 44.0) < 2.0) colour = dither(kGold, 3.0 + z * 4, x, y);
  c.at(x, y) = static_cast<std::uint8_t>(colour);
}

// A lamp hanging from the roof, and the pool of light it throws on the floor below.
void lamp(Canvas& c, int x, int y, int r) {
  fillEllipse(c, x, y, r + 1, r / 2 + 1, shade(ramp::kSteel, 14));
  fillEllipse(c, x, y + 1, r, r / 2, shade(ramp::kGold, 1));
  hline(c, x - r / 2, x + r / 2, y + 1, shade(ramp::kGrey, 0));
}

}  // namespace

void hangarScene(Canvas& c) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (x >= kBackLeft && x <= kBackRight && y >= kBackTop && y <= kBackBottom) {
        backWall(c, x, y);
        continue;
      }
      const double dx = x + 0.5 - kVanishX, dy = y + 0.5 - kVanishY;
      const double sx = std::fabs(dx) / kHalfW, sy = dy < 0 ? -dy / kUp : dy / kDown;
      if (sx >= sy) sideWall(c, x, y, sx, dy / (std::fabs(dx) + 1.0));
      else if (dy < 0) ceiling(c, x, y, sy, dx / sy);
      else floorAt(c, x, y, sy, dx / sy);
    }
  // The corners of the bay.
  line(c, kBackLeft, kBackTop, 0, static_cast<int>(kVanishY - kUp * kVanishX / kHalfW), shade(ramp::kSteel, 14));
  line(c, kBackRight, kBackTop, 319, static_cast<int>(kVanishY - kUp * kVanishX / kHalfW), shade(ramp::kSteel, 14));
  line(c, kBackLeft, kBackBottom, 0, static_cast<int>(kVanishY + kDown * kVanishX / kHalfW), shade(ramp::kSteel, 3));
  line(c, kBackRight, kBackBottom, 319, static_cast<int>(kVanishY + kDown * kVanishX / kHalfW), shade(ramp::kSteel, 12));
  // Warning lamps either side of the door.
  for (const int lx : {kBackLeft + 7, kBackRight - 7}) {
    fillCircle(c, lx, kBackTop + 40, 3, shade(ramp::kGrey, 13));
    fillCircle(c, lx, kBackTop + 40, 2, shade(ramp::kRed, 2));
    plot(c, lx - 1, kBackTop + 39, shade(ramp::kRed, 0));
  }
  // Lamps under the roof, nearer ones larger.
  for (const int k : {0, 1, 2}) {
    const double depth = 1.3 + k * 0.9;
    const int y = static_cast<int>(kVanishY - kUp * depth + 4);
    const int r = static_cast<int>(2 + depth * 2);
    lamp(c, static_cast<int>(kVanishX - 30 * depth), y, r);
    lamp(c, static_cast<int>(kVanishX + 30 * depth), y, r);
  }
  // Drums and a tool trolley by the right wall, a ladder by the left.
  const View v{&c, 0, 0, 320, 200};
  for (const int k : {0, 1, 2}) {
    const double x0 = 268 + k * 15;
    const PointF drum[] = {{x0, 150.0 + k * 6}, {x0 + 12, 150.0 + k * 6}, {x0 + 12, 172.0 + k * 6}, {x0, 172.0 + k * 6}};
    rounded(v, drum, k == 1 ? kRed : kBlue, 4, 13);
    hline(c, static_cast<int>(x0), static_cast<int>(x0) + 11, 156 + k * 6, shade(k == 1 ? ramp::kRed : ramp::kBlue, 12));
    ellipsoid(v, x0 + 6, 150.0 + k * 6, 6, 2, kSteel, 3, 9);
  }
  // A tow tractor waiting on the left of the lane: a low yellow body, its cab, and a striped
  // bumper.
  fillEllipse(c, 70, 190, 34, 4, shade(ramp::kWarmGrey, 13));
  fillRect(c, 41, 165, 58, 22, shade(ramp::kGrey, 13));
  gradient(c, 42, 170, 56, 16, shade(ramp::kGold, 4), shade(ramp::kGold, 10));
  gradient(c, 42, 166, 56, 4, shade(ramp::kGold, 2), shade(ramp::kGold, 4));
  fillRect(c, 54, 150, 22, 16, shade(ramp::kGrey, 13));
  glassPane(c, 56, 152, 18, 12);
  vline(c, 65, 152, 163, shade(ramp::kGrey, 12));
  for (int x = 42; x < 98; ++x)
    for (int y = 181; y < 185; ++y) plot(c, x, y, ((x + y) / 3) % 2 ? shade(ramp::kGold, 3) : shade(ramp::kGrey, 13));
  for (const int wx : {50, 88}) {
    fillEllipse(c, wx, 188, 6, 4, shade(ramp::kGrey, 13));
    fillEllipse(c, wx - 1, 187, 2, 1, shade(ramp::kGrey, 8));
  }
  for (int y = 118; y < 196; ++y) {
    plot(c, 14, y, shade(ramp::kGold, 5));
    plot(c, 30, y, shade(ramp::kGold, 8));
    if (y % 9 == 0) hline(c, 15, 29, y, shade(ramp::kGold, 6));
  }
}

}  // namespace art
