#include "platform/sdl/idle.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>

#include "platform/common/process_guard.hpp"

namespace platform::sdl::idle {

std::optional<Clock::time_point> wakeTime(const Waiting& waiting, Clock::time_point nextTick,
                                          Clock::time_point nextLook) {
  std::optional<Clock::time_point> until;
  if (waiting.ticksRead || waiting.buttonHeld || waiting.releaseHeld || waiting.textAwaited) until = nextTick;
  if (waiting.frameBehind) until = std::min(until.value_or(nextLook), nextLook);
  return until;
}

std::optional<SDL_Event> sleep(std::optional<Clock::time_point> until, bool takeEvents) {
  if (!until) {
    SDL_Event event;
    if (SDL_WaitEvent(takeEvents ? &event : nullptr) != 0 && takeEvents) return event;
    return std::nullopt;
  }
  const Clock::time_point end = *until;
  // The library counts in whole milliseconds and may end a wait a little early: it is waited
  // out, so that a wake for the tick never finds the tick still to come.
  for (;;) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (ms <= 0) return std::nullopt;
    if (!takeEvents) {
      SDL_Delay(static_cast<Uint32>(ms));
      continue;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0) return event;
  }
}

void wakeOnHangup() {
  static std::once_flag started;
  std::call_once(started, [] {
    const int notice = hangupNotice();
    if (notice < 0) return;
    // Blocked in read, the thread costs nothing until a signal comes; it ends with the process.
    std::thread([notice] {
      for (;;) {
        char byte = 0;
        const ssize_t got = read(notice, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
      }
    }).detach();
  });
}

}  // namespace platform::sdl::idle
