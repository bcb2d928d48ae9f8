#include "platform/common/polling.hpp"

#include <array>
#include <utility>

#include "platform/common/key_buffer.hpp"
#include "platform/common/mouse_driver.hpp"
#include "platform/common/process_guard.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace polling {

namespace {

std::array<bool, 2> pressUnread{};
bool releaseHeld = false;
std::uint64_t heldSince = 0;  // the tick the release first waited in
bool pointerNotRead = false;
int quietPolls = 0;
constexpr int kQuietPollsBeforeWait = 32;
bool clockRead = false;
int closeRequests = 0;

void pointerRead() {
  pressUnread = {};
  pointerNotRead = false;
}

}  // namespace

void pressCame(int button) { pressUnread[button] = true; }

bool releaseWaits(int button, std::uint64_t tick) {
  if (pressUnread[button] && !(releaseHeld && tick != heldSince)) {
    if (!releaseHeld) heldSince = tick;
    releaseHeld = true;
    return true;
  }
  releaseHeld = false;
  pressUnread[button] = false;
  return false;
}

bool pointerCame() { return !std::exchange(pointerNotRead, true); }
bool pointerUnread() { return pointerNotRead; }

bool onlyWaits(bool changed) {
  if (changed) {
    quietPolls = 0;
    return false;
  }
  if (++quietPolls < kQuietPollsBeforeWait) return false;
  quietPolls = 0;
  return true;
}

bool takeClockRead() { return std::exchange(clockRead, false); }

void closeRequested() { ++closeRequests; }

void reset() {
  pressUnread = {};
  releaseHeld = false;
  pointerNotRead = false;
  quietPolls = 0;
  clockRead = false;
  closeRequests = 0;
}

}  // namespace polling

MouseState mousePosition() {
  polling::poll();
  polling::pointerRead();
  return mouse::state();
}

std::uint16_t mouseReleaseCount(int button) {
  polling::poll();
  return mouse::takeReleaseCount(button);
}

void mouseForgetReleases(int button) { mouse::takeReleaseCount(button); }

std::int16_t mouseWheelCount() {
  polling::poll();
  return mouse::takeWheel();
}

std::uint16_t biosTicks() {
  polling::poll();
  polling::clockRead = true;
  return static_cast<std::uint16_t>(polling::tickNow());
}

bool keyWaiting() {
  polling::poll();
  return keys::waiting();
}

// The clock goes on while the program waits for a key, so whatever drives it (the user, a
// script) can type the key it waits for, or end the run.
std::uint16_t keyTake() {
  do {
    polling::poll();
  } while (!keys::waiting());
  return keys::take();
}

bool keyTakeOut(std::uint16_t keystroke) { return keys::takeOut(keystroke); }

std::uint16_t keyTakeOutFirstOf(std::span<const std::uint16_t> keystrokes) { return keys::takeOutFirstOf(keystrokes); }

bool takeCloseRequest() {
  polling::poll();
  // A hang-up of the terminal is one more close request, taken here where the program asks.
  if (takeHangup()) polling::closeRequested();
  if (polling::closeRequests == 0) return false;
  --polling::closeRequests;
  return true;
}

}  // namespace platform
