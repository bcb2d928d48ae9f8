// The save chooser: on the left a filing drawer of the ten recent saves, each card with its
// numbered index tab; on the right the steel panel of the main screen carrying the folder
// browser: the folder's path, the way up, six folder cards, the page arrows and the box where
// the chooser says why a save was refused.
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

// The drawer: dark steel, its ten cards hung on a rail, each with a tab that carries its number.
void drawer(Canvas& c) {
  metalPanel(c, 0, 0, kPanelX, 200, ramp::kSteel, 10);
  title(c, 96 - titleWidth("RECENT SAVES", 2) / 2, 2, "RECENT SAVES", 2, shade(ramp::kGold, 0),
        shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  // The rail the tabs hang from.
  vline(c, 10, kRecentY - 2, kRecentY + kRecentStep * kRecentRows - 2, shade(ramp::kSteel, 15));
  vline(c, 11, kRecentY - 2, kRecentY + kRecentStep * kRecentRows - 2, shade(ramp::kSteel, 6));
  for (int k = 0; k < kRecentRows; ++k) {
    const int y = kRecentY + kRecentStep * k;
    bevel(c, 4, y, 13, kCardHeight, shade(ramp::kGold, 3), shade(ramp::kGold, 7), shade(ramp::kGold, 12));
    frameRect(c, 3, y - 1, 15, kCardHeight + 2, shade(ramp::kBrown, 15));
    textCentred(c, 11, y + 4, std::to_string(k + 1), true);
    textField(c, kRecentX, y, kRecentWidth, kCardHeight);
  }
  textCentred(c, 96, 191, "CLICK A SAVE TO OPEN IT", true);
}

// The browser on the main screen's steel: its title, the path, the way up (a menu face whose
// label the program writes), the folder cards, the page arrows round the page's number and the
// message box.
void browser(Canvas& c) {
  metalPanel(c, kPanelX, 0, 128, 200);
  title(c, kPanelX + 64 - titleWidth("FOLDERS", 2) / 2, 2, "FOLDERS", 2, shade(ramp::kGold, 0),
        shade(ramp::kGold, 9), shade(ramp::kPurple, 15));
  textField(c, kPathX, kPathY, kFolderWidth, 8);
  menuFace(c, kPanelX, kParentY, false);
  for (int k = 0; k < kFolderRows; ++k)
    textField(c, kPathX, kFolderY + kFolderStep * k, kFolderWidth, kCardHeight);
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
