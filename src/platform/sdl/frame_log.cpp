#include "platform/sdl/frame_log.hpp"

#include <cinttypes>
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
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const std::uint32_t pixel : pixels) hash = (hash ^ pixel) * 0x100000001b3u;
  std::fprintf(log, "frame %" PRId64 " %016" PRIx64 "\n", wallClock(), hash);
  std::fflush(log);
}

void input() {
  if (!log) return;
  std::fprintf(log, "input %" PRId64 "\n", wallClock());
  std::fflush(log);
}

}  // namespace platform::sdl::frameLog
