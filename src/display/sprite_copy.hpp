// The one sprite copy that every blitter and glyph goes through, and where each sprite lies in
// its sheet. The copy takes its sheet and its target as spans so that it works the same on the
// embedded sheets and on small sheets made by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "display/screen.hpp"

namespace display {

constexpr std::size_t kSheetRow = 320;

struct Sprite {
  std::size_t source;  // sheet offset of the top-left pixel
  std::uint16_t width;
  std::uint16_t height;
  bool skipZero;  // colour 0 leaves the screen as it is
};

// Copies the sprite row by row to `offset`, each row 320 on from the last in both sheet and
// target; target positions wrap modulo 65,536. Only rows that lie wholly inside the sheet are
// read, so no sprite reads past its sheet.
void copySprite(std::span<const std::uint8_t> sheet, const Sprite& sprite, ScreenBuffer target,
                ScreenOffset offset);

// The place of each sprite. A value outside the sprites present is drawn from the sheet's empty
// area next to the last one, so what the save holds never moves a read off the sheet.
Sprite menuHighlightSprite(std::uint8_t state);
Sprite selectorFrameSprite(std::uint8_t state);
Sprite button45Sprite(std::uint8_t state);
Sprite arrowSprite(std::uint8_t state);
Sprite quitBoxSprite();
Sprite facilityTileSprite(std::uint8_t type);
Sprite rankBadgeSprite(std::uint16_t rank);
Sprite craftPictureSprite(std::uint8_t type);
Sprite glyphSprite(std::uint8_t code);

// Text from a given font into a given target: what drawGlyph and drawText do with the
// FontSheet and the FrameBuffer.
void drawGlyphWith(std::span<const std::uint8_t> font, std::uint8_t code, ScreenBuffer target,
                   ScreenOffset offset);
void drawTextWith(std::span<const std::uint8_t> font, std::string_view text, ScreenBuffer target,
                  ScreenOffset offset);

}  // namespace display
