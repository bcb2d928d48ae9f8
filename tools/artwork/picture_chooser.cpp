// The save chooser: on the left a filing drawer of the ten recent saves, each card with its
// numbered index tab; on the right the steel panel of the main screen carrying the folder
// browser: the folder's path, the way up, six folder cards, the page arrows and the box where
// the chooser says why a save was refused.
#include <algorithm>
#include <string>

#include "artwork.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

// Where the program draws: each field is the area it wipes and writes into.
constexpr int kRecentX = 18, kRecentY = 22, kRecentStep = 17, kRecentWidth = 168, kCardHeight = 16;
constexpr int kRecentRows = 10;
constexpr int kPanelX = 192;
constexpr int kPathX = 195, kPathY = 22, kFolderWidth = 122;
constexpr int kParentY = 32;
constexpr int kFolderY = 46, kFolderStep = 17, kFolderRows = 6;
constexpr int kArrowsY = 150, kPageUpX = 195, kPageDownX = 307, kPageTextX = 219, kPageTextWidth = 84;
constexpr int kMessageY = 160, kMessageHeight = 36;
constexpr std::uint8_t kOtherCard = shade(ramp::kPink, 13);

// Oak, its grain drawn out along the boards: clustered noise stretched along x, quantised to
// four shades of the brown ramp, with a dark seam between boards.
void oak(Canvas& c, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int grain = noise(0x0A4Bu, (x + i) / 7, (y + j) * 2, 5);
      const int v = std::clamp(grain * 4 * 256 / 1024 + (j * 160 / h), 0, 4 * 256 - 1);
      const auto base = shade(ramp::kBrown, 8 + v / 256);
      plot(c, x + i, y + j, dither(x + i, y + j, base, static_cast<std::uint8_t>(base + 1), v % 256));
    }
  for (int seam = y + 49; seam < y + h; seam += 50) {
    hline(c, x, x + w - 1, seam, shade(ramp::kBrown, 14));
    hline(c, x, x + w - 1, seam + 1, shade(ramp::kBrown, 6));
  }
}

// A small crate, as in the logo: planks lit from the top left and a steel band at each side.
void crateIcon(Canvas& c, int x, int y) {
  fillRect(c, x, y, 14, 14, shade(ramp::kBrown, 15));
  for (int p = 0; p < 3; ++p) {
    gradient(c, x + 1, y + 1 + 4 * p, 12, 4, shade(ramp::kBrown, 3 + p), shade(ramp::kBrown, 7 + p), false);
    hline(c, x + 1, x + 12, y + 1 + 4 * p, shade(ramp::kBrown, 2));
  }
  line(c, x + 2, y + 11, x + 11, y + 2, shade(ramp::kBrown, 1));
  for (const int bx : {x + 1, x + 11}) {
    vline(c, bx, y + 1, y + 12, shade(ramp::kSteel, 4));
    vline(c, bx + 1, y + 1, y + 12, shade(ramp::kSteel, 10));
  }
}

// A manila folder with a sheet peeping out, lit from the top left.
void folderIcon(Canvas& c, int x, int y) {
  fillRect(c, x, y + 1, 6, 3, shade(ramp::kTan, 4));
  hline(c, x, x + 5, y + 1, shade(ramp::kTan, 1));
  fillRect(c, x + 2, y + 3, 11, 3, shade(ramp::kGrey, 2));
  gradient(c, x, y + 4, 15, 9, shade(ramp::kTan, 2), shade(ramp::kTan, 6));
  hline(c, x, x + 14, y + 4, shade(ramp::kTan, 0));
  frameRect(c, x - 1, y, 17, 14, shade(ramp::kBrown, 15));
}

// The drawer: oak, a steel plate for its title, ten dark cards hung on a brass rail, each with a
// paper tab that carries its number.
void drawer(Canvas& c) {
  oak(c, 0, 0, kPanelX, 200);
  frameRect(c, 0, 0, kPanelX, 200, shade(ramp::kBrown, 15));
  metalPanel(c, 3, 1, kPanelX - 6, 19, ramp::kSteel, 8, false);
  crateIcon(c, 10, 4);
  title(c, 28, 3, "RECENT SAVES", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  // The rail the tabs hang from.
  const int railTop = kRecentY - 1, railBottom = kRecentY + kRecentStep * kRecentRows - 2;
  vline(c, 9, railTop, railBottom, shade(ramp::kGold, 2));
  vline(c, 10, railTop, railBottom, shade(ramp::kGold, 6));
  vline(c, 11, railTop, railBottom, shade(ramp::kGold, 11));
  for (int k = 0; k < kRecentRows; ++k) {
    const int y = kRecentY + kRecentStep * k;
    frameRect(c, 3, y, 15, kCardHeight, shade(ramp::kBrown, 15));
    bevel(c, 4, y + 1, 13, kCardHeight - 2, shade(ramp::kBeige, 0), shade(ramp::kBeige, 2), shade(ramp::kBeige, 5));
    textCentred(c, 11, y + 4, std::to_string(k + 1), true);
    // Every other card a shade lighter, so the eye keeps to its card along the long lines.
    textField(c, kRecentX, y, kRecentWidth, kCardHeight, k % 2 ? kOtherCard : kFieldColour);
  }
  textCentred(c, 96, 192, "CLICK A SAVE TO OPEN IT", true);
}

// The browser on the main screen's steel: its title, the path, the way up (a menu face whose
// label the program writes), the folder cards, the page arrows round the page's number and the
// message box.
void browser(Canvas& c) {
  metalPanel(c, kPanelX, 0, 128, 200);
  folderIcon(c, kPanelX + 10, 4);
  title(c, kPanelX + 30, 3, "FOLDERS", 2, shade(ramp::kGold, 0), shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  textField(c, kPathX, kPathY, kFolderWidth, 8);
  menuFace(c, kPanelX, kParentY, false);
  for (int k = 0; k < kFolderRows; ++k)
    textField(c, kPathX, kFolderY + kFolderStep * k, kFolderWidth, kCardHeight, k % 2 ? kOtherCard : kFieldColour);
  arrowFace(c, kPageUpX, kArrowsY, false, false);
  arrowFace(c, kPageDownX, kArrowsY, true, false);
  textField(c, kPageTextX, kArrowsY - 1, kPageTextWidth, 8);
  textField(c, kPathX, kMessageY, kFolderWidth, kMessageHeight);
}

}  // namespace

Canvas makeChooserPicture() {
  Canvas c(320, 200);
  drawer(c);
  browser(c);
  return c;
}

}  // namespace art
