// How the message box lays out what it says: lines that fit the screen, broken at spaces and
// never inside a character, one blank line between two things said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/message_box.hpp"

namespace {

using platform::sdl::messageBox::laidOut;

TEST(MessageBox, LinesAreBrokenToFitAndKeepTheirCharactersWhole) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::size_t columns;
    std::string shown;
  } cases[] = {
      {"a short line stays as it is", {"no backup was kept"}, 70, "no backup was kept"},
      {"broken at the last space that fits", {"SAVE failed: SOLDIER.DAT: Permission denied"}, 20,
       "SAVE failed:\nSOLDIER.DAT:\nPermission denied"},
      {"a blank line between two lines given", {"one thing", "another"}, 70, "one thing\n\nanother"},
      {"a word longer than a line fills lines of its own", {"in /home/a/very/long/path here"}, 10,
       "in\n/home/a/ve\nry/long/pa\nth here"},
      {"characters of several bytes count once and are never cut", {"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9\xC3\xA9\xC3\xA9"}, 4,
       "\xC3\xA9t\xC3\xA9\n\xC3\xA9t\xC3\xA9\xC3\xA9\n\xC3\xA9"},
      {"runs of spaces break like one", {"a   b"}, 70, "a b"},
  };
  for (const auto& c : cases) EXPECT_EQ(laidOut(c.lines, c.columns), c.shown) << c.what;
}

}  // namespace
