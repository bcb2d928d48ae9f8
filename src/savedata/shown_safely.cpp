/*
 * Copies printable characters whole and escapes the rest byte by byte, in one pass over the text.
 */
#include "savedata/shown_safely.hpp"

#include <cstdint>

#include "platform/common/shown_text.hpp"

namespace savedata {

std::string shownSafely(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    // Tested first, so a name that spells out \x1B in four characters shows as \\x1B, unlike the
    // real byte.
    if (text[at] == '\\') {
      shown += "\\\\";
      ++at;
    } else if (const std::size_t length = platform::text::printableLength(text.substr(at)); length != 0) {
      shown += text.substr(at, length);
      at += length;
    } else {
      shown += "\\x";
      platform::text::appendHex(shown, static_cast<std::uint8_t>(text[at]), 2);
      ++at;
    }
  }
  return shown;
}

}  // namespace savedata
