// The picture decoder beside the machine's own block fill and copy of the same 64,005 bytes, and
// beside the same picture's pieces put in place from a list made beforehand: the copies and fills
// that any decoder of the format has to make, without reading the codes that tell them.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "display/screen.hpp"
#include "resources/artwork.hpp"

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
// Both for each of the pictures, named BM_decodePicture/MainPicture and so on.
const bool registered = [] {
  const std::pair<const char*, PictureId> pictures[] = {
      {"MainPicture", PictureId::MainPicture},
      {"BaseLayoutPicture", PictureId::BaseLayoutPicture},
      {"FacilityTypePicture", PictureId::FacilityTypePicture},
      {"FundingPicture", PictureId::FundingPicture},
      {"SoldierPicture", PictureId::SoldierPicture},
      {"CraftPicture", PictureId::CraftPicture},
      {"InventoryPicture", PictureId::InventoryPicture},
      {"HiddenPicture", PictureId::HiddenPicture},
  };
  for (const auto& [name, picture] : pictures) {
    benchmark::RegisterBenchmark(("BM_decodePicture/" + std::string(name)).c_str(), BM_decodePicture, picture);
    benchmark::RegisterBenchmark(("BM_placePieces/" + std::string(name)).c_str(), BM_placePieces, picture);
  }
  return true;
}();

}  // namespace
