// The mouse driver's state, shared by every backend: the hide count, the pointer, the buttons
// and their release counts, the cursor shape. The backends feed it what the pointing device
// does and answer the program's polls from it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/platform.hpp"

namespace platform::mouse {

// What the cursor looks like and where it stands, for drawing it over a frame.
struct Cursor {
  bool visible;
  int x, y;          // the pointer, in screen pixels
  int hotX, hotY;
  std::array<std::uint16_t, 32> masks;  // screen mask rows, then cursor mask rows
};

// A fresh driver as a reset leaves it: cursor hidden once, no releases counted, the pointer at
// the middle of the screen, the built-in arrow as the shape.
void reset();
int hideCount();
Cursor cursor();
// Moves the pointer to a screen pixel; positions off the screen are taken to its nearest edge.
void moveTo(int x, int y);
// 0 the left button, 1 the right. Going up from down counts a release.
void setButton(int button, bool down);
MouseState state();
std::uint16_t takeReleaseCount(int button);
// The wheel: steps towards the user count up, away from the user down; taking clears the count.
void turnWheel(int steps);
std::int16_t takeWheel();
// Whether the cursor is drawn at all, whatever the program asks: not while the pointer is a
// finger on a touch screen, which shows where it points itself. A reset leaves it as it is: it
// is the device's, not the program's.
void setDrawn(bool drawn);
// Changes whenever the cursor changes its look or place, so a backend can tell, with
// cursor().visible, whether the picture it showed last is still right.
std::uint32_t revision();

}  // namespace platform::mouse
