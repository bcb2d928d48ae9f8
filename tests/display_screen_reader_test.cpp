// Reading text back off the screen with a small font made for the test.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "display/screen_reader.hpp"
#include "display/sprite_copy.hpp"

namespace {

constexpr std::uint8_t kInk = 214, kOutline = 217, kGround = 7;

struct FixtureFont {
  std::array<std::uint8_t, display::kGlyphFontBytes> bytes{};
  void set(int code, int x, int y, std::uint8_t colour) {
    bytes[(8 * (code / 32) + y) * 320 + 6 * (code % 32) + x] = colour;
  }
};

// Capitals and digits of scattered pixels, each unlike the others; 'I' is part of 'T', and 'O'
// has the shape of '0' in another colour. Every other code is blank unless `noBlanks`.
FixtureFont makeFont(bool noBlanks = false) {
  FixtureFont font;
  std::mt19937 random(3);
  for (int code = 0; code < 256; ++code) {
    const bool drawn = noBlanks || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
    if (!drawn || code == 'I' || code == 'O') continue;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 6; ++x)
        if (random() % 2) font.set(code, x, y, random() % 2 ? kInk : kOutline);
  }
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 6; ++x) font.set('T', x, y, 0);
    font.set('T', 2, y, kInk);
    font.set('I', 2, y, kInk);
  }
  for (int x = 0; x < 6; ++x) font.set('T', x, 0, kInk);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 6; ++x) {
      const std::uint8_t zero = font.bytes[(8 + y) * 320 + 6 * 16 + x];
      font.set('O', x, y, zero == 0 ? 0 : kOutline);
      font.set('0', x, y, zero == 0 ? 0 : kInk);
    }
  return font;
}

TEST(ScreenReader, ReadsBackWhatWasDrawn) {
  const FixtureFont font = makeFont();
  struct Case {
    const char* name;
    int x, y;
    std::string text;
  };
  const Case cases[] = {
      {"letters, digits and spaces", 26, 40, "AB 09 Z  X"},
      {"a glyph inside another reads as itself, the larger one as the larger", 0, 0, "TIT"},
      {"the same shape in other colours", 100, 100, "O0O"},
      {"on the bottom row", 200, 192, "LAST"},
      {"past the last column", 310, 20, "WRAP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<std::uint8_t, 65536> screen;
    screen.fill(kGround);
    display::drawTextWith(font.bytes, c.text, screen, display::at(c.x, c.y));
    EXPECT_EQ(display::readScreenText(screen, font.bytes, c.x, c.y, c.text.size()), c.text);
  }
}

TEST(ScreenReader, UnknownCellsAndTheScreensEnd) {
  const FixtureFont font = makeFont(), noBlanks = makeFont(true);
  std::array<std::uint8_t, 65536> screen;
  screen.fill(kGround);
  // A cell of ground matches only the blank glyphs; with no blank glyph, nothing matches.
  EXPECT_EQ(display::readScreenText(screen, font.bytes, 0, 0, 2), "  ");
  EXPECT_EQ(display::readScreenText(screen, noBlanks.bytes, 0, 0, 2), "??");
  // Given only the 64,000 shown bytes, the rows below read as colour 0, so a glyph that runs
  // into them is not there.
  display::drawTextWith(font.bytes, "K", screen, display::at(0, 196));
  const std::vector<std::uint8_t> shown(screen.begin(), screen.begin() + 64000);
  EXPECT_EQ(display::readScreenText(screen, font.bytes, 0, 196, 1), "K");
  EXPECT_EQ(display::readScreenText(shown, font.bytes, 0, 196, 1), " ");
}

}  // namespace
