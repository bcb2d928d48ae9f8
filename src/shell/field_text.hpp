// A text of the save (a name: the game's own bytes, in the font's code page) as the command line
// writes it and reads it back. Printed, it is in double quotes with the code page's letters in
// UTF-8 and every byte that would not show as itself written \xNN, so that a terminal shows what
// is there and the line reads back to the same bytes. Read, a value in quotes takes those
// escapes, and one without them is taken as it stands, as typed after --set NAME=.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The bytes in quotes, as --show prints a text.
std::string quotedSaveText(std::string_view bytes);
// The bytes in UTF-8, each as its character of the code page, as --show --json gives a text.
std::string utf8OfSaveText(std::string_view bytes);

struct SaveText {
  std::string bytes;  // the game's bytes
  std::string error;  // "" when the text could be read; else what is wrong with it
};
// A value as written in a line or after --set NAME=: in quotes, with their escapes, or as it
// stands; its characters are those of the code page.
SaveText saveTextOfWritten(std::string_view written);
// A JSON string's characters: each must be one of the code page's.
SaveText saveTextOfUtf8(std::string_view utf8);

}  // namespace shell
