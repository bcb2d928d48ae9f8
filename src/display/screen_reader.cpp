#include "display/screen_reader.hpp"

#include "display/sprite_copy.hpp"
#include "resources/artwork.hpp"

namespace display {

namespace {

// Codes in the order they are tried: printable ASCII first, so that where two glyphs look the
// same the plain character is the one read.
constexpr std::array<std::uint8_t, 256> kTryOrder = [] {
  std::array<std::uint8_t, 256> order{};
  std::size_t n = 0;
  for (int c = 32; c < 127; ++c) order[n++] = static_cast<std::uint8_t>(c);
  for (int c = 0; c < 32; ++c) order[n++] = static_cast<std::uint8_t>(c);
  for (int c = 127; c < 256; ++c) order[n++] = static_cast<std::uint8_t>(c);
  return order;
}();

// Pixels off the end of the given screen read as colour 0.
std::uint8_t pixelAt(std::span<const std::uint8_t> screen, std::uint16_t offset) {
  return offset < screen.size() ? screen[offset] : 0;
}

// The glyph's count of non-zero pixels if each of them equals the screen there, else -1.
int matchGlyph(std::span<const std::uint8_t> screen, GlyphFont font, std::uint8_t code,
               std::uint16_t cell) {
  const Sprite glyph = glyphSprite(code);
  int inked = 0;
  for (std::uint16_t r = 0; r < glyph.height; ++r) {
    for (std::uint16_t c = 0; c < glyph.width; ++c) {
      const std::uint8_t pixel = font[glyph.source + r * kSheetRow + c];
      if (pixel == 0) continue;
      if (pixelAt(screen, static_cast<std::uint16_t>(cell + r * kSheetRow + c)) != pixel) return -1;
      ++inked;
    }
  }
  return inked;
}

}  // namespace

std::string readScreenText(std::span<const std::uint8_t> screen, GlyphFont font, int x, int y,
                           std::size_t cells) {
  std::string text;
  for (std::size_t i = 0; i < cells; ++i) {
    const auto cell = static_cast<std::uint16_t>(at(x + static_cast<int>(6 * i), y));
    int best = -1;
    char read = '?';
    for (const std::uint8_t code : kTryOrder) {
      const int inked = matchGlyph(screen, font, code, cell);
      if (inked > best) {
        best = inked;
        read = inked == 0 ? ' ' : static_cast<char>(code);
      }
    }
    text += read;
  }
  return text;
}

std::string readScreenText(std::span<const std::uint8_t> screen, int x, int y, std::size_t cells) {
  return readScreenText(screen, resources::fontSheet().first<kGlyphFontBytes>(), x, y, cells);
}

}  // namespace display
