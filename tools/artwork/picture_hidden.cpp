// The hidden screen: the logo and the title over a globe hanging in space, a column of text on
// glass at the right, and the way back along the bottom. The top-left corner stays dark for the
// line the program writes there when the word is typed.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "artwork.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

constexpr std::string_view kColumn[] = {
    "WELCOME, AGENT.", "", "TYPE THE RIGHT", "WORD HERE AND", "YOUR CAMPAIGN", "WILL TAKE A TURN",
    "FOR THE BETTER.", "", "NOTHING SHOWS", "AS YOU TYPE:", "WATCH THE TOP", "LEFT CORNER.",
};

void starfield(Canvas& c) {
  // The night: the deepest blue dithered with near-black, darker towards the bottom.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      c.at(x, y) = dither(x, y, shade(ramp::kBlue, 15), shade(ramp::kGrey, 13), 128 + y * 80 / 200);
  for (int k = 0; k < 260; ++k) {
    const std::uint32_t h = scatter(0x5747u, k);
    const int x = static_cast<int>(h % 320), y = static_cast<int>(h / 320 % 200);
    const std::uint8_t colour = k % 7 == 0 ? shade(ramp::kGrey, 0) : k % 3 == 0 ? shade(ramp::kLilac, 1) : shade(ramp::kGrey, 6);
    plot(c, x, y, colour);
    if (k % 23 == 0) {  // the brightest stars twinkle in a cross
      plot(c, x - 1, y, shade(ramp::kGrey, 7));
      plot(c, x + 1, y, shade(ramp::kGrey, 7));
      plot(c, x, y - 1, shade(ramp::kGrey, 7));
      plot(c, x, y + 1, shade(ramp::kGrey, 7));
    }
  }
}

// A globe lit from the top left: seas along the blue ramp, land along the green, shaded by
// how squarely each point faces the light, with a thin glow of air round its rim.
void globe(Canvas& c, int cx, int cy, int r) {
  fillCircle(c, cx, cy, r + 2, shade(ramp::kBlue, 12));
  fillCircle(c, cx, cy, r + 1, shade(ramp::kBlue, 8));
  const double lx = -0.55, ly = -0.55, lz = 0.63;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const double nx = dx / static_cast<double>(r), ny = dy / static_cast<double>(r);
      const double d2 = nx * nx + ny * ny;
      if (d2 > 1.0) continue;
      const double nz = std::sqrt(1.0 - d2);
      const double light = std::max(0.0, nx * lx + ny * ly + nz * lz);
      // Land from noise over the sphere's surface, so coasts bend round the globe.
      const int u = static_cast<int>(nx / (0.35 + nz) * 90.0) + 400, v = static_cast<int>(ny / (0.35 + nz) * 90.0) + 400;
      const bool land = noise(0x6E0Bu, u, v, 22) > 560;
      const int level = std::clamp(static_cast<int>((1.0 - light) * 7 * 256), 0, 7 * 256 - 1);
      const int first = land ? ramp::kGreen + 3 : ramp::kBlue + 4;
      const auto base = shade(first, level / 256);
      plot(c, cx + dx, cy + dy, dither(cx + dx, cy + dy, base, static_cast<std::uint8_t>(base + 1), level % 256));
    }
  // Lines of latitude and longitude, dotted like a chart's.
  Canvas grid(2 * r + 1, 2 * r + 1);
  for (int k = -2; k <= 2; ++k) {
    const int y = r + k * r / 3;
    const int half = static_cast<int>(std::sqrt(std::max(0.0, 1.0 - (k / 3.0) * (k / 3.0))) * r);
    hline(grid, r - half, r + half, y, 1);
  }
  for (const int rx : {r / 3, r * 2 / 3}) ellipse(grid, r, r, rx, r, 1);
  vline(grid, r, 0, 2 * r, 1);
  for (int y = 0; y < grid.height; ++y)
    for (int x = 0; x < grid.width; ++x)
      if (grid.at(x, y) != 0 && (x + y) % 2 == 0) plot(c, cx - r + x, cy - r + y, shade(ramp::kBlue, x + y < 2 * r ? 3 : 7));
}

}  // namespace

Canvas makeHiddenPicture() {
  Canvas c(320, 200);
  starfield(c);
  fillRect(c, 0, 0, 90, 9, shade(ramp::kViolet, 15));
  globe(c, 104, 118, 56);
  logo(c, 6, 12);
  title(c, 4, 60, "SECRET AREA", 2, shade(ramp::kFire, 0), shade(ramp::kFire, 8), shade(ramp::kPurple, 15));
  glassPane(c, 206, 24, 110, 142);
  frameAround(c, 206, 24, 110, 142);
  int y = 32;
  for (std::string_view line : kColumn) {
    textCentred(c, 262, y, line);
    y += 11;
  }
  textCentred(c, 160, 186, "CLICK LEFT MOUSE BUTTON TO RETURN TO MENU");
  return c;
}

}  // namespace art
