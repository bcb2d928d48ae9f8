// Names that come from disk (a save's name, a folder's path) are outside input: on a terminal or
// in a text file they could hold control characters that move the cursor, rewrite the title or
// hide what follows them, or bytes that are no text at all.
#pragma once

#include <string>
#include <string_view>

namespace savedata {

// The text for a console or a text file: every byte that is not part of a character the one
// rule of platform/common/shown_text.hpp lets through written as \xNN, and a backslash as \\,
// so that what is shown is what is there.
std::string shownSafely(std::string_view text);

}  // namespace savedata
