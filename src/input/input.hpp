// Mouse, keyboard and the press-and-hold repetition that every arrow button on a number uses.
// Everything is polled: the screens ask for the pointer, and ask whether a button has been
// released since they last asked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace input {

// Shared input state, kept for the whole run.
extern std::uint16_t mouseX;           // 0-319: the driver's column halved
extern std::uint16_t mouseY;           // 0-199
extern std::uint8_t repeatFast;        // 0 in a hold's first delay and outside holds, 1 after
extern std::uint16_t repeatStartTick;  // the tick read when the first delay began

constexpr std::uint16_t kLeftDown = 1;   // bit 0 of readMouse()
constexpr std::uint16_t kRightDown = 2;  // bit 1

// A hit rectangle, inclusive on all four edges.
struct Rect {
  std::uint16_t left, top, right, bottom;
  constexpr bool holds(std::uint16_t x, std::uint16_t y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
};
// True when the pointer of the last readMouse() stands in the rectangle.
bool pointerIn(const Rect& rect);
// The first rectangle, in the table's order, that holds the pointer of the last readMouse(),
// or -1. Screens keep their hit rectangles as such tables: the order decides overlaps.
template <std::size_t N>
int firstHit(const std::array<Rect, N>& rects) {
  for (std::size_t i = 0; i < N; ++i)
    if (pointerIn(rects[i])) return static_cast<int>(i);
  return -1;
}

void mouseShow();
void mouseHide();
// Polls the driver: sets mouseX and mouseY and returns the button bits. A press of both
// buttons reads as the left one alone. A pending press of the window's close button, or a
// Ctrl+Q waiting in the keyboard buffer, is handed to the close handler here, and an F2 to the
// changes handler, so every screen's loop answers them. A button found down that the last call
// found up is a new press: the releases of that button counted before it are let go, so that only
// its own release ends it.
std::uint16_t readMouse();
bool leftReleased();   // asking clears the driver's count of left releases
bool rightReleased();  // the same for the right button
void waitLeftRelease();
void waitRightRelease();

std::uint16_t readTicks();
// More than `interval` ticks since `startTick`, counted modulo 65,536.
bool ticksElapsed(std::uint16_t startTick, std::uint16_t interval);

// Waits for a held left button's next repeat: more than 10 ticks in the hold's first delay
// (repeatFast 0), more than `fastInterval` ticks after it. True when the repeat is due, false
// when a release was reported first, which ends the hold (repeatFast is 0 again).
bool nextRepeat(std::uint8_t fastInterval);

// Repeats `step` while the left button stays down: the caller has already found the press, drawn
// the control pressed and done the step once. Again after more than 10 ticks, then each time more
// than `fastInterval` ticks have passed, until a release is reported. The pointer's position is
// not looked at again.
template <class Step>
void holdRepeat(Step&& step, std::uint8_t fastInterval) {
  // A run that ends in the middle of a hold leaves no hold under way for the next one.
  struct EndOfHold {
    ~EndOfHold() { repeatFast = 0; }
  } end;
  while (nextRepeat(fastInterval)) step();
}

bool keyAvailable();   // a keystroke is waiting; it stays in the buffer
std::uint8_t readKey();  // takes the next keystroke's character code, waiting if none is there
// Takes the next keystroke whole, waiting if none is there: its character code in the low byte,
// the scan code of a key without one (platform::kPageUpKey and the like) in the high byte.
std::uint16_t readKeystroke();
// The oldest undo or redo key waiting (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z), taken out of the buffer;
// the other keys wait on as they were, for a screen that reads keys.
enum class EditKey : std::uint8_t { None, Undo, Redo };
EditKey takeEditKey();
// The wheel's steps since the last ask, towards the user counting up.
int readWheel();

// What a press of the window's close button, or Ctrl+Q, does; it is called from readMouse().
// Until one is set, a press of the button is ignored and Ctrl+Q waits in the buffer.
void setCloseHandler(std::function<void()> handler);
// Ctrl+Q, the close button's key, as the keyboard enters it.
constexpr std::uint16_t kCloseKey = 0x11;
// A Ctrl+Q that a screen reading keys took itself, among the keys typed there: it does what it
// does from readMouse().
void closeKeyTaken();
// What F2 (platform::kChangesKey) does; it is called from readMouse(). Until one is set, F2
// waits in the buffer as any other key does.
void setChangesHandler(std::function<void()> handler);

}  // namespace input
