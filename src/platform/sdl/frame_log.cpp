#include "platform/sdl/frame_log.hpp"

#include <array>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/platform.hpp"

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

void frame(const video::ComposedFrame& frame, int firstRow, int lastRow) {
  if (!log) return;
  // A hash of each row, kept, so that a frame costs the rows that changed; four running hashes
  // over every fourth pair of pixels, taken as one 64-bit word, so that the multiplications do
  // not wait on each other and there are half as many. The log must cost the measured program
  // little.
  static std::array<std::uint64_t, kScreenHeight> rows{};
  std::array<std::uint32_t, kScreenWidth> line{};
  for (int row = firstRow; row <= lastRow; ++row) {
    frame.row(row, line);
    std::array<std::uint64_t, 4> lanes{0xcbf29ce484222325u, 0x84222325cbf29ce4u, 0x9ce484222325cbf2u, 0x2325cbf29ce48422u};
    for (std::size_t i = 0; i < line.size(); i += 8) {
      std::array<std::uint64_t, 4> pairs{};
      std::memcpy(pairs.data(), line.data() + i, sizeof pairs);
      for (std::size_t lane = 0; lane < lanes.size(); ++lane) lanes[lane] = (lanes[lane] ^ pairs[lane]) * 0x100000001b3u;
    }
    std::uint64_t hash = 0;
    for (const std::uint64_t lane : lanes) hash = (hash ^ lane) * 0x100000001b3u;
    rows[static_cast<std::size_t>(row)] = hash;
  }
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const std::uint64_t row : rows) hash = (hash ^ row) * 0x100000001b3u;
  std::fprintf(log, "frame %" PRId64 " %016" PRIx64 "\n", wallClock(), hash);
  std::fflush(log);
}

void input() {
  if (!log) return;
  std::fprintf(log, "input %" PRId64 "\n", wallClock());
  std::fflush(log);
}

}  // namespace platform::sdl::frameLog
