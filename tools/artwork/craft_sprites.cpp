// The five craft pictures, 33 × 33 each, seen from above with the nose up; colour 0 around the
// ship is see-through.
#include "sprite_paint.hpp"
#include "tile_parts.hpp"

namespace art {

namespace {

using namespace paint;

constexpr int kSize = 33;

void glow(View v, double x, double y, double r) { sphere(v, x, y, r, kFire, 0, 5); }

void skyranger(View v) {
  // A heavy transport: a broad body, straight wings and lift engines at their tips.
  plate(v, {PointF{2, 13}, {31, 13}, {31, 20}, {2, 20}}, kGreen, 8);
  plate(v, {PointF{10, 26}, {23, 26}, {22, 32}, {11, 32}}, kGreen, 8);
  ellipsoid(v, 4.5, 16.5, 3.2, 6.0, kSteel, 3, 11);
  ellipsoid(v, 28.5, 16.5, 3.2, 6.0, kSteel, 3, 11);
  ellipsoid(v, 16.5, 16.0, 6.0, 15.0, kGreen, 4, 12);
  ellipsoid(v, 16.5, 6.5, 3.0, 3.2, kShortBlue, 0, 4);
  for (int y = 21; y <= 27; y += 3) line(v, 13, y, 20, y, kGreen + 11);
  glow(v, 4.5, 22.0, 1.2);
  glow(v, 28.5, 22.0, 1.2);
}

void lightning(View v) {
  // A swift delta with canards.
  plate(v, {PointF{16.5, 3}, {30, 27}, {22, 26}, {16.5, 29}, {11, 26}, {3, 27}}, kBlue, 6);
  plate(v, {PointF{14, 8}, {8, 13}, {14, 12}}, kBlue, 5);
  plate(v, {PointF{19, 8}, {25, 13}, {19, 12}}, kBlue, 5);
  ellipsoid(v, 16.5, 16.5, 3.2, 14.5, kSteel, 2, 10);
  ellipsoid(v, 16.5, 8.5, 1.7, 3.2, kShortBlue, 0, 4);
  line(v, 9, 23, 13, 18, kBlue + 10);
  line(v, 24, 23, 20, 18, kBlue + 10);
  glow(v, 14.5, 30.5, 1.3);
  glow(v, 18.5, 30.5, 1.3);
}

void avenger(View v) {
  // A broad arrowhead built on alien lines, glowing along its spine.
  plate(v, {PointF{16.5, 1}, {31, 24}, {26, 31}, {16.5, 26}, {7, 31}, {2, 24}}, kSteel, 9);
  line(v, 16, 5, 5, 25, kSteel + 12);
  line(v, 17, 5, 28, 25, kSteel + 12);
  ellipsoid(v, 16.5, 15.0, 4.0, 11.0, kLilac, 0, 4);
  ellipsoid(v, 16.5, 8.0, 1.8, 2.6, kPink, 0, 6);
  glow(v, 9.5, 27.5, 1.8);
  glow(v, 23.5, 27.5, 1.8);
  glow(v, 16.5, 25.5, 1.5);
}

void interceptor(View v) {
  // A fighter with swept wings, twin tail planes and red wing tips.
  plate(v, {PointF{16.5, 9}, {31, 21}, {31, 25}, {16.5, 20}, {2, 25}, {2, 21}}, kGrey, 6);
  plate(v, {PointF{16.5, 23}, {25, 31}, {8, 31}}, kGrey, 7);
  for (int y = 20; y <= 24; ++y) {
    v.set(3, y, kRed + 3);
    v.set(4, y, kRed + 5);
    v.set(29, y, kRed + 3);
    v.set(30, y, kRed + 5);
  }
  ellipsoid(v, 16.5, 16.0, 2.8, 15.5, kGrey, 2, 10);
  ellipsoid(v, 16.5, 8.0, 1.6, 3.0, kShortBlue, 0, 4);
  glow(v, 15.0, 31.5, 1.0);
  glow(v, 18.0, 31.5, 1.0);
}

void firestorm(View v) {
  // A red strike craft with forward-swept wings and two engine pods.
  plate(v, {PointF{16.5, 17}, {29, 5}, {31, 9}, {19, 25}, {14, 25}, {2, 9}, {4, 5}}, kRed, 6);
  ellipsoid(v, 8.5, 21.0, 2.4, 7.0, kSteel, 3, 11);
  ellipsoid(v, 24.5, 21.0, 2.4, 7.0, kSteel, 3, 11);
  ellipsoid(v, 16.5, 15.5, 4.0, 14.5, kRed, 1, 11);
  ellipsoid(v, 16.5, 7.5, 2.0, 3.2, kShortBlue, 0, 4);
  glow(v, 8.5, 28.0, 1.4);
  glow(v, 24.5, 28.0, 1.4);
}

using Craft = void (*)(View);
constexpr Craft kCraft[5] = {skyranger, lightning, avenger, interceptor, firestorm};

}  // namespace

void drawCraftPictures(Canvas& sheet) {
  for (int k = 0; k < 5; ++k) {
    const View v{&sheet, kSize * k, 116, kSize, kSize};
    kCraft[k](v);
    outlineShape(v, kGrey + 13);
  }
}

}  // namespace art
