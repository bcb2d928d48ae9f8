/*
 * Loads a 320 × 200 picture and cuts rectangles out of it; any other size gives an empty frame,
 * whose regions are empty too.
 */
#include "support/frame.hpp"

#include "support/png_read.hpp"

namespace qmtest {

std::vector<std::uint8_t> Frame::region(int x, int y, int w, int h) const {
  constexpr int kWidth = 320;
  std::vector<std::uint8_t> out;
  if (rgb.empty()) return out;
  // The rectangle must lie inside the picture: pixel (2, 1) starts at byte (320 + 2) * 3 = 966.
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col)
      for (int c = 0; c < 3; ++c) out.push_back(rgb[(static_cast<std::size_t>(row) * kWidth + col) * 3 + c]);
  return out;
}

Frame readFrame(const std::filesystem::path& png) {
  const auto image = readPng(png);
  if (!image || image->width != 320 || image->height != 200) return {};
  return Frame{image->rgb};
}

}  // namespace qmtest
