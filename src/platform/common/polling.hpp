// The one poll policy of every backend. The program polls without pause, as it did on its old
// machine, and each service that polls (the pointer, its releases, the clock, the keys, the close
// request; written once, in polling.cpp) first lets the backend take whatever has come, then
// answers from the shared state. How to take it is shared too: a release whose press the
// program has not yet seen waits for it, and a run of polls that learns nothing new is the sign
// that the program only waits, when a backend may wait until something can change.
#pragma once

#include <cstdint>

namespace platform::polling {

// --- what each backend defines -------------------------------------------------------------------

// Takes the input that has come into the mouse driver and the key buffer, keeps what the user
// sees up to date, and waits while the program only waits.
void poll();
// The timer's count now, in ticks since the run began.
std::uint64_t tickNow();

// --- the policy they share -------------------------------------------------------------------

// A press and its release can come in one batch (a tap on a touchpad, a quick click), or both
// while the program is busy; the program must still see the button down once before the release
// counts, or it would miss the click. So a release whose press the program has not yet read
// waits, with the events behind it, until the program reads the pointer, but never beyond the
// tick it first waited in.
void pressCame(int button);
// A release of `button` comes, `tick` being the timer's count now: true when it has to wait, and
// the backend offers it again, before anything that came after it, at its next poll.
bool releaseWaits(int button, std::uint64_t tick);

// A pointer event has come that the program has not read yet: the pointer moved or a button
// changed. True when it is the first since the program last read the pointer.
bool pointerCame();
bool pointerUnread();

// Polls in a row that found nothing new: a screen's loop asks several things each turn, so a few
// such polls pass before it is plain that the program only waits. True when this poll, which
// found something new or not (`changed`), ends such a run: the backend may wait now.
bool onlyWaits(bool changed);

// Whether the program read the clock since the last asking, which clears it: a loop that does
// waits on the next tick, one that does not is woken by input alone.
bool takeClockRead();

// A request to close (the window's close button, a hang-up of the terminal), kept until the
// program asks for it.
void closeRequested();

// All of it as at a fresh start: nothing waiting, nothing unread, nothing requested.
void reset();

}  // namespace platform::polling
