#include "platform/sdl/idle.hpp"

#include <algorithm>

namespace platform::sdl::idle {

std::optional<Clock::time_point> wakeTime(const Waiting& waiting, Clock::time_point nextTick,
                                          Clock::time_point nextLook) {
  std::optional<Clock::time_point> until;
  if (waiting.ticksRead || waiting.buttonHeld || waiting.releaseHeld || waiting.textAwaited) until = nextTick;
  if (waiting.frameBehind) until = std::min(until.value_or(nextLook), nextLook);
  return until;
}

std::optional<SDL_Event> sleep(std::optional<Clock::time_point> until, bool takeEvents) {
  const Clock::time_point now = Clock::now();
  const Clock::time_point end = std::min(until.value_or(now + kLongestSleep), now + kLongestSleep);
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

}  // namespace platform::sdl::idle
