// Another program (the game, most often) writes the save while the editor has it open: the first
// SAVE, or YES in the unsaved-changes question, writes nothing and says which files changed and
// when, keeps that version as a backup where it can, and a SAVE again writes over it.
#include <gtest/gtest.h>

#include <string>

#include "savedata/save_set.hpp"
#include "support/scenario.hpp"
#include "support/shell_scenario.hpp"

namespace {

using qmtest::runScript;
using qmtest::SaveBytes;
using qmtest::SaveFixture;

constexpr std::size_t kCraftByte = savedata::kCraftFile + 77;
constexpr std::string_view kStepFunding = "click 250 128\nclick 122 44\nclick 150 176\n";
// The game writes one byte of CRAFT.DAT.
constexpr std::string_view kGameWrites = "poke CRAFT.DAT 77 34\n";
constexpr std::string_view kSave = "click 280 140\nwait 1\n";
constexpr std::string_view kSaveFailed = "expect-text 0 0 SAVE FAILED!\n";
// The held-back line names the folder, then the files: ", CRAFT.DAT (written …".
const std::string kHeldBack =
    ", CRAFT.DAT (written ";
const std::string kWroteNothing = ") changed on disk since the save was loaded or last saved, so this SAVE wrote nothing";

// The save as the game left it: the byte it wrote, nothing of the editor's.
SaveBytes asTheGameWroteIt(SaveBytes bytes) {
  bytes[kCraftByte] = 34;
  return bytes;
}

// The save as the editor shows it, written: the funding stepped, the byte as it was loaded.
SaveBytes asTheEditorWroteIt(SaveBytes bytes) {
  const auto funding = static_cast<std::uint16_t>((bytes[savedata::kDiplomFile + 4] | bytes[savedata::kDiplomFile + 5] << 8) + 1);
  bytes[savedata::kDiplomFile + 4] = static_cast<std::uint8_t>(funding & 0xFF);
  bytes[savedata::kDiplomFile + 5] = static_cast<std::uint8_t>(funding >> 8);
  return bytes;
}

// With a backup kept and without (the state folder, where backups go, out of reach): the first SAVE
// writes nothing and says so, in a line, the title and the name field; the version the game wrote
// is kept as a backup where that can be done; the second SAVE writes what the editor shows.
TEST(ChangedOnDisk, TheFirstSaveOverAnotherProgramsVersionWritesNothing) {
  struct Case {
    const char* what;
    bool backups;
    std::string kept;
  };
  for (const Case& c : {Case{"a backup kept", true, "; that version is kept as a backup. SAVE again to write over it\n"},
                        Case{"no backup kept", false,
                             ": not a folder), so a SAVE again writes over it for good\n"}}) {
    SCOPED_TRACE(c.what);
    SaveFixture save(71);
    // A file where the state folder should be.
    const std::vector<std::string> environment =
        c.backups ? std::vector<std::string>{} : std::vector<std::string>{"XDG_STATE_HOME=" + save.path("BASE.DAT").string()};
    save.setByte(kCraftByte, 0x11);
    save.write();
    const auto once = runScript(save.dir(),
                                std::string(kStepFunding) + std::string(kGameWrites) + std::string(kSave) +
                                    std::string(kSaveFailed) +
                                    "expect-title Quartermaster (the save changed on disk; nothing was written, SAVE again "
                                    "to write over it) *\n",
                                {}, environment);
    EXPECT_EQ(once.status, qmtest::kStillRunning) << once.out << once.err;
    const std::size_t line = once.err.find(kHeldBack);
    EXPECT_NE(once.err.find(kWroteNothing, line), std::string::npos) << once.err;
    EXPECT_NE(once.err.find(c.kept, line), std::string::npos) << once.err;
    EXPECT_EQ(save.onDisk(), asTheGameWroteIt(save.bytes()));
    const auto backups = qmtest::backupsOf(save);
    EXPECT_EQ(backups.size(), c.backups ? 1u : 0u);
    if (!backups.empty()) {
      EXPECT_EQ(qmtest::bytesIn(backups.back()), asTheGameWroteIt(save.bytes()));
    }

    save.write();
    const auto twice = runScript(save.dir(), std::string(kStepFunding) + std::string(kGameWrites) + std::string(kSave) +
                                                 std::string(kSave) + std::string(qmtest::kExitClick),
                                 {}, environment);
    EXPECT_EQ(twice.status, 0) << twice.err;
    EXPECT_EQ(save.onDisk(), asTheEditorWroteIt(save.bytes()));
  }
}

// YES in the unsaved-changes question over the game's version writes nothing, does not leave the
// save, and brings the main screen back saying so; EXIT and YES again write and leave.
TEST(ChangedOnDisk, YesOverAnotherProgramsVersionGoesBackToTheMainScreen) {
  SaveFixture save(72);
  qmtest::setUpBases(save);
  save.write();
  const std::string yesOnce = std::string(kStepFunding) + std::string(kGameWrites) + std::string(qmtest::kExitClick) +
                              "wait 1\n" + std::string(qmtest::kYesClick) + "wait 1\n" + std::string(kSaveFailed) +
                              qmtest::expectText(193, 8, qmtest::kBaseNames[0]);
  const auto once = runScript(save.dir(), yesOnce);
  EXPECT_EQ(once.status, qmtest::kStillRunning) << once.out << once.err;
  EXPECT_NE(once.err.find(kWroteNothing), std::string::npos) << once.err;
  EXPECT_EQ(save.onDisk(), asTheGameWroteIt(save.bytes()));

  save.write();
  const auto twice = runScript(save.dir(), yesOnce + std::string(qmtest::kExitClick) + "wait 1\n" +
                                               std::string(qmtest::kYesClick) + "wait 2\n");
  EXPECT_EQ(twice.status, 0) << twice.err;
  EXPECT_EQ(save.onDisk(), asTheEditorWroteIt(save.bytes()));
}

}  // namespace
