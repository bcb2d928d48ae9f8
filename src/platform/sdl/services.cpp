// The program's services on a real machine. The program polls without pause (common/polling.hpp),
// so every poll also keeps the window up to date, and a run of polls that can learn nothing new
// sleeps (idle.hpp).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/common/mouse_driver.hpp"
#include "platform/common/polling.hpp"
#include "platform/common/ticks.hpp"
#include "platform/common/user_lines.hpp"
#include "platform/common/video.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/idle.hpp"
#include "platform/sdl/keyboard.hpp"
#include "platform/sdl/window.hpp"

namespace platform {

namespace {

using Clock = sdl::idle::Clock;

const Clock::time_point started = Clock::now();
Clock::time_point nextLook = started;  // when the window is next compared with the screen
Clock::time_point nextFrame = started;  // a frame after the window was last drawn
constexpr std::chrono::milliseconds kLookAgain{1};
// Asking the display for its events costs a system call or more each time, and most polls come in
// a quick run that ends in a sleep, which asks as it begins and takes the event that ends it. So a
// program that polls without pause asks only once it has gone on this long without a sleep: the
// events of a long piece of work are still taken well inside a frame.
Clock::time_point nextPump = started;
constexpr std::chrono::milliseconds kPumpAgain{2};
std::uint64_t lastTick = 0;

// A release that waits for the program to read its press (polling.hpp), with the events behind
// it left in the queue.
std::optional<SDL_Event> heldRelease;
// When the first pointer event came that the program has not read yet.
Clock::time_point pointerSince;

std::uint64_t tickAt(Clock::time_point when) { return ticks::ticksIn(when - started); }

int buttonOf(const SDL_Event& event) {
  if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return -1;
  return event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
}

// False when the event has to wait until the program has read the press before it.
bool take(const SDL_Event& event) {
  const int button = buttonOf(event);
  if (button >= 0 && event.type == SDL_MOUSEBUTTONUP && polling::releaseWaits(button, tickAt(Clock::now()))) {
    heldRelease = event;
    return false;
  }
  if (button >= 0 && event.type == SDL_MOUSEBUTTONDOWN) polling::pressCame(button);
  if ((button >= 0 || event.type == SDL_MOUSEMOTION) && polling::pointerCame()) pointerSince = Clock::now();
  if (sdl::handleEvent(event)) polling::closeRequested();
  return true;
}

}  // namespace

namespace polling {

std::uint64_t tickNow() { return tickAt(Clock::now()); }

void poll() {
  const Clock::time_point now = Clock::now();
  const std::uint64_t tick = tickAt(now);
  sdl::keyboard::tickIs(tick);
  bool changed = false;
  if (heldRelease) changed = take(*std::exchange(heldRelease, std::nullopt));
  if (now >= nextPump) {
    SDL_PumpEvents();
    nextPump = now + kPumpAgain;
  }
  SDL_Event event;
  while (!heldRelease && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    changed = take(event) || changed;
  // A key's text may wait behind a held release: the key is not given up on before it is taken.
  if (!heldRelease) sdl::keyboard::eventsTaken();
  if (tick != lastTick) {
    lastTick = tick;
    changed = true;
  }
  // The window is looked at again a frame after it was last drawn, or a millisecond after it
  // was found up to date: a change then reaches it within a frame, and the polls in between
  // cost next to nothing. It waits while the program has not yet read the pointer that moved:
  // drawn then, the frame would hold the moved cursor without the program's answer (the name
  // of the square it entered), and the answer would come a frame behind it. A loop that does
  // not read the pointer gets its frame a frame late.
  const auto pointerAnswered = [&] { return !pointerUnread() || now >= pointerSince + sdl::frameInterval(); };
  const auto present = [&] {
    nextFrame = nextLook = now + sdl::frameInterval();
    return sdl::presentFrame();
  };
  if (now >= nextLook && pointerAnswered()) {
    sdl::updateTitle();
    if (sdl::frameStale()) {
      present();
      changed = true;
    } else {
      nextLook = now + kLookAgain;
    }
  }
  // Shown once the frame that goes with them is: the box stands over the screen the lines speak of.
  sdl::showUserLines();
  if (!onlyWaits(changed)) return;
  sdl::updateTitle();  // a SAVE may have just ended with the screen as it was
  // What the program drew since the last look goes to the window as the program begins to wait,
  // not a millisecond into the wait, when a frame has passed since the window was last drawn: a
  // step of a held arrow costs one sleep, not two.
  bool behind = sdl::frameStale();
  if (behind && now >= nextFrame && pointerAnswered()) behind = !present();
  const sdl::idle::Waiting waiting{takeClockRead(), mouse::state().buttons != 0,
                                   heldRelease.has_value(), sdl::keyboard::waitingForText(), behind};
  const auto until = sdl::idle::wakeTime(waiting, started + ticks::timeOfTick(tick + 1), nextLook);
  // The events wait behind a held release. The event that ends the sleep comes in the tick of
  // its waking, not of the poll before the sleep: a key that wakes the program waits for its
  // text from then.
  const auto woke = sdl::idle::sleep(until, !heldRelease);
  // Awake again, the program has drawn nothing yet: the window is looked at as it begins to wait
  // once more, or after a millisecond if it works on that long. Comparing the screen costs a pass
  // over it, which the caches no longer hold after a sleep.
  nextPump = Clock::now() + kPumpAgain;
  nextLook = std::max(nextLook, Clock::now() + kLookAgain);
  if (woke) {
    sdl::keyboard::tickIs(tickAt(Clock::now()));
    take(*woke);
  }
}

}  // namespace polling

void setVideoMode(VideoMode mode) {
  if (mode == VideoMode::Graphics) {
    sdl::showWindow();
  } else {
    sdl::closeWindow();
  }
}

bool vgaPresent() { return sdl::openWindow(); }
bool colourMonitor() { return true; }

bool mouseReset() {
  // A display with no pointing device offers no cursor to show.
  if (!sdl::windowOpen() || SDL_GetDefaultCursor() == nullptr) return false;
  mouse::reset();
  // The pointer is the desktop's, which no reset moves: a reset on the way from the chooser to
  // the main screen leaves the cursor where the hand holds it, not in the middle.
  sdl::takeDesktopPointer();
  return true;
}

std::int64_t calendarClock() { return ticks::systemCalendar(); }

void showUser(std::string_view text) { userLines::add(text); }

void showChanges() { sdl::showChangesBox(); }

void terminate(int exitCode) {
  // A refusal at the end is the last thing the user is told.
  sdl::showUserLines();
  sdl::closeWindow();
  SDL_Quit();
  std::fflush(stdout);
  std::exit(exitCode);
}

}  // namespace platform
