// The changes not yet saved, as the runner's `changes` prints them: one line per field that
// differs from the save as last read or written, the one changed last first, a field changed back
// or undone not at all, nothing once SAVE has written them, an undo after SAVE again; F2 prints the same from the main screen and the editors, and is a key
// like any other on the hidden screen.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.hpp"
#include "support/shell_scenario.hpp"

namespace {

using qmtest::SaveFixture;

constexpr std::size_t funding(int c) { return savedata::kDiplomFile + 36 * static_cast<std::size_t>(c - 1) + 4; }
constexpr std::size_t kSoldier1 = savedata::kSoldierFile;

const std::string kFunding = "click 250 128\n", kFundingOk = "click 150 175\n";
std::string fundingArrow(int c, bool up) {
  return "click " + std::to_string(up ? 122 : 135) + " " + std::to_string(44 + 8 * (c - 1)) + "\n";
}
const std::string kSoldiers = "click 250 89\n", kSoldiersOk = "click 40 38\n";
const std::string kRankUp = "click 80 51\n", kMissionsUp = "click 211 51\n", kKillsUp = "click 298 51\n";
// EXIT, and NO to the question: the run ends at once, writing nothing.
const std::string kLeave = "click 200 140\nclick 228 80\n";

void setUp(SaveFixture& save) {
  for (int c = 1; c <= 16; ++c) save.setWord(funding(c), static_cast<std::uint16_t>(100 * c));
  save.setText(kSoldier1 + 16, "Ann Example");
  save.setWord(kSoldier1, 2);       // SERGEANT
  save.setWord(kSoldier1 + 8, 10);  // missions
  save.setWord(kSoldier1 + 10, 7);  // kills
  // What the secret area's word rewrites: the save's name, and values known only by where they lie.
  save.setText(savedata::kSaveInfoFile + savedata::kSaveInfoName, "Old name");
  for (const std::size_t at : {30, 32, 34, 36}) save.setByte(savedata::kSaveInfoFile + at, 7);
  for (const std::size_t at : {0, 4, 8, 12, 16, 20}) save.setByte(savedata::kIglobFile + at, 7);
  for (std::size_t at = 0; at < 4; ++at) save.setByte(savedata::kLiglobFile + at, 0);
}

TEST(Changes, ListsEachFieldNotYetSavedOnce) {
  std::string everyCountry, everyFunding;
  for (int c = 16; c >= 1; --c) everyCountry += fundingArrow(c, true);
  for (int c = 1; c <= 16; ++c)
    everyFunding += "Funding of country " + std::to_string(c) + ": " + qmtest::digits(100u * c, 5) + " → " +
                    qmtest::digits(100u * c + 1, 5) + "\n";
  const struct {
    const char* what;
    std::string script;
    std::string listed;
  } cases[] = {
      {"nothing changed", "changes\n" + kLeave.substr(0, kLeave.find('\n') + 1), ""},
      {"a field changed and changed back",
       kFunding + fundingArrow(6, true) + fundingArrow(6, false) + kFundingOk + "changes\n" + kLeave, ""},
      {"one field", kFunding + fundingArrow(6, true) + kFundingOk + "changes\n" + kLeave,
       "Funding of country 6: 00600 → 00601\n"},
      {"one field, then SAVE", kFunding + fundingArrow(6, true) + kFundingOk + "click 280 140\nchanges\nclick 200 140\n",
       ""},
      {"a soldier's several fields", kSoldiers + kKillsUp + kMissionsUp + kRankUp + kSoldiersOk + "changes\n" + kLeave,
       "Soldier 1 (Ann Example): rank: SERGEANT → CAPTAIN\n"
       "Soldier 1 (Ann Example): missions: 00010 → 00011\n"
       "Soldier 1 (Ann Example): kills: 00007 → 00008\n"},
      {"every country's funding", kFunding + everyCountry + kFundingOk + "changes\n" + kLeave, everyFunding},
      {"newest first", kFunding + fundingArrow(1, true) + kFundingOk + kSoldiers + kKillsUp + kSoldiersOk + kFunding +
                           fundingArrow(2, true) + kFundingOk + "changes\n" + kLeave,
       "Funding of country 2: 00200 → 00201\n"
       "Soldier 1 (Ann Example): kills: 00007 → 00008\n"
       "Funding of country 1: 00100 → 00101\n"},
      {"a change undone", kFunding + fundingArrow(6, true) + fundingArrow(1, true) + "key ctrl+z\nwait 2\n" + kFundingOk +
                              "changes\n" + kLeave,
       "Funding of country 6: 00600 → 00601\n"},
      {"a change undone after SAVE", kFunding + fundingArrow(6, true) + kFundingOk + "click 280 140\nkey ctrl+z\nwait 2\n" +
                                         "changes\n" + kLeave,
       "Funding of country 6: 00601 → 00600\n"},
      {"the secret area's word", std::string(qmtest::kOpenHidden) + "type XYZZY\nwait 2\n" +
                                     std::string(qmtest::kLeaveHidden) + "changes\n" + kLeave,
       "SAVEINFO.DAT: the save's name: \"Old name\" → \"QUILLO ROCKS!!\"\n"
       "SAVEINFO.DAT: secret area value at byte 30: 007 → 010\n"
       "SAVEINFO.DAT: secret area value at byte 32: 007 → 002\n"
       "SAVEINFO.DAT: secret area value at byte 34: 007 → 001\n"
       "SAVEINFO.DAT: secret area value at byte 36: 007 → 030\n"
       "IGLOB.DAT: secret area value at byte 0: 007 → 010\n"
       "IGLOB.DAT: secret area value at byte 4: 007 → 005\n"
       "IGLOB.DAT: secret area value at byte 8: 007 → 002\n"
       "IGLOB.DAT: secret area value at byte 12: 007 → 001\n"
       "IGLOB.DAT: secret area value at byte 16: 007 → 030\n"
       "IGLOB.DAT: secret area value at byte 20: 007 → 000\n"
       "LIGLOB.DAT: secret area value at bytes 0-3: 0 → 2147483647\n"},
      {"F2 in an editor", kFunding + fundingArrow(6, true) + "key f2\nwait 2\n" + kFundingOk + kLeave,
       "Funding of country 6: 00600 → 00601\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFixture save(51);
    setUp(save);
    save.write();
    const qmtest::RunResult result = qmtest::runScript(save.dir(), "wait 1\n" + c.script);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Loading Data Files\n" + c.listed);
  }
}

// On the hidden screen F2 takes no list out of the keyboard: it is a wrong key of the word there,
// which it breaks.
TEST(Changes, F2OnTheHiddenScreenIsAKeyOfTheWord) {
  SaveFixture save(52);
  qmtest::setUpBases(save);
  save.write();
  const std::string broken = std::string(qmtest::kOpenHidden) + "wait 2\ntype XY\nwait 2\nkey f2\nwait 2\ntype ZZY\n" +
                             "wait 2\n" + std::string(qmtest::kLeaveHidden) + "changes\n";
  const qmtest::RunResult result = qmtest::runScript(save.dir(), "wait 1\n" + broken + "click 200 140\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Loading Data Files\n");
  EXPECT_EQ(save.onDisk(), save.bytes());
}

}  // namespace
