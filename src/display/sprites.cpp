/*
 * Copies rectangles out of sheets 320 pixels wide onto the screen. Each draw function pairs a
 * sheet with the Sprite from its place function and hands both to copySprite, which writes into
 * the frame buffer. The place functions bring stray values back to a fixed slot, so the source
 * offset stays bounded before any pixel is read. Nothing is remembered between calls, and hiding
 * the cursor is left to the caller.
 */
#include "display/sprites.hpp"

#include <algorithm>

#include "display/sprite_copy.hpp"
#include "resources/artwork.hpp"

namespace display {

namespace {

constexpr std::size_t sheetAt(std::size_t x, std::size_t y) { return y * kSheetRow + x; }

// Facility tiles, nine to a band of 31 rows. Slot 21 is the empty ground right of tile 20; 255
// is the stored empty square and shows tile 20.
constexpr std::uint8_t kEmptyTile = 20, kUnknownTile = 21;
// Slot 9 gives u = 279 and so starts the second band at (0, 31); slot 21 gives 651 and lands at
// (93, 62).
constexpr std::size_t tileSource(std::uint8_t tile) {
  const std::size_t u = 31u * tile;
  if (u < 279) return sheetAt(u, 0);
  if (u < 558) return sheetAt(u - 279, 31);
  return sheetAt(u - 558, 62);
}

// The badge copy ends where its source reaches column 230 of sheet row 115 rather than after a
// count of rows; badges drawn from slots 0-5 all end after 23 whole rows.
constexpr std::uint8_t kUnknownBadge = 5;
constexpr std::size_t kBadgeCopyEnd = sheetAt(230, 115);
constexpr std::size_t badgeSource(std::uint16_t badge) { return sheetAt(26u * badge, 93); }
// Slot 0 starts at 29,760 and the end is 37,030: 7,270 / 320 rounds up to 23 rows. A start at
// column 230 or beyond would lose a row.
constexpr std::uint16_t badgeRows(std::size_t source) {
  std::uint16_t rows = 0;
  while (source + rows * kSheetRow < kBadgeCopyEnd) ++rows;
  return rows;
}
static_assert(badgeRows(badgeSource(0)) == 23 && badgeRows(badgeSource(kUnknownBadge)) == 23);

constexpr std::uint8_t kUnknownCraft = 5;

}  // namespace

void copySprite(std::span<const std::uint8_t> sheet, const Sprite& sprite, ScreenBuffer target,
                ScreenOffset offset) {
  // Has to come first: the subtraction below is unsigned and would wrap to a huge row count if the
  // first row did not fit.
  if (sprite.source + sprite.width > sheet.size()) return;
  // Glyph 255 starts at 18,106; in a 20,480-byte font 2,368 bytes follow its first row, so 7 + 1 =
  // 8 rows fit.
  const std::size_t rowsInSheet = (sheet.size() - sprite.source - sprite.width) / kSheetRow + 1;
  const std::size_t rows = std::min<std::size_t>(sprite.height, rowsInSheet);
  const std::uint8_t* from = sheet.data() + sprite.source;
  std::uint16_t to = offset;
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::uint16_t c = 0; c < sprite.width; ++c) {
      const std::uint8_t pixel = from[c];
      // The cast wraps each pixel by itself, so a single row can cross from 65,535 to 0.
      if (pixel != 0 || !sprite.skipZero) target[static_cast<std::uint16_t>(to + c)] = pixel;
    }
    from += kSheetRow;
    to = static_cast<std::uint16_t>(to + kSheetRow);
  }
}

// Any state but 0 draws the pressed face.
Sprite menuHighlightSprite(std::uint8_t state) {
  return {sheetAt(state == 0 ? 0 : 128, 0), 128, 12, true};
}
Sprite selectorFrameSprite(std::uint8_t state) {
  return {sheetAt(state == 1 ? 16 : 0, 12), 16, 16, true};
}
Sprite button45Sprite(std::uint8_t state) {
  return {sheetAt(state == 0 ? 0 : 45, 28), 45, 12, true};
}
Sprite arrowSprite(std::uint8_t state) {
  // States above 3 get the face at x = 30, the pressed down arrow.
  return {sheetAt(10u * std::min<std::uint8_t>(state, 3), 40), 10, 7, true};
}
Sprite quitBoxSprite() { return {sheetAt(0, 47), 196, 27, false}; }

Sprite facilityTileSprite(std::uint8_t type) {
  // 255 is tested before the clamp, which would otherwise turn it into slot 21.
  const std::uint8_t tile = type == 255 ? kEmptyTile : std::min(type, kUnknownTile);
  return {tileSource(tile), 31, 31, false};
}
Sprite rankBadgeSprite(std::uint16_t rank) {
  const std::size_t source = badgeSource(std::min<std::uint16_t>(rank, kUnknownBadge));
  return {source, 26, badgeRows(source), false};
}
Sprite craftPictureSprite(std::uint8_t type) {
  // The badges take rows 93-115, so the craft pictures start at row 116.
  return {sheetAt(33u * std::min(type, kUnknownCraft), 116), 33, 33, true};
}
Sprite glyphSprite(std::uint8_t code) {
  // Code 65 is column 1 of band 2: x = 6, y = 16.
  return {sheetAt(6u * (code % 32u), 8u * (code / 32u)), 6, 8, true};
}

void drawMenuHighlight(std::uint8_t state, ScreenOffset offset) {
  copySprite(resources::controlSheet(), menuHighlightSprite(state), frameBuffer(), offset);
}
void drawSelectorFrame(std::uint8_t state, ScreenOffset offset) {
  copySprite(resources::controlSheet(), selectorFrameSprite(state), frameBuffer(), offset);
}
void drawButton45(std::uint8_t state, ScreenOffset offset) {
  copySprite(resources::controlSheet(), button45Sprite(state), frameBuffer(), offset);
}
void drawArrow(ArrowState state, ScreenOffset offset) {
  copySprite(resources::controlSheet(), arrowSprite(static_cast<std::uint8_t>(state)),
             frameBuffer(), offset);
}
void drawFacilityTile(std::uint8_t type, ScreenOffset offset) {
  copySprite(resources::tileSheet(), facilityTileSprite(type), frameBuffer(), offset);
}
void drawRankBadge(std::uint16_t rank, ScreenOffset offset) {
  copySprite(resources::tileSheet(), rankBadgeSprite(rank), frameBuffer(), offset);
}
void drawCraftPicture(std::uint8_t type, ScreenOffset offset) {
  copySprite(resources::tileSheet(), craftPictureSprite(type), frameBuffer(), offset);
}
void drawQuitBox() {
  // Covers columns 50-245 and rows 66-92, colour 0 included.
  copySprite(resources::controlSheet(), quitBoxSprite(), frameBuffer(), at(50, 66));
}

}  // namespace display
