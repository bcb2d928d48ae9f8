// Another program (the game, most often) writes the save while the editor has it open: the first
// SAVE, or YES in the unsaved-changes question, writes nothing and says which files changed and
// when, keeps that version as a backup where it can, and a SAVE again writes over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// The game cut short, grew or removed a file between the load and the SAVE (half-way through
// writing its save): the first SAVE, or YES, writes nothing whatever state the file is in, names it
// with what is wrong, says whether that version is kept, and leaves every file as the game left
// it; the second writes the save the editor shows, every file of its length again.
TEST(ChangedOnDisk, AFileCutShortGrownOrRemovedHoldsTheFirstSaveBack) {
  struct Case {
    const char* what;
    std::string gameDoes;  // between the edit and the SAVE, as script lines
    bool backups;
    bool byYes;
    std::string named;  // the file as the held-back line names it
    std::string kept;   // what the line says of a backup
    const char* file;
    std::uintmax_t leftAt;  // its length as the game left it; 0 for removed
  };
  const std::string kept = "; that version is kept as a backup. SAVE again to write over it\n";
  const std::string cutShort = "; no backup of that version could be kept (LIGLOB.DAT: 100 bytes long, must be 148), "
                               "so a SAVE again writes over it for good\n";
  const std::string removed = "; no backup of that version could be kept (SOLDIER.DAT: No such file or directory), so "
                              "a SAVE again writes over it for good\n";
  const std::string noState = ": not a folder), so a SAVE again writes over it for good\n";
  for (const Case& c : {
           Case{"cut short", "wait 2\nresize LIGLOB.DAT 100\nwait 2\n", true, false,
                ", LIGLOB.DAT (cut short: 100 bytes, not 148; written ", cutShort, "LIGLOB.DAT", 100},
           Case{"cut short, no state folder", "resize LIGLOB.DAT 100\n", false, false,
                ", LIGLOB.DAT (cut short: 100 bytes, not 148; written ", cutShort, "LIGLOB.DAT", 100},
           Case{"cut short, by YES", "wait 2\nresize LIGLOB.DAT 100\nwait 2\n", true, true,
                ", LIGLOB.DAT (cut short: 100 bytes, not 148; written ", cutShort, "LIGLOB.DAT", 100},
           Case{"grown", "wait 2\nresize LIGLOB.DAT 200\nwait 2\n", true, false,
                ", LIGLOB.DAT (grown: 200 bytes, not 148; written ", kept, "LIGLOB.DAT", 200},
           Case{"grown, no state folder", "resize LIGLOB.DAT 200\n", false, false,
                ", LIGLOB.DAT (grown: 200 bytes, not 148; written ", noState, "LIGLOB.DAT", 200},
           Case{"removed", "wait 2\nremove SOLDIER.DAT\nwait 2\n", true, false, ", SOLDIER.DAT (removed)", removed,
                "SOLDIER.DAT", 0},
       }) {
    SCOPED_TRACE(c.what);
    SaveFixture save(73);
    qmtest::setUpBases(save);
    const std::vector<std::string> environment =
        c.backups ? std::vector<std::string>{} : std::vector<std::string>{"XDG_STATE_HOME=" + save.path("BASE.DAT").string()};
    save.write();
    const std::string asked =
        c.byYes ? std::string(qmtest::kExitClick) + "wait 1\n" + std::string(qmtest::kYesClick) + "wait 1\n"
                : std::string(kSave);
    const std::string once = std::string(kStepFunding) + c.gameDoes + asked + std::string(kSaveFailed);
    const auto first = runScript(save.dir(), once, {}, environment);
    EXPECT_EQ(first.status, qmtest::kStillRunning) << first.out << first.err;
    const std::size_t line = first.err.find(c.named);
    ASSERT_NE(line, std::string::npos) << first.err;
    EXPECT_NE(first.err.find(kWroteNothing.substr(1), line), std::string::npos) << first.err;
    EXPECT_NE(first.err.find(c.kept, line), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("no backup was kept"), std::string::npos) << first.err;
    // Every file as the game left it.
    const std::filesystem::path file = save.path(c.file);
    if (c.leftAt == 0) {
      EXPECT_FALSE(std::filesystem::exists(file));
    } else {
      EXPECT_EQ(std::filesystem::file_size(file), c.leftAt);
    }
    for (const savedata::SaveFile& each : savedata::kSaveFiles)
      if (each.name != c.file) {
        EXPECT_EQ(std::filesystem::file_size(save.path(std::string(each.name))), each.size) << each.name;
      }
    EXPECT_EQ(qmtest::backupsOf(save).size(), c.kept == kept ? 1u : 0u);

    // A SAVE writes into the files that are there and makes none: over a removed one it fails,
    // writing nothing, and says so.
    save.write();
    const std::string again = c.byYes ? once + std::string(qmtest::kExitClick) + "wait 1\n" +
                                            std::string(qmtest::kYesClick) + "wait 2\n"
                                      : once + std::string(kSave) + std::string(qmtest::kExitClick);
    const auto second = runScript(save.dir(), again, {}, environment);
    if (c.leftAt == 0) {
      EXPECT_EQ(second.status, qmtest::kStillRunning) << second.err;
      EXPECT_NE(second.err.find(": SOLDIER.DAT: No such file or directory. Nothing was written; your changes are "
                                "still here.\n"),
                std::string::npos)
          << second.err;
      EXPECT_FALSE(std::filesystem::exists(file));
      continue;
    }
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(save.onDisk(), asTheEditorWroteIt(save.bytes()));
    // A file left long keeps what lies past the save's own bytes, as over any file left long.
    for (const savedata::SaveFile& each : savedata::kSaveFiles)
      EXPECT_EQ(std::filesystem::file_size(save.path(std::string(each.name))), each.name == c.file ? std::max<std::uintmax_t>(c.leftAt, each.size) : each.size)
          << each.name;
  }
}

}  // namespace
