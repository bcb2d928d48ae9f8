// The windowed backend's sleep. The program polls without pause, so a run of polls that learn
// nothing new sleeps until something can change: an input event, which ends the sleep at once;
// the next tick, only while a loop may be waiting on it; the next display frame, while the window
// is behind the screen. With none of these the program sleeps until the next event and costs
// nothing at rest: it makes no system call of its own until then.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

namespace platform::sdl::idle {

using Clock = std::chrono::steady_clock;

// What may change without an input event. A loop of the program may be waiting on the next
// tick: one that read the clock since the last sleep (a hold's repeat, which runs on a moment
// after the release), and any while a button is held; a release held back and a key's awaited
// text are settled by the next tick too.
struct Waiting {
  bool ticksRead = false;
  bool buttonHeld = false;
  bool releaseHeld = false;
  bool textAwaited = false;
  bool frameBehind = false;  // the window does not show the screen yet
};
// When the sleep must end by itself, or nothing when only an event can change anything.
std::optional<Clock::time_point> wakeTime(const Waiting& waiting, Clock::time_point nextTick,
                                          Clock::time_point nextLook);

// Sleeps until `until` (without one, as long as it takes) or the first input event, which it
// returns. With takeEvents false the events wait in the queue and only time ends the sleep.
std::optional<SDL_Event> sleep(std::optional<Clock::time_point> until, bool takeEvents);

// A signal that the program catches for itself (SIGHUP, a close request) interrupts no wait of
// the library's: from now on each one ends the sleep with an event of its own, which a thread
// that waits on the hangup notice puts into the queue. Once is enough; later calls do nothing.
void wakeOnHangup();

}  // namespace platform::sdl::idle
