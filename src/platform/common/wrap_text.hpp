// Text laid into a field of fixed lines of fixed width, as the screens and the window's margin
// show it: one glyph a byte, broken at spaces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// The glyphs broken into at most `lines` lines of `cells`, at the last space that fits, or inside
// a word longer than a line where that line ends. Where the text runs past the last line, that
// line ends in `cutMark`.
std::vector<std::string> wrapped(std::string_view glyphs, std::size_t cells, std::size_t lines, char cutMark);

}  // namespace platform::text
