// The base layout editor, driven through the runner on base 5 of a random save: every check
// looks at the eight files afterwards, the text on screen and the frames it showed.
#include <gtest/gtest.h>

#include <string>

#include "support/editor_cases.hpp"
#include "support/frame.hpp"
#include "support/scenario.hpp"

namespace {

using qmtest::RunResult;
using qmtest::SaveBytes;
using qmtest::SaveFixture;

constexpr int kBase = 5;
constexpr std::size_t kRecord = kBase * 292;
constexpr int kSquare = 14;  // row 2, column 2: it has a neighbour on every side
constexpr std::size_t kGrid = kRecord + 22, kDays = kRecord + 58;

std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
int squareX(int s) { return 32 * (s % 6); }
int squareY(int s) { return 9 + 32 * (s / 6); }
std::string clickSquare(int s) { return click(squareX(s) + 15, squareY(s) + 15); }

// Main screen: base button kBase, then EDIT BASE; the editor opens on the release.
const std::string kOpen = "wait 1\n" + click(193 + 16 * kBase + 6, 48) + click(250, 63);
const std::string kOk = click(250, 155);

struct Arrow {
  int x, y;
};
constexpr Arrow kFacilityUp{240, 88}, kFacilityDown{258, 88}, kDaysUp{283, 125}, kDaysDown{295, 125};
std::string click(Arrow a) { return click(a.x, a.y); }
std::string hold(Arrow a, int ticks) {
  return "move " + std::to_string(a.x) + " " + std::to_string(a.y) + "\npress left\nwait " +
         std::to_string(ticks) + "\nrelease left\nwait 1\n";
}

// Every base present and named; the squares around kSquare hold known facilities, square 0 is
// empty so that the empty tile can be recognised on screen.
void prepare(SaveFixture& save) {
  for (int b = 0; b < 8; ++b) {
    save.setWord(b * 292 + 288, 0);
    save.setText(b * 292, "BASE " + std::to_string(b));
  }
  save.setByte(kGrid + 0, 255);
  for (int s : {kSquare - 6, kSquare - 1, kSquare + 1, kSquare + 6}) save.setByte(kGrid + s, 3);
}

// Runs the script, then SAVE and EXIT; the files must differ from the fixture exactly at
// `changed`, where they hold the given values.
void runAndExpect(SaveFixture& save, const std::string& script,
                  const std::vector<std::pair<std::size_t, std::uint8_t>>& changed) {
  save.write();
  const RunResult run = qmtest::runScript(save.dir(), script + std::string(qmtest::kSaveAndExit));
  ASSERT_EQ(run.status, 0) << run.err;
  SaveBytes expected = save.bytes();
  for (auto [offset, value] : changed) expected[offset] = value;
  EXPECT_EQ(qmtest::differences(save.onDisk(), expected), std::vector<std::size_t>{});
}

struct FacilityStep {
  std::uint8_t from;
  bool up;
  std::uint8_t to;
  const char* name;
};

class FacilityCycle : public testing::TestWithParam<FacilityStep> {};

TEST_P(FacilityCycle, StepsShowsAndRedrawsOnlyItsSquare) {
  const FacilityStep& c = GetParam();
  SaveFixture save(7);
  prepare(save);
  save.setByte(kGrid + kSquare, c.from);
  const std::string script = kOpen + "shot before\n" + clickSquare(kSquare) +
                             click(c.up ? kFacilityUp : kFacilityDown) +
                             "expect-text 197 97 " + c.name + "\nshot after\n" + kOk;
  runAndExpect(save, script, {{kGrid + kSquare, c.to}});

  const auto before = qmtest::readFrame(save.dir() / "shots" / "before.png");
  const auto after = qmtest::readFrame(save.dir() / "shots" / "after.png");
  ASSERT_FALSE(before.rgb.empty());
  ASSERT_FALSE(after.rgb.empty());
  const auto tile = [](const qmtest::Frame& f, int s) { return f.region(squareX(s), squareY(s), 31, 31); };
  // The grid square shows what the panel's tile box shows; the empty type shows the empty tile.
  EXPECT_EQ(tile(after, kSquare), after.region(235, 38, 31, 31));
  if (c.to == 255) {
    EXPECT_EQ(tile(after, kSquare), tile(after, 0));
  }
  // Every type that no table names has the same look.
  const auto named = [](std::uint8_t t) { return t <= 19 || t == 255; };
  if (c.from != c.to && (named(c.from) || named(c.to))) {
    EXPECT_NE(tile(after, kSquare), tile(before, kSquare));
  }
  // The neighbours and the gaps around the square are as the main screen left them.
  for (int s : {kSquare - 7, kSquare - 6, kSquare - 5, kSquare - 1, kSquare + 1, kSquare + 5,
                kSquare + 6, kSquare + 7})
    EXPECT_EQ(tile(after, s), tile(before, s)) << "square " << s;
  EXPECT_EQ(after.region(squareX(kSquare) - 1, squareY(kSquare) - 1, 33, 1),
            before.region(squareX(kSquare) - 1, squareY(kSquare) - 1, 33, 1));
}

INSTANTIATE_TEST_SUITE_P(
    BaseLayoutEditor, FacilityCycle,
    testing::Values(FacilityStep{19, true, 255, "Empty             "},
                    FacilityStep{255, true, 0, "Access Lift       "},
                    FacilityStep{0, false, 255, "Empty             "},
                    FacilityStep{255, false, 19, "Hangar            "},
                    FacilityStep{7, true, 8, "Alien Containment "},
                    // Types that no table names, from a save written elsewhere.
                    FacilityStep{200, true, 255, "Empty             "},
                    FacilityStep{254, true, 0, "Access Lift       "},
                    FacilityStep{20, false, 19, "Hangar            "},
                    FacilityStep{200, false, 199, "UNKNOWN 199"}),
    [](const auto& param) {
      return std::to_string(param.param.from) + (param.param.up ? "_up" : "_down");
    });

TEST(BaseLayoutEditor, ChoosingAStraySquareShowsItAsUnknown) {
  SaveFixture save(8);
  prepare(save);
  save.setByte(kGrid + kSquare, 201);
  save.setByte(kDays + kSquare, 9);
  save.write();
  const RunResult run = qmtest::runScript(
      save.dir(), kOpen + clickSquare(kSquare) + "expect-text 197 97 UNKNOWN 201\n" +
                      "expect-text 259 121 009\n" + kOk + std::string(qmtest::kExitClick));
  EXPECT_EQ(run.status, 0) << run.err;
}

struct DaysStep {
  std::uint8_t from;
  bool up;
  std::uint8_t to;
  const char* shown;
};

class DaysLeft : public testing::TestWithParam<DaysStep> {};

TEST_P(DaysLeft, WrapsWithinItsByte) {
  const DaysStep& c = GetParam();
  SaveFixture save(9);
  prepare(save);
  save.setByte(kDays + kSquare, c.from);
  runAndExpect(save,
               kOpen + clickSquare(kSquare) + click(c.up ? kDaysUp : kDaysDown) +
                   "expect-text 259 121 " + c.shown + "\n" + kOk,
               {{kDays + kSquare, c.to}});
}

INSTANTIATE_TEST_SUITE_P(BaseLayoutEditor, DaysLeft,
                         testing::Values(DaysStep{255, true, 0, "000"}, DaysStep{0, false, 255, "255"},
                                         DaysStep{41, true, 42, "042"}, DaysStep{100, false, 99, "099"}),
                         [](const auto& param) {
                           return std::to_string(param.param.from) + (param.param.up ? "_up" : "_down");
                         });

// Counting the steps by the value saved: a facility arrow steps at ticks 0, 11, 13, 15, …, a
// days-left arrow at 0, 11, 12, 13, …; released at the given tick.
struct Hold {
  bool facility;
  int ticks;  // 0: a click
  int steps;
};

class HoldRepeat : public testing::TestWithParam<Hold> {};

TEST_P(HoldRepeat, StepsAtTheTicksOfItsFastInterval) {
  const Hold& c = GetParam();
  SaveFixture save(10);
  prepare(save);
  save.setByte(kGrid + kSquare, 0);
  save.setByte(kDays + kSquare, 100);
  const Arrow arrow = c.facility ? kFacilityUp : kDaysUp;
  const std::string press = c.ticks == 0 ? click(arrow) : hold(arrow, c.ticks);
  const std::size_t offset = c.facility ? kGrid + kSquare : kDays + kSquare;
  const int start = c.facility ? 0 : 100;
  runAndExpect(save, kOpen + clickSquare(kSquare) + press + kOk,
               {{offset, static_cast<std::uint8_t>(start + c.steps)}});
}

INSTANTIATE_TEST_SUITE_P(BaseLayoutEditor, HoldRepeat,
                         testing::Values(Hold{true, 0, 1}, Hold{true, 10, 1}, Hold{true, 12, 2},
                                         Hold{true, 14, 3}, Hold{true, 20, 6}, Hold{false, 0, 1},
                                         Hold{false, 10, 1}, Hold{false, 12, 2},
                                         Hold{false, 20, 10}),
                         [](const auto& param) {
                           return std::string(param.param.facility ? "facility_" : "days_") +
                                  (param.param.ticks == 0 ? "click" : std::to_string(param.param.ticks) + "_ticks");
                         });

TEST(BaseLayoutEditor, ArrowsBeforeAnySquareLookPressedButChangeNothing) {
  SaveFixture save(11);
  prepare(save);
  save.write();
  // Held with no square chosen: the arrow looks pressed, then normal (the release is seen at the
  // end of the two-tick wait of the fast phase); no field, no square and no byte changes, and
  // EXIT does not ask.
  RunResult run = qmtest::runScript(
      save.dir(), kOpen + "move 240 88\nshot normal\npress left\nwait 20\nshot idle-held\n" +
                      "release left\nwait 3\nshot released\n" + hold(kDaysDown, 15) +
                      "move 240 88\nshot end\nmove 200 190\nwait 1\nshot away\n" + kOk + std::string(qmtest::kExitClick));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(qmtest::differences(save.onDisk(), save.bytes()), std::vector<std::size_t>{});
  // Held with a square chosen, for the pressed look to compare with.
  run = qmtest::runScript(save.dir(), kOpen + clickSquare(kSquare) +
                                          "move 240 88\npress left\nwait 2\nshot chosen-held\n" +
                                          "release left\nwait 1\n" + kOk + std::string(qmtest::kSaveAndExit));
  EXPECT_EQ(run.status, 0) << run.err;
  const auto shot = [&](const char* name) {
    return qmtest::readFrame(save.dir() / "shots" / (std::string(name) + ".png")).region(236, 85, 10, 7);
  };
  ASSERT_FALSE(shot("normal").empty());
  EXPECT_EQ(shot("idle-held"), shot("chosen-held"));
  EXPECT_NE(shot("idle-held"), shot("normal"));
  EXPECT_EQ(shot("released"), shot("normal"));
  const auto normal = qmtest::readFrame(save.dir() / "shots" / "normal.png");
  const auto end = qmtest::readFrame(save.dir() / "shots" / "end.png");
  EXPECT_EQ(end.region(0, 0, 192, 200), normal.region(0, 0, 192, 200));  // grid and name line
  EXPECT_EQ(end.region(192, 90, 128, 40), normal.region(192, 90, 128, 40));  // name, days left
  // The editor shows the cursor that it was given hidden, and every draw gives it back.
  const auto away = qmtest::readFrame(save.dir() / "shots" / "away.png");
  EXPECT_NE(end.region(240, 88, 9, 13), away.region(240, 88, 9, 13));
}

// A press that hits nothing changes nothing and leaves the editor open; OK reaches one row
// above the drawn button and ends one row short of its bottom.
TEST(BaseLayoutEditor, PressesOutsideTheControlsDoNothing) {
  SaveFixture save(12);
  prepare(save);
  save.setByte(kGrid + kSquare, 2);
  save.setByte(kGrid + kSquare + 1, 5);
  save.write();
  const std::string stillOpen = "expect-text 197 97 Laboratory        \n";
  const RunResult run = qmtest::runScript(
      save.dir(), kOpen + clickSquare(kSquare) + stillOpen +
                      click(squareX(kSquare) - 1, squareY(kSquare) + 10) + stillOpen +  // gap column
                      click(squareX(kSquare) + 10, squareY(kSquare) - 1) + stillOpen +   // gap row
                      click(200, 180) + click(300, 60) + click(250, 88) + stillOpen +     // bare panel
                      click(250, 162) + click(229, 155) + click(275, 155) + stillOpen +   // around OK
                      click(250, 150) +                                                   // OK's top row
                      "expect-text 230 60 EDIT BASE\n" + "expect-text 193 8 BASE 5\n" +
                      std::string(qmtest::kExitClick));
  EXPECT_EQ(run.status, 0) << run.err;  // nothing changed: EXIT did not ask
  EXPECT_EQ(qmtest::differences(save.onDisk(), save.bytes()), std::vector<std::size_t>{});
}

// Every step lands in base 5's own bytes and nowhere else; choosing another square switches.
TEST(BaseLayoutEditor, StepsOnSeveralSquaresLandInTheirOwnBytes) {
  SaveFixture save(13);
  prepare(save);
  save.setByte(kGrid + 0, 255);
  save.setByte(kDays + 0, 3);
  save.setByte(kGrid + 35, 16);
  save.setByte(kDays + 35, 0);
  runAndExpect(save,
               kOpen + clickSquare(0) + click(kFacilityUp) + click(kDaysDown) + clickSquare(35) +
                   "expect-text 197 97 Hangar            \nexpect-text 259 121 000\n" +
                   click(kFacilityDown) + click(kFacilityDown) + click(kDaysDown) + kOk,
               {{kGrid + 0, 0}, {kDays + 0, 2}, {kGrid + 35, 14}, {kDays + 35, 255}});
}

// Each step counts as a change, so EXIT asks and YES writes it; a square chosen and nothing
// stepped is none. A press that hits nothing waits for its release, so dragging it onto an arrow
// does not step.
TEST(BaseLayoutEditor, StepsAloneMarkTheSaveChanged) {
  const std::string drag = "move " + std::to_string(squareX(kSquare) - 1) + " 60\npress left\nwait 2\n" +
                           "move " + std::to_string(kDaysUp.x) + " " + std::to_string(kDaysUp.y) +
                           "\nwait 15\nrelease left\nwait 1\n";
  const auto day = [](std::uint8_t value) { return qmtest::Value{kDays + kSquare, value}; };
  const auto type = [](std::uint8_t value) { return qmtest::Value{kGrid + kSquare, value}; };
  const std::vector<qmtest::StepCase> cases{
      {"facility up", {type(4)}, clickSquare(kSquare) + click(kFacilityUp), {type(5)}},
      {"facility down", {type(4)}, clickSquare(kSquare) + click(kFacilityDown), {type(3)}},
      {"days up", {day(9)}, clickSquare(kSquare) + click(kDaysUp), {day(10)}},
      {"days down", {day(9)}, clickSquare(kSquare) + click(kDaysDown), {day(8)}},
      {"a square chosen", {day(9)}, clickSquare(kSquare) + clickSquare(0), {}},
      {"a press on a gap dragged onto an arrow", {day(9)}, clickSquare(kSquare) + drag, {}},
  };
  for (const qmtest::StepCase& c : cases) {
    SaveFixture save(14);
    prepare(save);
    qmtest::runStepCase(c, save, kOpen, kOk);
  }
}

// The arrows answer on every pixel of their faces, corners included, and not one row above.
TEST(BaseLayoutEditor, ArrowsAnswerToTheirCorners) {
  const auto day = [](std::uint8_t value) { return qmtest::Value{kDays + kSquare, value}; };
  const auto type = [](std::uint8_t value) { return qmtest::Value{kGrid + kSquare, value}; };
  const std::string choose = clickSquare(kSquare);
  const std::vector<qmtest::StepCase> cases{
      {"facility up, top left", {type(4)}, choose + click(236, 85), {type(5)}},
      {"facility up, bottom right", {type(4)}, choose + click(245, 91), {type(5)}},
      {"facility down, top left", {type(4)}, choose + click(254, 85), {type(3)}},
      {"facility down, bottom right", {type(4)}, choose + click(263, 91), {type(3)}},
      {"days up, top left", {day(9)}, choose + click(279, 122), {day(10)}},
      {"days down, bottom right", {day(9)}, choose + click(300, 128), {day(8)}},
      {"above the arrows", {type(4), day(9)}, choose + click(240, 84) + click(295, 121), {}},
  };
  for (const qmtest::StepCase& c : cases) {
    SaveFixture save(15);
    prepare(save);
    qmtest::runStepCase(c, save, kOpen, kOk);
  }
}

}  // namespace
