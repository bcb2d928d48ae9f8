#include "display/code_page.hpp"

#include <cstdint>

#include "platform/common/font_characters.hpp"
#include "platform/common/shown_text.hpp"

namespace display {

namespace {

constexpr char kNoGlyph = '?';

char glyphOf(std::uint32_t character) { return static_cast<char>(platform::font::glyphOf(character).value_or(static_cast<std::uint8_t>(kNoGlyph))); }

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

std::uint32_t characterOfByte(std::uint8_t byte) { return platform::font::characterOfByte(byte); }

std::optional<std::uint8_t> byteOfCharacter(std::uint32_t character) { return platform::font::byteOfCharacter(character); }

}  // namespace display
