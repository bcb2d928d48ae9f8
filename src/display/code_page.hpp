// Text read from disk, in the font's character set: the PC's code page 437, whose 256 glyphs the
// FontSheet holds in that order. Folder names come as UTF-8; the game writes a save's name in
// the code page itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/font_characters.hpp"

namespace display {

// The glyph that ends a text cut short of its end: an ellipsis.
inline constexpr char kCutMark = platform::font::kCutMark;

// Each UTF-8 character as the code page's byte for it, '?' where the code page has none; a
// byte that is no part of a UTF-8 character is taken as the code page's own. Control bytes
// (below 32, and 127) are '?', so that nothing read from disk draws the little pictures the
// code page puts there.
std::string codePageText(std::string_view raw);

// At most `cells` glyphs of codePageText(raw); when it is longer, the first cells - 1 and the
// cut mark.
std::string fittedText(std::string_view raw, std::size_t cells);

// The code page's byte as a Unicode character, and back, for texts that must come back byte for
// byte: the lower half is ASCII's own (controls too), the upper half the code page's letters and
// signs, 255 the no-break space. Only those 256 characters have a byte.
std::uint32_t characterOfByte(std::uint8_t byte);
std::optional<std::uint8_t> byteOfCharacter(std::uint32_t character);

}  // namespace display
