/*
 * Converts elapsed time into whole timer ticks, rounded down, and a tick into its time, rounded
 * up, so that a tick's time converts back to the same tick.
 */
#include "platform/common/ticks.hpp"

namespace platform::ticks {

namespace {
constexpr std::uint64_t kNanosPerSecond = 1'000'000'000;
}

std::uint64_t ticksIn(std::chrono::nanoseconds elapsed) {
  if (elapsed.count() <= 0) return 0;
  const auto nanos = static_cast<std::uint64_t>(elapsed.count());
  // Whole seconds and the rest apart, so that the product never overflows.
  const std::uint64_t counts = nanos / kNanosPerSecond * kTimerHz + nanos % kNanosPerSecond * kTimerHz / kNanosPerSecond;
  return counts / kCountsPerTick;
}

std::chrono::nanoseconds timeOfTick(std::uint64_t tick) {
  const std::uint64_t counts = tick * kCountsPerTick;
  // Rounded up: tick 1 is 65,536 counts, so 54,925,402 ns; one nanosecond less makes ticksIn see
  // 65,535 counts and answer 0.
  const std::uint64_t nanos = counts / kTimerHz * kNanosPerSecond + (counts % kTimerHz * kNanosPerSecond + kTimerHz - 1) / kTimerHz;
  return std::chrono::nanoseconds(static_cast<std::int64_t>(nanos));
}

std::int64_t systemCalendar() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace platform::ticks
