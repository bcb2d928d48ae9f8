#include "display/code_page.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/common/shown_text.hpp"

namespace display {

namespace {

// The characters of codes 128-255, by their Unicode code points.
constexpr std::array<std::uint32_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char kNoGlyph = '?';
constexpr std::uint32_t kNoBreakSpace = 0x00A0;

char glyphOf(std::uint32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<char>(character);
  if (character == kNoBreakSpace) return ' ';  // 255 is the cut mark
  const auto* found = std::find(kUpperHalf.begin(), kUpperHalf.end(), character);
  return found == kUpperHalf.end() ? kNoGlyph : static_cast<char>(0x80 + (found - kUpperHalf.begin()));
}

}  // namespace

std::string codePageText(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (std::size_t at = 0; at < raw.size();) {
    const std::string_view rest = raw.substr(at);
    const platform::text::Character character = platform::text::characterAt(rest);
    if (character.length == 0) {
      // No UTF-8 here: the game's own bytes, or a name in some other set of 8-bit letters. The
      // code page's letter is the best guess, and the cut mark is never one of them.
      const auto byte = static_cast<std::uint8_t>(raw[at]);
      text.push_back(byte == 0xFF ? ' ' : static_cast<char>(byte));
      ++at;
      continue;
    }
    // A control or a mark that turns or hides the writing is never drawn as itself.
    text.push_back(platform::text::printableLength(rest) == 0 ? kNoGlyph : glyphOf(character.code));
    at += character.length;
  }
  return text;
}

std::string fittedText(std::string_view raw, std::size_t cells) {
  std::string text = codePageText(raw);
  if (text.size() > cells) {
    text.resize(cells == 0 ? 0 : cells - 1);
    if (cells > 0) text.push_back(kCutMark);
  }
  return text;
}

std::uint32_t characterOfByte(std::uint8_t byte) { return byte < 0x80 ? byte : kUpperHalf[byte - 0x80]; }

std::optional<std::uint8_t> byteOfCharacter(std::uint32_t character) {
  if (character < 0x80) return static_cast<std::uint8_t>(character);
  const auto* found = std::find(kUpperHalf.begin(), kUpperHalf.end(), character);
  if (found == kUpperHalf.end()) return std::nullopt;
  return static_cast<std::uint8_t>(0x80 + (found - kUpperHalf.begin()));
}

}  // namespace display
