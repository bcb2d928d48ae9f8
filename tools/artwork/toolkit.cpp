/*
 * Draws the shapes, dithered surfaces, button faces and lettering that the pictures are put
 * together from, straight into a Canvas of palette indices. Drawing ends in plot or labelPixel,
 * which drop pixels outside the canvas, so callers may let a shape run over the edge. Text and
 * titles go through labelPixel, which also marks the pixel in the canvas's labelled map. Noise and
 * dither are integer functions of seed and position, so a picture comes out the same on each run.
 * The larger faces build on gradient, frameRect, hline and vline, and paint fill first, edges next
 * and marks last. keepToSingleByteColours works on pixels already drawn, so it has to follow the
 * drawing it is meant to change.
 */
#include "toolkit.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#ifndef QM_VERSION
// Fallback for a build that does not set the version. It must be a quoted string, because logo
// joins it to its neighbours by literal concatenation.
#define QM_VERSION "1.0.0"
#endif

namespace art {

// --- plain shapes ------------------------------------------------------------------------------

void keepToSingleByteColours(Canvas& c) {
  // The table is worked out on the first call and kept, so later calls cost one lookup per pixel.
  // It has an entry for each value a byte can hold, so the lookup needs no range check.
  static const std::array<std::uint8_t, 256> nearest = [] {
    const Palette palette = makePalette();
    // Squared distance over the three colour components. The root is left out because only the
    // order of distances matters.
    const auto distance = [&](int a, int b) {
      int sum = 0;
      for (int k = 0; k < 3; ++k) {
        const int d = palette[3 * a + k] - palette[3 * b + k];
        sum += d * d;
      }
      return sum;
    };
    std::array<std::uint8_t, 256> map{};
    for (int colour = 0; colour < 256; ++colour) {
      // Colours below 192 map to themselves; only the upper 64 are searched for.
      int best = colour;
      if (colour >= 192) {
        // Candidates run from 1 to 191, so index 0 is never handed out as a replacement. The
        // strict comparison below keeps the lowest index on a tie.
        best = 1;
        for (int low = 2; low < 192; ++low)
          if (distance(colour, low) < distance(colour, best)) best = low;
      }
      map[colour] = static_cast<std::uint8_t>(best);
    }
    return map;
  }();
  for (std::uint8_t& pixel : c.pixels) pixel = nearest[pixel];
}

// The clipping point for the plain shapes. It leaves the labelled map alone, so drawing over
// lettering does not clear its marks.
void plot(Canvas& c, int x, int y, std::uint8_t colour) {
  if (c.inside(x, y)) c.at(x, y) = colour;
}

// As plot, but it also records the pixel as lettering. The map is indexed row by row, like y *
// width + x.
void labelPixel(Canvas& c, int x, int y, std::uint8_t colour) {
  if (!c.inside(x, y)) return;
  c.at(x, y) = colour;
  c.labelled[static_cast<std::size_t>(y) * c.width + x] = true;
}

// A width or height of zero or less draws nothing.
void fillRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) plot(c, i, j, colour);
}

// Needs w and h of at least 1: hline and vline sort their ends, so a width of 0 would paint
// columns x - 1 and x instead of nothing.
void frameRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour) {
  hline(c, x, x + w - 1, y, colour);
  hline(c, x, x + w - 1, y + h - 1, colour);
  vline(c, x, y, y + h - 1, colour);
  vline(c, x + w - 1, y, y + h - 1, colour);
}

// Both ends are included and may come in either order.
void hline(Canvas& c, int x0, int x1, int y, std::uint8_t colour) {
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) plot(c, x, y, colour);
}

void vline(Canvas& c, int x, int y0, int y1, std::uint8_t colour) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) plot(c, x, y, colour);
}

void line(Canvas& c, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  walkLine(x0, y0, x1, y1, [&](int x, int y) { plot(c, x, y, colour); });
}

namespace {
// The ellipse equation multiplied out by 4 * a * b, so it stays in whole numbers; 64 bits because
// the radii reach the fourth power. With rx 3 and ry 1 the test comes to dx² + 9dy² <= 11.5, so
// the top row holds dx -1 to 1, where without the slack it would hold a single pixel.
bool inEllipse(int dx, int dy, int rx, int ry) {
  const long long a = static_cast<long long>(rx) * rx, b = static_cast<long long>(ry) * ry;
  // A quarter pixel of slack rounds the ends instead of leaving single-pixel nubs.
  return 4LL * dx * dx * b + 4LL * dy * dy * a <= 4LL * a * b + a + b;
}
}  // namespace

void fillCircle(Canvas& c, int cx, int cy, int r, std::uint8_t colour) { fillEllipse(c, cx, cy, r, r, colour); }

void fillEllipse(Canvas& c, int cx, int cy, int rx, int ry, std::uint8_t colour) {
  for (int dy = -ry; dy <= ry; ++dy)
    for (int dx = -rx; dx <= rx; ++dx)
      if (inEllipse(dx, dy, rx, ry)) plot(c, cx + dx, cy + dy, colour);
}

// A pixel belongs to the outline when it is inside and at least one of its four direct neighbours
// is not. Sharing inEllipse with fillEllipse makes the outline fall exactly on the rim of the
// filled shape.
void ellipse(Canvas& c, int cx, int cy, int rx, int ry, std::uint8_t colour) {
  for (int dy = -ry; dy <= ry; ++dy)
    for (int dx = -rx; dx <= rx; ++dx)
      if (inEllipse(dx, dy, rx, ry) &&
          (!inEllipse(dx + 1, dy, rx, ry) || !inEllipse(dx - 1, dy, rx, ry) ||
           !inEllipse(dx, dy + 1, rx, ry) || !inEllipse(dx, dy - 1, rx, ry)))
        plot(c, cx + dx, cy + dy, colour);
}

// Even-odd scanline fill; the last point is joined back to the first. Fewer than three points draw
// nothing. The corners (0,0), (4,0), (4,4), (0,4) fill columns and rows 0 to 3, so the right and
// bottom edges are not painted.
void fillPolygon(Canvas& c, std::initializer_list<Point> points, std::uint8_t colour) {
  const std::vector<Point> p(points);
  if (p.size() < 3) return;
  int top = p[0].y, bottom = p[0].y;
  for (const Point& q : p) {
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  std::vector<double> xs;
  for (int y = top; y <= bottom; ++y) {
    // Rows are sampled at their centre. Corners have whole coordinates, so a scanline never passes
    // through one and the crossings come in pairs.
    const double sy = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Point a = p[i], b = p[(i + 1) % p.size()];
      // Skips edges that do not cross this row. Level edges always fall out here, which keeps the
      // division below from being by zero.
      if ((a.y <= sy) == (b.y <= sy)) continue;
      xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    // Crossings are found in edge order; the pairing below needs them from left to right.
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(xs[i] + 0.5); x + 0.5 <= xs[i + 1]; ++x) plot(c, x, y, colour);
  }
}

// --- dithering, gradients and noise ------------------------------------------------------------

int bayer(int x, int y) {
  // Each threshold from 0 to 15 occurs once. Masking with 3 repeats the tile and also works for
  // negative coordinates.
  static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return kMatrix[y & 3][x & 3];
}

// Picks `to` for amount/256 of the cells in each 4 × 4 tile. Amount 0 gives none, 256 gives all,
// and 128 gives 2048 > (2b + 1) * 128, true for thresholds 0 to 7, half the cells.
std::uint8_t dither(int x, int y, std::uint8_t from, std::uint8_t to, int amount) {
  return amount * 16 > (bayer(x, y) * 2 + 1) * 128 ? to : from;
}

void gradient(Canvas& c, int x, int y, int w, int h, std::uint8_t light, std::uint8_t dark, bool vertical) {
  // The distance from first to last row or column, so the last one lands exactly on `dark`.
  const int span = (vertical ? h : w) - 1;
  const int steps = dark - light;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int p = vertical ? j : i;
      // Position along the ramp in 1/256 shades. With 5 steps over 11 rows, row 1 gives 1 * 5 *
      // 256 / 10 = 128: half its pixels take `light`, half the next shade. A single row or column
      // has span 0 and stays `light`.
      const int v = span > 0 ? p * steps * 256 / span : 0;
      const auto base = static_cast<std::uint8_t>(light + v / 256);
      // Stops at `dark`, so the dither cannot spill into the ramp that follows.
      const std::uint8_t next = base < dark ? static_cast<std::uint8_t>(base + 1) : base;
      // Dithered from the rectangle's own corner, so a face looks the same wherever it is drawn.
      plot(c, x + i, y + j, dither(i, j, base, next, v % 256));
    }
}

namespace {
// Mixes seed and position into 32 well-spread bits. Unsigned arithmetic wraps, so large products
// and negative coordinates are well defined. Changing a constant changes each noise texture and
// pebble.
std::uint32_t hash(std::uint32_t seed, int x, int y) {
  std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^
                    static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Division rounding down, for positive b. Plain division would take -1 / 8 to 0 and make the cell
// around zero twice as wide; here it gives -1.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// One octave of value noise, 0-1023, smoothly interpolated between lattice points.
int octave(std::uint32_t seed, int x, int y, int cell) {
  const int ix = floorDiv(x, cell), iy = floorDiv(y, cell);
  // Position inside the cell as 0 to 255: offset 3 in a cell of 8 gives 96.
  const int fx = (x - ix * cell) * 256 / cell, fy = (y - iy * cell) * 256 / cell;
  // Smoothstep, 3t² - 2t³ in 1/256 units, which flattens the slope at lattice points so cell
  // borders do not show. 64 becomes 40 and 128 stays 128.
  const int sx = fx * fx * (768 - 2 * fx) / 65536, sy = fy * fy * (768 - 2 * fy) / 65536;
  const int v00 = static_cast<int>(hash(seed, ix, iy) & 1023), v10 = static_cast<int>(hash(seed, ix + 1, iy) & 1023);
  const int v01 = static_cast<int>(hash(seed, ix, iy + 1) & 1023), v11 = static_cast<int>(hash(seed, ix + 1, iy + 1) & 1023);
  const int top = v00 + (v10 - v00) * sx / 256, bottom = v01 + (v11 - v01) * sx / 256;
  return top + (bottom - top) * sy / 256;
}
}  // namespace

// One repeatable random number per index, for callers that place things rather than fill an area.
std::uint32_t scatter(std::uint32_t seed, int k) { return hash(seed, k, k * 7 + 3); }

// Three octaves weighted 4, 2 and 1, each half the size of the one before but at least 1. Cell 8
// uses sizes 8, 4 and 2, and the sum is divided by 7, so the result stays within 0 to 1023.
int noise(std::uint32_t seed, int x, int y, int cell) {
  int sum = 0, weight = 0, w = 4;
  for (int size = std::max(cell, 1); w > 0; size = std::max(size / 2, 1), w /= 2) {
    // Adding the size to the seed gives octaves of different sizes unrelated lattice values.
    sum += octave(seed + static_cast<std::uint32_t>(size), x, y, size) * w;
    weight += w;
  }
  return sum / weight;
}

void noiseFill(Canvas& c, int x, int y, int w, int h, std::uint32_t seed, int cell,
               std::initializer_list<std::uint8_t> shades) {
  // Needs at least one shade. Noise is sampled from the rectangle's own corner, so equal sizes and
  // seeds give equal pixels wherever they are drawn; groundTile depends on this.
  const std::vector<std::uint8_t> s(shades);
  const int n = static_cast<int>(s.size());
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // The sum of octaves gathers round the middle; stretching it uses every shade.
      const int v = std::clamp((noise(seed, i, j, cell) - 512) * 5 / 2 + 512, 0, 1023);
      // Cuts 0 to 1023 into n equal bands: with four shades, 600 gives 600 * 4 / 1024 = 2, the
      // third shade.
      plot(c, x + i, y + j, s[static_cast<std::size_t>(std::min(v * n / 1024, n - 1))]);
    }
}

// --- surfaces and faces ------------------------------------------------------------------------

void bevel(Canvas& c, int x, int y, int w, int h, std::uint8_t light, std::uint8_t face, std::uint8_t dark, bool pressed) {
  // The face goes down first and the edges over it. Each edge stops short of the top right and
  // bottom left corners, which keep the face colour where light and dark meet.
  fillRect(c, x, y, w, h, face);
  const std::uint8_t topLeft = pressed ? dark : light, bottomRight = pressed ? light : dark;
  hline(c, x, x + w - 2, y, topLeft);
  vline(c, x, y, y + h - 2, topLeft);
  hline(c, x + 1, x + w - 1, y + h - 1, bottomRight);
  vline(c, x + w - 1, y + 1, y + h - 1, bottomRight);
}

// Seven pixels of a 3 × 3 square: a lit 2 × 2 head with its shadow to the lower right. The top
// right and bottom left pixels keep the ground they sit on.
void rivet(Canvas& c, int x, int y) {
  plot(c, x, y, shade(ramp::kSteel, 1));
  plot(c, x + 1, y, shade(ramp::kSteel, 5));
  plot(c, x, y + 1, shade(ramp::kSteel, 5));
  plot(c, x + 1, y + 1, shade(ramp::kSteel, 10));
  plot(c, x + 2, y + 1, shade(ramp::kSteel, 13));
  plot(c, x + 1, y + 2, shade(ramp::kSteel, 13));
  plot(c, x + 2, y + 2, shade(ramp::kSteel, 14));
}

void metalPanel(Canvas& c, int x, int y, int w, int h, int rampFirst, int lightShade, bool rivets) {
  // Brushed metal: the gradient is stirred by noise stretched along x, then dithered.
  const int steps = 3, span = std::max(h - 5, 1);
  for (int j = 2; j < h - 2; ++j)
    for (int i = 2; i < w - 2; ++i) {
      // Dividing x by 8 holds the noise steady for eight pixels, which makes the brush streaks.
      // Canvas coordinates are used, so streaks run on between neighbouring panels.
      const int grain = (noise(0xB205u, (x + i) / 8, y + j, 3) - 512) * 2 / 3;
      // Kept below three full shades, so base is at most lightShade + 2 and the dither reaches
      // lightShade + 3 at the darkest.
      const int v = std::clamp((j - 2) * steps * 256 / span + grain, 0, steps * 256 - 1);
      const auto base = shade(rampFirst, lightShade + v / 256);
      plot(c, x + i, y + j, dither(x + i, y + j, base, static_cast<std::uint8_t>(base + 1), v % 256));
    }
  frameRect(c, x, y, w, h, shade(rampFirst, 15));
  hline(c, x + 1, x + w - 3, y + 1, shade(rampFirst, std::max(lightShade - 4, 0)));
  vline(c, x + 1, y + 1, y + h - 3, shade(rampFirst, std::max(lightShade - 4, 0)));
  hline(c, x + 2, x + w - 2, y + h - 2, shade(rampFirst, 14));
  vline(c, x + w - 2, y + 2, y + h - 2, shade(rampFirst, 14));
  // Rivets take three pixels, three in from each edge. At 12 pixels they fill columns 3-5 and 6-8;
  // anything smaller would make them overlap.
  if (rivets && w >= 12 && h >= 12) {
    rivet(c, x + 3, y + 3);
    rivet(c, x + w - 6, y + 3);
    rivet(c, x + 3, y + h - 6);
    rivet(c, x + w - 6, y + h - 6);
  }
}

void glassPane(Canvas& c, int x, int y, int w, int h) {
  gradient(c, x, y, w, h, shade(ramp::kBlue, 9), shade(ramp::kBlue, 14));
  // Two soft diagonal sheens, as light from the top left would catch on glass.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Constant along diagonals rising to the right. At w = 40 the broad sheen covers sums 8 to
      // 10 and the thin one 13.
      const int d = i + j;
      if (d >= w / 5 && d < w / 5 + 3 && j < h * 2 / 3) plot(c, x + i, y + j, shade(ramp::kBlue, 7));
      if (d >= w / 5 + 5 && d < w / 5 + 6 && j < h / 2) plot(c, x + i, y + j, shade(ramp::kBlue, 8));
    }
}

// Draws a sunken edge just outside the rectangle, dark above and left, light below and right. The
// caller must leave one free pixel all round.
void frameAround(Canvas& c, int x, int y, int w, int h) {
  hline(c, x - 1, x + w, y - 1, shade(ramp::kSteel, 14));
  vline(c, x - 1, y - 1, y + h, shade(ramp::kSteel, 14));
  hline(c, x, x + w, y + h, shade(ramp::kSteel, 3));
  vline(c, x + w, y, y + h, shade(ramp::kSteel, 3));
}

void textField(Canvas& c, int x, int y, int w, int h, std::uint8_t ground) {
  fillRect(c, x, y, w, h, ground);
  frameAround(c, x, y, w, h);
}

// Here the rectangle is the wiped area itself. The ground reaches one pixel beyond it and the
// recess two, so wiping the area leaves both untouched.
void wipedField(Canvas& c, int x, int y, int w, int h, std::uint8_t ground) {
  textField(c, x - 1, y - 1, w + 2, h + 2, ground);
}

// Pressed, the light and dark edges change places and the face darkens, so the button looks pushed
// in. The gradient fills the whole inside first, since the edge lines leave two corners to it.
void buttonFace(Canvas& c, int x, int y, int w, int h, bool pressed, int r) {
  frameRect(c, x, y, w, h, pressed ? shade(ramp::kGold, 2) : shade(ramp::kSteel, 15));
  if (pressed) {
    gradient(c, x + 1, y + 1, w - 2, h - 2, shade(r, 9), shade(r, 11));
    hline(c, x + 1, x + w - 2, y + 1, shade(r, 14));
    vline(c, x + 1, y + 1, y + h - 2, shade(r, 14));
    hline(c, x + 2, x + w - 2, y + h - 2, shade(r, 6));
    vline(c, x + w - 2, y + 2, y + h - 2, shade(r, 6));
  } else {
    gradient(c, x + 1, y + 1, w - 2, h - 2, shade(r, 5), shade(r, 9));
    hline(c, x + 1, x + w - 3, y + 1, shade(r, 2));
    vline(c, x + 1, y + 1, y + h - 3, shade(r, 2));
    hline(c, x + 2, x + w - 2, y + h - 2, shade(r, 12));
    vline(c, x + w - 2, y + 2, y + h - 2, shade(r, 12));
  }
}

void arrowFace(Canvas& c, int x, int y, bool down, bool pressed) {
  buttonFace(c, x, y, kArrowWidth, kArrowHeight, pressed);
  // A triangle of widths 2, 4 and 6 in rows 2-4, pointing up or down; pressed, it glows.
  for (int row = 0; row < 3; ++row) {
    // Half the row's width, counted from the middle between columns x + 4 and x + 5. Half 1 covers
    // just those two columns, half 3 covers x + 2 to x + 7.
    const int half = down ? 3 - row : row + 1;
    const std::uint8_t colour = pressed ? shade(ramp::kLime, 0) : shade(ramp::kFontYellow, row == 2 ? 1 : 0);
    hline(c, x + 5 - half, x + 4 + half, y + 2 + row, colour);
  }
  if (!pressed) {
    // A shadow down and right of the triangle lifts it off the face.
    for (int row = 0; row < 3; ++row) {
      const int half = down ? 3 - row : row + 1;
      plot(c, x + 5 + half, y + 2 + row, shade(ramp::kBlue, 11));
    }
    const int lowHalf = down ? 1 : 3;
    // The tip covers x + 4 and x + 5 in the row above, so its shadow takes x + 5 and x + 6.
    if (down) hline(c, x + 5 - lowHalf + 1, x + 5 + lowHalf, y + 5, shade(ramp::kBlue, 13));
  }
}

void arrowPair(Canvas& c, int upX, int downX, int y) {
  arrowFace(c, upX, y, false, false);
  arrowFace(c, downX, y, true, false);
}

void okFace(Canvas& c, int x, int y, bool pressed) {
  buttonFace(c, x, y, kOkWidth, kOkHeight, pressed);
  // The label moves one pixel right and down with the pressed face.
  const int shift = pressed ? 1 : 0;
  text(c, x + 17 + shift, y + 2 + shift, "OK");
}

// The right lamp starts nine pixels before the edge: four for the lamp and five to match the
// margin on the left.
void menuFace(Canvas& c, int x, int y, bool pressed) {
  buttonFace(c, x, y, kMenuWidth, kMenuHeight, pressed);
  // A lamp at each end: dark when the button rests, lit green while it is pressed.
  for (const int lx : {x + 5, x + kMenuWidth - 9}) {
    fillRect(c, lx, y + 3, 4, 6, shade(ramp::kSteel, 14));
    if (pressed) {
      fillRect(c, lx + 1, y + 4, 2, 4, shade(ramp::kGreen, 2));
      plot(c, lx + 1, y + 4, shade(ramp::kLime, 0));
    } else {
      fillRect(c, lx + 1, y + 4, 2, 4, shade(ramp::kGreen, 12));
      plot(c, lx + 1, y + 4, shade(ramp::kGreen, 9));
    }
  }
}

void groundTile(Canvas& c, int x, int y) {
  // In the purples at the pink ramp's dark end, below 192: so the main picture's squares and
  // tile 20 of the tile sheet, which keeps the colours it is drawn in, are the same bytes.
  noiseFill(c, x, y, 31, 31, 0x51ADu, 8,
            {shade(ramp::kPink, 8), shade(ramp::kPink, 9), shade(ramp::kPink, 10), shade(ramp::kPink, 11)});
  // A few pebbles, each lit on its top left, one in most cells of a 3 × 3 grid so they spread.
  for (int k = 0; k < 9; ++k) {
    // One hash decides three things from separate bits: whether the cell stays empty, and the
    // pebble's column and row offsets.
    const std::uint32_t h = scatter(0xBEEFu, k);
    if (h % 4 == 0) continue;
    // Offsets of 0 to 6 plus a pebble two pixels wide fit the pitch of 9 with a column to spare,
    // so pebbles never touch. The furthest pixel is 2 + 18 + 6 + 1 = 27, inside the 31-pixel tile.
    const int px = x + 2 + 9 * (k % 3) + static_cast<int>((h >> 8) % 7), py = y + 2 + 9 * (k / 3) + static_cast<int>((h >> 16) % 7);
    plot(c, px, py, shade(ramp::kPink, 6));
    plot(c, px + 1, py, shade(ramp::kPink, 9));
    plot(c, px, py + 1, shade(ramp::kPink, 9));
    plot(c, px + 1, py + 1, shade(ramp::kPink, 12));
  }
}

// --- text --------------------------------------------------------------------------------------

namespace {
// Built on first use and shared by later text calls.
const Canvas& fontSheet() {
  static const Canvas sheet = makeFontSheet();
  return sheet;
}

struct Span {
  int first;  // first and last stroke column; first > last for a blank glyph
  int last;
};

// Finds the leftmost and rightmost stroke columns over all rows; bit 0x20 is column 0. A glyph
// without strokes keeps the starting values 6 and -1, which is how callers recognise a blank.
Span strokeSpan(std::uint8_t code) {
  Span s{6, -1};
  for (std::uint8_t row : glyphStrokes(code))
    for (int x = 0; x < 6; ++x)
      if (row & (0x20 >> x)) {
        s.first = std::min(s.first, x);
        s.last = std::max(s.last, x);
      }
  return s;
}

// Fixed pitch is the full cell of 6. Proportional pitch is the stroke width plus one: strokes in
// columns 1 to 3 advance 3 - 1 + 2 = 4. A blank advances 3.
int advance(std::uint8_t code, bool proportional) {
  if (!proportional) return 6;
  const Span s = strokeSpan(code);
  return s.first > s.last ? 3 : s.last - s.first + 2;
}

// Draws one pass of a glyph: its outline pixels or its stroke pixels, starting at sheet column
// `from` of its cell.
void glyphPass(Canvas& c, std::uint8_t code, int x, int y, int from, bool strokes) {
  const auto bits = glyphStrokes(code);
  // The sheet holds 32 glyphs to a row in cells of 6 × 8: code 65 sits at column 6, row 16.
  const int sx = 6 * (code % 32), sy = 8 * (code / 32);
  for (int r = 0; r < 8; ++r)
    for (int col = std::max(from - 1, 0); col < 6; ++col) {
      const std::uint8_t v = fontSheet().at(sx + col, sy + r);
      const bool isStroke = (bits[static_cast<std::size_t>(r)] & (0x20 >> col)) != 0;
      // Sheet value 0 is skipped, so the background shows through. Column `from` lands on x, and
      // the outline column before it on x - 1.
      if (v != 0 && isStroke == strokes) labelPixel(c, x + col - from, y + r, v);
    }
}
}  // namespace

// All outlines are drawn before any stroke, because neighbouring proportional glyphs share an
// outline column and a later outline would otherwise cut into an earlier stroke. The pen starts
// again at x for the second pass. Proportional strokes begin at pen + 1, leaving the pen column
// for the left outline.
void text(Canvas& c, int x, int y, std::string_view s, bool proportional) {
  for (const bool strokes : {false, true}) {
    int pen = x;
    for (const char ch : s) {
      const auto code = static_cast<std::uint8_t>(ch);
      const int from = proportional ? std::min(strokeSpan(code).first, 5) : 0;
      if (proportional && strokeSpan(code).first <= strokeSpan(code).last)
        glyphPass(c, code, pen + 1, y, from, strokes);
      else if (!proportional)
        glyphPass(c, code, pen, y, 0, strokes);
      pen += advance(code, proportional);
    }
  }
}

int textWidth(std::string_view s, bool proportional) {
  int w = 0;
  for (const char ch : s) w += advance(static_cast<std::uint8_t>(ch), proportional);
  // The extra column is the right outline of the last glyph. Two glyphs with three stroke columns
  // each take 4 + 4 + 1 = 9.
  return proportional ? w + 1 : w;
}

void textCentred(Canvas& c, int cx, int y, std::string_view s, bool proportional) {
  text(c, cx - textWidth(s, proportional) / 2, y, s, proportional);
}

// With fieldLeft 100 the text ends at column 96, 97 is the gap, and 98 and 99 hold the recess and
// the air that wipedField draws.
void labelBefore(Canvas& c, int fieldLeft, int y, std::string_view s) {
  // The field's air and recess take the two columns left of the wiped area, then a gap.
  text(c, fieldLeft - 3 - textWidth(s, true), y, s, true);
}

namespace {
using Mask = std::vector<std::vector<bool>>;

// One doubling with the corners of diagonal steps filled in, so strokes come out smooth.
Mask scale2x(const Mask& m) {
  const int h = static_cast<int>(m.size()), w = static_cast<int>(m[0].size());
  // Outside the mask counts as empty, so border pixels need no special case. The mask must have at
  // least one row.
  auto get = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && m[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; };
  Mask out(static_cast<std::size_t>(2 * h), std::vector<bool>(static_cast<std::size_t>(2 * w)));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The pixel and its neighbours above, right, left and below. An empty pixel gains a quarter
      // only where the two neighbours touching that corner are set and the other two are clear:
      // above and left set fill just the top left.
      const bool p = get(x, y), a = get(x, y - 1), b = get(x + 1, y), cl = get(x - 1, y), d = get(x, y + 1);
      // Steps are filled in, but a stroke's own corners are never cut: cutting them rounds the
      // square letters (D, B, E) into their round neighbours (O, 8, C).
      const bool e0 = p || (cl == a && cl != d && a != b && a);
      const bool e1 = p || (a == b && a != cl && b != d && b);
      const bool e2 = p || (d == cl && d != b && cl != a && cl);
      const bool e3 = p || (b == d && b != a && d != cl && d);
      const auto X = static_cast<std::size_t>(2 * x), Y = static_cast<std::size_t>(2 * y);
      out[Y][X] = e0;
      out[Y][X + 1] = e1;
      out[Y + 1][X] = e2;
      out[Y + 1][X + 1] = e3;
    }
  return out;
}
}  // namespace

// Builds the string as a mask at fixed pitch, enlarges it, then paints outline and shadow before
// the fill, so the letters end up on top.
void title(Canvas& c, int x, int y, std::string_view s, int scale, std::uint8_t light, std::uint8_t dark, std::uint8_t outline) {
  Mask m(8, std::vector<bool>(s.size() * 6));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto bits = glyphStrokes(static_cast<std::uint8_t>(s[i]));
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 6; ++col)
        m[static_cast<std::size_t>(r)][i * 6 + static_cast<std::size_t>(col)] = (bits[static_cast<std::size_t>(r)] & (0x20 >> col)) != 0;
  }
  // Works in doublings, so the size is the power of two at or above scale: 2 doubles once, 3 and 4
  // both double twice.
  for (int k = 1; k < scale; k *= 2) m = scale2x(m);
  const int h = static_cast<int>(m.size()), w = static_cast<int>(m[0].size());
  auto get = [&](int i, int j) { return i >= 0 && j >= 0 && i < w && j < h && m[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]; };
  // True for a set pixel and its eight neighbours, which thickens the letters by one pixel for the
  // outline.
  auto near = [&](int i, int j) {
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di)
        if (get(i + di, j + dj)) return true;
    return false;
  };
  // The shadow falls down and right of the outlined letters; then the outline; then the fill.
  for (int j = -1; j <= h + 1; ++j)
    for (int i = -1; i <= w + 1; ++i)
      if (near(i - 1, j - 1) || near(i, j)) labelPixel(c, x + i, y + j, outline);
  // Finds the rows that really hold strokes, so the gradient runs over the letters and not over
  // blank rows of the cell.
  int top = h, bottom = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (get(i, j)) {
        top = std::min(top, j);
        bottom = std::max(bottom, j);
      }
  const int steps = dark - light, span = std::max(bottom - top, 1);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (get(i, j)) {
        const int v = (j - top) * steps * 256 / span;
        const auto base = static_cast<std::uint8_t>(light + std::min(v / 256, steps));
        const std::uint8_t next = base < dark ? static_cast<std::uint8_t>(base + 1) : base;
        // The upper rim of each stroke catches the light.
        const std::uint8_t colour = get(i, j - 1) ? dither(x + i, y + j, base, next, v % 256) : light;
        labelPixel(c, x + i, y + j, colour);
      }
}

void logo(Canvas& c, int x, int y) {
  // The crate: planks of the brown ramp, lit from the top left, held by a steel band.
  const int cx = x + 2, cy = y + 6;
  // The dark square is 26 wide and the planks cover the inner 24, which leaves a one-pixel
  // outline.
  fillRect(c, cx, cy, 26, 26, shade(ramp::kBrown, 15));
  for (int p = 0; p < 4; ++p) {
    // Each plank starts one shade darker than the one above, so the crate dims toward the bottom.
    gradient(c, cx + 1, cy + 1 + 6 * p, 24, 6, shade(ramp::kBrown, 3 + p), shade(ramp::kBrown, 7 + p), false);
    hline(c, cx + 1, cx + 24, cy + 1 + 6 * p, shade(ramp::kBrown, 2));
    hline(c, cx + 1, cx + 24, cy + 6 + 6 * p, shade(ramp::kBrown, 12));
  }
  line(c, cx + 2, cy + 23, cx + 23, cy + 2, shade(ramp::kBrown, 1));
  line(c, cx + 3, cy + 23, cx + 23, cy + 3, shade(ramp::kBrown, 11));
  // The bands come after the diagonal brace so that they cover its ends.
  for (const int bx : {cx + 1, cx + 21}) {
    gradient(c, bx, cy + 1, 4, 24, shade(ramp::kSteel, 2), shade(ramp::kSteel, 9));
    vline(c, bx + 3, cy + 1, cy + 24, shade(ramp::kSteel, 12));
    rivet(c, bx, cy + 3);
    rivet(c, bx, cy + 20);
  }
  // The name in two lines of the title face, gold on a dark outline.
  title(c, x + 30, y, "QUARTER", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  // Six letters of 12 pixels make 72 against 84 for the line above, so shifting by 6 centres it.
  title(c, x + 36, y + 18, "MASTER", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  text(c, x + 30, y + 36, "v" QM_VERSION " EDITOR", true);
}

}  // namespace art
