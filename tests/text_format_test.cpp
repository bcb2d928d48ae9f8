// Numbers as digit texts, and text drawn glyph by glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/sprite_copy.hpp"
#include "display/text.hpp"

namespace {

TEST(Numbers, ThreeAndFiveDigitsWithLeadingZeros) {
  struct Case {
    int digits;
    int value;
    const char* text;
  };
  const Case cases[] = {
      {3, 0, "000"},     {3, 99, "099"},      {3, 100, "100"},     {3, 199, "199"},
      {3, 200, "200"},   {3, 255, "255"},     {3, 7, "007"},
      // Values no byte holds (the soldier screen can work one out from a stray byte).
      {3, 999, "999"},   {3, 2550, "550"},    {3, 1000, "000"},    {3, -10, "---"},
      {5, 0, "00000"},   {5, 9, "00009"},     {5, 1000, "01000"},  {5, 10000, "10000"},
      {5, 65535, "65535"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    if (c.digits == 3) {
      display::formatNumber3(c.value);
      EXPECT_EQ(std::string(display::NumText3.data()), c.text);
      EXPECT_EQ(display::NumText3[3], '\0');
    } else {
      display::formatNumber5(static_cast<std::uint16_t>(c.value));
      EXPECT_EQ(std::string(display::NumText5.data()), c.text);
      EXPECT_EQ(display::NumText5[5], '\0');
    }
  }
}

constexpr std::uint8_t kUntouched = 0xEE;

// A font whose every glyph cell, the space's too, is filled with its own code.
std::vector<std::uint8_t> solidFont() {
  std::vector<std::uint8_t> font(64 * 320);
  for (int code = 0; code < 256; ++code)
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 6; ++c)
        font[(8 * (code / 32) + r) * 320 + 6 * (code % 32) + c] = static_cast<std::uint8_t>(code);
  return font;
}

// What each 6-pixel cell of row 0 from x = 0 shows: its code, or '.' where it is untouched.
std::string cells(const std::array<std::uint8_t, 65536>& screen, int count) {
  std::string shown;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t pixel = screen[6 * i];
    shown += pixel == kUntouched ? '.' : static_cast<char>(pixel);
  }
  return shown;
}

TEST(Text, DrawsUpToTheNulOrTheEndAndASpaceDrawsNothing) {
  const auto font = solidFont();
  struct Case {
    const char* name;
    std::string_view text;
    const char* shown;
  };
  const Case cases[] = {
      {"empty", "", "......"},
      {"spaces leave the screen", "Ha  r ", "Ha..r."},
      {"stops at the NUL", std::string_view("AB\0CD", 5), "AB...."},
      {"stops at the end of the view", std::string_view("ABCDEF", 3), "ABC..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<std::uint8_t, 65536> screen;
    screen.fill(kUntouched);
    display::drawTextWith(font, c.text, screen, 0);
    EXPECT_EQ(cells(screen, 6), c.shown);
  }
}

TEST(Text, PastTheLastColumnAndTheLastRowItWraps) {
  const auto font = solidFont();
  std::array<std::uint8_t, 65536> screen;
  screen.fill(kUntouched);
  display::drawTextWith(font, "AB", screen, display::at(316, 199));
  // 'A' at 316-321 of row 199 goes on at row 200's start; 'B' follows it there.
  EXPECT_EQ(screen[display::at(316, 199)], 'A');
  EXPECT_EQ(screen[display::at(0, 200) + 1], 'A');
  EXPECT_EQ(screen[display::at(2, 200)], 'B');
  // The glyph's last row, 206 × 320 + 316, lies past 65,535: at the top, at (60, 2).
  EXPECT_EQ(screen[display::at(60, 2)], 'A');
  EXPECT_EQ(screen[display::at(59, 2)], kUntouched);
}

// drawGlyph and drawText put the FontSheet's glyph on the screen, skipping its colour 0.
TEST(Text, DrawGlyphCopiesTheFontSheetsGlyph) {
  const auto font = resources::fontSheet();
  auto screen = display::frameBuffer();
  std::fill(screen.begin(), screen.end(), kUntouched);
  display::drawText("#A", display::at(100, 20));
  for (int code : {'#', 'A'})
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 6; ++c) {
        const std::uint8_t pixel = font[(8 * (code / 32) + r) * 320 + 6 * (code % 32) + c];
        const int x = 100 + c + (code == 'A' ? 6 : 0);
        EXPECT_EQ(screen[display::at(x, 20 + r)], pixel == 0 ? kUntouched : pixel);
      }
}

}  // namespace
