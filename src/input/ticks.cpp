#include "input/input.hpp"

#include "platform/platform.hpp"

namespace input {

std::uint8_t repeatFast = 0;
std::uint16_t repeatStartTick = 0;

std::uint16_t readTicks() { return platform::biosTicks(); }

bool ticksElapsed(std::uint16_t startTick, std::uint16_t interval) {
  // The count wraps at 65,536 (and the old clock restarted at midnight): the difference taken
  // modulo 65,536 is what a 16-bit subtraction gives.
  const auto elapsed = static_cast<std::uint16_t>(readTicks() - startTick);
  return elapsed > interval;
}

void holdRepeatWith(void (*step)(void* context), void* context, std::uint8_t fastInterval) {
  constexpr std::uint16_t kFirstDelay = 10;
  for (;;) {
    if (repeatFast == 0) {
      repeatStartTick = readTicks();
      for (;;) {
        if (ticksElapsed(repeatStartTick, kFirstDelay)) {
          repeatFast = 1;
          step(context);
          break;
        }
        if (leftReleased()) {
          repeatFast = 0;
          return;
        }
      }
      continue;
    }
    // Fast phase: only the clock is watched; a release made meanwhile is counted by the driver
    // and found just below.
    const std::uint16_t start = readTicks();
    while (!ticksElapsed(start, fastInterval)) {
    }
    if (leftReleased()) {
      repeatFast = 0;
      return;
    }
    step(context);
  }
}

}  // namespace input
