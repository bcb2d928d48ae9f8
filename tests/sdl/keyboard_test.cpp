// The windowed backend's keyboard: what each kind of key press puts in the key buffer, fed the
// events the library gives for it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/common/key_buffer.hpp"
#include "platform/sdl/keyboard.hpp"

namespace {

namespace keyboard = platform::sdl::keyboard;
using Step = std::function<void()>;

// Plays scripted key events into the keyboard module and compares what reaches the key buffer. The
// helpers do nothing when called: they return closures, so a case is a list of steps that the test
// runs later, in order. A key press may have to wait for its text, and a text, a release or the
// passing of a tick settles it. Cases about that wait use poll and wake to set the tick; the
// others send bare events. The module and the buffer keep their state between cases, so the loop
// clears the buffer before each one and sends a release after it.
Step down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  return [=] {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.keysym.sym = sym;
    key.keysym.mod = mod;
    keyboard::keyDown(key);
  };
}
Step up() { return [] { keyboard::keyUp(); }; }
// The step keeps the pointer, not a copy of the text, so the text must outlive it, as a string
// literal does.
Step text(const char* utf8) { return [=] { keyboard::text(utf8); }; }
// One poll in tick n: the events that have come, then the word that they are all taken.
Step poll(std::uint64_t n, std::vector<Step> events = {}) {
  // The list is captured by value, so the step owns its events after the caller's vector is gone.
  // The tick is told first, so that the events count as coming in tick n.
  return [=] {
    keyboard::tickIs(n);
    for (const Step& event : events) event();
    keyboard::eventsTaken();
  };
}
// The event that ends a sleep, taken alone in tick n; the events behind it wait for the next poll.
Step wake(std::uint64_t n, Step event) {
  // Unlike poll, this leaves out eventsTaken, so a key taken here is still waiting for its text
  // when the next poll begins.
  return [=] {
    keyboard::tickIs(n);
    event();
  };
}
// A key as the library reports a plain press: the key, what it types, the release.
std::vector<Step> typed(SDL_Keycode sym, const char* utf8, Uint16 mod = KMOD_NONE) { return {down(sym, mod), text(utf8), up()}; }
// No text comes between press and release, so the release has to settle the key: as its scan code
// for the keys that move, as 0 for F1.
std::vector<Step> pressed(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {down(sym, mod), up()}; }

// The left side is taken by value and returned, so that sums can be chained without changing the
// lists they are made from.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Case {
  const char* what;
  std::vector<Step> steps;
  // Oldest first. A character is its own code, a moving key has its scan code in the high byte
  // (left is 0x4B00), and 0 is a keystroke without a character, not an empty place.
  std::vector<std::uint16_t> buffer;
};

TEST(SdlKeyboard, EveryKeyPressButAModifierAloneEntersOneKeystroke) {
  std::vector<Step> sixteen;
  // One press more than the fifteen the buffer is expected to hold. All are the same letter, so
  // the case shows that one is dropped but not which.
  for (int i = 0; i < 16; ++i) sixteen = sixteen + typed(SDLK_a, "a");
  // The sleep cases turn on the tick a key is counted from. After poll(5), an F5 taken by wake(9)
  // gives nothing in poll(9) and 0 in poll(10): its wait runs from tick 9, not from the 5 of the
  // last poll.
  const std::vector<Case> cases{
      {"a letter", typed(SDLK_x, "x"), {'x'}},
      {"shifted, the shift alone entering nothing",
       std::vector<Step>{down(SDLK_LSHIFT)} + typed(SDLK_x, "X", KMOD_LSHIFT) + std::vector<Step>{up()}, {'X'}},
      {"keys without a character, the keys that move by their scan code",
       pressed(SDLK_LEFT) + pressed(SDLK_F1) + pressed(SDLK_DELETE) + pressed(SDLK_INSERT) + pressed(SDLK_HOME) +
           pressed(SDLK_END) + pressed(SDLK_PAGEUP) + pressed(SDLK_PAGEDOWN) + pressed(SDLK_KP_4),
       {0x4B00, 0, 0x5300, 0x5200, 0x4700, 0x4F00, 0x4900, 0x5100, 0}},
      {"... with Ctrl or Alt, nothing but 0", pressed(SDLK_PAGEDOWN, KMOD_LCTRL) + pressed(SDLK_HOME, KMOD_LALT), {0, 0}},
      {"an arrow held, each repeat a keystroke", {down(SDLK_UP), down(SDLK_UP), down(SDLK_UP), up()},
       {0x4800, 0x4800, 0x4800}},
      {"a key not yet released has typed nothing until the next tick", {poll(5, {down(SDLK_F5)})}, {}},
      {"... and nothing, 0, once it has passed", {poll(5, {down(SDLK_F5)}), poll(6)}, {0}},
      {"a key whose text comes in a later poll, in the next tick",
       {poll(5, {down(SDLK_x, KMOD_LSHIFT)}), poll(6, {text("X"), up()})}, {'X'}},
      {"a key that ends a sleep, its text in the next poll, in a later tick than the poll before the sleep",
       {poll(5), wake(9, down(SDLK_x, KMOD_LSHIFT)), poll(9, {text("X")}), poll(10, {up()})}, {'X'}},
      {"... in the tick after the one it woke in", {poll(5), wake(9, down(SDLK_x, KMOD_CAPS)), poll(10, {text("X")})},
       {'X'}},
      {"a key without text that ends a sleep waits for it through the tick it woke in",
       {poll(5), wake(9, down(SDLK_F5)), poll(9)}, {}},
      {"... and is 0 once that has passed", {poll(5), wake(9, down(SDLK_F5)), poll(9), poll(10)}, {0}},
      {"the keys with codes of their own",
       pressed(SDLK_RETURN) + pressed(SDLK_KP_ENTER) + pressed(SDLK_BACKSPACE) + pressed(SDLK_TAB) + pressed(SDLK_ESCAPE),
       {13, 13, 8, 9, 27}},
      {"Ctrl with a letter, its control code",
       std::vector<Step>{down(SDLK_LCTRL)} + pressed(SDLK_a, KMOD_LCTRL) + pressed(SDLK_z, KMOD_RCTRL) +
           pressed(SDLK_1, KMOD_LCTRL) + std::vector<Step>{up()},
       {1, 26, 0}},
      {"Alt with a letter, 0 and not the letter it also types",
       std::vector<Step>{down(SDLK_LALT)} + typed(SDLK_z, "z", KMOD_LALT) + typed(SDLK_z, "Z", KMOD_RALT | KMOD_LSHIFT),
       {0, 0}},
      {"a character beyond ASCII", typed(SDLK_a, "\xC3\xA9") + typed(SDLK_a, "a"), {0, 'a'}},
      {"the lock keys", pressed(SDLK_CAPSLOCK) + pressed(SDLK_NUMLOCKCLEAR) + pressed(SDLK_SCROLLLOCK), {}},
      {"a keypad digit typing its digit", typed(SDLK_KP_1, "1", KMOD_NUM), {'1'}},
      {"the hidden word broken by an arrow",
       typed(SDLK_x, "X") + typed(SDLK_y, "Y") + pressed(SDLK_LEFT) + typed(SDLK_z, "Z") + typed(SDLK_z, "Z") +
           typed(SDLK_y, "Y"),
       {'X', 'Y', 0x4B00, 'Z', 'Z', 'Y'}},
      {"fifteen at most", sixteen, std::vector<std::uint16_t>(15, 'a')},
  };
  for (const Case& c : cases) {
    platform::keys::clear();
    for (const Step& step : c.steps) step();
    // Drained to the end, so a surplus keystroke fails the case as a missing one does. waiting()
    // has to end the loop, because 0 is a valid entry.
    std::vector<std::uint16_t> buffer;
    while (platform::keys::waiting()) buffer.push_back(platform::keys::take());
    EXPECT_EQ(buffer, c.buffer) << c.what;
    keyboard::keyUp();  // nothing of this case is left waiting for the next
  }
}

}  // namespace
