// Blank artwork for the pieces still being drawn. Each function moves to its own file when it is
// drawn; this file goes once it is empty.
#include "artwork.hpp"

namespace art {

const std::array<std::uint16_t, 32> kCursorMasks{
    0x7FFF, 0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF,
    0x007F, 0x0FFF, 0x1FFF, 0x3FFF, 0x7FFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0x8000, 0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00, 0xFF00,
    0xFF80, 0xF000, 0xE000, 0xC000, 0x8000, 0x0000, 0x0000, 0x0000};

Palette makePalette() {
  Palette p{};
  for (int i = 0; i < 256; ++i) p[3 * i] = p[3 * i + 1] = p[3 * i + 2] = static_cast<std::uint8_t>(i / 4);
  return p;
}
Canvas makeFontSheet() { return Canvas(320, 64); }
Canvas makeTileSheet() { return Canvas(320, 149); }
Canvas makeControlSheet() { return Canvas(320, 74); }
Canvas makeMainPicture() { return Canvas(320, 200); }
Canvas makeBaseLayoutPicture() { return Canvas(320, 200); }
Canvas makeFacilityTypePicture() { return Canvas(320, 200); }
Canvas makeFundingPicture() { return Canvas(320, 200); }
Canvas makeSoldierPicture() { return Canvas(320, 200); }
Canvas makeCraftPicture() { return Canvas(320, 200); }
Canvas makeInventoryPicture() { return Canvas(320, 200); }
Canvas makeHiddenPicture() { return Canvas(320, 200); }

}  // namespace art
