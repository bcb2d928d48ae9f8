#include "platform/web/events.hpp"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/common/key_buffer.hpp"
#include "platform/common/mouse_driver.hpp"
#include "platform/common/polling.hpp"
#include "platform/platform.hpp"

namespace platform::web::events {

namespace {

struct Event {
  enum class Kind : std::uint8_t { Move, Press, Release, Key } kind;
  int x = 0, y = 0;  // screen pixels, before clamping
  int button = 0;    // Press, Release: 0 left, 1 right
  std::uint8_t code = 0;
};
// A release that waits for the program to read its press (common/polling.hpp) waits at the
// front, and the events behind it with it.
std::deque<Event> queue;

// The pointer's place in the canvas's box (CSS pixels from its top left corner, the box being
// width × height) as a screen pixel; the driver takes one off the screen to the nearest edge.
int toScreen(double at, double box, int pixels) {
  if (!(box > 0)) return 0;
  return static_cast<int>(std::floor(at * pixels / box));
}

// The keys whose code is their own rather than a character's, by the page's name for them.
int controlCode(std::string_view key) {
  if (key == "Enter") return '\r';
  if (key == "Backspace") return '\b';
  if (key == "Tab") return '\t';
  if (key == "Escape") return 0x1B;
  return -1;
}

bool modifierAlone(std::string_view key) {
  for (const std::string_view modifier : {"Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "Super", "Hyper",
                                          "Fn", "FnLock", "CapsLock", "NumLock", "ScrollLock", "Symbol", "SymbolLock"})
    if (key == modifier) return true;
  return false;
}

// The length of the one character `key` names, or 0 when it names a key rather than a character.
std::size_t characterLength(std::string_view key) {
  if (key.empty()) return 0;
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return length == key.size() ? length : 0;
}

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
    }
    queue.pop_front();
    changed = true;
  }
  return changed;
}

void clear() { queue.clear(); }

}  // namespace platform::web::events

using platform::web::events::Event;
using platform::web::events::queue;
using platform::web::events::toScreen;

extern "C" {

// The pointer at (x, y) in the canvas's box of width × height, all in CSS pixels.
EMSCRIPTEN_KEEPALIVE void qm_pointer(double x, double y, double width, double height) {
  queue.push_back({Event::Kind::Move, toScreen(x, width, platform::kScreenWidth), toScreen(y, height, platform::kScreenHeight)});
}

// Button 0 (left) or 1 (right) went down or up with the pointer at (x, y).
EMSCRIPTEN_KEEPALIVE void qm_button(int button, int down, double x, double y, double width, double height) {
  if (button < 0 || button > 1) return;
  queue.push_back({down ? Event::Kind::Press : Event::Kind::Release, toScreen(x, width, platform::kScreenWidth),
                   toScreen(y, height, platform::kScreenHeight), button});
}

// A key went down, `key` being the page's name for it (the character it types in the user's
// layout, or the key's own name) and `modifiers` 1 for Ctrl, 2 for Alt (AltGr is neither). As on
// the old machine, every key but a modifier alone enters one keystroke: its character code, or 0
// for a key without one; Ctrl with a letter gives the letter's control code, Alt with any key 0.
// Returns the code entered, or -1 for none.
EMSCRIPTEN_KEEPALIVE int qm_key(const char* key, int modifiers) {
  using namespace platform::web::events;
  const std::string_view name = key;
  if (modifierAlone(name)) return -1;
  int code = 0;
  const std::size_t length = characterLength(name);
  if ((modifiers & 2) != 0) {
    code = 0;
  } else if ((modifiers & 1) != 0) {
    const char letter = length == 1 ? static_cast<char>(name[0] | 0x20) : 0;
    code = letter >= 'a' && letter <= 'z' ? letter - 'a' + 1 : 0;
  } else if (const int control = controlCode(name); control >= 0) {
    code = control;
  } else if (length == 1 && name[0] >= 0x20 && name[0] < 0x7F) {
    code = name[0];  // the program knows only ASCII; any other character has no code
  }
  queue.push_back({Event::Kind::Key, 0, 0, 0, static_cast<std::uint8_t>(code)});
  return code;
}

}  // extern "C"
