// The funding editor through the runner: every row is its own record, both figures wrap, the
// thousands show after the release, the two columns repeat at their own rates, and nothing but
// the two figures is ever written.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "support/scenario.hpp"

namespace {

using qmtest::runScript;
using qmtest::SaveFixture;

constexpr std::size_t funding(int row) { return savedata::kDiplomFile + 36 * row + 4; }
constexpr std::size_t change(int row) { return savedata::kDiplomFile + 36 * row + 28; }

const std::string kOpen = "click 250 128\n";  // MODIFY FUNDING
const std::string kOk = "click 150 175\n";

enum Column { Funding, Change };
std::string arrow(const char* command, Column column, bool up, int row) {
  const int x = column == Funding ? (up ? 122 : 135) : (up ? 221 : 234);
  return std::string(command) + " " + std::to_string(x) + " " + std::to_string(44 + 8 * row) +
         "\n";
}
std::string hold(Column column, bool up, int row, int ticks) {
  return arrow("move", column, up, row) + "press left\nwait " + std::to_string(ticks) +
         "\nrelease left\nwait 1\n";
}

std::string expectFigure(Column column, int row, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*u", column == Funding ? 5 : 3, value);
  return "expect-text " + std::to_string(column == Funding ? 146 : 240) + " " +
         std::to_string(40 + 8 * row) + " " + text + "\n";
}

// Whatever changed lies in a Funding word or a Change byte.
void expectOnlyFigures(const qmtest::SaveBytes& before, const qmtest::SaveBytes& after) {
  const std::set<std::size_t> figureBytes{4, 5, 28};
  for (const std::size_t at : qmtest::differences(before, after)) {
    ASSERT_GE(at, savedata::kDiplomFile);
    ASSERT_LT(at, savedata::kSoldierFile);
    EXPECT_TRUE(figureBytes.count((at - savedata::kDiplomFile) % 36)) << "byte " << at;
  }
}

TEST(FundingEditor, EachRowIsItsRecordAndBothFiguresWrap) {
  SaveFixture save(21);
  save.setWord(funding(0), 65535);
  save.setWord(funding(15), 400);
  save.setByte(change(0), 0);
  save.setByte(change(15), 255);
  save.setWord(funding(7), 64999);
  save.write();
  const qmtest::SaveBytes before = save.bytes();

  std::string script = kOpen;
  for (int row = 0; row < 16; ++row)
    script += expectFigure(Funding, row, save.word(funding(row))) +
              expectFigure(Change, row, save.bytes()[change(row)]);
  script += arrow("click", Funding, true, 0) + expectFigure(Funding, 0, 0);
  script += arrow("click", Change, false, 0) + expectFigure(Change, 0, 255);
  script += arrow("click", Change, true, 15) + expectFigure(Change, 15, 0);
  // A thousand down from 400, shown only once the right button is up.
  script += arrow("move", Funding, false, 15) + "press right\nwait 5\n" +
            expectFigure(Funding, 15, 400) + "release right\nwait 1\n" +
            expectFigure(Funding, 15, 64936);
  script += arrow("rclick", Funding, true, 7) + expectFigure(Funding, 7, 463);
  script += kOk + std::string(qmtest::kSaveAndExit);
  const auto result = runScript(save.dir(), script);
  ASSERT_EQ(result.status, 0) << result.err;

  save.setWord(funding(0), 0);
  save.setByte(change(0), 255);
  save.setByte(change(15), 0);
  save.setWord(funding(15), 64936);
  save.setWord(funding(7), 463);
  const qmtest::SaveBytes disk = save.onDisk();
  EXPECT_EQ(qmtest::differences(save.bytes(), disk), std::vector<std::size_t>{});
  expectOnlyFigures(before, disk);
}

TEST(FundingEditor, FundingRepeatsEveryTickAndChangeEverySecondTick) {
  struct Case {
    Column column;
    int row, ticks, steps;
  };
  // A step at the press, one more after the first delay of 10 ticks, then one each time more
  // than the column's interval has passed: 0 ticks for Funding, 1 for Change.
  const Case cases[] = {
      {Funding, 1, 5, 1},  {Funding, 2, 20, 10}, {Funding, 3, 30, 20},
      {Change, 4, 5, 1},   {Change, 5, 20, 6},   {Change, 6, 30, 11},
      {Change, 8, 14, 3},
  };
  SaveFixture save(22);
  for (const Case& c : cases) {
    save.setWord(funding(c.row), 1000);
    save.setByte(change(c.row), 100);
  }
  save.write();
  const qmtest::SaveBytes before = save.bytes();

  std::string script = kOpen;
  for (const Case& c : cases) script += hold(c.column, true, c.row, c.ticks);
  script += hold(Funding, false, 9, 20);
  script += kOk + std::string(qmtest::kSaveAndExit);
  const auto result = runScript(save.dir(), script);
  ASSERT_EQ(result.status, 0) << result.err;

  const qmtest::SaveBytes disk = save.onDisk();
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " held " + std::to_string(c.ticks) + " ticks");
    if (c.column == Funding)
      EXPECT_EQ(disk[funding(c.row)] | disk[funding(c.row) + 1] << 8, 1000 + c.steps);
    else
      EXPECT_EQ(disk[change(c.row)], 100 + c.steps);
  }
  EXPECT_EQ(disk[funding(9)] | disk[funding(9) + 1] << 8, save.word(funding(9)) - 10);
  expectOnlyFigures(before, disk);
}

TEST(FundingEditor, TheRightButtonOnChangeOnlyWaits) {
  SaveFixture save(23);
  save.write();
  std::string script = kOpen;
  for (const int row : {0, 15})
    script += arrow("rclick", Change, true, row) + arrow("rclick", Change, false, row) +
              expectFigure(Change, row, save.bytes()[change(row)]);
  script += kOk + std::string(qmtest::kExitClick);
  auto result = runScript(save.dir(), script);
  EXPECT_EQ(result.status, 0) << "EXIT asked after right presses that change nothing";

  // A left click on a Change arrow is a change: EXIT asks, and the runner ends with the program
  // still running.
  result = runScript(save.dir(), kOpen + arrow("click", Change, true, 3) + kOk +
                                     std::string(qmtest::kExitClick));
  EXPECT_EQ(result.status, 3);
}

}  // namespace
