// The sprite copy on small hand-made sheets, where each sprite lies in its sheet, and every
// draw with values that no sheet holds, at every corner of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "display/sprite_copy.hpp"
#include "display/sprites.hpp"
#include "display/text.hpp"

namespace {

using display::Sprite;
constexpr std::uint8_t kUntouched = 0xEE;
constexpr std::size_t kGuard = 4096;

// A screen buffer with guard bytes on both sides that no draw may touch.
struct GuardedScreen {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kGuard + 65536 + kGuard, kUntouched);
  display::ScreenBuffer span() { return display::ScreenBuffer(bytes.data() + kGuard, 65536); }
  std::uint8_t at(std::size_t offset) const { return bytes[kGuard + offset]; }
  bool guardsIntact() const {
    const auto untouched = [](std::uint8_t b) { return b == kUntouched; };
    return std::all_of(bytes.begin(), bytes.begin() + kGuard, untouched) &&
           std::all_of(bytes.end() - kGuard, bytes.end(), untouched);
  }
};

// A sheet of `rows` rows whose pixel at (x, y) is 1 + (x + 3y) % 200, with 0 where `zero` says.
std::vector<std::uint8_t> handMadeSheet(int rows, bool (*zero)(int x, int y)) {
  std::vector<std::uint8_t> sheet(static_cast<std::size_t>(rows) * 320);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 320; ++x)
      sheet[y * 320 + x] = zero(x, y) ? 0 : static_cast<std::uint8_t>(1 + (x + 3 * y) % 200);
  return sheet;
}
bool oddColumnsZero(int x, int) { return x % 2 == 1; }

TEST(SpriteCopy, SkipZeroLeavesTheScreenAndOpaqueCoversIt) {
  const auto sheet = handMadeSheet(4, oddColumnsZero);
  for (const bool skipZero : {true, false}) {
    SCOPED_TRACE(skipZero);
    GuardedScreen screen;
    display::copySprite(sheet, {display::kSheetRow * 1 + 10, 4, 2, skipZero}, screen.span(),
                        display::at(100, 50));
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 4; ++c) {
        const std::uint8_t source = sheet[(1 + r) * 320 + 10 + c];
        const std::uint8_t expected = source == 0 && skipZero ? kUntouched : source;
        EXPECT_EQ(screen.at(display::at(100 + c, 50 + r)), expected) << r << "," << c;
      }
    EXPECT_EQ(screen.at(display::at(104, 50)), kUntouched);
    EXPECT_EQ(screen.at(display::at(100, 52)), kUntouched);
  }
}

// Where each pixel of a 4 × 3 sprite lands for a given offset: rows 320 apart, modulo 65,536.
TEST(SpriteCopy, PastTheRightEdgeAndTheLastRowItWraps) {
  const auto sheet = handMadeSheet(3, [](int, int) { return false; });
  struct Case {
    const char* name;
    display::ScreenOffset offset;
    std::array<std::size_t, 12> targets;
  };
  const Case cases[] = {
      {"past column 319 onto the next rows",
       display::at(318, 0),
       {318, 319, 320, 321, 638, 639, 640, 641, 958, 959, 960, 961}},
      {"past the bottom right corner onto the top rows",
       65534,
       {65534, 65535, 0, 1, 318, 319, 320, 321, 638, 639, 640, 641}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GuardedScreen screen;
    display::copySprite(sheet, {0, 4, 3, false}, screen.span(), c.offset);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(screen.at(c.targets[i]), sheet[(i / 4) * 320 + i % 4]);
    EXPECT_EQ(std::count_if(screen.bytes.begin(), screen.bytes.end(),
                            [](std::uint8_t b) { return b != kUntouched; }),
              12);
  }
}

TEST(SpriteCopy, ReadsOnlyRowsInsideItsSheet) {
  const std::vector<std::uint8_t> sheet(320 * 2 + 8, 5);  // exactly sized: ASan sees past it
  GuardedScreen screen;
  display::copySprite(sheet, {320 + 2, 6, 3, false}, screen.span(), 0);
  EXPECT_EQ(screen.at(5), 5);     // row 0: sheet row 1
  EXPECT_EQ(screen.at(325), 5);   // row 1: the sheet ends right behind it
  EXPECT_EQ(screen.at(640), kUntouched);
  display::copySprite(sheet, {650, 6, 1, false}, screen.span(), 1000);
  EXPECT_EQ(screen.at(1000), kUntouched);
}

std::size_t sheetAt(std::size_t x, std::size_t y) { return y * 320 + x; }

// Every member's place, size and way of drawing, for in-range values and for the values that
// no sheet holds (which take the empty area next to the last sprite).
TEST(Sprites, EachValueTakesItsPlaceInItsSheet) {
  struct Case {
    const char* name;
    Sprite sprite;
    std::size_t x, y;
    std::uint16_t width, height;
    bool skipZero;
  };
  const Case cases[] = {
      {"tile 0", display::facilityTileSprite(0), 0, 0, 31, 31, false},
      {"tile 8", display::facilityTileSprite(8), 248, 0, 31, 31, false},
      {"tile 9", display::facilityTileSprite(9), 0, 31, 31, 31, false},
      {"tile 17", display::facilityTileSprite(17), 248, 31, 31, 31, false},
      {"tile 18", display::facilityTileSprite(18), 0, 62, 31, 31, false},
      {"tile 20", display::facilityTileSprite(20), 62, 62, 31, 31, false},
      {"stored empty square 255", display::facilityTileSprite(255), 62, 62, 31, 31, false},
      {"type 21", display::facilityTileSprite(21), 93, 62, 31, 31, false},
      {"type 254", display::facilityTileSprite(254), 93, 62, 31, 31, false},
      {"badge 0", display::rankBadgeSprite(0), 0, 93, 26, 23, false},
      {"badge 4", display::rankBadgeSprite(4), 104, 93, 26, 23, false},
      {"rank 5", display::rankBadgeSprite(5), 130, 93, 26, 23, false},
      {"rank 65535", display::rankBadgeSprite(65535), 130, 93, 26, 23, false},
      {"craft 0", display::craftPictureSprite(0), 0, 116, 33, 33, true},
      {"craft 4", display::craftPictureSprite(4), 132, 116, 33, 33, true},
      {"craft 5", display::craftPictureSprite(5), 165, 116, 33, 33, true},
      {"craft 255", display::craftPictureSprite(255), 165, 116, 33, 33, true},
      {"menu normal", display::menuHighlightSprite(0), 0, 0, 128, 12, true},
      {"menu pressed", display::menuHighlightSprite(1), 128, 0, 128, 12, true},
      {"menu 200", display::menuHighlightSprite(200), 128, 0, 128, 12, true},
      {"frame lit", display::selectorFrameSprite(0), 0, 12, 16, 16, true},
      {"frame unlit", display::selectorFrameSprite(1), 16, 12, 16, 16, true},
      {"frame 7 lit", display::selectorFrameSprite(7), 0, 12, 16, 16, true},
      {"OK normal", display::button45Sprite(0), 0, 28, 45, 12, true},
      {"OK pressed", display::button45Sprite(1), 45, 28, 45, 12, true},
      {"OK 9", display::button45Sprite(9), 45, 28, 45, 12, true},
      {"arrow down pressed", display::arrowSprite(3), 30, 40, 10, 7, true},
      {"arrow 200", display::arrowSprite(200), 30, 40, 10, 7, true},
      {"quit box", display::quitBoxSprite(), 0, 47, 196, 27, false},
      {"glyph A", display::glyphSprite('A'), 6, 16, 6, 8, true},
      {"glyph 255", display::glyphSprite(255), 186, 56, 6, 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sprite.source, sheetAt(c.x, c.y));
    EXPECT_EQ(c.sprite.width, c.width);
    EXPECT_EQ(c.sprite.height, c.height);
    EXPECT_EQ(c.sprite.skipZero, c.skipZero);
  }
}

TEST(Sprites, AFacilityTileCopiesItsPlaceOfTheTileSheet) {
  const auto sheet = resources::tileSheet();
  const struct {
    std::uint8_t type;
    std::size_t x, y;
  } cases[] = {{8, 248, 0}, {9, 0, 31}, {17, 248, 31}, {18, 0, 62}, {20, 62, 62}, {255, 62, 62}};
  auto screen = display::frameBuffer();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    std::fill(screen.begin(), screen.end(), kUntouched);
    display::drawFacilityTile(c.type, display::at(40, 60));
    for (int r = 0; r < 31; ++r)
      ASSERT_TRUE(std::equal(sheet.begin() + sheetAt(c.x, c.y + r),
                             sheet.begin() + sheetAt(c.x + 31, c.y + r),
                             screen.begin() + display::at(40, 60 + r)));
    EXPECT_EQ(screen[display::at(71, 60)], kUntouched);
  }
}

// The empty areas that values beyond the sheets are drawn from: black for the opaque tile and
// badge, nothing at all for the craft picture.
TEST(Sprites, ValuesBeyondTheSheetsDrawItsEmptyArea) {
  auto screen = display::frameBuffer();
  std::fill(screen.begin(), screen.end(), kUntouched);
  display::drawFacilityTile(77, display::at(0, 0));
  display::drawRankBadge(9, display::at(100, 0));
  display::drawCraftPicture(6, display::at(200, 0));
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool tile = x < 31 && y < 31, badge = x >= 100 && x < 126 && y < 23;
      ASSERT_EQ(screen[display::at(x, y)], tile || badge ? 0 : kUntouched) << x << "," << y;
    }
}

// Every value that no sheet or table holds, drawn at every corner of the screen and at the
// end of the buffer: each draw stays in the 65,536 bytes (the guards and the sanitizers see
// to that).
TEST(Sprites, EveryValueAtEveryCornerStaysInTheBuffers) {
  const display::ScreenOffset corners[] = {display::at(0, 0),   display::at(319, 0),
                                           display::at(0, 199), display::at(319, 199),
                                           65535,               64000};
  std::vector<std::uint16_t> ranks;
  for (int rank = 0; rank < 65536; rank += rank < 300 ? 1 : 251) ranks.push_back(rank);
  ranks.push_back(65535);
  GuardedScreen screen;
  const auto tiles = resources::tileSheet();
  const auto controls = resources::controlSheet();
  for (const display::ScreenOffset corner : corners) {
    const auto copy = [&](std::span<const std::uint8_t> sheet, const Sprite& sprite) {
      display::copySprite(sheet, sprite, screen.span(), corner);
    };
    for (int v = 0; v < 256; ++v) {
      const auto value = static_cast<std::uint8_t>(v);
      copy(tiles, display::facilityTileSprite(value));
      copy(tiles, display::craftPictureSprite(value));
      copy(controls, display::menuHighlightSprite(value));
      copy(controls, display::selectorFrameSprite(value));
      copy(controls, display::button45Sprite(value));
      copy(controls, display::arrowSprite(value));
      const char code = static_cast<char>(value);
      display::drawTextWith(resources::fontSheet(), {&code, 1}, screen.span(), corner);
      // The same through the drawing operations, onto the video window itself.
      display::drawFacilityTile(value, corner);
      display::drawCraftPicture(value, corner);
      display::drawMenuHighlight(value, corner);
      display::drawSelectorFrame(value, corner);
      display::drawButton45(value, corner);
      display::drawArrow(static_cast<display::ArrowState>(value), corner);
      display::drawGlyph(value, corner);
    }
    for (const std::uint16_t rank : ranks) {
      copy(tiles, display::rankBadgeSprite(rank));
      display::drawRankBadge(rank, corner);
    }
    copy(controls, display::quitBoxSprite());
    display::drawText("TWENTY-TWO CHARACTERS!", corner);
  }
  display::drawQuitBox();
  EXPECT_TRUE(screen.guardsIntact());
}

}  // namespace
