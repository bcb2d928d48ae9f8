// The OK buttons of the craft, facility type and funding editors answer on every pixel of their
// rectangles and on none beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.hpp"

namespace {

struct Screen {
  const char* name;
  std::string open;
  int left, top, right, bottom;  // OK's rectangle, edges included
  std::string stillOpen;         // a line that only the open editor satisfies
};

std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

TEST(EditorOkEdges, OkAnswersOnItsEdgesAndNotBesideThem) {
  const std::vector<Screen> screens{
      {"craft", "click 250 99\n", 136, 174, 180, 185, "expect-text 158 9 001\n"},
      {"facility types", "click 250 115\n", 5, 5, 49, 16, "expect-text 6 24 Access Lift\n"},
      {"funding", "click 250 128\n", 137, 171, 181, 182, ""},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    qmtest::SaveFixture save(41);
    save.write();
    const int midX = (s.left + s.right) / 2, midY = (s.top + s.bottom) / 2;
    std::string stillOpen = s.stillOpen;
    if (stillOpen.empty())  // the funding editor's first Funding figure
      stillOpen = qmtest::expectText(146, 40, qmtest::digits(save.word(savedata::kDiplomFile + 4), 5));
    const std::string closed = "expect-text 230 60 EDIT BASE\n";
    const std::string script = s.open + click(s.left - 1, midY) + click(s.right + 1, midY) +
                               click(midX, s.top - 1) + click(midX, s.bottom + 1) + stillOpen +
                               click(s.left, s.top) + closed + s.open + click(s.right, s.bottom) +
                               closed + std::string(qmtest::kExitClick);
    const qmtest::RunResult run = qmtest::runScript(save.dir(), script);
    EXPECT_EQ(run.status, 0) << run.err;
  }
}

}  // namespace
