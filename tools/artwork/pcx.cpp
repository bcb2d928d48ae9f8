#include <stdexcept>

#include "artwork.hpp"

namespace art {

namespace {
constexpr int kShortestRun = 32;

void putWord(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
}  // namespace

std::vector<std::uint8_t> encodePcx(const Canvas& picture, const Palette& palette) {
  if (picture.width != 320 || picture.height != 200) throw std::invalid_argument("not 320 x 200");
  std::vector<std::uint8_t> out(128, 0);
  out[0] = 10;  // manufacturer
  out[1] = 5;   // version
  out[2] = 1;   // run-length encoding
  out[3] = 8;   // bits per pixel
  putWord(out, 4, 0);
  putWord(out, 6, 0);
  putWord(out, 8, 319);
  putWord(out, 10, 199);
  putWord(out, 12, 320);
  putWord(out, 14, 200);
  for (std::size_t i = 0; i < 48; ++i) out[16 + i] = static_cast<std::uint8_t>(palette[i] * 4);
  out[65] = 1;  // colour planes
  putWord(out, 66, 320);
  // Each row is coded on its own, as PCX readers expect; a run is at most 63 pixels, and a
  // pixel whose value has both top bits set can only be written as a run. Other repeats shorter
  // than kShortestRun stay single bytes: the decoder copies 32 of those in one step, while each
  // run costs it a step of its own and breaks the copy.
  for (int y = 0; y < 200; ++y) {
    int x = 0;
    while (x < 320) {
      const std::uint8_t colour = picture.at(x, y);
      int run = 1;
      while (x + run < 320 && run < 63 && picture.at(x + run, y) == colour) ++run;
      if (colour < 0xC0 && run < kShortestRun) {
        out.insert(out.end(), static_cast<std::size_t>(run), colour);
      } else {
        out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        out.push_back(colour);
      }
      x += run;
    }
  }
  // Every stored picture ends its data with one run of five black pixels.
  out.push_back(0xC5);
  out.push_back(0x00);
  out.push_back(0x0C);
  for (std::uint8_t component : palette) out.push_back(static_cast<std::uint8_t>(component * 4));
  return out;
}

}  // namespace art
