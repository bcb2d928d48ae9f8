// The inventory editor, driven through the runner on base 5 of a random save: every check looks
// at the eight files afterwards, the text on screen and the frames it showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "support/editor_cases.hpp"
#include "support/frame.hpp"
#include "support/scenario.hpp"
#include "support/shell_scenario.hpp"

namespace {

using qmtest::expectText;
using qmtest::RunResult;
using qmtest::SaveBytes;
using qmtest::SaveFixture;

constexpr int kBase = 5;
constexpr std::size_t kRecord = kBase * 292;

// Where each of the 85 rows keeps its figure, counted from the base's byte 94.
constexpr std::array<int, 85> kSlot{
    1,   0,   2,   4,   6,   8,   10,  12,  14,  16,  18,  20,  22,  188, 24,  190, 26,
    28,  30,  192, 32,  34,  36,  38,  40,  42,  44,  46,  48,  50,  52,  54,  56,  58,
    60,  62,  64,  66,  68,  70,  72,  74,  76,  78,  80,  82,  84,  86,  122, 100, 102,
    104, 106, 108, 110, 112, 114, 116, 118, 120, 124, 132, 134, 136, 138, 140, 142, 144,
    146, 148, 150, 152, 162, 164, 166, 168, 170, 172, 174, 176, 178, 180, 182, 184, 186};
std::size_t figure(int row) { return kRecord + 94 + kSlot[row]; }

std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string rclick(int x, int y) { return "rclick " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
int lineY(int line) { return 43 + 8 * line; }
constexpr int kUpX = 238, kDownX = 250, kFigureX = 264;
std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}
std::string baseButton(int b) { return click(193 + 16 * b + 6, 48); }
const std::string kScrollDown = click(295, 174), kScrollUp = click(295, 24);
const std::string kOk = click(158, 181);
// Main screen: base 5, then EDIT INVENTORY.
const std::string kOpenMenu = click(250, 76);
const std::string kOpen = "wait 1\n" + baseButton(kBase) + kOpenMenu;
std::string expectFigure(int line, const std::string& text) { return expectText(kFigureX, 40 + 8 * line, text); }
std::string expectName(int line, const std::string& text) { return expectText(26, 40 + 8 * line, text); }

void prepare(SaveFixture& save) {
  for (int b = 0; b < 8; ++b) {
    save.setWord(b * 292 + 288, 0);
    save.setText(b * 292, "BASE " + std::to_string(b));
  }
}

RunResult run(SaveFixture& save, const std::string& script) {
  save.write();
  return qmtest::runScript(save.dir(), script);
}

// The first two rows, the staff counts, are three-digit bytes; every other row five digits.
TEST(InventoryEditor, OnlyTheStaffRowsShowThreeDigits) {
  SaveFixture save(21);
  prepare(save);
  save.setByte(figure(0), 7);
  save.setByte(figure(1), 42);
  save.setWord(figure(2), 12345);
  save.setWord(figure(3), 321);
  const RunResult result = run(
      save, kOpen + expectName(0, "SCIENTISTS") + expectFigure(0, "007  ") + expectName(1, "ENGINEERS") +
                expectFigure(1, "042  ") + expectFigure(2, "12345") + kScrollDown +
                expectName(0, "ENGINEERS") + expectFigure(0, "042  ") + expectFigure(1, "12345") +
                kScrollDown + expectName(0, "STINGRAY LAUNCHER") + expectFigure(0, "12345") +
                expectFigure(1, "00321") + kOk + std::string(qmtest::kExitClick));
  EXPECT_EQ(result.status, 0) << result.err;
}

// Each of the 85 rows stepped up once on its own line, scrolling as needed: every figure moves
// by one within its width and no other byte of the eight files changes, among them the bytes
// that no row shows.
TEST(InventoryEditor, EveryRowStepsItsOwnFigure) {
  SaveFixture save(22);
  prepare(save);
  save.setByte(figure(0), 255);   // wraps to 0
  save.setWord(figure(40), 0x00FF);  // carries into the high byte
  save.setWord(figure(84), 65535);  // wraps to 0
  std::string script = kOpen;
  int scroll = 0;
  const auto scrollTo = [&](int target) {
    script += repeat(kScrollDown, target - scroll);
    scroll = target;
  };
  for (int row = 0; row < 85; ++row) {
    if (row - scroll > 15) scrollTo(std::min(row, 69));
    script += click(kUpX, lineY(row - scroll));
  }
  script += expectName(15, "FLYING SUIT") + expectFigure(15, "00000") + kOk + std::string(qmtest::kSaveAndExit);
  const RunResult result = run(save, script);
  ASSERT_EQ(result.status, 0) << result.err;

  SaveBytes expected = save.bytes();
  for (int row = 0; row < 85; ++row) {
    const std::size_t at = figure(row);
    if (row < 2) {
      expected[at] = static_cast<std::uint8_t>(expected[at] + 1);
    } else {
      const auto value = static_cast<std::uint16_t>((expected[at] | expected[at + 1] << 8) + 1);
      expected[at] = static_cast<std::uint8_t>(value & 0xFF);
      expected[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
  }
  EXPECT_EQ(qmtest::differences(save.onDisk(), expected), std::vector<std::size_t>{});
}

// Words wrap within 16 bits by one and by a thousand; the thousand shows after the release.
TEST(InventoryEditor, WordsWrapAndTheRightButtonStepsByAThousand) {
  SaveFixture save(23);
  prepare(save);
  save.setWord(figure(2), 65535);
  save.setWord(figure(3), 0);
  save.setWord(figure(4), 65535);
  save.setWord(figure(5), 500);
  save.setByte(figure(1), 0);
  const RunResult result = run(
      save, kOpen + click(kUpX, lineY(2)) + expectFigure(2, "00000") +
                "move " + std::to_string(kDownX) + " " + std::to_string(lineY(3)) + "\npress right\nwait 3\n" +
                expectFigure(3, "00000") + "release right\nwait 1\n" + expectFigure(3, "64536") +
                rclick(kUpX, lineY(4)) + expectFigure(4, "00999") + rclick(kUpX, lineY(5)) +
                rclick(kUpX, lineY(5)) + expectFigure(5, "02500") + click(kDownX, lineY(1)) +
                expectFigure(1, "255  ") + kOk + std::string(qmtest::kSaveAndExit));
  ASSERT_EQ(result.status, 0) << result.err;
  SaveBytes expected = save.bytes();
  const auto setWord = [&](std::size_t at, std::uint16_t v) {
    expected[at] = static_cast<std::uint8_t>(v & 0xFF);
    expected[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  setWord(figure(2), 0);
  setWord(figure(3), 64536);
  setWord(figure(4), 999);
  setWord(figure(5), 2500);
  expected[figure(1)] = 255;
  EXPECT_EQ(qmtest::differences(save.onDisk(), expected), std::vector<std::size_t>{});
}

// A held arrow steps at ticks 0, 11, 12, 13, …: counted by the value saved after a release at
// the given tick.
TEST(InventoryEditor, AHeldArrowRepeatsEveryTickAfterTheFirstDelay) {
  for (const auto& [ticks, steps] : {std::pair{10, 1}, std::pair{12, 2}, std::pair{20, 10}}) {
    SaveFixture save(24);
    prepare(save);
    save.setWord(figure(6), 1000);
    const RunResult result = run(
        save, kOpen + "move " + std::to_string(kDownX) + " " + std::to_string(lineY(6)) +
                  "\npress left\nwait " + std::to_string(ticks) + "\nrelease left\nwait 1\n" + kOk +
                  std::string(qmtest::kSaveAndExit));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(save.onDisk()[figure(6)] | save.onDisk()[figure(6) + 1] << 8, 1000 - steps)
        << "held for " << ticks;
  }
}

// The right button on a staff count shows the arrow pressed and changes no figure; only the
// down arrow's press counts as a change for EXIT.
TEST(InventoryEditor, TheRightButtonOnStaffCountsChangesNothing) {
  struct Case {
    int line;
    bool up;
  };
  for (const Case c : {Case{0, true}, Case{0, false}, Case{1, true}, Case{1, false}}) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << (c.up ? " up" : " down"));
    SaveFixture save(25);
    prepare(save);
    const int x = c.up ? kUpX : kDownX, y = lineY(c.line);
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    RunResult result = run(save, kOpen + "move " + at + "\nshot normal\npress right\nwait 3\nshot held\n" +
                                     "release right\nwait 1\nshot released\nmove 160 100\nwait 1\nshot away\n" + kOk +
                                     std::string(qmtest::kExitClick));
    // With the change counted, EXIT asks and the script ends with the question open.
    EXPECT_EQ(result.status, c.up ? 0 : qmtest::kStillRunning) << result.err;
    EXPECT_EQ(qmtest::differences(save.onDisk(), save.bytes()), std::vector<std::size_t>{});
    const auto arrow = [&](const char* name) {
      return qmtest::readFrame(save.dir() / "shots" / (std::string(name) + ".png")).region(x - 4, 40 + 8 * c.line, 10, 7);
    };
    const auto normal = arrow("normal"), held = arrow("held"), released = arrow("released");
    // The cursor is still shown after the press and its draws.
    EXPECT_NE(released, arrow("away"));
    // The left button's press shows the pressed look to compare with.
    result = run(save, kOpen + "move " + at + "\npress left\nwait 3\nshot left-held\nrelease left\nwait 1\n");
    ASSERT_FALSE(normal.empty());
    EXPECT_EQ(held, arrow("left-held"));
    EXPECT_NE(held, normal);
    EXPECT_EQ(released, normal);
  }
}

TEST(InventoryEditor, ScrollingStopsAtTheFirstAndLastRows) {
  SaveFixture save(26);
  prepare(save);
  const RunResult result =
      run(save, kOpen + kScrollUp + expectName(0, "SCIENTISTS") + expectName(15, "HWP ROCKETS") +
                    repeat(kScrollDown, 75) + expectName(0, "REAPER CORPSE") +
                    expectName(15, "FLYING SUIT") + kScrollUp + expectName(0, "CHRYSSALID CORPSE") +
                    kOk + std::string(qmtest::kExitClick));
  EXPECT_EQ(result.status, 0) << result.err;  // scrolling is no change
}

// The list reopens where it was left, for the same base and for another.
TEST(InventoryEditor, TheScrollPositionLastsTheWholeRun) {
  SaveFixture save(27);
  prepare(save);
  save.setWord(figure(5), 4242);
  save.setWord(figure(5) + 292, 1717);  // the same row of base 6
  const RunResult result = run(
      save, kOpen + repeat(kScrollDown, 5) + expectName(0, "FUSION BALL LAUNCHER") + kOk +
                kOpenMenu + expectName(0, "FUSION BALL LAUNCHER") + expectFigure(0, "04242") + kOk +
                baseButton(kBase + 1) + kOpenMenu + expectName(0, "FUSION BALL LAUNCHER") +
                expectFigure(0, "01717") + kOk + std::string(qmtest::kExitClick));
  EXPECT_EQ(result.status, 0) << result.err;
}

// Presses beside the controls do nothing; OK closes.
TEST(InventoryEditor, PressesOutsideTheControlsDoNothing) {
  SaveFixture save(28);
  prepare(save);
  const RunResult result =
      run(save, kOpen + click(244, lineY(0)) + click(238, 39) + click(160, 100) + click(295, 100) +
                    rclick(160, 100) + rclick(295, 174) + rclick(158, 181) + click(158, 188) +
                    expectName(0, "SCIENTISTS") + kOk + expectText(230, 60, "EDIT BASE") +
                    std::string(qmtest::kExitClick));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(qmtest::differences(save.onDisk(), save.bytes()), std::vector<std::size_t>{});
}

// Which presses count as a change: each is followed by OK and EXIT, and YES when something is
// to be saved. A press that hits nothing waits for the release of its own button, so dragging it
// onto a row arrow does not step.
TEST(InventoryEditor, RowStepsMarkTheSaveChanged) {
  const auto drag = [](const char* button, int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\npress " + button + "\nwait 2\nmove " +
           std::to_string(kUpX) + " " + std::to_string(lineY(3)) + "\nwait 15\nrelease " + button + "\nwait 1\n";
  };
  const auto stock = [](int row, std::uint16_t value) { return qmtest::Value{figure(row), value, row > 1}; };
  const std::vector<qmtest::StepCase> cases{
      {"left up on a word row", {stock(3, 7)}, click(kUpX, lineY(3)), {stock(3, 8)}},
      {"left down on a byte row", {stock(0, 7)}, click(kDownX, lineY(0)), {stock(0, 6)}},
      {"right up on a word row", {stock(3, 7)}, rclick(kUpX, lineY(3)), {stock(3, 1007)}},
      {"right down on a word row", {stock(3, 1007)}, rclick(kDownX, lineY(3)), {stock(3, 7)}},
      {"scrolled and back", {}, kScrollDown + kScrollUp, {}},
      {"a left press on nothing dragged onto an arrow", {stock(3, 7)}, drag("left", 160, 100), {}},
      {"a right press on nothing dragged onto an arrow", {stock(3, 7)}, drag("right", 295, 174), {}},
  };
  for (const qmtest::StepCase& c : cases) {
    SaveFixture save(29);
    prepare(save);
    qmtest::runStepCase(c, save, kOpen, kOk);
  }
}

// Every control answers on the corners of its rectangle, and the row between two lines belongs
// to neither.
TEST(InventoryEditor, ControlsAnswerToTheirCorners) {
  const auto stock = [](int row, std::uint16_t value) { return qmtest::Value{figure(row), value, row > 1}; };
  const std::string onMain = expectText(230, 60, "EDIT BASE");
  const std::vector<qmtest::StepCase> cases{
      {"first up arrow, top left", {stock(0, 7)}, click(234, 40), {stock(0, 8)}},
      {"first up arrow, bottom right", {stock(0, 7)}, click(243, 46), {stock(0, 8)}},
      {"last down arrow, top left", {stock(15, 7)}, click(246, 160), {stock(15, 6)}},
      {"last down arrow, bottom right", {stock(15, 7)}, click(255, 166), {stock(15, 6)}},
      {"between two lines", {stock(0, 7), stock(1, 7)}, click(238, 47) + click(250, 47), {}},
      {"scroll arrows", {}, click(291, 171) + expectName(0, "ENGINEERS") + click(300, 177) +
           expectName(0, "STINGRAY LAUNCHER") + click(291, 21) + click(300, 27) + expectName(0, "SCIENTISTS"), {}},
  };
  for (const qmtest::StepCase& c : cases) {
    SaveFixture save(30);
    prepare(save);
    qmtest::runStepCase(c, save, kOpen, kOk);
  }
  for (const std::string& corner : {click(136, 176), click(180, 187)}) {
    SaveFixture save(31);
    prepare(save);
    qmtest::runStepCase({"OK", {}, "", {}}, save, kOpen, corner + onMain);
  }
}

}  // namespace
