// The funding editor's picture: a dark figure against the lit blinds of a window, and over it a
// ledger of the sixteen countries, each with its Funding and Change figures and their arrows.
#include <cmath>
#include <string_view>
#include <tuple>

#include "artwork.hpp"
#include "sprite_paint.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

constexpr int kRows = 16;
constexpr int kRowTop = 40, kRowStep = 8;  // a row's figures; its arrows stand a pixel lower
constexpr int kNameX = 8;
constexpr int kFundingUpX = 118, kFundingDownX = 131, kFundingX = 146;
constexpr int kChangeUpX = 217, kChangeDownX = 230, kChangeX = 240;
constexpr int kFigureClear = 30;  // both figures are wiped 30 pixels wide
constexpr int kOkX = 137, kOkY = 171;

constexpr std::string_view kCountries[kRows] = {"USA",    "Russia",  "UK",        "France",  "Germany",
                                                "Italy",  "Spain",   "China",     "Japan",   "India",
                                                "Brazil", "Australia", "Nigeria", "South Africa", "Egypt",
                                                "Canada"};

// Venetian blinds with the evening light coming through: pale slats brightest round a point
// behind the figure's head, and a dark gap under each.
void blinds(Canvas& c) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double glow = std::max(0.0, 1.0 - std::hypot(x - 207.0, (y - 50.0) * 1.3) / 230.0);
      const int slat = y % 6;
      double level = 11.5 - glow * 9.0 + slat * 0.5;
      if (slat == 5) level = 14.0;
      if (slat == 0) level -= 1.5;
      c.at(x, y) = static_cast<std::uint8_t>(paint::dither(ramp::kBeige, level, x, y));
    }
  // The window's frame: two dark mullions.
  for (const int x : {96, 300}) {
    fillRect(c, x, 0, 4, 200, shade(ramp::kBeige, 15));
    vline(c, x, 0, 199, shade(ramp::kBeige, 11));
  }
}

// The figure: head and shoulders in shadow against the window, a thin rim of light on its top
// and left edges where the light wraps round it.
void figure(Canvas& c) {
  using namespace paint;
  const View v{&c, 0, 0, 320, 200};
  auto inside = [](int x, int y) {
    const double hx = (x - 207.0) / 20.0, hy = (y - 58.0) / 25.0;
    if (hx * hx + hy * hy <= 1.0) return true;  // the head
    if (y >= 78 && y <= 100 && std::abs(x - 207) <= 11) return true;  // the neck
    // Shoulders sloping down into the coat.
    const double half = y < 92 ? 0 : std::min(110.0, 26.0 + (y - 92) * 3.4);
    return y >= 92 && std::abs(x - 207) <= half;
  };
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (!inside(x, y)) continue;
      int colour = dither(kPurple, 13.0 + (x - 207) / 50.0, x, y);
      if (!inside(x - 1, y - 1)) colour = kBeige + 4;
      else if (!inside(x - 2, y - 2)) colour = kBeige + 9;
      v.set(x, y, colour);
    }
  // The collar and lapels, barely caught by the light.
  line(c, 207, 98, 187, 132, shade(ramp::kPurple, 9));
  line(c, 207, 98, 227, 132, shade(ramp::kPurple, 11));
}

// The edge of the desk in front of the figure, polished wood catching the window's light, with
// a brass plate and a globe on a stand.
void desk(Canvas& c) {
  constexpr int top = 186;
  for (int y = top; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double grain = noise(0xDE5Cu, x / 3, y * 3, 4) / 1023.0;
      c.at(x, y) = static_cast<std::uint8_t>(paint::dither(ramp::kBrown, 7.0 + (y - top) * 0.45 + grain * 2.0, x, y));
    }
  hline(c, 0, 319, top, shade(ramp::kBrown, 3));
  hline(c, 0, 319, top + 1, shade(ramp::kBrown, 5));
  // The globe, lit from the top left, on its stand at the right.
  const paint::View v{&c, 0, 0, 320, 200};
  paint::sphere(v, 296.5, 168.5, 11.0, ramp::kBlue, 2, 12);
  for (const auto& [x, y, r] : {std::tuple{292, 163, 4}, std::tuple{299, 172, 3}, std::tuple{300, 161, 2}})
    fillCircle(c, x, y, r, shade(ramp::kGreen, 8));
  ellipse(c, 296, 168, 13, 13, shade(ramp::kGold, 6));
  fillRect(c, 295, 182, 3, 4, shade(ramp::kGold, 8));
  fillEllipse(c, 296, 187, 8, 2, shade(ramp::kGold, 5));
}

// The dollar sign before each Funding figure, three pixels wide: the font's is too wide for the
// gap between the down arrow and the figure.
void dollarSign(Canvas& c, int x, int y) {
  static constexpr std::string_view kArt[] = {".#.", "###", "#..", "###", "..#", "###", ".#."};
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 3; ++i)
      if (kArt[j][static_cast<std::size_t>(i)] == '#') labelPixel(c, x + i, y + j, shade(ramp::kFontYellow, j < 4 ? 0 : 1));
}

void dottedLeader(Canvas& c, int x0, int x1, int y) {
  for (int x = x0; x <= x1; x += 2) {
    plot(c, x, y, shade(ramp::kFontYellow, 1));
    plot(c, x + 1, y + 1, shade(ramp::kFontYellow, 4));
  }
}

}  // namespace

Canvas makeFundingPicture() {
  Canvas c(320, 200);
  blinds(c);
  figure(c);
  desk(c);

  title(c, 22, 2, "International Relations", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  // The column heads.
  for (int y = 26; y < 37; ++y)
    for (int x = 2; x < 272; ++x) paint::View{&c, 0, 0, 320, 200}.darken(x, y, 5);
  text(c, kNameX, 28, "Country");
  text(c, kFundingX - 6, 28, "Funding");
  text(c, kChangeUpX + 3, 28, "Change");

  // The ledger: the scene shows through darkened, so the names read over it.
  const paint::View screen{&c, 0, 0, 320, 200};
  for (int y = 38; y < kRowTop + kRows * kRowStep + 1; ++y)
    for (int x = 2; x < 272; ++x) screen.darken(x, y, ((y - kRowTop) / kRowStep) % 2 ? 4 : 6);
  frameAround(c, 2, 38, 270, kRows * kRowStep + 3);
  // The figures' columns are plain: the Funding one from its dollar sign to its K, the Change
  // one over the whole area the editor wipes, its K inside it. Each sign and K keeps a pixel
  // clear of the digits and of the arrows.
  fillRect(c, kFundingX - 5, kRowTop, 44, kRows * kRowStep, kFieldColour);
  fillRect(c, kChangeX, kRowTop, kFigureClear, kRows * kRowStep, kFieldColour);

  for (int r = 0; r < kRows; ++r) {
    const int y = kRowTop + r * kRowStep;
    text(c, kNameX, y, kCountries[r]);
    dottedLeader(c, kNameX + textWidth(kCountries[r]) + 2, kFundingUpX - 3, y + 6);
    dollarSign(c, kFundingX - 4, y);
    text(c, kFundingX + kFigureClear + 2, y, "K");
    dottedLeader(c, kFundingX + kFigureClear + 10, kChangeUpX - 3, y + 6);
    text(c, kChangeX + 19, y, "K");
    arrowPair(c, kFundingUpX, kFundingDownX, y + 1);
    arrowPair(c, kChangeUpX, kChangeDownX, y + 1);
  }

  okFace(c, kOkX, kOkY, false);
  return c;
}

}  // namespace art
