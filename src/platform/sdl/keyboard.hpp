// The keyboard as the old machine's buffer saw it: every key pressed enters one keystroke, with
// its character code, or 0 for a key that has none (arrows, function keys, Delete and the like);
// a modifier pressed alone enters nothing. Ctrl with a letter gives the letter's control code
// (1-26), Alt with any key gives 0.
//
// The character of a key comes in a text event just after the key's own, since only the system
// knows what a key types in the user's layout. So a key that may type one waits for it: a key
// that has brought no text by its release, the next key or the next tick types none.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl::keyboard {

void keyDown(const SDL_KeyboardEvent& key);
void keyUp();
void text(const char* utf8);
// Called on every poll: a key still waiting for its text when a tick has passed has none.
void tickIs(std::uint64_t tick);
// A key waits for its text, so the next tick must be met even by a program that waits on nothing.
bool waitingForText();

}  // namespace platform::sdl::keyboard
