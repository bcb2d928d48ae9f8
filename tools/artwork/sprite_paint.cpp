/*
 * Shades small shapes straight into a View, one palette index per pixel. The shaded bodies turn a
 * pixel's position or surface direction into a fractional level, which dither makes into an index;
 * rampRange bounds both that result and darken, so neither slips into a neighbouring ramp. Shapes
 * are tested at the pixel's centre, hence the added 0.5, and View::set drops what falls outside
 * the window. Nothing is kept between calls, but darken reads what is already painted, so the
 * ground must be there before a shadow falls on it.
 */
#include "sprite_paint.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace art::paint {

// Blocks of sixteen start at a multiple of 16, so 46 gives 32 to 47, unless a branch carves out a
// shorter range. The lowest range starts at 1, which keeps shading from producing 0, the index
// outlineShape takes as empty. The test for 240 must come after those for 242 and up.
void rampRange(int colour, int& first, int& last) {
  if (colour < 16) {
    first = 1;
    last = 14;
  } else if (colour >= 209 && colour <= 213) {
    first = 209;
    last = 213;
  } else if (colour >= 214 && colour <= 218) {
    first = 214;
    last = 218;
  } else if (colour >= 219 && colour <= 223) {
    first = 219;
    last = 223;
  } else if (colour >= 242 && colour <= 246) {
    first = 242;
    last = 246;
  } else if (colour >= 247 && colour <= 251) {
    first = 247;
    last = 251;
  } else if (colour >= 252) {
    first = 252;
    last = 255;
  } else if (colour >= 240 || colour == 208) {
    first = last = colour;
  } else {
    first = colour & ~15;
    last = first + 15;
  }
}

// The shift stops at the ramp's end: 46 darkened by 3 gives 47, not 49. Repeated calls on one
// pixel add up.
void View::darken(int x, int y, int steps) const {
  if (!inside(x, y)) return;
  const int c = get(x, y);
  int first = 0, last = 0;
  rampRange(c, first, last);
  set(x, y, std::clamp(c + steps, first, last));
}

int dither(int ramp, double level, int x, int y) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  int first = 0, last = 0;
  rampRange(ramp, first, last);
  const double base = std::floor(level);
  const double frac = level - base;
  // A whole level gives a flat shade. At 2.5 the fraction scales to 8 and beats thresholds 0 to 7,
  // so half of each 4 by 4 block gets shade 3 and the rest 2.
  int shade = static_cast<int>(base) + (frac * 16.0 > kBayer[y & 3][x & 3] + 0.5 ? 1 : 0);
  return std::clamp(ramp + shade, first, last);
}

namespace {

double lattice(int x, int y, int seed) {
  // Unsigned arithmetic lets negative coordinates and large products wrap in a defined way, so a
  // seed repeats its pattern on every run.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFF) / 65535.0;
}

}  // namespace

double valueNoise(int x, int y, double scale, int seed) {
  const double fx = x / scale, fy = y / scale;
  // Rounding down, not towards zero, keeps tx and ty within 0 to 1 for negative coordinates too.
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  // The eased weights flatten out at the lattice points, which hides the cell borders; a quarter
  // of the way across weighs 0.15625.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

void line(View v, int x0, int y0, int x1, int y1, int colour) {
  walkLine(x0, y0, x1, y1, [&](int x, int y) { v.set(x, y, colour); });
}

void outline(View v, int x, int y, int w, int h, int colour) {
  for (int i = 0; i < w; ++i) {
    v.set(x + i, y, colour);
    v.set(x + i, y + h - 1, colour);
  }
  for (int j = 0; j < h; ++j) {
    v.set(x, y + j, colour);
    v.set(x + w - 1, y + j, colour);
  }
}

void disc(View v, double cx, double cy, double r, int colour) {
  for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) v.set(x, y, colour);
    }
}

void ring(View v, double cx, double cy, double outer, double inner, int ramp, int light, int dark, bool sunk) {
  for (int y = static_cast<int>(cy - outer - 1); y <= cy + outer + 1; ++y)
    for (int x = static_cast<int>(cx - outer - 1); x <= cx + outer + 1; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > outer || d < inner) continue;
      // The tiny addend avoids dividing zero by zero at the exact centre when inner is 0.
      double s = (dx + dy) / (d * 1.4142 + 1e-9);  // -1 facing the light, 1 away from it
      if (sunk) s = -s;
      v.set(x, y, dither(ramp, light + (dark - light) * (0.5 + 0.5 * s), x, y));
    }
}

void raisedBox(View v, int x, int y, int w, int h, int ramp, int light, int face, int dark) {
  for (int i = 1; i <= w; ++i) v.darken(x + i, y + h, 2);
  // Stops short of the corner, which the row below has already darkened.
  for (int j = 1; j < h; ++j) v.darken(x + w, y + j, 2);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int shade = face;
      if (j == h - 1 || i == w - 1) shade = dark;
      else if (j == 0 || i == 0) shade = light;
      v.set(x + i, y + j, ramp + shade);
    }
}

}  // namespace art::paint

namespace art::paint {

void ellipsoid(View v, double cx, double cy, double rx, double ry, int ramp, int light, int dark) {
  const double lx = -0.55, ly = -0.55, lz = 0.63;
  for (int y = static_cast<int>(cy - ry - 1); y <= cy + ry + 1; ++y)
    for (int x = static_cast<int>(cx - rx - 1); x <= cx + rx + 1; ++x) {
      const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      const double d2 = nx * nx + ny * ny;
      if (d2 > 1.0) continue;
      // Height of the unit sphere above this point, which completes the surface normal.
      const double nz = std::sqrt(1.0 - d2);
      const double lit = std::max(0.0, nx * lx + ny * ly + nz * lz);
      double level = dark - (dark - light) * std::pow(lit, 1.3);
      if (lit > 0.97) level = light - 1;
      v.set(x, y, dither(ramp, std::max<double>(level, light), x, y));
    }
}

void sphere(View v, double cx, double cy, double r, int ramp, int light, int dark) {
  ellipsoid(v, cx, cy, r, r, ramp, light, dark);
}

bool insidePolygon(const PointF* points, int count, double x, double y) {
  bool in = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const PointF& a = points[i];
    const PointF& b = points[j];
    // An edge counts only when its ends lie on different sides of y, so a level edge never reaches
    // the division and a shared corner is not counted twice.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

void plate(View v, const PointF* points, int count, int ramp, int face) {
  auto in = [&](int x, int y) { return insidePolygon(points, count, x + 0.5, y + 0.5); };
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      if (!in(x, y)) continue;
      int shade = face;
      // Neighbours are tested against the polygon, not the window, so a plate cut off by the
      // window gets no border there.
      if (!in(x + 1, y) || !in(x, y + 1)) shade = face + 3;
      else if (!in(x - 1, y) || !in(x, y - 1)) shade = face - 2;
      v.set(x, y, dither(ramp, shade, x, y));
    }
}

void rounded(View v, const PointF* points, int count, int ramp, int light, int dark) {
  double minX = points[0].x, maxX = points[0].x;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, points[i].x);
    maxX = std::max(maxX, points[i].x);
  }
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      if (!insidePolygon(points, count, x + 0.5, y + 0.5)) continue;
      const double u = (x + 0.5 - minX) / std::max(maxX - minX, 1.0);
      // Falls from 0.45 at the left edge to 0 at u = 0.3, then rises to 1 at the right: light 3
      // and dark 13 give 7.5, 3 and 13.
      const double f = u < 0.3 ? (0.3 - u) / 0.3 * 0.45 : (u - 0.3) / 0.7;
      v.set(x, y, dither(ramp, light + (dark - light) * f, x, y));
    }
}

void outlineShape(View v, int colour) {
  // Edge pixels are collected first and painted afterwards, so the scan sees only the original
  // shape.
  std::vector<std::uint8_t> edge(static_cast<std::size_t>(v.w) * v.h, 0);
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      if (v.get(x, y) != 0) continue;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (v.inside(x + dx, y + dy) && v.get(x + dx, y + dy) != 0 && v.get(x + dx, y + dy) != colour)
          edge[static_cast<std::size_t>(y) * v.w + x] = 1;
    }
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x)
      if (edge[static_cast<std::size_t>(y) * v.w + x]) v.set(x, y, colour);
}

}  // namespace art::paint
