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

bool nextRepeat(std::uint8_t fastInterval) {
  constexpr std::uint16_t kFirstDelay = 10;
  if (repeatFast == 0) {
    repeatStartTick = readTicks();
    for (;;) {
      if (ticksElapsed(repeatStartTick, kFirstDelay)) {
        repeatFast = 1;
        return true;
      }
      if (leftReleased()) return false;
    }
  }
  // Fast phase: only the clock is watched; a release made meanwhile is counted by the driver
  // and found just below.
  const std::uint16_t start = readTicks();
  while (!ticksElapsed(start, fastInterval)) {
  }
  if (!leftReleased()) return true;
  repeatFast = 0;
  return false;
}

}  // namespace input
