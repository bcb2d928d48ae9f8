/*
 * Decodes a PNG file into plain RGB bytes. readPng walks the chunks, takes the size from IHDR,
 * gathers the IDAT data, inflates it in one go with zlib, and hands the rows to unfilter. Chunk
 * checksums are not compared, and a failed step gives nothing rather than a partial image.
 */
#include "support/png_read.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace qmtest {

namespace {

std::uint32_t big32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
}

int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // Ties go to a, then b, then c, the order PNG encoders rely on: 10, 20, 10 gives p = 20 and so
  // b.
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; false on an unknown filter type.
bool unfilter(std::vector<std::uint8_t>& raw, int width, int height, std::vector<std::uint8_t>& rgb) {
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  rgb.assign(stride * height, 0);
  for (int y = 0; y < height; ++y) {
    // Each raw row has a filter byte before its pixels: at width 320, row 2 starts at byte 2 * 961
    // = 1922.
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = &raw[y * (stride + 1) + 1];
    std::uint8_t* out = &rgb[y * stride];
    const std::uint8_t* up = y > 0 ? &rgb[(y - 1) * stride] : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // The neighbours come from decoded output, so rows must go top down and bytes left to right;
      // three bytes back is the same channel of the pixel before.
      const int a = i >= 3 ? out[i - 3] : 0, b = up ? up[i] : 0, c = (up && i >= 3) ? up[i - 3] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = paeth(a, b, c); break;
        default: return false;
      }
      // The cast wraps modulo 256, as PNG filters require: 200 + 100 gives 44.
      out[i] = static_cast<std::uint8_t>(in[i] + predicted);
    }
  }
  return true;
}

}  // namespace

std::optional<RgbImage> readPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return std::nullopt;
  RgbImage image;
  std::vector<std::uint8_t> packed;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = big32(file, at);
    const std::string type(file.begin() + static_cast<long>(at + 4), file.begin() + static_cast<long>(at + 8));
    if (at + 12 + length > file.size()) return std::nullopt;
    const std::size_t data = at + 8;
    if (type == "IHDR") {
      image.width = static_cast<int>(big32(file, data));
      image.height = static_cast<int>(big32(file, data + 4));
      // 8 bits, RGB, no interlace
      if (file[data + 8] != 8 || file[data + 9] != 2 || file[data + 12] != 0) return std::nullopt;
    } else if (type == "IDAT") {
      // The IDAT chunks are pieces of a single zlib stream and cannot be inflated one by one.
      packed.insert(packed.end(), file.begin() + static_cast<long>(data), file.begin() + static_cast<long>(data + length));
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  // For 320 × 200 this is 200 * 961 = 192200 bytes; uncompress puts the real count back in
  // rawSize, so short data is caught too.
  uLongf rawSize = static_cast<uLongf>(image.height) * (image.width * 3 + 1);
  std::vector<std::uint8_t> raw(rawSize);
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return std::nullopt;
  if (!unfilter(raw, image.width, image.height, image.rgb)) return std::nullopt;
  return image;
}

}  // namespace qmtest
