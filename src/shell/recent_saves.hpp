// The list of recent saves: the folders of the last saves opened, most recent first, kept in
// the program's state folder as the file "recent". A list that is missing, unreadable or garbled
// counts as empty; it never stops the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

constexpr std::size_t kRecentSaves = 10;

// The file's text: a first line that names it, then one absolute folder a line. A byte that
// cannot stand in a line (a control character, '%') is written as '%' and two hex digits.
std::string formatRecent(const std::vector<std::string>& folders);
// The folders of such a text, at most kRecentSaves; none when the text is not such a list.
std::vector<std::string> parseRecent(std::string_view text);

std::vector<std::string> loadRecent();
// Puts the folder first in the list and writes the list back; a failure is one line on stderr.
void rememberSave(const std::string& folder);

}  // namespace shell
