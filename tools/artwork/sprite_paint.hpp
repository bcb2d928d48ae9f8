// Painting small shaded things seen from above (tiles, badges, craft, props in the pictures):
// shapes shaded per pixel along one ramp of the palette with the light from the top left.
#pragma once

#include <cstdint>

#include "artwork.hpp"
#include "toolkit.hpp"

namespace art::paint {

using namespace art::ramp;

// A window onto a canvas: coordinates are the window's own, and nothing is drawn outside it.
struct View {
  Canvas* canvas;
  int ox, oy, w, h;
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  void set(int x, int y, int colour) const {
    if (inside(x, y)) canvas->at(ox + x, oy + y) = static_cast<std::uint8_t>(colour);
  }
  int get(int x, int y) const { return inside(x, y) ? canvas->at(ox + x, oy + y) : 0; }
  // One shade darker (or lighter for a negative step) along the pixel's own ramp.
  void darken(int x, int y, int steps) const;
};

// The first and last shade of the ramp that a colour belongs to.
void rampRange(int colour, int& first, int& last);

// A shade of a ramp at a fractional level, ordered-dithered between its two neighbours and kept
// within the ramp.
int dither(int ramp, double level, int x, int y);

// Smooth value noise in 0-1 with features about `scale` pixels across.
double valueNoise(int x, int y, double scale, int seed);

void line(View v, int x0, int y0, int x1, int y1, int colour);
void outline(View v, int x, int y, int w, int h, int colour);
void disc(View v, double cx, double cy, double r, int colour);
// A ball lit from the top left, from shade `light` to shade `dark` of the ramp.
void sphere(View v, double cx, double cy, double r, int ramp, int light, int dark);
// The same, stretched to an egg of radii rx and ry.
void ellipsoid(View v, double cx, double cy, double rx, double ry, int ramp, int light, int dark);

struct PointF {
  double x, y;
};
bool insidePolygon(const PointF* points, int count, double x, double y);
// A flat plate of one shade with its top and left borders lit and its bottom and right borders
// shaded, so it stands up from what lies beneath.
void plate(View v, const PointF* points, int count, int ramp, int face);
template <int N>
void plate(View v, const PointF (&points)[N], int ramp, int face) {
  plate(v, points, N, ramp, face);
}
// A polygon shaded like a body seen from the front: lit a third of the way in from its left
// edge, falling off to both sides and most towards the right.
void rounded(View v, const PointF* points, int count, int ramp, int light, int dark);
template <int N>
void rounded(View v, const PointF (&points)[N], int ramp, int light, int dark) {
  rounded(v, points, N, ramp, light, dark);
}
// A one-pixel outline of `colour` round everything that is not colour 0 in the view.
void outlineShape(View v, int colour);
// A rim between two radii, lit on its top left (raised) or on its bottom right (sunk).
void ring(View v, double cx, double cy, double outer, double inner, int ramp, int light, int dark,
          bool sunk = false);
// A raised block: lit top and left edges, face, shaded bottom and right edges, and its shadow
// on whatever lies below and to the right.
void raisedBox(View v, int x, int y, int w, int h, int ramp, int light, int face, int dark);

}  // namespace art::paint
