// The timer's arithmetic: the old timer chip ran at 1,193,182 Hz and the clock counted one tick
// every 65,536 of its counts, about 18.2065 ticks a second.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform::ticks {

constexpr std::uint64_t kTimerHz = 1193182;
constexpr std::uint64_t kCountsPerTick = 65536;

// Whole ticks in a stretch of time.
std::uint64_t ticksIn(std::chrono::nanoseconds elapsed);
// How long from the start until `tick` whole ticks have passed (rounded up to a nanosecond).
std::chrono::nanoseconds timeOfTick(std::uint64_t tick);

// The system's own calendar clock in microseconds since 1970, for the backends that show it as
// it is.
std::int64_t systemCalendar();

}  // namespace platform::ticks
