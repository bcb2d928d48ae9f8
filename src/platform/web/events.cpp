#include "platform/web/events.hpp"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <deque>

#include "platform/common/key_buffer.hpp"
#include "platform/common/mouse_driver.hpp"
#include "platform/common/polling.hpp"

namespace platform::web::events {

namespace {

struct Event {
  enum class Kind : std::uint8_t { Move, Press, Release, Key, Finger } kind;
  int x = 0, y = 0;  // screen pixels, before clamping
  int button = 0;    // Press, Release: 0 left, 1 right; Finger: 1 the pointer is a finger, 0 not
  std::uint8_t code = 0;
};
// A release that waits for the program to read its press (common/polling.hpp) waits at the
// front, and the events behind it with it.
std::deque<Event> queue;

}  // namespace

bool apply(std::uint64_t tick) {
  bool changed = false;
  while (!queue.empty()) {
    const Event& event = queue.front();
    switch (event.kind) {
      case Event::Kind::Move: mouse::moveTo(event.x, event.y); break;
      case Event::Kind::Press:
        mouse::moveTo(event.x, event.y);
        mouse::setButton(event.button, true);
        polling::pressCame(event.button);
        break;
      case Event::Kind::Release:
        if (polling::releaseWaits(event.button, tick)) return changed;
        mouse::moveTo(event.x, event.y);
        mouse::setButton(event.button, false);
        break;
      case Event::Kind::Key: keys::put(event.code); break;
      case Event::Kind::Finger: mouse::setDrawn(event.button == 0); break;
    }
    queue.pop_front();
    changed = true;
  }
  return changed;
}

bool held() { return !queue.empty(); }

void clear() { queue.clear(); }

}  // namespace platform::web::events

using platform::web::events::Event;
using platform::web::events::queue;

extern "C" {

// The pointer on the screen pixel (x, y), which may lie past the screen's edge while a button is
// held: the page has mapped the canvas's blocks of device pixels back to the screen's pixels.
EMSCRIPTEN_KEEPALIVE void qm_pointer(int x, int y) { queue.push_back({Event::Kind::Move, x, y}); }

// Button 0 (left) or 1 (right) went down or up with the pointer on the screen pixel (x, y).
EMSCRIPTEN_KEEPALIVE void qm_button(int button, int down, int x, int y) {
  if (button < 0 || button > 1) return;
  queue.push_back({down ? Event::Kind::Press : Event::Kind::Release, x, y, button});
}

// The pointer is a finger from now on (1), or a mouse or a pen (0): a finger shows where it
// points itself, so the cursor is not drawn under it.
EMSCRIPTEN_KEEPALIVE void qm_finger(int finger) { queue.push_back({Event::Kind::Finger, 0, 0, finger != 0 ? 1 : 0}); }

// One keystroke of the old machine, its character code or 0 (the page turns a key into it).
EMSCRIPTEN_KEEPALIVE void qm_key(int code) {
  queue.push_back({Event::Kind::Key, 0, 0, 0, static_cast<std::uint8_t>(code)});
}

}  // extern "C"
