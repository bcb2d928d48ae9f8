// The main screen: the base grid on purple ground on the left, the steel control panel on the
// right with the base buttons, the six menu faces, EXIT, SAVE and the logo.
#include "artwork.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

constexpr int kPanelX = 192;
constexpr int kNameX = 193, kNameY = 8;  // the base's name, wiped 126 wide
constexpr int kButtonsY = 42;                              // base button b at x 193 + 16b
constexpr int kMenuY = 58, kMenuStep = 13;
constexpr int kExitX = 194, kSaveX = 270, kCommandY = 137, kCommandWidth = 48, kCommandHeight = 12;

// The grid: 36 squares of ground, with the one-pixel gaps between them dotted.
void baseGrid(Canvas& c) {
  // Row 8 stays black with the name line above it: the line's pixel of air over the grid.
  for (int y = 9; y < 200; ++y)
    for (int x = 0; x < 192; ++x)
      c.at(x, y) = (x + y) % 2 == 0 ? shade(ramp::kPink, 6) : shade(ramp::kPink, 13);
  for (int r = 0; r < 6; ++r)
    for (int col = 0; col < 6; ++col) groundTile(c, 32 * col, 9 + 32 * r);
}

// A frameless base button whose mini-map shows all 36 squares empty.
void baseButton(Canvas& c, int x, int y) {
  bevel(c, x, y, 14, 14, shade(ramp::kSteel, 2), shade(ramp::kSteel, 6), shade(ramp::kSteel, 12));
  for (int r = 0; r < 6; ++r)
    for (int col = 0; col < 6; ++col) {
      const int px = x + 1 + 2 * col, py = y + 1 + 2 * r;
      plot(c, px, py, 163);
      plot(c, px + 1, py, 164);
      plot(c, px, py + 1, 164);
      plot(c, px + 1, py + 1, 165);
    }
}

void commandButton(Canvas& c, int x, int rampFirst, const char* label) {
  buttonFace(c, x, kCommandY, kCommandWidth, kCommandHeight, false, rampFirst);
  textCentred(c, x + kCommandWidth / 2 + 1, kCommandY + 2, label);
}

}  // namespace

Canvas makeMainPicture() {
  Canvas c(320, 200);
  // The name line above the grid stays black.
  baseGrid(c);
  metalPanel(c, kPanelX, 0, 128, 200);
  // The base name's slot: its wipe with a pixel of air round it, cut through the panel's right
  // edge, since the longest name runs to the screen's last column but one.
  textField(c, kNameX - 1, kNameY - 1, 320 - (kNameX - 1), 10);
  // The plate over the base buttons, and each button's number above it.
  textCentred(c, kPanelX + 64, 20, "BASES", false);
  for (const int gx : {kPanelX + 8, kPanelX + 84}) {
    hline(c, gx, gx + 35, 23, shade(ramp::kSteel, 14));
    hline(c, gx, gx + 35, 24, shade(ramp::kSteel, 5));
  }
  for (int b = 0; b < 8; ++b) {
    const char digit[2] = {static_cast<char>('1' + b), 0};
    text(c, kNameX + 16 * b + 4, 31, digit);
  }
  // The groove the base buttons sit in; the selector frames are drawn on its rim.
  fillRect(c, kPanelX, kButtonsY - 1, 128, 16, shade(ramp::kSteel, 13));
  for (int b = 0; b < 8; ++b) baseButton(c, kNameX + 16 * b, kButtonsY);
  for (int i = 0; i < 6; ++i) menuFace(c, kPanelX, kMenuY + kMenuStep * i, false);
  commandButton(c, kExitX, ramp::kRed, "EXIT");
  commandButton(c, kSaveX, ramp::kGreen, "SAVE");
  // A speaker grille between the two.
  for (int k = 0; k < 4; ++k) {
    hline(c, 248, 263, 139 + 2 * k, shade(ramp::kSteel, 13));
    hline(c, 249, 264, 140 + 2 * k, shade(ramp::kSteel, 3));
  }
  hline(c, kPanelX + 4, 315, 152, shade(ramp::kSteel, 11));
  hline(c, kPanelX + 4, 315, 153, shade(ramp::kSteel, 2));
  logo(c, kPanelX + 2, 155);
  return c;
}

}  // namespace art
