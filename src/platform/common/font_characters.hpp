// Which characters the program's font holds, and where: its 256 glyphs are the PC's code page
// 437 in that order. The screens (display/) and the window's margin both draw text through it.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::font {

// The glyph that ends a text cut short of its end: an ellipsis, where the code page has a blank.
inline constexpr char kCutMark = '\xFF';

// The glyph that draws the Unicode character: printable ASCII as itself, the code page's little
// pictures (the arrows among them) and its upper half at their places, the no-break space as a
// space (its own place holds the cut mark). None for a control or a character the font lacks.
std::optional<std::uint8_t> glyphOf(std::uint32_t character);

// The code page's byte as a Unicode character, and back, for texts that must come back byte for
// byte: the lower half is ASCII's own (controls too), the upper half the code page's letters and
// signs, 255 the no-break space. Only those 256 characters have a byte.
std::uint32_t characterOfByte(std::uint8_t byte);
std::optional<std::uint8_t> byteOfCharacter(std::uint32_t character);

}  // namespace platform::font
