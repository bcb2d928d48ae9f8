// The picture decoder beside the machine's own block fill and copy of the same 64,005 bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

#include "display/screen.hpp"

namespace {

constexpr std::size_t kDecodedBytes = 64005;  // what a decode of a stored picture writes

void BM_memset(benchmark::State& state) {
  static std::array<std::uint8_t, display::kBufferBytes> target;
  for (auto _ : state) {
    std::memset(target.data(), static_cast<int>(state.iterations() & 0xFF), kDecodedBytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_memset);

void BM_memcpy(benchmark::State& state) {
  static std::array<std::uint8_t, display::kBufferBytes> source, target;
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), kDecodedBytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_memcpy);

void BM_decodePicture(benchmark::State& state) {
  const auto picture = static_cast<display::PictureId>(state.range(0));
  for (auto _ : state) {
    display::decodePicture(picture, display::offscreenBuffer());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_decodePicture)->DenseRange(0, static_cast<int>(resources::kPictureCount) - 1);

}  // namespace
