#include "platform/sdl/keyboard.hpp"

#include "platform/common/key_buffer.hpp"
#include "platform/platform.hpp"

namespace platform::sdl::keyboard {

namespace {

bool textAwaited = false;     // the last key may type a character that has not come yet
std::uint64_t awaitedSince = 0;
std::uint64_t tickNow = 0;     // the tick the events being taken come in
bool enteredByCode = false;   // the last key is in the buffer already; the text it types is not another key

// By what the key does in the user's layout, not where it lies.
bool modifierAlone(SDL_Keycode key) {
  return (key >= SDLK_LCTRL && key <= SDLK_RGUI) || key == SDLK_MODE || key == SDLK_CAPSLOCK ||
         key == SDLK_NUMLOCKCLEAR || key == SDLK_SCROLLLOCK;
}

// The keys whose code the system gives in no text event.
int controlCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return '\r';
    case SDLK_BACKSPACE: return '\b';
    case SDLK_TAB: return '\t';
    case SDLK_ESCAPE: return 0x1B;
    default: return -1;
  }
}

// The keys that type no character, by the scan codes the old keyboard gave them.
int scanCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_HOME: return 0x47;
    case SDLK_UP: return 0x48;
    case SDLK_PAGEUP: return 0x49;
    case SDLK_LEFT: return 0x4B;
    case SDLK_RIGHT: return 0x4D;
    case SDLK_END: return 0x4F;
    case SDLK_DOWN: return 0x50;
    case SDLK_PAGEDOWN: return 0x51;
    case SDLK_INSERT: return 0x52;
    case SDLK_DELETE: return 0x53;
    case SDLK_F2: return 0x3C;
    default: return -1;
  }
}

void enter(int code) { keys::put(static_cast<std::uint16_t>(code)); }

// The key before typed nothing after all.
void endAwaiting() {
  if (textAwaited) enter(0);
  textAwaited = false;
}

}  // namespace

void keyDown(const SDL_KeyboardEvent& key) {
  endAwaiting();
  enteredByCode = false;
  const Uint16 mod = key.keysym.mod;
  const SDL_Keycode sym = key.keysym.sym;
  if (modifierAlone(sym)) return;
  if ((mod & KMOD_ALT) != 0) {
    enter(0);
  } else if ((mod & KMOD_CTRL) != 0 && (mod & KMOD_SHIFT) != 0 && sym == SDLK_z) {
    enter(kRedoKey);  // Ctrl+Shift+Z is a redo, as Ctrl+Y is
  } else if ((mod & KMOD_CTRL) != 0) {
    enter(sym >= SDLK_a && sym <= SDLK_z ? sym - SDLK_a + 1 : 0);
  } else if (const int code = controlCode(sym); code >= 0) {
    enter(code);
  } else if (const int scan = scanCode(sym); scan >= 0) {
    enter(scan << 8);
  } else {
    textAwaited = true;
    awaitedSince = tickNow;
    return;
  }
  enteredByCode = true;
}

void keyUp() {
  endAwaiting();
  enteredByCode = false;
}

void text(const char* utf8) {
  if (enteredByCode) return;
  textAwaited = false;
  // One keystroke for each character; the program knows only ASCII, any other has no code.
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(utf8); *c != '\0'; ++c) {
    if (*c < 0x80) {
      enter(*c >= 0x20 && *c < 0x7F ? *c : 0);
    } else if ((*c & 0xC0) != 0x80) {
      enter(0);  // the first byte of a character beyond ASCII
    }
  }
}

void tickIs(std::uint64_t tick) { tickNow = tick; }

void eventsTaken() {
  if (textAwaited && tickNow != awaitedSince) endAwaiting();
}

bool waitingForText() { return textAwaited; }

}  // namespace platform::sdl::keyboard
