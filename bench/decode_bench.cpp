// The picture decoder beside the machine's own block fill and copy of the same 64,005 bytes, and
// beside the same picture's pieces put in place from a list made beforehand: the copies and fills
// that any decoder of the format has to make, without reading the codes that tell them.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "display/screen.hpp"
#include "resources/artwork.hpp"

namespace {

using display::PictureId;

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

void BM_decodePicture(benchmark::State& state, PictureId picture) {
  for (auto _ : state) {
    display::decodePicture(picture, display::offscreenBuffer());
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_decodePicture, MainPicture, PictureId::MainPicture);
BENCHMARK_CAPTURE(BM_decodePicture, BaseLayoutPicture, PictureId::BaseLayoutPicture);
BENCHMARK_CAPTURE(BM_decodePicture, FacilityTypePicture, PictureId::FacilityTypePicture);
BENCHMARK_CAPTURE(BM_decodePicture, FundingPicture, PictureId::FundingPicture);
BENCHMARK_CAPTURE(BM_decodePicture, SoldierPicture, PictureId::SoldierPicture);
BENCHMARK_CAPTURE(BM_decodePicture, CraftPicture, PictureId::CraftPicture);
BENCHMARK_CAPTURE(BM_decodePicture, InventoryPicture, PictureId::InventoryPicture);
BENCHMARK_CAPTURE(BM_decodePicture, HiddenPicture, PictureId::HiddenPicture);

// One piece of a decoded picture: `length` bytes copied from the data at `from`, or, for a run,
// filled with the colour there.
struct Piece {
  std::uint32_t from;
  std::uint32_t to;
  std::uint16_t length;
  bool run;
};

// The pieces of the picture's first 64,000 pixels, each span of literals one copy and each run
// one fill, as the format lays them.
std::vector<Piece> piecesOf(PictureId picture) {
  const std::span<const std::uint8_t> data = resources::picture(picture);
  std::vector<Piece> pieces;
  std::uint32_t read = 128, write = 0;
  while (write < 64000 && read < data.size()) {
    if (data[read] >= 0xC0) {
      pieces.push_back({read + 1, write, static_cast<std::uint16_t>(data[read] & 0x3F), true});
      write += data[read] & 0x3F;
      read += 2;
      continue;
    }
    Piece span{read, write, 0, false};
    while (write < 64000 && read < data.size() && data[read] < 0xC0) {
      ++span.length;
      ++read;
      ++write;
    }
    pieces.push_back(span);
  }
  return pieces;
}

void BM_placePieces(benchmark::State& state, PictureId picture) {
  const std::vector<Piece> pieces = piecesOf(picture);
  const std::uint8_t* data = resources::picture(picture).data();
  std::uint8_t* out = display::offscreenBuffer().data();
  for (auto _ : state) {
    for (const Piece& piece : pieces) {
      if (piece.run) {
        std::memset(out + piece.to, data[piece.from], piece.length);
      } else {
        std::memcpy(out + piece.to, data + piece.from, piece.length);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_placePieces, MainPicture, PictureId::MainPicture);
BENCHMARK_CAPTURE(BM_placePieces, BaseLayoutPicture, PictureId::BaseLayoutPicture);
BENCHMARK_CAPTURE(BM_placePieces, FacilityTypePicture, PictureId::FacilityTypePicture);
BENCHMARK_CAPTURE(BM_placePieces, FundingPicture, PictureId::FundingPicture);
BENCHMARK_CAPTURE(BM_placePieces, SoldierPicture, PictureId::SoldierPicture);
BENCHMARK_CAPTURE(BM_placePieces, CraftPicture, PictureId::CraftPicture);
BENCHMARK_CAPTURE(BM_placePieces, InventoryPicture, PictureId::InventoryPicture);
BENCHMARK_CAPTURE(BM_placePieces, HiddenPicture, PictureId::HiddenPicture);

}  // namespace
