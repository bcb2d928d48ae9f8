// The five rank badges, 26 × 23 each, in rising grandeur: a bronze bar, one chevron, three
// chevrons, a captain's pair of gold bars and a colonel's star in its wreath.
#include <cmath>
#include <utility>

#include "sprite_paint.hpp"
#include "tile_parts.hpp"

namespace art {

namespace {

using namespace paint;

constexpr int kWidth = 26;
constexpr int kHeight = 23;

// A plaque filling the whole badge: a dark outline, a bevelled rim of the rim ramp and a field.
void plaque(View v, int rimRamp, int rimLight, int rimDark, int fieldRamp, double fieldLevel, int rimWidth, int seed) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double sheen = (valueNoise(x, y, 4.0, seed) - 0.5) * 1.2 - (x + y) * 0.03;
      v.set(x, y, dither(fieldRamp, fieldLevel + sheen, x, y));
    }
  for (int d = 1; d <= rimWidth; ++d)
    for (int y = d; y < kHeight - d; ++y)
      for (int x = d; x < kWidth - d; ++x) {
        if (x != d && y != d && x != kWidth - 1 - d && y != kHeight - 1 - d) continue;
        const bool lit = (y == d && x < kWidth - 1 - d) || (x == d && y < kHeight - 1 - d);
        v.set(x, y, rimRamp + (lit ? rimLight + d - 1 : rimDark - d + 1));
      }
  outline(v, 0, 0, kWidth, kHeight, kGrey + 13);
}

// Raises a shape given by `in` out of the field: its shadow to the lower right, a lit upper
// left border, a shaded lower right border.
template <class In>
void emboss(View v, In in, int ramp, int light, int face, int dark) {
  for (int y = kHeight - 1; y >= 0; --y)
    for (int x = kWidth - 1; x >= 0; --x)
      if (!in(x, y) && in(x - 1, y - 1)) v.darken(x, y, 3);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!in(x, y)) continue;
      int shade = face;
      if (!in(x + 1, y) || !in(x, y + 1)) shade = dark;
      else if (!in(x - 1, y) || !in(x, y - 1)) shade = light;
      v.set(x, y, ramp + shade);
    }
}

// A chevron pointing up, its apex at (12.5, apex), `thick` pixels deep.
auto chevron(double apex, double thick) {
  return [=](int x, int y) {
    const double dx = std::fabs(x + 0.5 - 13.0);
    const double t = (y + 0.5) - (apex + dx * 0.8);
    return dx <= 8.5 && t >= 0 && t < thick;
  };
}

void rookie(View v) {
  plaque(v, kSteel, 5, 11, kSteel, 10.5, 1, 301);
  emboss(v, [](int x, int y) { return x >= 7 && x <= 18 && y >= 10 && y <= 12; }, kBrown, 2, 4, 8);
}

void squaddie(View v) {
  plaque(v, kSteel, 3, 11, kBlue, 11.5, 1, 311);
  emboss(v, chevron(6.5, 3.5), kGrey, 2, 4, 8);
}

void sergeant(View v) {
  plaque(v, kGrey, 3, 10, kBlue, 11.0, 2, 321);
  const auto a = chevron(3.5, 3.0), b = chevron(8.0, 3.0), c = chevron(12.5, 3.0);
  emboss(v, [&](int x, int y) { return a(x, y) || b(x, y) || c(x, y); }, kGrey, 1, 3, 8);
}

void captain(View v) {
  plaque(v, kGold, 2, 9, kBlue, 9.5, 2, 331);
  emboss(v, [](int x, int y) { return y >= 5 && y <= 17 && ((x >= 7 && x <= 10) || (x >= 15 && x <= 18)); },
         kGold, 1, 3, 8);
  for (const int x : {8, 16}) {
    v.set(x, 7, kGold + 9);
    v.set(x, 15, kGold + 9);
  }
}

void colonel(View v) {
  plaque(v, kGold, 1, 9, kRed, 8.0, 2, 341);
  // The wreath: leaves on an arc round the lower half.
  for (int k = 0; k <= 12; ++k) {
    const double a = 0.35 + k * 0.2;  // from the right, round the bottom, to the left
    for (const double side : {1.0, -1.0}) {
      const double ax = 13.0 + side * 8.2 * std::cos(a - 0.2), ay = 10.5 + 7.6 * std::sin(a - 0.2);
      if (ay < 4) continue;
      sphere(v, ax, ay, 1.5, kGreen, 3, 9);
    }
  }
  // The star.
  PointF star[10];
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 ? 3.1 : 7.4;
    const double a = -1.5708 + k * 0.62832;
    star[k] = {13.0 + r * std::cos(a), 11.0 + r * std::sin(a)};
  }
  emboss(v, [&](int x, int y) { return insidePolygon(star, 10, x + 0.5, y + 0.5); }, kGold, 0, 2, 7);
  v.set(12, 10, kGrey);
  // Gold studs in the rim's corners.
  for (const auto& [x, y] : {std::pair{3, 3}, {22, 3}, {3, 19}, {22, 19}}) {
    v.set(x, y, kGold + 1);
    v.set(x + 1, y + 1, kGold + 7);
  }
}

using Badge = void (*)(View);
constexpr Badge kBadges[5] = {rookie, squaddie, sergeant, captain, colonel};

}  // namespace

void drawRankBadges(Canvas& sheet) {
  for (int k = 0; k < 5; ++k) kBadges[k](View{&sheet, kWidth * k, 93, kWidth, kHeight});
}

}  // namespace art
