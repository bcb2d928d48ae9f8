/*
 * Draws strings from a font sheet one 6-pixel cell at a time and turns numbers into digit strings.
 * Text passes from drawText through drawTextWith and drawGlyphWith to copySprite, with the font
 * and the target chosen at the outermost step. The format functions write into shared buffers, so
 * a result has to be used before the same function is called again.
 */
#include "display/text.hpp"

#include "display/sprite_copy.hpp"
#include "resources/artwork.hpp"

namespace display {

std::array<char, 4> NumText3{};
std::array<char, 6> NumText5{};

void drawGlyphWith(std::span<const std::uint8_t> font, std::uint8_t code, ScreenBuffer target,
                   ScreenOffset offset) {
  // A space leaves a freshly wiped field showing through, whatever its cell holds.
  if (code == ' ') return;
  copySprite(font, glyphSprite(code), target, offset);
}

void drawTextWith(std::span<const std::uint8_t> font, std::string_view text, ScreenBuffer target,
                  ScreenOffset offset) {
  for (const char c : text) {
    if (c == '\0') return;
    drawGlyphWith(font, static_cast<std::uint8_t>(c), target, offset);
    // A space moves on by a cell too, though it draws nothing.
    offset = static_cast<ScreenOffset>(offset + 6);
  }
}

void drawGlyph(std::uint8_t code, ScreenOffset offset) {
  drawGlyphWith(resources::fontSheet(), code, frameBuffer(), offset);
}

void drawText(std::string_view text, ScreenOffset offset) {
  drawTextWith(resources::fontSheet(), text, frameBuffer(), offset);
}

namespace {
// Holds only for 0-9, so callers split the number first.
char digit(int value) { return static_cast<char>('0' + value); }
}  // namespace

void formatNumber3(int value) {
  // A value that no byte holds must still read as a number, never as some other glyph.
  if (value < 0) {
    NumText3 = {'-', '-', '-', '\0'};
    return;
  }
  // 1,234 is cut to 234, then split into 2, 3 and 4.
  int rest = value % 1000;
  const int hundreds = rest / 100;
  rest -= hundreds * 100;
  const int tens = rest / 10;
  NumText3 = {digit(hundreds), digit(tens), digit(rest - tens * 10), '\0'};
}

void formatNumber5(std::uint16_t value) {
  // 7,042 gives "07042"; the top value 65,535 keeps the first digit at 6 or below.
  int rest = value;
  const int tenThousands = rest / 10000;
  rest -= tenThousands * 10000;
  const int thousands = rest / 1000;
  rest -= thousands * 1000;
  const int hundreds = rest / 100;
  rest -= hundreds * 100;
  const int tens = rest / 10;
  NumText5 = {digit(tenThousands), digit(thousands), digit(hundreds), digit(tens),
              digit(rest - tens * 10), '\0'};
}

}  // namespace display
