// The drawing toolkit every picture and sheet is made with: plain shapes, bevelled faces,
// gradients dithered along a ramp, clustered noise, the 6 × 8 font and a larger title face, and
// the faces of the controls that several pictures and the ControlSheet must share pixel for
// pixel. Light falls from the top left everywhere.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "artwork.hpp"

namespace art {

// The sixteen ramps of the palette, by their first colour; each runs light to dark over
// sixteen colours (the short ramps of the 208 and 240 blocks are named on their own).
namespace ramp {
constexpr int kGrey = 1;          // 1-14 white to near black
constexpr int kFire = 16;         // orange-yellow to dark red
constexpr int kRed = 32;          // light red to dark red
constexpr int kGreen = 48;        // yellow-green to dark green
constexpr int kSteel = 64;        // blue-grey
constexpr int kWarmGrey = 80;
constexpr int kBrown = 96;        // orange-brown
constexpr int kBeige = 112;       // beige to dark purple
constexpr int kBlue = 128;        // light blue to dark blue
constexpr int kGold = 144;        // yellow to brown
constexpr int kTan = 160;         // tan to dark brown
constexpr int kPink = 176;        // pink to dark purple
constexpr int kPurple = 192;      // dark purple
constexpr int kShortGrey = 209;   // five greys
constexpr int kFontYellow = 214;  // the font's five colours
constexpr int kShortBlue = 219;   // five blues
constexpr int kViolet = 224;      // dark violet to near black
constexpr int kRose = 242;        // five roses
constexpr int kLilac = 247;       // five violets
constexpr int kLime = 252;        // four pale yellow-greens
}  // namespace ramp

// Replaces every colour from 192 up by the nearest colour from 1 to 191. The format stores a
// colour below 192 in one byte, but one from 192 up only as a run, two bytes even for a single
// pixel, and the decoder spends a step on each run; so every picture keeps to the lower colours,
// and so does the ControlSheet, whose faces the pictures show too (colour 0 stays its
// see-through colour). The other sheets are copied, not decoded, and keep their colours.
void keepToSingleByteColours(Canvas& c);

// Shade k (0 lightest) of the sixteen-colour ramp starting at `first`.
constexpr std::uint8_t shade(int first, int k) { return static_cast<std::uint8_t>(first + k); }

struct Point {
  int x;
  int y;
};

// --- plain shapes (everything clips to the canvas) --------------------------------------------
void plot(Canvas& c, int x, int y, std::uint8_t colour);
void fillRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour);
void frameRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour);
void hline(Canvas& c, int x0, int x1, int y, std::uint8_t colour);
void vline(Canvas& c, int x, int y0, int y1, std::uint8_t colour);
void line(Canvas& c, int x0, int y0, int x1, int y1, std::uint8_t colour);
// The pixels of a line from (x0, y0) to (x1, y1), both ends included, handed to `set` one by one:
// the one walk that every drawing surface's line uses.
template <class Set>
void walkLine(int x0, int y0, int x1, int y1, Set&& set) {
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}
void fillCircle(Canvas& c, int cx, int cy, int r, std::uint8_t colour);
void fillEllipse(Canvas& c, int cx, int cy, int rx, int ry, std::uint8_t colour);
void ellipse(Canvas& c, int cx, int cy, int rx, int ry, std::uint8_t colour);
// Even-odd fill of a closed polygon, pixel centres inside.
void fillPolygon(Canvas& c, std::initializer_list<Point> points, std::uint8_t colour);

// --- dithering, gradients and noise -----------------------------------------------------------
// The 4 × 4 ordered-dither threshold, 0-15, of a pixel.
int bayer(int x, int y);
// A dithered mix: at `amount` 0-256 the pixel is `from` at 0 and `to` at 256.
std::uint8_t dither(int x, int y, std::uint8_t from, std::uint8_t to, int amount);
// Fills the rectangle with shades `light` to `dark` of a ramp (colours light, light + 1, ...),
// top to bottom (vertical) or left to right, dithered between neighbouring shades.
void gradient(Canvas& c, int x, int y, int w, int h, std::uint8_t light, std::uint8_t dark,
              bool vertical = true);
// Clustered value noise in 0-1023: a few octaves of smoothly interpolated lattice values. The
// same seed and point always give the same value.
int noise(std::uint32_t seed, int x, int y, int cell);
// A well-mixed hash of a seed and a number, for scattering things (stars, pebbles, rivets).
std::uint32_t scatter(std::uint32_t seed, int k);
// Fills the rectangle with noise quantised to the given shades (light to dark).
void noiseFill(Canvas& c, int x, int y, int w, int h, std::uint32_t seed, int cell,
               std::initializer_list<std::uint8_t> shades);

// --- surfaces and faces -----------------------------------------------------------------------
// A raised (or, pressed, sunken) face: a one-pixel rim lit top-left and shaded bottom-right
// around a plain face colour.
void bevel(Canvas& c, int x, int y, int w, int h, std::uint8_t light, std::uint8_t face,
           std::uint8_t dark, bool pressed = false);
// A brushed metal panel: four shades of a ramp from `lightShade` down, with a lit rim, a dark
// outline and rivets in the corners.
void metalPanel(Canvas& c, int x, int y, int w, int h, int rampFirst = ramp::kSteel,
                int lightShade = 9, bool rivets = true);
void rivet(Canvas& c, int x, int y);
// A glass plate: a dark, slightly lit pane with a sheen across its top-left.
void glassPane(Canvas& c, int x, int y, int w, int h);
// A recessed text field: the w × h area at (x, y) is one plain dark colour (the area the
// program wipes and writes into) and the recess is drawn in the ring just outside it.
inline constexpr std::uint8_t kFieldColour = shade(ramp::kPink, 14);  // the near-black navy the font reads on
void textField(Canvas& c, int x, int y, int w, int h, std::uint8_t ground = kFieldColour);
void frameAround(Canvas& c, int x, int y, int w, int h);  // the recess ring only
// The field for an area the program wipes (x, y, w, h): the area with a pixel of air round it,
// so that no glyph touches the recess drawn outside that.
void wipedField(Canvas& c, int x, int y, int w, int h, std::uint8_t ground = kFieldColour);

// The controls' faces, shared by the ControlSheet and the pictures that show them.
constexpr int kArrowWidth = 10, kArrowHeight = 7;
constexpr int kOkWidth = 45, kOkHeight = 12;
constexpr int kMenuWidth = 128, kMenuHeight = 12;
// The button look: a near-black outline (in the pressed state a lit gold edge) round a bevel,
// raised or sunken, and a face shaded top to bottom along one ramp.
void buttonFace(Canvas& c, int x, int y, int w, int h, bool pressed, int rampFirst = ramp::kBlue);
void arrowFace(Canvas& c, int x, int y, bool down, bool pressed);
void arrowPair(Canvas& c, int upX, int downX, int y);  // both arrows, normal
void okFace(Canvas& c, int x, int y, bool pressed);
void menuFace(Canvas& c, int x, int y, bool pressed);
// A 31 × 31 square of the bases' purple ground: the empty tile and every empty grid square.
void groundTile(Canvas& c, int x, int y);

// --- text --------------------------------------------------------------------------------------
// The stroke pixels of a glyph: row r's bit (5 - x) is set where column x is a stroke.
std::array<std::uint8_t, 8> glyphStrokes(std::uint8_t code);
// Text in the 6 × 8 font, skipping colour 0 as the program's own text does. Proportional text
// packs the glyphs by their strokes (one column between them), for labels that must fit.
void text(Canvas& c, int x, int y, std::string_view s, bool proportional = false);
int textWidth(std::string_view s, bool proportional = false);
void textCentred(Canvas& c, int cx, int y, std::string_view s, bool proportional = false);
// One pixel of a label drawn by hand, noted as a label's like the pixels of text.
void labelPixel(Canvas& c, int x, int y, std::uint8_t colour);
// A proportional label on the left of a wipedField whose wiped area starts at `fieldLeft`, with
// a pixel between its last pixel and the field's recess.
void labelBefore(Canvas& c, int fieldLeft, int y, std::string_view s);
// A title: the font's strokes scaled by 2 or 4 with their corners smoothed, filled with a
// top-to-bottom dithered gradient from `light` to `dark` and outlined in `outline`, with a
// drop shadow one pixel down-right.
void title(Canvas& c, int x, int y, std::string_view s, int scale, std::uint8_t light,
           std::uint8_t dark, std::uint8_t outline);
// The program's logo: a supply crate beside the name in the title face, and the version mark.
constexpr int kLogoWidth = 124, kLogoHeight = 44;
void logo(Canvas& c, int x, int y);

}  // namespace art
