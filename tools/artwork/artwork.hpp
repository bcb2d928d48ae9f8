// The artwork generator: every picture, sheet, the palette and the font are made here from code
// and text-art, byte for byte the same on every run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resources/artwork.hpp"

namespace art {

using Palette = std::array<std::uint8_t, 768>;  // 256 colours × (r, g, b), each 0-63

// An 8-bit image, one palette index per pixel, row by row. Beside the pixels it notes which of
// them the text and titles drew, so that the layout tests can tell a label from the art.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<bool> labelled;
  Canvas() = default;
  Canvas(int w, int h, std::uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill), labelled(pixels.size()) {}
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool isLabel(int x, int y) const { return labelled[static_cast<std::size_t>(y) * width + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

Palette makePalette();
Canvas makeFontSheet();     // 320 × 64: the 256 glyphs (the cursor row is added by the packer)
Canvas makeTileSheet();     // 320 × 149
Canvas makeControlSheet();  // 320 × 74
// The pictures, 320 × 200 each: the eight of the editor's screens and the save chooser's.
Canvas makeMainPicture();
Canvas makeBaseLayoutPicture();
Canvas makeFacilityTypePicture();
Canvas makeFundingPicture();
Canvas makeSoldierPicture();
Canvas makeCraftPicture();
Canvas makeInventoryPicture();
Canvas makeHiddenPicture();
Canvas makeChooserPicture();
Canvas makePicture(resources::PictureId id);

// The cursor masks as the driver takes them: 16 words of screen mask, then 16 of cursor mask.
extern const std::array<std::uint16_t, 32> kCursorMasks;

// A complete PCX file of a 320 × 200 picture in the stored form the program decodes.
std::vector<std::uint8_t> encodePcx(const Canvas& picture, const Palette& palette);

}  // namespace art
