/*
 * Builds a 64 × 64 icon of palette indices from the tile sheet, then samples it at five sizes,
 * turns the indices into RGB and writes each size as a PNG in its own folder.
 */
#include "icon.hpp"

#include <filesystem>

#include "platform/common/png.hpp"

namespace art {

// The icon is the two-by-two hangar of the tile sheet on its ground: the program's own art, and
// a shape that reads at every size.
Canvas makeIcon(const Canvas& tiles) {
  Canvas icon(64, 64);
  // Stretches 29 × 29 ground pixels over the whole icon; the hangar then covers all but a
  // one-pixel border.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) icon.at(x, y) = tiles.at(2 * 31 + (x * 29) / 64, 62 + (y * 29) / 64);
  for (int quarter = 0; quarter < 4; ++quarter) {
    const int tile = 16 + quarter;
    const int u = 31 * tile;
    // Tiles stand nine to a row of 279 pixels: tile 16 has u = 496 and lies at (217, 31), tile 18
    // has u = 558 and lies at (0, 62).
    const int sx = u < 279 ? u : (u < 558 ? u - 279 : u - 558);
    const int sy = u < 279 ? 0 : (u < 558 ? 31 : 62);
    const int dx = 1 + (quarter % 2) * 31, dy = 1 + (quarter / 2) * 31;
    for (int y = 0; y < 31; ++y)
      for (int x = 0; x < 31; ++x) icon.at(dx + x, dy + y) = tiles.at(sx + x, sy + y);
  }
  return icon;
}

bool writeIcons(const std::string& dir, const Canvas& tiles, const Palette& palette) {
  const Canvas icon = makeIcon(tiles);
  bool ok = true;
  for (int size : {32, 48, 64, 128, 256}) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint8_t index = icon.at(x * 64 / size, y * 64 / size);
        for (int c = 0; c < 3; ++c) {
          const int six = palette[3 * index + c];
          // Repeating the top two bits at the bottom makes 63 come out as 255, not 252.
          rgb[(static_cast<std::size_t>(y) * size + x) * 3 + c] = static_cast<std::uint8_t>((six << 2) | (six >> 4));
        }
      }
    }
    const auto folder = std::filesystem::path(dir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(folder);
    // A failed write clears ok, but the remaining sizes are still tried.
    ok &= platform::writePng((folder / "quartermaster.png").string(), size, size, rgb);
  }
  return ok;
}

}  // namespace art
