#include "support/frame.hpp"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace qmtest {

namespace {

constexpr int kWidth = 320, kHeight = 200;

std::uint32_t big32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
                                    bytes[at + 3]);
}

}  // namespace

std::vector<std::uint8_t> Frame::region(int x, int y, int w, int h) const {
  std::vector<std::uint8_t> out;
  if (rgb.empty()) return out;
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col)
      for (int c = 0; c < 3; ++c) out.push_back(rgb[(static_cast<std::size_t>(row) * kWidth + col) * 3 + c]);
  return out;
}

Frame readFrame(const std::filesystem::path& png) {
  std::ifstream in(png, std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  Frame frame;
  std::vector<std::uint8_t> packed;
  std::size_t at = 8;
  while (at + 12 <= file.size()) {
    const std::uint32_t length = big32(file, at);
    if (at + 12 + length > file.size()) return frame;
    const std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
    if (type == "IHDR" && (big32(file, at + 8) != kWidth || big32(file, at + 12) != kHeight)) return frame;
    if (type == "IDAT") packed.insert(packed.end(), file.begin() + static_cast<long>(at) + 8,
                                      file.begin() + static_cast<long>(at + 8 + length));
    at += 12 + length;
  }
  const std::size_t stride = kWidth * 3 + 1;
  std::vector<std::uint8_t> raw(stride * kHeight);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return frame;
  for (int row = 0; row < kHeight; ++row) {
    if (raw[row * stride] != 0) return Frame{};  // the backend writes every row unfiltered
    frame.rgb.insert(frame.rgb.end(), raw.begin() + static_cast<long>(row * stride + 1),
                     raw.begin() + static_cast<long>((row + 1) * stride));
  }
  return frame;
}

}  // namespace qmtest
