// What text from outside (a folder's path, a save's name) may be shown as it stands. Such a name
// can hold control characters that move a terminal's cursor or rewrite its title, marks that
// turn the writing direction round (U+202E shows "gpj.exe" as "exe.jpg") or hide themselves, and
// bytes that are no text at all. The console, the window's title and the screens all ask this one
// rule, and each writes what it refuses in its own way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

// The UTF-8 character at the start of `text`: its length and code point, or length 0 where no
// well-formed character starts (overlong forms, surrogates and values past U+10FFFF are none).
struct Character {
  std::size_t length;
  std::uint32_t code;
};
Character characterAt(std::string_view text);

// The length of the character at the start of `text` when it may be shown as it is: printable
// ASCII, or a well-formed UTF-8 character that is neither a control nor a mark that turns the
// writing direction or hides itself. 0 for anything else, and for an empty text.
std::size_t printableLength(std::string_view text);

// The code point (at most U+10FFFF) in UTF-8.
void appendCharacter(std::string& to, std::uint32_t code);

// The last `digits` hex digits of `value`, most significant first, in lower case or upper.
void appendHex(std::string& to, std::uint64_t value, int digits, bool upper = false);

}  // namespace platform::text
