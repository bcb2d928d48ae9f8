// The soldier editor, driven through the main screen's SOLDIERS button by the replay runner: what
// it shows, what each control stores, and what reaches the files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/editor_cases.hpp"
#include "support/frame.hpp"
#include "support/scenario.hpp"

namespace {

using qmtest::SaveFixture;
using qmtest::StepCase;
using qmtest::hold;
using qmtest::times;
using qmtest::Value;

// Sets chosen bytes and words in a generated save, opens the soldier editor with scripted clicks,
// and compares the drawn text and the stored values with what a case expects. Most tables of cases
// go through runStepCase, which builds a fresh six-soldier save for each row, so no row depends on
// another. Tests that call runScript themselves write the fixture to disk first. The script
// fragments defined here end in a newline so that they can be joined in order.
constexpr std::size_t kRank = 0, kListMark = 4, kMissions = 8, kKills = 10, kName = 16,
                      kTimeUnits = 42, kHealth = 43, kStamina = 44, kPsiStrength = 49,
                      kBraveryOriginal = 52, kTimeUnitsAdded = 53, kHealthAdded = 54,
                      kStaminaAdded = 55, kBraveryAdded = 61, kArmour = 62;

// Records lie end to end, so soldier 2's name is at kSoldierFile + 2 * kSoldierRecordBytes + 16.
// No range is checked here; the callers keep the index between 0 and 249.
std::size_t soldier(int index, std::size_t field = 0) {
  return savedata::kSoldierFile + savedata::kSoldierRecordBytes * static_cast<std::size_t>(index) +
         field;
}

const std::string kOpen = "click 250 86\n";  // SOLDIERS on the main screen
const std::string kOk = "click 50 40\n";
const std::string kExit = "click 200 140\n";
const std::string kNext = "click 18 40\n", kPrevious = "click 82 40\n";

std::string nameOf(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "SOLDIER %03d", index);
  return name;
}

std::string expectName(int index) { return "expect-text 37 9 " + nameOf(index) + "\n"; }

// Soldiers 0 to `last` on the list, each named by its number, the record after them ending it.
void makeList(SaveFixture& save, int last) {
  // Soldier 0's mark is left as the fixture made it; from 1 on the number itself serves as the
  // mark, since it is not 0.
  for (int i = 1; i <= last; ++i)
    save.setWord(soldier(i, kListMark), static_cast<std::uint16_t>(i));
  // Ends the list before any marks the fixture may hold further on; with 249 as the last there is
  // no record 250 to write.
  if (last < 249) save.setWord(soldier(last + 1, kListMark), 0);
  // The record after the last is named too: with 5 as the last, SOLDIER 006 exists, so stepping
  // past the end would show a name no test expects.
  for (int i = 0; i <= last + 1 && i < 250; ++i) save.setText(soldier(i, kName), nameOf(i));
}

// Both helpers address soldier 0, the one the editor opens on; the third member, true in word,
// marks a 16-bit value.
Value byte(std::size_t field, std::uint16_t value) { return {soldier(0, field), value}; }
Value word(std::size_t field, std::uint16_t value) { return {soldier(0, field), value, true}; }

// A row gives its name, the values set beforehand, the script between opening and OK, and the
// values expected in the save; an empty last list stands for no change.
void runStepCase(const StepCase& c) {
  SaveFixture save(7);
  makeList(save, 5);
  qmtest::runStepCase(c, save, kOpen, kOk);
}

// Rank runs from 0, ROOKIE, to 4, COLONEL, and armour from 0, NONE, to 3, FLYING SUIT; both wrap
// at either end. Beyond the top value a step up gives 0 but a step down subtracts 1: armour 9 goes
// to 0 or to 8.
TEST(SoldierEditor, RankAndArmourCycle) {
  const std::vector<StepCase> cases{
      {"rank up from COLONEL",
       {word(kRank, 4)},
       "click 80 51\nexpect-text 29 48 ROOKIE\n",
       {word(kRank, 0)}},
      {"rank down from ROOKIE",
       {word(kRank, 0)},
       "click 90 51\nexpect-text 29 48 COLONEL\n",
       {word(kRank, 4)}},
      {"rank up from SERGEANT",
       {word(kRank, 2)},
       "click 80 51\nexpect-text 29 48 CAPTAIN\n",
       {word(kRank, 3)}},
      {"stray rank up",
       {word(kRank, 65535)},
       "click 80 51\nexpect-text 29 48 ROOKIE\n",
       {word(kRank, 0)}},
      {"stray rank down", {word(kRank, 65535)}, "click 90 51\n", {word(kRank, 65534)}},
      {"armour up from FLYING SUIT",
       {byte(kArmour, 3)},
       "click 282 40\nexpect-text 185 36 NONE\n",
       {byte(kArmour, 0)}},
      {"armour down from NONE",
       {byte(kArmour, 0)},
       "click 292 40\nexpect-text 185 36 FLYING SUIT\n",
       {byte(kArmour, 3)}},
      {"stray armour up",
       {byte(kArmour, 9)},
       "click 282 40\nexpect-text 185 36 NONE\n",
       {byte(kArmour, 0)}},
      {"stray armour down", {byte(kArmour, 9)}, "click 292 40\n", {byte(kArmour, 8)}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// The original column stores 11 minus the tens shown, the added column the tens themselves. So an
// original 050 is stored as 6, and a step up stores 5 and shows 060, while 110 is 0 in one column
// and 11 in the other. Outside 0 to 11 a step moves by 1 towards the range or gives 0: original 12
// goes up to 11 and down to 0.
TEST(SoldierEditor, BraveryIsCodedInBothColumns) {
  const std::vector<StepCase> cases{
      {"shown",
       {byte(kBraveryOriginal, 0), byte(kBraveryAdded, 11)},
       "expect-text 130 118 110\nexpect-text 191 118 110\n",
       {}},
      {"shown at the other end",
       {byte(kBraveryOriginal, 11), byte(kBraveryAdded, 0)},
       "expect-text 130 118 000\nexpect-text 191 118 000\n",
       {}},
      {"original up from 110",
       {byte(kBraveryOriginal, 0)},
       "click 157 120\nexpect-text 130 118 000\n",
       {byte(kBraveryOriginal, 11)}},
      {"original down from 000",
       {byte(kBraveryOriginal, 11)},
       "click 168 120\nexpect-text 130 118 110\n",
       {byte(kBraveryOriginal, 0)}},
      {"original up from 050",
       {byte(kBraveryOriginal, 6)},
       "click 157 120\nexpect-text 130 118 060\n",
       {byte(kBraveryOriginal, 5)}},
      {"added up from 110",
       {byte(kBraveryAdded, 11)},
       "click 218 120\nexpect-text 191 118 000\n",
       {byte(kBraveryAdded, 0)}},
      {"added down from 000",
       {byte(kBraveryAdded, 0)},
       "click 230 120\nexpect-text 191 118 110\n",
       {byte(kBraveryAdded, 11)}},
      {"stray original up",
       {byte(kBraveryOriginal, 12)},
       "click 157 120\n",
       {byte(kBraveryOriginal, 11)}},
      {"stray original down",
       {byte(kBraveryOriginal, 12)},
       "click 168 120\n",
       {byte(kBraveryOriginal, 0)}},
      {"stray added up", {byte(kBraveryAdded, 200)}, "click 218 120\n", {byte(kBraveryAdded, 0)}},
      {"stray added down",
       {byte(kBraveryAdded, 200)},
       "click 230 120\n",
       {byte(kBraveryAdded, 199)}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// Statistics wrap in 8 bits, MISSIONS and KILLS in 16. The right button's thousand wraps as well:
// 65535 + 1000 is 66535, which less 65536 leaves 999, and 0 - 1000 leaves 64536.
TEST(SoldierEditor, FiguresWrapInTheirWidth) {
  const std::vector<StepCase> cases{
      {"statistic up from 255",
       {byte(kTimeUnits, 255)},
       "click 157 84\nexpect-text 130 82 000\n",
       {byte(kTimeUnits, 0)}},
      {"statistic down from 0",
       {byte(kHealthAdded, 0)},
       "click 230 108\nexpect-text 191 106 255\n",
       {byte(kHealthAdded, 255)}},
      {"missions up",
       {word(kMissions, 100)},
       "click 210 51\nexpect-text 178 48 00101\n",
       {word(kMissions, 101)}},
      {"kills down from 0",
       {word(kKills, 0)},
       "click 308 51\nexpect-text 261 48 65535\n",
       {word(kKills, 65535)}},
      {"missions a thousand up from 65535",
       {word(kMissions, 65535)},
       "rclick 210 51\nexpect-text 178 48 00999\n",
       {word(kMissions, 999)}},
      {"missions a thousand down from 0",
       {word(kMissions, 0)},
       "rclick 220 51\nexpect-text 178 48 64536\n",
       {word(kMissions, 64536)}},
      {"kills a thousand up",
       {word(kKills, 5)},
       "rclick 298 51\nexpect-text 261 48 01005\n",
       {word(kKills, 1005)}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// Values that no table holds, from a save written elsewhere, read as unknown within their
// fields; a BRAVERY that would show below 0 reads as dashes, one above 255 by its last digits.
TEST(SoldierEditor, StrayValuesShowSafely) {
  // Original 12 works out as 110 - 120 = -10, hence the dashes; added 200 works out as 2000, of
  // which 000 is shown. The empty last list means that opening and OK leave such values as they
  // were.
  runStepCase(
      {"stray values",
       {word(kRank, 65535), byte(kArmour, 9), byte(kBraveryOriginal, 12), byte(kBraveryAdded, 200)},
       "expect-text 29 48 UNK\nexpect-text 185 36 UNKNOWN\nexpect-text 130 118 ---\n"
       "expect-text 191 118 000\n",
       {}});
}

// The later rows' rectangles are wider than their faces and overlap; the earlier rows' are not.
TEST(SoldierEditor, RectanglesAnswerInTheirOrder) {
  // The same x can step differently by row: 225 adds 1 in STAMINA but subtracts 1 in TIME UNITS,
  // where the up arrow ends at 224. Likewise 164 is up in HEALTH and down in TIME UNITS. Starting
  // from 40, a result of 41 or 39 tells which arrow answered.
  const std::vector<StepCase> cases{
      {"x 225 in STAMINA", {byte(kStaminaAdded, 40)}, "click 225 96\n", {byte(kStaminaAdded, 41)}},
      {"x 225 in TIME UNITS",
       {byte(kTimeUnitsAdded, 40)},
       "click 225 84\n",
       {byte(kTimeUnitsAdded, 39)}},
      {"x 224 in TIME UNITS",
       {byte(kTimeUnitsAdded, 40)},
       "click 224 84\n",
       {byte(kTimeUnitsAdded, 41)}},
      {"x 164 in HEALTH", {byte(kHealth, 40)}, "click 164 108\n", {byte(kHealth, 41)}},
      {"x 164 in TIME UNITS", {byte(kTimeUnits, 40)}, "click 164 84\n", {byte(kTimeUnits, 39)}},
      {"x 175 in STAMINA", {byte(kStamina, 40)}, "click 175 100\n", {byte(kStamina, 39)}},
      {"x 174 in TIME UNITS", {byte(kTimeUnits, 40)}, "click 174 84\nexpect-text 130 82 040\n", {}},
      {"psionic rows have no ADDED column",
       {byte(kPsiStrength, 40)},
       "click 218 180\nclick 230 180\nclick 218 192\nclick 230 192\nexpect-text 130 178 040\n",
       {}},
      {"a press on nothing", {}, "click 120 20\nclick 5 195\n", {}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// The figure must still read 00100 while the button is down and 01100 after its release. The
// second row also right-clicks next, previous and OK; soldier 0's name on screen afterwards shows
// that the editor neither moved on nor closed.
TEST(SoldierEditor, RightButtonOnlyStepsThousands) {
  const std::vector<StepCase> cases{
      {"drawn after the release",
       {word(kMissions, 100)},
       "move 210 51\npress right\nwait 3\nexpect-text 178 48 00100\nrelease right\nwait 1\n"
       "expect-text 178 48 01100\n",
       {word(kMissions, 1100)}},
      {"elsewhere it only waits",
       {word(kRank, 1), byte(kArmour, 1), byte(kTimeUnits, 9)},
       "rclick 80 51\nrclick 292 40\nrclick 157 84\nrclick 230 108\nrclick 18 40\n"
       "rclick 82 40\nrclick 50 40\n" +
           expectName(0) + "expect-text 29 48 SQUADDIE\nexpect-text 130 82 009\n",
       {}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// A press that hits nothing waits for the release of its own button: dragged onto an arrow
// while held, it steps nothing and changes nothing.
TEST(SoldierEditor, APressOnNothingWaitsForItsRelease) {
  // The press begins away from the controls and moves onto MISSIONS up. Waiting 15 there outlasts
  // the 11 ticks after which a held arrow repeats, so an arrow that took over the press would have
  // stepped by then.
  const auto drag = [](const char* button) {
    return std::string("move 120 20\npress ") + button + "\nwait 2\nmove 210 51\nwait 15\nrelease " +
           button + "\nwait 1\nexpect-text 178 48 00100\n";
  };
  const std::vector<StepCase> cases{
      {"left", {word(kMissions, 100)}, drag("left"), {}},
      {"right", {word(kMissions, 100)}, drag("right"), {}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// A rank step draws the new rank's badge, the one the soldier shows when next opened.
TEST(SoldierEditor, ARankStepRedrawsTheBadge) {
  SaveFixture save(12);
  makeList(save, 2);
  // Soldier 0 starts one rank below soldier 1, so a single step gives both rank 2, and the badge
  // drawn by the step can be compared with one drawn on opening.
  save.setWord(soldier(0, kRank), 1);
  save.setWord(soldier(1, kRank), 2);
  save.write();
  const qmtest::RunResult result = qmtest::runScript(
      save.dir(), kOpen + "shot before\nclick 80 51\nshot stepped\n" + kNext + "shot next\n" + kOk +
                      std::string(qmtest::kSaveAndExit));
  ASSERT_EQ(result.status, 0) << result.err;
  const auto badge = [&](const char* name) {
    return qmtest::readFrame(save.dir() / "shots" / (std::string(name) + ".png")).region(4, 4, 26, 23);
  };
  // An empty crop would say nothing about the badge, so the test stops before comparing.
  ASSERT_FALSE(badge("before").empty());
  EXPECT_NE(badge("stepped"), badge("before"));
  EXPECT_EQ(badge("stepped"), badge("next"));
}

// OK and the arrows answer on the corners of their rectangles, and not one row above.
TEST(SoldierEditor, ControlsAnswerToTheirCorners) {
  // MISSIONS up spans 208 49 to 217 55 and its down arrow starts at 218, so a rectangle one pixel
  // off would step the wrong way or not at all.
  const std::vector<StepCase> cases{
      {"missions up, top left", {word(kMissions, 100)}, "click 208 49\n", {word(kMissions, 101)}},
      {"missions up, bottom right", {word(kMissions, 100)}, "click 217 55\n", {word(kMissions, 101)}},
      {"missions down, top left", {word(kMissions, 100)}, "click 218 49\n", {word(kMissions, 99)}},
      {"kills down, bottom right", {word(kKills, 100)}, "click 314 55\n", {word(kKills, 99)}},
      {"time units up, top left", {byte(kTimeUnits, 40)}, "click 154 82\n", {byte(kTimeUnits, 41)}},
      {"above the arrows", {word(kMissions, 100), byte(kTimeUnits, 40)}, "click 212 48\nclick 158 81\n", {}},
  };
  for (const StepCase& c : cases) runStepCase(c);
  // The local runStepCase always closes with kOk, so the shared one is called here with the corner
  // click in its place; EDIT BASE then shows that the main screen is back.
  for (const char* corner : {"click 29 34\n", "click 73 45\n"}) {
    SaveFixture save(7);
    makeList(save, 5);
    qmtest::runStepCase({"OK", {}, "", {}}, save, kOpen, std::string(corner) + "expect-text 230 60 EDIT BASE\n");
  }
}

// Held from a tick's start: steps at 0, 11, 12, 13 … for MISSIONS and KILLS, at 0, 11, 13,
// 15 … for the statistics.
TEST(SoldierEditor, HeldArrowsRepeat) {
  // The second argument of hold is the length in ticks. MISSIONS held for 20 steps at 0 and at 11
  // to 19, ten steps, so 100 becomes 110; TIME UNITS steps at 0, 11, 13, 15, 17 and 19, so 50
  // becomes 56. Five ticks end before the first repeat.
  const std::vector<StepCase> cases{
      {"missions clicked", {word(kMissions, 100)}, hold("210 51", 5), {word(kMissions, 101)}},
      {"missions held",
       {word(kMissions, 100)},
       hold("210 51", 20) + "expect-text 178 48 00110\n",
       {word(kMissions, 110)}},
      {"kills held down", {word(kKills, 100)}, hold("308 51", 30), {word(kKills, 80)}},
      {"statistic clicked", {byte(kTimeUnits, 50)}, hold("157 84", 5), {byte(kTimeUnits, 51)}},
      {"statistic held",
       {byte(kTimeUnits, 50)},
       hold("157 84", 20) + "expect-text 130 82 056\n",
       {byte(kTimeUnits, 56)}},
      {"added statistic held down",
       {byte(kStaminaAdded, 100)},
       hold("230 96", 30),
       {byte(kStaminaAdded, 89)}},
      {"bravery held", {byte(kBraveryAdded, 0)}, hold("218 120", 20), {byte(kBraveryAdded, 6)}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// The soldiers run from 0 to the last before the first record whose list mark is 0, 249 at most.
// Every selector click counts as a change, even when it shows the same soldier again.
TEST(SoldierEditor, SelectorWrapsBothWays) {
  struct ListCase {
    const char* name;
    int last;
    std::string actions;
    int status;  // 3: EXIT asked about unsaved changes and the script ended there
  };
  // The longer lists go back from 0 to the last soldier, forward to 0, then right through: from 0,
  // 249 clicks reach soldier 249 and one more wraps to 0.
  const std::vector<ListCase> cases{
      {"soldier 0 alone, opened and closed", 0, expectName(0), 0},
      {"soldier 0 alone, next", 0, kNext + expectName(0), 3},
      {"soldier 0 alone, previous", 0, kPrevious + expectName(0), 3},
      {"six soldiers", 5,
       kPrevious + expectName(5) + kNext + expectName(0) + times(5, kNext) + expectName(5) + kNext +
           expectName(0),
       3},
      {"all 250", 249,
       kPrevious + expectName(249) + kNext + expectName(0) + times(249, kNext) + expectName(249) +
           kNext + expectName(0),
       3},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFixture save(11);
    makeList(save, c.last);
    save.write();
    const qmtest::RunResult result = qmtest::runScript(save.dir(), kOpen + c.actions + kOk + kExit);
    EXPECT_EQ(result.status, c.status) << result.err;
    // No script here saves, so the disk must be unchanged even where EXIT found unsaved changes.
    EXPECT_EQ(qmtest::differences(save.bytes(), save.onDisk()), std::vector<std::size_t>{});
  }
}

// A name with no NUL in its 26 bytes stops there; the bytes behind it are figures.
TEST(SoldierEditor, NameIsBoundedAndNeverWritten) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  SaveFixture save(13);
  makeList(save, 2);
  // Must follow makeList, which would otherwise write SOLDIER 000 over the letters.
  for (std::size_t i = 0; i < letters.size(); ++i)
    save.setByte(soldier(0, kName + i), static_cast<std::uint8_t>(letters[i]));
  // Offset 42 lies directly behind the name, so reading too far would show this X as a 27th
  // letter.
  save.setByte(soldier(0, kTimeUnits), 'X');
  save.write();
  // The space after the letters in the first check asks for a blank where the X would appear.
  // Going to the next soldier and back counts as a change, so the run ends with a save that could
  // have altered the name.
  const std::string script = kOpen + "expect-text 37 9 " + letters + " \n" + kNext + kPrevious +
                             "expect-text 37 9 " + letters + "\n" + kOk +
                             std::string(qmtest::kSaveAndExit);
  const qmtest::RunResult result = qmtest::runScript(save.dir(), script);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(qmtest::differences(save.bytes(), save.onDisk()), std::vector<std::size_t>{});
}

}  // namespace
