// Reads text back off the screen: which glyph of the FontSheet stands in each 6 × 8 cell. The
// replay runner's expect-text uses it, so tests check what the user would read without
// depending on how the font looks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace display {

// The glyph rows of a font sheet: 256 glyphs of 6 × 8 in eight bands of 32, 320 bytes a row.
constexpr std::size_t kGlyphFontBytes = 64 * 320;
using GlyphFont = std::span<const std::uint8_t, kGlyphFontBytes>;

// The text in `cells` cells from (x, y) on, 6 pixels apart. A glyph matches a cell when each
// of its non-zero pixels equals the screen pixel there; of the glyphs that match, the one with
// the most such pixels is read. A cell matched only by blank glyphs reads as a space; a cell
// that matches no glyph reads as '?'. Pixels past the end of `screen` read as colour 0.
std::string readScreenText(std::span<const std::uint8_t> screen, int x, int y, std::size_t cells);
// The same with a given font in place of the FontSheet.
std::string readScreenText(std::span<const std::uint8_t> screen, GlyphFont font, int x, int y,
                           std::size_t cells);

}  // namespace display
