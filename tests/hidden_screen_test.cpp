// The hidden screen end to end: the key word, how its characters are matched, and what it
// writes into the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "savedata/save_set.hpp"
#include "savedata/session.hpp"
#include "shell/shell.hpp"
#include "support/scenario.hpp"
#include "support/shell_scenario.hpp"

namespace {

using namespace qmtest;

struct Store {
  std::size_t offset;
  std::uint8_t value;
};

// What the word writes, by SaveSet offset: SaveInfo starts at 25384, IglobBlock at 25424,
// LiglobBlock at 25484.
std::vector<Store> wordStores() {
  std::vector<Store> stores{{25424, 10}, {25428, 5},  {25432, 2},  {25436, 1},  {25440, 30},
                            {25444, 0},  {25484, 0xFF}, {25485, 0xFF}, {25486, 0xFF}, {25487, 0x7F},
                            {25414, 10}, {25416, 2},  {25418, 1},  {25420, 30}};
  const std::string_view rocks("QUILLO ROCKS!!\0", 15);
  for (std::size_t i = 0; i < rocks.size(); ++i) stores.push_back({25386 + i, static_cast<std::uint8_t>(rocks[i])});
  return stores;
}

// A save in which every byte the word writes holds something else, so each store shows.
void prepare(SaveFixture& save) {
  setUpBases(save);
  for (const Store& store : wordStores()) save.setByte(store.offset, static_cast<std::uint8_t>(store.value + 1));
  save.write();
}

void expectWordWritten(SaveFixture& save) {
  const SaveBytes disk = save.onDisk();
  std::vector<std::size_t> expected;
  for (const Store& store : wordStores()) {
    EXPECT_EQ(disk[store.offset], store.value) << "at " << store.offset;
    expected.push_back(store.offset);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(differences(save.bytes(), disk), expected);
}

std::string kTypeThenLeave(std::string_view keys) {
  return std::string(kOpenHidden) + "type " + std::string(keys) + "\nwait 1\n" + std::string(kLeaveHidden);
}

TEST(HiddenScreen, TheWordWritesExactlyItsBytesAndShowsItsText) {
  SaveFixture save(31);
  prepare(save);
  const std::string script = std::string(kOpenHidden) + "type XYZZY\nwait 1\n" + expectText(0, 0, "QUILLO ROCKS!!") +
                             std::string(kLeaveHidden) + std::string(kSaveAndExit);
  const RunResult run = runScript(save.dir(), script);
  ASSERT_EQ(run.status, 0) << run.err;
  expectWordWritten(save);
}

// After typing, the screen is left and EXIT pressed: the program ends at once when nothing was
// changed, and asks when the word was complete.
TEST(HiddenScreen, MatchesTheWordCharacterByCharacter) {
  struct Case {
    const char* keys;
    bool complete;
  };
  const std::vector<Case> cases{
      {"XYZZY", true},
      {"xyzzy", false},       // the other case
      {"XYZZ", false},
      {"XYZXYZZY", false},    // the wrong X is not compared again, so it begins nothing
      {"XYZXXYZZY", true},    // the X after it does
      {"QXYZZY", true},
      {"XYZZYXYZZ", true},    // the count starts again after a complete word
  };
  for (const Case& c : cases) {
    SaveFixture save(32);
    prepare(save);
    const RunResult run = runScript(save.dir(), kTypeThenLeave(c.keys) + std::string(kExitClick));
    EXPECT_EQ(run.status, c.complete ? kStillRunning : 0) << c.keys << "\n" << run.err;
    EXPECT_TRUE(differences(save.bytes(), save.onDisk()).empty()) << c.keys;
  }
}

TEST(HiddenScreen, TheCountOfMatchedCharactersOutlivesTheScreen) {
  SaveFixture save(33);
  prepare(save);
  const std::string script = kTypeThenLeave("XYZ") + std::string(kOpenHidden) + "type ZY\nwait 1\n" +
                             expectText(0, 0, "QUILLO ROCKS!!") + std::string(kLeaveHidden) +
                             std::string(kSaveAndExit);
  const RunResult run = runScript(save.dir(), script);
  ASSERT_EQ(run.status, 0) << run.err;
  expectWordWritten(save);
}

TEST(HiddenScreen, KeysTypedOnTheMainScreenCountWhenItOpens) {
  SaveFixture save(34);
  prepare(save);
  const std::string script = "type XYZZY\nwait 3\n" + std::string(kOpenHidden) + "wait 1\n" +
                             expectText(0, 0, "QUILLO ROCKS!!") + std::string(kLeaveHidden) + std::string(kSaveAndExit);
  const RunResult run = runScript(save.dir(), script);
  ASSERT_EQ(run.status, 0) << run.err;
  expectWordWritten(save);
}

TEST(HiddenScreen, TheWordAgainWritesAndShowsAgainAndEveryTimeExitAsks) {
  SaveFixture save(35);
  prepare(save);
  // Saved after the first time; the second time is a change of its own.
  const std::string twice = kTypeThenLeave("XYZZY") + std::string(kSaveClick) + std::string(kOpenHidden) +
                            "type XYZZY\nwait 1\n" + expectText(0, 0, "QUILLO ROCKS!!") +
                            std::string(kLeaveHidden) + std::string(kExitClick);
  const RunResult asked = runScript(save.dir(), twice);
  EXPECT_EQ(asked.status, kStillRunning) << asked.err;
  expectWordWritten(save);
}

// Ctrl+Q is the close button's key here too, whenever it comes among the keys typed: it never
// counts as a key of the word, and with nothing unsaved it ends the program.
TEST(HiddenScreen, CtrlQAmongTheKeysIsTheCloseButton) {
  for (const std::string typed : {"key ctrl+q\n", "type XY\nkey ctrl+q\n", "wait 1\ntype XYZ\nkey ctrl+q\n"}) {
    SCOPED_TRACE(typed);
    SaveFixture save(37);
    prepare(save);
    const RunResult run = runScript(save.dir(), std::string(kOpenHidden) + "wait 1\n" + typed + "wait 3\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(save.onDisk(), save.bytes());
  }
}

TEST(HiddenScreen, OnlyALeftClickReturns) {
  SaveFixture save(36);
  prepare(save);
  const std::string script = std::string(kOpenHidden) + "rclick 100 100\ntype XYZZY\nwait 1\n" +
                             expectText(0, 0, "QUILLO ROCKS!!") + "press left\nwait 2\n" +
                             expectText(0, 0, "QUILLO ROCKS!!") + "release left\nwait 2\n" +
                             expectText(193, 8, kBaseNames[0]) + std::string(kSaveAndExit);
  const RunResult run = runScript(save.dir(), script);
  ASSERT_EQ(run.status, 0) << run.err;
  expectWordWritten(save);
}

// Once the word is complete the screen looks at the mouse before it takes another key: a press
// made just then returns at once and leaves the next key waiting for the next opening.
TEST(HiddenScreen, ACompletedWordLooksAtTheMouseBeforeTheNextKey) {
  headless::configure({});
  ASSERT_TRUE(platform::mouseReset());
  platform::mouseShowCursor();
  for (const char key : std::string_view("XYZZYX")) headless::typeKey(static_cast<std::uint8_t>(key));
  constexpr std::size_t kLastLiglobStore = savedata::kLiglobFile + 3;
  savedata::Session session;
  std::uint8_t matched = 0;
  std::uint64_t pressedAt = 0;
  headless::setClockHook([&](std::uint64_t now) {
    if (pressedAt == 0 && session.saveSet[kLastLiglobStore] == 0x7F) {
      pressedAt = now;
      headless::setButton(0, true);
    }
    if (pressedAt != 0 && now == pressedAt + 20) headless::setButton(0, false);
    if (now > 100 * headless::kStepsPerTick) throw std::runtime_error("the hidden screen never returned");
  });
  shell::runHiddenScreen(session, matched);
  headless::setClockHook(nullptr);
  EXPECT_NE(pressedAt, 0u);
  EXPECT_TRUE(platform::keyWaiting());
}

}  // namespace
