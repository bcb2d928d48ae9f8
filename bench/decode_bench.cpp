// The picture decoder beside the machine's own block fill and copy of the same 64,005 bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

#include "display/screen.hpp"

namespace {

using display::PictureId;

// Both baselines use this count, so their times compare directly. It must not exceed
// display::kBufferBytes, the size of their arrays.
constexpr std::size_t kDecodedBytes = 64005;  // what a decode of a stored picture writes

void BM_memset(benchmark::State& state) {
  static std::array<std::uint8_t, display::kBufferBytes> target;
  for (auto _ : state) {
    // The mask keeps the low byte as the fill value: a count of 257 fills with 1.
    std::memset(target.data(), static_cast<int>(state.iterations() & 0xFF), kDecodedBytes);
    // Makes the compiler treat the stored bytes as observed. Without it the fill could be dropped,
    // since nothing reads target.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_memset);

void BM_memcpy(benchmark::State& state) {
  // Static storage keeps both arrays off the stack and starts them zeroed, so the copy moves only
  // zeros.
  static std::array<std::uint8_t, display::kBufferBytes> source, target;
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), kDecodedBytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_memcpy);

void BM_decodePicture(benchmark::State& state, PictureId picture) {
  for (auto _ : state) {
    display::decodePicture(picture, display::offscreenBuffer());
    benchmark::ClobberMemory();
  }
}
// Each capture is reported separately, here as BM_decodePicture/MainPicture. A picture without
// such a line is not timed.
BENCHMARK_CAPTURE(BM_decodePicture, MainPicture, PictureId::MainPicture);
BENCHMARK_CAPTURE(BM_decodePicture, BaseLayoutPicture, PictureId::BaseLayoutPicture);
BENCHMARK_CAPTURE(BM_decodePicture, FacilityTypePicture, PictureId::FacilityTypePicture);
BENCHMARK_CAPTURE(BM_decodePicture, FundingPicture, PictureId::FundingPicture);
BENCHMARK_CAPTURE(BM_decodePicture, SoldierPicture, PictureId::SoldierPicture);
BENCHMARK_CAPTURE(BM_decodePicture, CraftPicture, PictureId::CraftPicture);
BENCHMARK_CAPTURE(BM_decodePicture, InventoryPicture, PictureId::InventoryPicture);
BENCHMARK_CAPTURE(BM_decodePicture, HiddenPicture, PictureId::HiddenPicture);

}  // namespace
