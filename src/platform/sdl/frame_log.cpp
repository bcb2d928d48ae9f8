#include "platform/sdl/frame_log.hpp"

#include <array>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform::sdl::frameLog {

namespace {

std::FILE* openLog() {
  const char* path = std::getenv("QM_FRAME_LOG");
  return path && *path ? std::fopen(path, "w") : nullptr;
}
std::FILE* const log = openLog();

std::int64_t wallClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

void frame(std::span<const std::uint32_t> pixels) {
  if (!log) return;
  // Four running hashes over every fourth pixel, so that the multiplications do not wait on
  // each other: the log must cost the measured program little.
  std::array<std::uint64_t, 4> lanes{0xcbf29ce484222325u, 0x84222325cbf29ce4u, 0x9ce484222325cbf2u, 0x2325cbf29ce48422u};
  for (std::size_t i = 0; i < pixels.size(); ++i) lanes[i % 4] = (lanes[i % 4] ^ pixels[i]) * 0x100000001b3u;
  std::uint64_t hash = 0;
  for (const std::uint64_t lane : lanes) hash = (hash ^ lane) * 0x100000001b3u;
  std::fprintf(log, "frame %" PRId64 " %016" PRIx64 "\n", wallClock(), hash);
  std::fflush(log);
}

void input() {
  if (!log) return;
  std::fprintf(log, "input %" PRId64 "\n", wallClock());
  std::fflush(log);
}

}  // namespace platform::sdl::frameLog
