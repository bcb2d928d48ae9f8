// The ControlSheet: the faces the program draws over its pictures when a control is pressed,
// the base-selector frames and the unsaved-changes box.
#include "artwork.hpp"
#include "toolkit.hpp"

namespace art {

namespace {

// The unsaved-changes box, 196 × 27: dark blue glass in a light blue border, the question on
// the left and YES and NO on the right, where the main screen looks for them (at (186, 74) and
// (215, 74) on the screen, the box standing at (50, 66)).
constexpr int kBoxWidth = 196, kBoxHeight = 27;
constexpr int kYesX = 136, kNoX = 165, kAnswerY = 8, kAnswerWidth = 27, kAnswerHeight = 12;

// Where the screws sit: the centre of the upper one, in the box; the lower one mirrors it.
constexpr int kScrewX = 4, kScrewY = 6;

// A screw's head, lit on the top left and shaded on the bottom right round its black socket.
void screwHead(Canvas& c, int x, int y) {
  static constexpr int kRim[3][3] = {{3, 2, 6}, {2, -1, 9}, {6, 9, 12}};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      plot(c, x - 1 + i, y - 1 + j, kRim[j][i] < 0 ? std::uint8_t{0} : shade(ramp::kBlue, kRim[j][i]));
}

void quitBox(Canvas& c, int x, int y) {
  frameRect(c, x, y, kBoxWidth, kBoxHeight, shade(ramp::kBlue, 1));
  frameRect(c, x + 1, y + 1, kBoxWidth - 2, kBoxHeight - 2, shade(ramp::kBlue, 4));
  gradient(c, x + 2, y + 2, kBoxWidth - 4, kBoxHeight - 4, shade(ramp::kBlue, 11), shade(ramp::kBlue, 14));
  hline(c, x + 2, x + kBoxWidth - 3, y + 2, shade(ramp::kBlue, 8));
  // The rounded corners and the sockets of the two screws that hold the box's left end are the
  // only black pixels of this opaque sprite.
  for (const int cx : {x, x + kBoxWidth - 1})
    for (const int cy : {y, y + kBoxHeight - 1}) plot(c, cx, cy, 0);
  for (const int sy : {y + kScrewY, y + kBoxHeight - 1 - kScrewY}) screwHead(c, x + kScrewX, sy);
  text(c, x + 10, y + 5, "CHANGES NOT SAVED!!!");
  text(c, x + 52, y + 15, "SAVE ?");
  for (const int bx : {kYesX, kNoX}) buttonFace(c, x + bx, y + kAnswerY, kAnswerWidth, kAnswerHeight, false);
  textCentred(c, x + kYesX + kAnswerWidth / 2 + 1, y + kAnswerY + 2, "YES");
  textCentred(c, x + kNoX + kAnswerWidth / 2 + 1, y + kAnswerY + 2, "NO");
}

}  // namespace

Canvas makeControlSheet() {
  Canvas sheet(320, 74);
  menuFace(sheet, 0, 0, false);
  menuFace(sheet, 128, 0, true);
  frameRect(sheet, 0, 12, 16, 16, 1);    // lit: the current base
  frameRect(sheet, 16, 12, 16, 16, 15);  // unlit
  okFace(sheet, 0, 28, false);
  okFace(sheet, 45, 28, true);
  arrowFace(sheet, 0, 40, false, false);
  arrowFace(sheet, 10, 40, false, true);
  arrowFace(sheet, 20, 40, true, false);
  arrowFace(sheet, 30, 40, true, true);
  quitBox(sheet, 0, 47);
  keepToSingleByteColours(sheet);
  return sheet;
}

}  // namespace art
