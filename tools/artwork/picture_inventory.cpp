// The inventory editor's picture: the stores, shelves of crates in the gloom, and the
// quartermaster holding up an open case of kit between the list of items and its figures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "artwork.hpp"
#include "sprite_paint.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

constexpr int kLines = 16, kLineTop = 40, kLineStep = 8;
constexpr int kNameX = 26, kNameW = 126;  // the name column the editor wipes
constexpr int kFigureX = 264, kFigureW = 30;  // and the figure column
constexpr int kUpX = 234, kDownX = 246;
constexpr int kScrollX = 291, kScrollUpY = 21, kScrollDownY = 171;
constexpr int kOkX = 136, kOkY = 176;
constexpr int kHeadY = 29;  // the column heads

std::uint32_t mix(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// Shelves of crates and drums on a dark wall, the light falling off towards the bottom.
void shelves(Canvas& c) {
  using namespace paint;
  const View v{&c, 0, 0, 320, 200};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double n = noise(0x5701u, x, y, 12) / 1023.0;
      c.at(x, y) = static_cast<std::uint8_t>(dither(kBrown, 12.0 + n * 2.0 + y / 120.0, x, y));
    }
  for (int shelf = 0; shelf < 6; ++shelf) {
    const int top = 2 + shelf * 34;  // the shelf board's upper face
    // What stands on the board.
    int x = static_cast<int>(mix(shelf, 1) % 9);
    for (int k = 0; x < 320; ++k) {
      const std::uint32_t h = mix(shelf * 31 + 7, k);
      const int w = 12 + static_cast<int>(h % 18), ht = 10 + static_cast<int>((h >> 8) % 18);
      const int kind = static_cast<int>((h >> 16) % 4);
      if (kind == 3) {
        // A drum, lit on its left.
        const PointF drum[] = {{double(x), double(top - ht)}, {double(x + w * 2 / 3), double(top - ht)},
                               {double(x + w * 2 / 3), double(top)}, {double(x), double(top)}};
        rounded(v, drum, (h >> 20) % 2 ? kBlue : kGreen, 6, 13);
        hline(c, x, x + w * 2 / 3 - 1, top - ht + 3, shade((h >> 20) % 2 ? ramp::kBlue : ramp::kGreen, 13));
        x += w * 2 / 3 + 2;
      } else {
        const int rampFirst = kind == 0 ? kTan : kind == 1 ? kSteel : kBrown;
        raisedBox(v, x, top - ht, w, ht, rampFirst, 5, 8, 12);
        line(c, x + 1, top - ht + 1, x + w - 2, top - 2, shade(rampFirst, 10));
        x += w + 1 + static_cast<int>((h >> 24) % 3);
      }
    }
    // The board itself.
    hline(c, 0, 319, top, shade(ramp::kTan, 6));
    fillRect(c, 0, top + 1, 320, 3, shade(ramp::kTan, 9));
    hline(c, 0, 319, top + 4, shade(ramp::kTan, 14));
    for (int y = top + 5; y < top + 9 && y < 200; ++y)
      for (int xx = 0; xx < 320; ++xx) v.darken(xx, y, 3);
  }
}

// The quartermaster, from the waist up, holding an open case of kit towards the viewer.
void quartermaster(Canvas& c, int cx) {
  using namespace paint;
  const View v{&c, 0, 0, 320, 200};
  const double x = cx;
  // Overalls: the arms reaching down to the case, the torso and the rounded shoulders.
  for (const double side : {-1.0, 1.0}) {
    const PointF arm[] = {{x + side * 22, 92}, {x + side * 40, 96}, {x + side * 42, 136}, {x + side * 30, 136}};
    rounded(v, arm, kGreen, side < 0 ? 8 : 10, 14);
  }
  rounded(v, {PointF{x - 22, 84}, {x + 22, 84}, {x + 28, 98}, {x + 29, 170}, {x - 29, 170}, {x - 28, 98}}, kGreen, 6,
          13);
  ellipsoid(v, x - 28, 97, 12, 9, kGreen, 5, 13);
  ellipsoid(v, x + 28, 97, 12, 9, kGreen, 7, 14);
  // A name tag and a pocket on the chest.
  fillRect(c, cx - 24, 100, 12, 4, shade(ramp::kGrey, 2));
  hline(c, cx - 23, cx - 14, 101, shade(ramp::kGrey, 8));
  // The collar and the zip.
  fillPolygon(c, {{cx - 9, 80}, {cx + 9, 80}, {cx, 92}}, shade(ramp::kGreen, 12));
  vline(c, cx, 92, 170, shade(ramp::kGreen, 13));
  // The neck and the head with its cap.
  ellipsoid(v, x, 80, 7, 6, kTan, 3, 11);
  ellipsoid(v, x, 64, 13, 16, kTan, 2, 11);
  ellipsoid(v, x, 51, 14, 7, kGreen, 5, 13);
  fillRect(c, cx - 15, 54, 31, 3, shade(ramp::kGreen, 11));
  hline(c, cx - 15, cx + 15, 54, shade(ramp::kGreen, 6));
  // The face: eyes, brows, a moustache.
  for (const int ex : {cx - 6, cx + 4}) {
    hline(c, ex, ex + 3, 60, shade(ramp::kBrown, 12));
    plot(c, ex + 1, 62, shade(ramp::kGrey, 13));
    plot(c, ex + 2, 62, shade(ramp::kGrey, 13));
  }
  plot(c, cx - 1, 66, shade(ramp::kTan, 7));
  hline(c, cx - 5, cx + 5, 70, shade(ramp::kBrown, 11));
  hline(c, cx - 3, cx + 3, 73, shade(ramp::kTan, 9));

  // The case: its lid standing open behind, foam inside holding a rifle, a pistol and
  // grenades; the body below with its latches, gripped by both hands.
  const int left = cx - 34, right = cx + 34, lidTop = 96, hinge = 128, bottom = 144;
  metalPanel(c, left, lidTop, right - left + 1, hinge - lidTop, ramp::kSteel, 6, false);
  fillRect(c, left + 3, lidTop + 3, right - left - 5, hinge - lidTop - 5, shade(ramp::kGrey, 12));
  noiseFill(c, left + 3, lidTop + 3, right - left - 5, hinge - lidTop - 5, 0xF0A3u, 3,
            {shade(ramp::kGrey, 11), shade(ramp::kGrey, 12), shade(ramp::kGrey, 13)});
  // The rifle, lying across the lid.
  fillRect(c, left + 8, lidTop + 9, 48, 3, shade(ramp::kSteel, 9));
  hline(c, left + 8, left + 55, lidTop + 9, shade(ramp::kSteel, 4));
  fillPolygon(c, {{left + 8, lidTop + 8}, {left + 20, lidTop + 8}, {left + 18, lidTop + 15}, {left + 6, lidTop + 14}},
              shade(ramp::kBrown, 7));
  fillRect(c, left + 30, lidTop + 12, 4, 6, shade(ramp::kSteel, 11));
  plot(c, left + 30, lidTop + 12, shade(ramp::kSteel, 5));
  // The pistol and two grenades below it.
  fillRect(c, left + 10, lidTop + 21, 14, 3, shade(ramp::kSteel, 8));
  fillRect(c, left + 10, lidTop + 24, 4, 5, shade(ramp::kSteel, 10));
  hline(c, left + 10, left + 23, lidTop + 21, shade(ramp::kSteel, 3));
  sphere(v, left + 38.5, lidTop + 24.5, 3.6, kGreen, 3, 12);
  sphere(v, left + 49.5, lidTop + 24.5, 3.6, kGreen, 3, 12);
  plot(c, left + 38, lidTop + 20, shade(ramp::kGold, 2));
  plot(c, left + 49, lidTop + 20, shade(ramp::kGold, 2));
  // The body of the case with its rim, latches and handle.
  gradient(c, left, hinge, right - left + 1, bottom - hinge, shade(ramp::kSteel, 4), shade(ramp::kSteel, 10));
  hline(c, left, right, hinge, shade(ramp::kSteel, 2));
  hline(c, left, right, hinge + 2, shade(ramp::kSteel, 12));
  hline(c, left, right, bottom, shade(ramp::kSteel, 14));
  for (const int lx : {left + 10, right - 14}) {
    fillRect(c, lx, hinge + 4, 5, 5, shade(ramp::kGold, 5));
    hline(c, lx, lx + 4, hinge + 4, shade(ramp::kGold, 1));
    plot(c, lx + 2, hinge + 6, shade(ramp::kGold, 11));
  }
  fillRect(c, cx - 8, hinge + 7, 17, 3, shade(ramp::kSteel, 13));
  hline(c, cx - 8, cx + 8, hinge + 7, shade(ramp::kSteel, 6));
  // The hands at the two ends.
  for (const double hx : {left - 1.0, right + 1.0}) {
    ellipsoid(v, hx, hinge + 8, 5, 6, kTan, 3, 11);
    for (int f = 0; f < 3; ++f) hline(c, static_cast<int>(hx) - 3, static_cast<int>(hx) + 3, hinge + 5 + 3 * f, shade(ramp::kTan, 10));
  }
}

}  // namespace

Canvas makeInventoryPicture() {
  Canvas c(320, 200);
  shelves(c);
  quartermaster(c, 192);

  // The sign over the counter, hung from two chains.
  for (const int x : {70, 250}) vline(c, x, 0, 1, shade(ramp::kSteel, 6));
  metalPanel(c, 58, 1, 204, 21, ramp::kBrown, 9, true);
  title(c, 64, 3, "INVENTORY EDITOR", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  // The column heads on steel plates of their own, so that they read off the shelves.
  for (const auto& [x, label] : {std::pair{kNameX - 2, "ITEM"}, std::pair{kUpX + 2, "QUANTITY"}}) {
    metalPanel(c, x, kHeadY - 2, textWidth(label) + 6, 11, ramp::kSteel, 6, false);
    text(c, x + 3, kHeadY, label);
  }

  // The list: names, the arrows of every line on a strip of their own, and the figures.
  textField(c, kNameX - 2, kLineTop - 2, kNameW + 4, kLines * kLineStep + 3);
  bevel(c, kUpX - 3, kLineTop - 3, 2 * 12 + 4, kLines * kLineStep + 5, shade(ramp::kSteel, 4), shade(ramp::kSteel, 9),
        shade(ramp::kSteel, 13));
  for (int i = 0; i < kLines; ++i) arrowPair(c, kUpX, kDownX, kLineTop + kLineStep * i);
  textField(c, kFigureX - 2, kLineTop - 2, kFigureW + 4, kLines * kLineStep + 3);

  arrowFace(c, kScrollX, kScrollUpY, false, false);
  arrowFace(c, kScrollX, kScrollDownY, true, false);
  okFace(c, kOkX, kOkY, false);
  return c;
}

}  // namespace art
