// The keyboard as the old machine's buffer saw it: every key pressed enters one keystroke, with
// its character code, or 0 for a key that has none (arrows, function keys, Delete and the like),
// with the scan code in the high byte for the keys platform.hpp names;
// a modifier pressed alone enters nothing. Ctrl with a letter gives the letter's control code
// (1-26), Alt with any key gives 0.
//
// The character of a key comes in a text event just after the key's own, since only the system
// knows what a key types in the user's layout. So a key that may type one waits for it: a key
// that has brought no text by its release, the next key or the next tick types none. The text
// may still be waiting behind the key when the tick moves (a key that wakes the program from a
// sleep is taken alone), so a key is given up only once every event that has come is taken.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl::keyboard {

void keyDown(const SDL_KeyboardEvent& key);
void keyUp();
void text(const char* utf8);
// The tick the events taken from now on come in: a key pressed now waits for its text from it.
void tickIs(std::uint64_t tick);
// Every event that has come is taken: a key still waiting for its text from an earlier tick
// than the one last given has none.
void eventsTaken();
// A key waits for its text, so the next tick must be met even by a program that waits on nothing.
bool waitingForText();

}  // namespace platform::sdl::keyboard
