/*
 * Takes one line at a time off the front of the text, drops the spaces at the break, and puts the
 * mark on the last line when glyphs are left over.
 */
#include "platform/common/wrap_text.hpp"

#include <algorithm>

namespace platform::text {

std::vector<std::string> wrapped(std::string_view glyphs, std::size_t cells, std::size_t lines, char cutMark) {
  std::vector<std::string> out;
  if (cells == 0) return out;
  std::string_view rest = glyphs;
  while (!rest.empty() && out.size() < lines) {
    std::size_t cut = std::min(rest.size(), cells);
    if (cut < rest.size()) {
      // The glyph just past the field is searched too: with 5 cells, "hello world" keeps all of
      // "hello".
      const std::size_t space = rest.substr(0, cut + 1).find_last_of(' ');
      if (space != std::string_view::npos && space > 0) cut = space;
    }
    out.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
    while (rest.starts_with(' ')) rest.remove_prefix(1);
  }
  if (!rest.empty() && !out.empty()) {
    std::string& last = out.back();
    if (last.size() >= cells) last.resize(cells - 1);
    last.push_back(cutMark);
  }
  return out;
}

}  // namespace platform::text
