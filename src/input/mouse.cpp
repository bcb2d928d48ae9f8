#include "input/input.hpp"

#include <utility>

#include "platform/platform.hpp"

namespace input {

std::uint16_t mouseX = 0;
std::uint16_t mouseY = 0;

namespace {
std::function<void()> closeHandler;
std::function<void()> changesHandler;
// The buttons the last readMouse() found down. A screen that gives a button no meaning never asks
// for its releases, so a click there leaves one counted; were it still counted when the next
// press of that button is acted on, the wait for that press's release would end at once and the
// press would count twice. So a press found for the first time lets go of the releases counted
// before it; those made after it count as ever, and a release during a long draw still ends a
// hold.
std::uint16_t seenDown = 0;
}

bool pointerIn(const Rect& rect) { return rect.holds(mouseX, mouseY); }

void mouseShow() { platform::mouseShowCursor(); }
void mouseHide() { platform::mouseHideCursor(); }

std::uint16_t readMouse() {
  // Ctrl+Q is the close button's key: wherever a screen answers the button, it answers the key,
  // in whatever order the keys before it wait to be read.
  const bool closePressed = platform::takeCloseRequest();
  if (closeHandler && (closePressed || platform::keyTakeOut(kCloseKey))) closeHandler();
  if (changesHandler && platform::keyTakeOut(platform::kChangesKey)) changesHandler();
  const platform::MouseState state = platform::mousePosition();
  // The driver counts x in 0-639 in this mode; the screen has 320 columns.
  mouseX = static_cast<std::uint16_t>(state.x >> 1);
  mouseY = state.y;
  std::uint16_t buttons = state.buttons & (kLeftDown | kRightDown);
  for (int button = 0; button < 2; ++button) {
    const auto bit = static_cast<std::uint16_t>(1u << button);
    if ((buttons & bit) && !(seenDown & bit)) platform::mouseForgetReleases(button);
  }
  seenDown = buttons;
  // Every screen tests the left button first, so both together are a left press.
  if (buttons & kLeftDown) buttons = kLeftDown;
  return buttons;
}

int readWheel() { return platform::mouseWheelCount(); }

bool leftReleased() { return platform::mouseReleaseCount(0) > 0; }
bool rightReleased() { return platform::mouseReleaseCount(1) > 0; }

void waitLeftRelease() {
  while (!leftReleased()) {
  }
}

void waitRightRelease() {
  while (!rightReleased()) {
  }
}

void setCloseHandler(std::function<void()> handler) { closeHandler = std::move(handler); }
void setChangesHandler(std::function<void()> handler) { changesHandler = std::move(handler); }

void closeKeyTaken() {
  if (closeHandler) closeHandler();
}

}  // namespace input
