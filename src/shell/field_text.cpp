/*
 * Turns texts of the save from code-page bytes into UTF-8 and back. Both ways of reading go
 * through takeCharacter, which appends one byte for each character it accepts and returns length 0
 * for one it refuses, where the reading stops. What quotedSaveText prints, quotedText reads, so
 * their escapes must change together. After an error the bytes read so far stay in the result, so
 * the error has to be looked at first.
 */
#include "shell/field_text.hpp"

#include <cstdint>
#include <optional>

#include "display/code_page.hpp"
#include "platform/common/shown_text.hpp"

namespace shell {

namespace {

// -1 marks a character that is no hex digit; it must be ruled out before the result is shifted.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isControl(std::uint32_t code) { return code < 0x20 || code == 0x7F; }

// Takes the character at the start of `rest` into `to` as the code page's byte; `controls`:
// whether a control character stands for its own byte, or is refused as one typed by mistake.
// The length taken, or 0 with the reason in `error`.
std::size_t takeCharacter(std::string_view rest, bool controls, std::string& to, std::string& error) {
  const platform::text::Character character = platform::text::characterAt(rest);
  if (character.length == 0) {
    error = "the text is not UTF-8";
    return 0;
  }
  if (!controls && isControl(character.code)) {
    error = "a control character must be written as \\xNN in quotes";
    return 0;
  }
  const std::optional<std::uint8_t> byte = display::byteOfCharacter(character.code);
  if (!byte) {
    error = "the game's letters have no '" + std::string(rest.substr(0, character.length)) + "'";
    return 0;
  }
  to.push_back(static_cast<char>(*byte));
  return character.length;
}

// Every character of the text as the code page's byte.
SaveText codePageBytes(std::string_view text, bool controls) {
  SaveText bytes;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = takeCharacter(text.substr(at), controls, bytes.bytes, bytes.error);
    if (length == 0) return bytes;
    at += length;
  }
  return bytes;
}

// Expects the opening quote at index 0 and starts behind it, so a lone quote ends as a missing
// closing one.
SaveText quotedText(std::string_view written) {
  SaveText text;
  for (std::size_t at = 1; at < written.size();) {
    const char c = written[at];
    if (c == '"') {
      // Only spaces may follow the closing quote; even a tab is refused.
      if (written.find_first_not_of(' ', at + 1) != std::string_view::npos)
        text.error = "more after the closing quote";
      return text;
    }
    if (c != '\\') {
      const std::size_t length = takeCharacter(written.substr(at), false, text.bytes, text.error);
      if (length == 0) return text;
      at += length;
      continue;
    }
    // A backslash at the very end gives NUL here, which matches no escape and falls through to the
    // error.
    const char escaped = at + 1 < written.size() ? written[at + 1] : '\0';
    if (escaped == '"' || escaped == '\\') {
      text.bytes.push_back(escaped);
      at += 2;
    } else if (escaped == 'x' && at + 3 < written.size() && hexDigit(written[at + 2]) >= 0 &&
               hexDigit(written[at + 3]) >= 0) {
      // The byte goes in without passing the code page, so even a control can be written: \x1F
      // gives 1 << 4 | 15 = 31.
      text.bytes.push_back(static_cast<char>(hexDigit(written[at + 2]) << 4 | hexDigit(written[at + 3])));
      at += 4;
    } else {
      text.error = "in quotes, a backslash goes before \", \\ or xNN (two hex digits)";
      return text;
    }
  }
  text.error = "the closing quote is missing";
  return text;
}

}  // namespace

std::string quotedSaveText(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    // Where char is signed, bytes from 0x80 up would be negative without this cast.
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (isControl(byte) || byte == 0xFF) {
      // 255 is the no-break space, which no one could tell from a space.
      out += "\\x";
      platform::text::appendHex(out, byte, 2, true);
    } else {
      platform::text::appendCharacter(out, display::characterOfByte(byte));
    }
  }
  return out + "\"";
}

std::string utf8OfSaveText(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) platform::text::appendCharacter(out, display::characterOfByte(static_cast<std::uint8_t>(c)));
  return out;
}

// Only a quote as the very first character selects the quoted form; after a leading space it is a
// character like the rest.
SaveText saveTextOfWritten(std::string_view written) {
  return written.starts_with('"') ? quotedText(written) : codePageBytes(written, false);
}

SaveText saveTextOfUtf8(std::string_view utf8) { return codePageBytes(utf8, true); }

}  // namespace shell
