// Undo and redo through the runner: Ctrl+Z takes back the last change, a held arrow's steps from
// press to release being one; Ctrl+Y and Ctrl+Shift+Z make it again; the title says what, the
// screen on show draws it, SAVE does not cut the history, and on the hidden screen the keys are
// keys like any other.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "../fuzz/screens.hpp"
#include "support/scenario.hpp"
#include "support/shell_scenario.hpp"

namespace {

using qmtest::runScript;
using qmtest::SaveFixture;
using qmtest::SaveBytes;

constexpr std::size_t funding(int row) { return savedata::kDiplomFile + 36 * row + 4; }
constexpr std::size_t soldierRank(int soldier) { return savedata::kSoldierFile + 68 * soldier; }

const std::string kOpenFunding = "click 250 128\n", kFundingOk = "click 150 175\n";
const std::string kOpenSoldiers = "click 250 89\n", kSoldiersOk = "click 51 39\n";
const std::string kUndo = "key ctrl+z\nwait 1\n", kRedo = "key ctrl+y\nwait 1\n", kRedoShift = "key ctrl+shift+z\nwait 1\n";
const std::string kSave = std::string(qmtest::kSaveClick);

// Country `row`'s Funding up arrow: clicked once, or held for `ticks`.
std::string fundingUp(int row) { return "click 122 " + std::to_string(44 + 8 * row) + "\n"; }
std::string holdFundingUp(int row, int ticks) {
  return "move 122 " + std::to_string(44 + 8 * row) + "\npress left\nwait " + std::to_string(ticks) +
         "\nrelease left\nwait 1\n";
}
std::string expectFunding(int row, unsigned value) { return qmtest::expectText(146, 40 + 8 * row, qmtest::digits(value, 5)); }
std::string expectTitle(const std::string& note, bool unsaved = true) {
  return "expect-title Quartermaster (" + note + ")" + (unsaved ? " *" : "") + "\n";
}
std::string note(const char* what, int country, unsigned from, unsigned to) {
  return std::string(what) + ": Funding of country " + std::to_string(country) + ", " + qmtest::digits(from, 5) +
         " \u2192 " + qmtest::digits(to, 5);
}

SaveBytes withWord(SaveBytes bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
  return bytes;
}

// A save whose first two countries' funding is known.
SaveFixture& prepared(SaveFixture& save) {
  save.setWord(funding(0), 1600);
  save.setWord(funding(1), 500);
  save.write();
  return save;
}

// A hold of 40 ticks is one change: one undo gives back exactly the bytes before the press, on
// the screen at once and on the disk after SAVE.
TEST(Undo, OneUndoTakesBackAWholeHold) {
  SaveFixture save(51);
  prepared(save);
  const SaveBytes loaded = save.bytes();
  // How far 40 ticks take the figure, from a run that saves it.
  ASSERT_EQ(runScript(save.dir(), kOpenFunding + holdFundingUp(0, 40) + kFundingOk + std::string(qmtest::kSaveAndExit)).status, 0);
  const unsigned held = save.onDisk()[funding(0)] | save.onDisk()[funding(0) + 1] << 8;
  ASSERT_GT(held, 1600u + 20);
  save.write();

  const auto run = runScript(save.dir(), kOpenFunding + holdFundingUp(0, 40) + expectFunding(0, held) + kUndo +
                                             expectFunding(0, 1600) + expectTitle(note("undone", 1, held, 1600)) +
                                             kFundingOk + std::string(qmtest::kSaveAndExit));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(qmtest::differences(save.onDisk(), loaded), std::vector<std::size_t>{});
}

// Undo and redo as they follow one another: redo makes the change again with either key, a new
// change drops what could have been redone, and each key says so when it has nothing to do.
TEST(Undo, RedoAndWhatANewChangeDrops) {
  struct Case {
    const char* name;
    std::string steps;        // on the funding screen, after it opened
    unsigned first, second;   // countries 1 and 2 at the end
  };
  const Case cases[] = {
      {"undo then redo", fundingUp(0) + kUndo + kRedo + expectTitle(note("redone", 1, 1600, 1601)) +
                             expectFunding(0, 1601), 1601, 500},
      {"Ctrl+Shift+Z redoes too", fundingUp(0) + kUndo + kRedoShift + expectFunding(0, 1601), 1601, 500},
      {"two undone, two redone, in order", fundingUp(0) + fundingUp(1) + kUndo + kUndo + expectFunding(1, 500) +
                                               kRedo + expectFunding(0, 1601) + expectFunding(1, 500) + kRedo,
       1601, 501},
      {"a new change drops the redo", fundingUp(0) + kUndo + fundingUp(1) + kRedo +
                                          expectTitle("nothing to redo") + expectFunding(0, 1600), 1600, 501},
      {"undo as far as the run goes, and no further",
       fundingUp(0) + fundingUp(0) + fundingUp(1) + kUndo + kUndo + kUndo + kUndo + expectTitle("nothing to undo"),
       1600, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFixture save(52);
    prepared(save);
    const auto run = runScript(save.dir(), kOpenFunding + c.steps + kFundingOk + std::string(qmtest::kSaveAndExit));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(save.onDisk(), withWord(withWord(save.bytes(), funding(0), c.first), funding(1), c.second));
  }
}

// A change made on one screen is undone from another, and shows when its own screen opens.
TEST(Undo, AChangeOfAnotherScreenIsUndoneAndShowsWhenItsScreenOpens) {
  SaveFixture save(53);
  save.setWord(soldierRank(0), 1);
  prepared(save);
  const SaveBytes loaded = save.bytes();
  const std::string rankUp = "click 81 52\n";
  const auto run = runScript(save.dir(), kOpenFunding + fundingUp(0) + kFundingOk + kOpenSoldiers + rankUp + kUndo +
                                             kUndo + expectTitle(note("undone", 1, 1601, 1600)) + kSoldiersOk +
                                             kOpenFunding + expectFunding(0, 1600) + kFundingOk +
                                             std::string(qmtest::kSaveAndExit));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(qmtest::differences(save.onDisk(), loaded), std::vector<std::size_t>{});
}

// SAVE does not cut the history: a change saved and then undone is a change not yet saved, so
// EXIT asks, and a second SAVE puts the loaded bytes back on the disk. The undo's note stands
// before the SAVE's, which comes back alone once a new change makes the undo past.
TEST(Undo, AnUndoAfterSaveIsUnsavedAndASecondSaveWritesTheLoadedBytes) {
  SaveFixture save(54);
  prepared(save);
  const SaveBytes loaded = save.bytes();
  const std::string changeAndSave = kOpenFunding + fundingUp(0) + kFundingOk + kSave;

  auto run = runScript(save.dir(),
                       changeAndSave + kUndo + expectTitle(note("undone", 1, 1601, 1600) + "; saved 14:02") +
                           kOpenFunding + fundingUp(1) + kFundingOk + expectTitle("saved 14:02") +
                           std::string(qmtest::kExitClick) + "wait 2\n",
                       qmtest::kCalendarAt1402, qmtest::kInUtc);
  EXPECT_EQ(run.status, qmtest::kStillRunning) << "EXIT did not ask: " << run.err;
  EXPECT_EQ(save.onDisk(), withWord(loaded, funding(0), 1601));

  save.write();
  run = runScript(save.dir(),
                  changeAndSave + kUndo + kSave + "expect-title Quartermaster (saved 14:02)\n" + std::string(qmtest::kExitClick),
                  qmtest::kCalendarAt1402, qmtest::kInUtc);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(save.onDisk(), loaded);
}

// On the hidden screen every key belongs to the key word: Ctrl+Z there is a wrong key, as any
// other is, and undoes nothing. Typed on the main screen it is taken there as an undo, at once,
// and the keys typed around it wait for the hidden screen as before.
TEST(Undo, OnTheHiddenScreenTheKeysAreKeysLikeAnyOther) {
  struct Case {
    const char* name;
    std::string script;
    bool wordWritten, fundingUndone;
  };
  const std::string hidden(qmtest::kOpenHidden), leave(qmtest::kLeaveHidden);
  const std::string changed = kOpenFunding + fundingUp(0) + kFundingOk;
  const Case cases[] = {
      {"the word alone", changed + hidden + "type XYZZY\nwait 1\n" + leave, true, false},
      {"Ctrl+Z inside the word", changed + hidden + "type XY\nwait 1\n" + kUndo + "type ZZY\nwait 1\n" + leave, false,
       false},
      {"Ctrl+Y inside the word", changed + hidden + "type XYZ\nwait 1\n" + kRedo + "type ZY\nwait 1\n" + leave, false,
       false},
      {"Ctrl+Z on the main screen between the word's keys", changed + "type XYZ\nwait 1\n" + kUndo +
                                                                "type ZY\nwait 1\n" + hidden + "wait 2\n" + leave,
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFixture save(55);
    prepared(save);
    save.setByte(savedata::kIglobFile, 0);
    save.write();
    const auto run = runScript(save.dir(), c.script + kSave + std::string(qmtest::kExitClick));
    ASSERT_EQ(run.status, 0) << run.err;
    const SaveBytes disk = save.onDisk();
    EXPECT_EQ(disk[savedata::kIglobFile] == 10, c.wordWritten);
    EXPECT_EQ(disk[funding(0)] | disk[funding(0) + 1] << 8, c.fundingUndone ? 1600 : 1601);
  }
}

// The secret area's rewrite undone and redone at once, its note telling it by the save's name, the
// one of its fields a person knows, quoted and with a byte that would not show as itself written
// \xNN, and the count of the values known only by where they lie.
TEST(Undo, TheSecretAreasRewriteIsToldByTheSavesName) {
  SaveFixture save(58);
  // Every field the word writes holds another value before it: the name and eleven values.
  save.setText(savedata::kSaveInfoFile + savedata::kSaveInfoName, "Old\x01name");
  for (const std::size_t at : {30, 32, 34, 36}) save.setByte(savedata::kSaveInfoFile + at, 7);
  for (const std::size_t at : {0, 4, 8, 12, 16, 20}) save.setByte(savedata::kIglobFile + at, 7);
  for (std::size_t at = 0; at < 4; ++at) save.setByte(savedata::kLiglobFile + at, 0);
  save.write();
  const SaveBytes loaded = save.bytes();
  const std::string name = "SAVEINFO.DAT: the save's name, ";
  const auto run = runScript(
      save.dir(), std::string(qmtest::kOpenHidden) + "type XYZZY\nwait 1\n" + std::string(qmtest::kLeaveHidden) + kUndo +
                      expectTitle("undone: " + name + "\"QUILLO ROCKS!!\" \u2192 \"Old\\x01name\", and 11 secret area values") +
                      kRedo +
                      expectTitle("redone: " + name + "\"Old\\x01name\" \u2192 \"QUILLO ROCKS!!\", and 11 secret area values") +
                      kUndo +
                      kSave + std::string(qmtest::kExitClick));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(save.onDisk(), loaded);
}

// A thousand random changes on every editor, undone one by one on the main screen, end on the
// bytes loaded, and every step of the way back is in the title's words.
TEST(Undo, AThousandRandomChangesUndoneEndOnTheLoadedBytes) {
  SaveFixture save(56);
  qmtest::setUpBases(save);
  // Every base a slot of its own, so that a base button always chooses.
  for (int b = 0; b < 8; ++b) save.setWord(qmtest::baseRecord(b) + 288, 0);
  save.write();
  const SaveBytes loaded = save.bytes();

  std::mt19937 random(57);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const auto click = [](qmfuzz::Spot spot) { return "click " + std::to_string(spot.x) + " " + std::to_string(spot.y) + "\n"; };
  std::string script;
  int clicks = 0;
  while (clicks < 1000) {
    script += click(qmfuzz::baseButton(static_cast<int>(pick(8))));
    const auto editor = pick(6);
    const auto spots = qmfuzz::kEditorSpots[editor];
    script += click(qmfuzz::menuButton(static_cast<int>(editor)));
    if (editor == 0) script += click(qmfuzz::gridSquare(static_cast<int>(pick(36))));
    for (std::size_t n = 1 + pick(30); n > 0 && clicks < 1000; --n, ++clicks) script += click(spots[1 + pick(spots.size() - 1)]);
    script += click(spots[0]);
  }
  for (int k = 0; k < 1000; ++k) script += kUndo;
  script += expectTitle("nothing to undo") + kSave + std::string(qmtest::kExitClick);
  const auto run = runScript(save.dir(), script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(qmtest::differences(save.onDisk(), loaded), std::vector<std::size_t>{});
}

}  // namespace
