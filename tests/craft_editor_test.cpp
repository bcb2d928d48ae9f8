// The craft editor, driven through the main screen's MODIFY CRAFT button by the replay runner:
// what it shows, what each control stores, and what reaches the files; last, a session across
// both record editors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/editor_cases.hpp"
#include "support/scenario.hpp"

namespace {

using qmtest::SaveFixture;
using qmtest::StepCase;
using qmtest::hold;
using qmtest::times;
using qmtest::Value;

constexpr std::size_t kType = 0, kWeapon1 = 1, kAmmo1 = 2, kWeapon2 = 5, kAmmo2 = 6, kListMark = 8,
                      kDamage = 10, kSpeed = 14, kFuel = 24;

std::size_t craft(int index, std::size_t field = 0) {
  return savedata::kCraftFile + savedata::kCraftRecordBytes * static_cast<std::size_t>(index) +
         field;
}

const std::string kOpen = "click 250 99\n";  // MODIFY CRAFT on the main screen
const std::string kOk = "click 150 180\n";
const std::string kExit = "click 200 140\n";
const std::string kNext = "click 184 12\n", kPrevious = "click 194 12\n";

std::string expectNumber(const char* number) {
  return std::string("expect-text 158 9 ") + number + "\n";
}

// Craft 0 to `last` on the list, the record after them ending it; craft k of type k mod 5.
void makeList(SaveFixture& save, int last) {
  for (int i = 1; i <= last; ++i) save.setWord(craft(i, kListMark), 0xFFFF);
  if (last < 49) save.setWord(craft(last + 1, kListMark), 0x1234);
  for (int i = 0; i < 50; ++i) save.setByte(craft(i, kType), static_cast<std::uint8_t>(i % 5));
}

Value byte(std::size_t field, std::uint16_t value) { return {craft(0, field), value}; }
Value word(std::size_t field, std::uint16_t value) { return {craft(0, field), value, true}; }

void runStepCase(const StepCase& c) {
  SaveFixture save(17);
  makeList(save, 2);
  qmtest::runStepCase(c, save, kOpen, kOk);
}

TEST(CraftEditor, ShipTypeCycles) {
  const std::vector<StepCase> cases{
      {"up from FIRESTORM",
       {byte(kType, 4)},
       "click 231 118\nexpect-text 135 115 SKYRANGER\n",
       {byte(kType, 0)}},
      {"down from SKYRANGER",
       {byte(kType, 0)},
       "click 241 118\nexpect-text 135 115 FIRESTORM\n",
       {byte(kType, 4)}},
      {"up from AVENGER",
       {byte(kType, 2)},
       "click 231 118\nexpect-text 135 115 INTERCEPTOR\n",
       {byte(kType, 3)}},
      {"stray 255 up",
       {byte(kType, 255)},
       "click 231 118\nexpect-text 135 115 SKYRANGER\n",
       {byte(kType, 0)}},
      {"stray 255 down", {byte(kType, 255)}, "click 241 118\n", {byte(kType, 254)}},
      {"stray 7 up", {byte(kType, 7)}, "click 231 118\n", {byte(kType, 8)}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// STINGRAY … PLASMA CANNON, NONE (255), STINGRAY upwards, and back downwards.
TEST(CraftEditor, WeaponsRingThroughNone) {
  const std::vector<StepCase> cases{
      {"up from PLASMA CANNON",
       {byte(kWeapon1, 5)},
       "click 142 60\nexpect-text 48 57 NONE\n",
       {byte(kWeapon1, 255)}},
      {"up from NONE",
       {byte(kWeapon1, 255)},
       "click 142 60\nexpect-text 48 57 STINGRAY\n",
       {byte(kWeapon1, 0)}},
      {"down from STINGRAY",
       {byte(kWeapon1, 0)},
       "click 152 60\nexpect-text 48 57 NONE\n",
       {byte(kWeapon1, 255)}},
      {"down from NONE",
       {byte(kWeapon1, 255)},
       "click 152 60\nexpect-text 48 57 PLASMA CANNON\n",
       {byte(kWeapon1, 5)}},
      {"a stored 6 shows NONE", {byte(kWeapon1, 6)}, "expect-text 48 57 NONE\n", {}},
      {"stored 6 up",
       {byte(kWeapon1, 6)},
       "click 142 60\nexpect-text 48 57 NONE\n",
       {byte(kWeapon1, 255)}},
      {"stored 6 down",
       {byte(kWeapon1, 6)},
       "click 152 60\nexpect-text 48 57 PLASMA CANNON\n",
       {byte(kWeapon1, 5)}},
      {"stray 100 up",
       {byte(kWeapon2, 100)},
       "click 255 60\nexpect-text 161 57 NONE\n",
       {byte(kWeapon2, 255)}},
      {"stray 100 down", {byte(kWeapon2, 100)}, "click 265 60\n", {byte(kWeapon2, 99)}},
      {"weapon 2 up from CANNON",
       {byte(kWeapon2, 2)},
       "click 255 60\nexpect-text 161 57 FUSION BALL\n",
       {byte(kWeapon2, 3)}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

TEST(CraftEditor, FiguresWrapInTheirWidth) {
  const std::vector<StepCase> cases{
      {"damage up from 255",
       {byte(kDamage, 255)},
       "click 85 27\nexpect-text 59 24 000\n",
       {byte(kDamage, 0)}},
      {"damage down", {byte(kDamage, 7)}, "click 95 27\nexpect-text 59 24 006\n", {byte(kDamage, 6)}},
      {"ammo 1 down from 0",
       {byte(kAmmo1, 0)},
       "click 116 68\nexpect-text 83 65 255\n",
       {byte(kAmmo1, 255)}},
      {"ammo 2 up",
       {byte(kAmmo2, 9)},
       "click 241 68\nexpect-text 217 65 010\n",
       {byte(kAmmo2, 10)}},
      {"speed down from 0",
       {word(kSpeed, 0)},
       "click 193 27\nexpect-text 140 24 65535\n",
       {word(kSpeed, 65535)}},
      {"fuel up", {word(kFuel, 41)}, "click 275 27\nexpect-text 232 24 00042\n", {word(kFuel, 42)}},
      {"speed a thousand up from 65535",
       {word(kSpeed, 65535)},
       "rclick 183 27\nexpect-text 140 24 00999\n",
       {word(kSpeed, 999)}},
      {"speed a thousand down",
       {word(kSpeed, 1500)},
       "rclick 193 27\nexpect-text 140 24 00500\n",
       {word(kSpeed, 500)}},
      {"fuel a thousand down from 0",
       {word(kFuel, 0)},
       "rclick 285 27\nexpect-text 232 24 64536\n",
       {word(kFuel, 64536)}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// Values that no table holds, from a save written elsewhere, read as unknown within their fields.
TEST(CraftEditor, StrayValuesShowSafely) {
  runStepCase({"stray values",
               {byte(kType, 255), byte(kWeapon1, 100), byte(kWeapon2, 7)},
               "expect-text 135 115 UNKNOWN\nexpect-text 48 57 UNKNOWN\n"
               "expect-text 161 57 UNKNOWN\n",
               {}});
}

// WEAPON 1's AMMO up rectangle stops one row short of its face.
TEST(CraftEditor, AmmoArrowsAtTheirBottomRow) {
  const std::vector<StepCase> cases{
      {"ammo 1 up, row 72", {byte(kAmmo1, 20)}, "click 106 72\nexpect-text 83 65 020\n", {}},
      {"ammo 1 up, row 71", {byte(kAmmo1, 20)}, "click 106 71\n", {byte(kAmmo1, 21)}},
      {"ammo 1 down, row 72", {byte(kAmmo1, 20)}, "click 116 72\n", {byte(kAmmo1, 19)}},
      {"ammo 2 up, row 72", {byte(kAmmo2, 20)}, "click 241 72\n", {byte(kAmmo2, 21)}},
      {"ammo 2 down, row 72", {byte(kAmmo2, 20)}, "click 251 72\n", {byte(kAmmo2, 19)}},
      {"a press on nothing", {}, "click 20 100\nclick 300 190\n", {}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

TEST(CraftEditor, RightButtonOnlyStepsThousands) {
  const std::vector<StepCase> cases{
      {"drawn after the release",
       {word(kFuel, 2500)},
       "move 285 27\npress right\nwait 3\nexpect-text 232 24 02500\nrelease right\nwait 1\n"
       "expect-text 232 24 01500\n",
       {word(kFuel, 1500)}},
      {"elsewhere it only waits",
       {byte(kType, 1), byte(kDamage, 33), byte(kWeapon1, 2)},
       "rclick 85 27\nrclick 106 68\nrclick 241 68\nrclick 142 60\nrclick 265 60\n"
       "rclick 231 118\nrclick 184 12\nrclick 194 12\nrclick 150 180\n" +
           expectNumber("001") +
           "expect-text 135 115 LIGHTNING\nexpect-text 59 24 033\nexpect-text 48 57 CANNON\n",
       {}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// Held from a tick's start: steps at 0, 11, 12, 13 … for SPEED and FUEL, at 0, 11, 13, 15 … for
// DAMAGE and AMMO.
TEST(CraftEditor, HeldArrowsRepeat) {
  const std::vector<StepCase> cases{
      {"speed clicked", {word(kSpeed, 500)}, hold("183 27", 5), {word(kSpeed, 501)}},
      {"speed held",
       {word(kSpeed, 500)},
       hold("183 27", 20) + "expect-text 140 24 00510\n",
       {word(kSpeed, 510)}},
      {"fuel held down", {word(kFuel, 500)}, hold("285 27", 30), {word(kFuel, 480)}},
      {"damage clicked", {byte(kDamage, 50)}, hold("85 27", 5), {byte(kDamage, 51)}},
      {"damage held",
       {byte(kDamage, 50)},
       hold("85 27", 20) + "expect-text 59 24 056\n",
       {byte(kDamage, 56)}},
      {"ammo held down", {byte(kAmmo2, 100)}, hold("251 68", 30), {byte(kAmmo2, 89)}},
  };
  for (const StepCase& c : cases) runStepCase(c);
}

// The craft are record 0 and the records after it whose list mark is 65535, 50 at most. Every
// selector click counts as a change, even when it shows the same craft again.
TEST(CraftEditor, SelectorWrapsBothWays) {
  struct ListCase {
    const char* name;
    int last;
    std::string actions;
    int status;  // 3: EXIT asked about unsaved changes and the script ended there
  };
  const std::vector<ListCase> cases{
      {"craft 0 alone, opened and closed", 0, expectNumber("001"), 0},
      {"craft 0 alone, next", 0, kNext + expectNumber("001"), 3},
      {"craft 0 alone, previous", 0, kPrevious + expectNumber("001"), 3},
      {"four craft", 3,
       times(3, kNext) + expectNumber("004") + "expect-text 135 115 INTERCEPTOR\n" + kNext +
           expectNumber("001") + "expect-text 135 115 SKYRANGER\n" + kPrevious +
           expectNumber("004"),
       3},
      {"all fifty", 49,
       kPrevious + expectNumber("050") + kNext + expectNumber("001") + times(49, kNext) +
           expectNumber("050"),
       3},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFixture save(19);
    makeList(save, c.last);
    save.write();
    const qmtest::RunResult result = qmtest::runScript(save.dir(), kOpen + c.actions + kOk + kExit);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(qmtest::differences(save.bytes(), save.onDisk()), std::vector<std::size_t>{});
  }
}

// Edits on three soldiers and three craft, then SAVE: the edited bytes change and every other
// byte of the eight files is written back as it was loaded.
TEST(RecordEditors, SessionSavesExactlyTheTouchedBytes) {
  auto soldier = [](int index, std::size_t field) {
    return savedata::kSoldierFile +
           savedata::kSoldierRecordBytes * static_cast<std::size_t>(index) + field;
  };
  SaveFixture save(23);
  for (int i = 1; i <= 5; ++i) save.setWord(soldier(i, 4), 1);
  save.setWord(soldier(6, 4), 0);
  makeList(save, 2);
  const std::vector<Value> given{
      {soldier(0, 0), 1, true},       // RANK
      {soldier(1, 8), 7, true},       // MISSIONS
      {soldier(1, 53), 30},           // TIME UNITS ADDED
      {soldier(2, 52), 3},            // BRAVERY ORIGINAL
      {soldier(2, 10), 64999, true},  // KILLS
      {craft(0, kDamage), 50},       {craft(1, kWeapon2), 255},
      {craft(1, kFuel), 100, true},  {craft(2, kType), 2},
  };
  const std::vector<Value> saved{
      {soldier(0, 0), 2, true}, {soldier(1, 8), 8, true},      {soldier(1, 53), 29},
      {soldier(2, 52), 2},      {soldier(2, 10), 463, true},   {craft(0, kDamage), 51},
      {craft(1, kWeapon2), 0},  {craft(1, kFuel), 1100, true}, {craft(2, kType), 1},
  };
  for (const Value& value : given) put(save.bytes(), value);
  save.write();
  const std::string script =
      "click 250 86\n"                               // SOLDIERS
      "click 80 51\n"                                // soldier 0: RANK up
      "click 18 40\nclick 210 51\nclick 230 84\n"    // soldier 1: MISSIONS up, TU ADDED down
      "click 18 40\nclick 157 120\nrclick 298 51\n"  // soldier 2: BRAVERY up, KILLS +1000
      "click 50 40\n" +                              // OK
      kOpen +                                        // MODIFY CRAFT
      "click 85 27\n"                                // craft 0: DAMAGE up
      "click 184 12\nclick 255 60\nrclick 275 27\n"  // craft 1: WEAPON 2 up, FUEL +1000
      "click 184 12\nclick 241 118\n" +              // craft 2: SHIP TYPE down
      kOk +
      std::string(qmtest::kSaveAndExit);
  const qmtest::RunResult result = qmtest::runScript(save.dir(), script);
  EXPECT_EQ(result.status, 0) << result.err;
  qmtest::SaveBytes expected = save.bytes();
  for (const Value& value : saved) put(expected, value);
  EXPECT_EQ(qmtest::differences(expected, save.onDisk()), std::vector<std::size_t>{});
}

}  // namespace
