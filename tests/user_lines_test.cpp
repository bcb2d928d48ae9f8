// The lines the user must see reach them where no terminal shows stderr: every refusal of a
// start, a SAVE put back at the next start, a SAVE that kept no backup, each one the window would
// show over itself (the runner's expect-message reads them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "resources/text_tables.hpp"
#include "savedata/journal_file.hpp"
#include "savedata/session.hpp"
#include "shell/shell.hpp"
#include "support/in_folder.hpp"
#include "support/scenario.hpp"

namespace {

namespace fs = std::filesystem;
using qmtest::runScript;
using qmtest::SaveFixture;

constexpr std::string_view kStepAndSave = "click 250 128\nclick 122 44\nclick 150 176\nclick 280 140\nwait 1\n";

// The lines a start shows the user before it ends, run in the save's folder.
std::vector<std::string> shownByStart(const SaveFixture& save, const headless::Options& options,
                                      const shell::StartRequest& request) {
  qmtest::InFolder in(save, options);
  // A start with no folder named is a start in the current one.
  const fs::path previous = fs::current_path();
  fs::current_path(save.dir());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int status = -1;
  try {
    savedata::Session session;
    shell::start(request, session);
  } catch (const headless::Terminated& ended) {
    status = ended.exitCode;
  }
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  fs::current_path(previous);
  EXPECT_EQ(status, 1);
  return headless::shownToUser();
}

TEST(UserLines, EveryRefusedStartIsShownToo) {
  using Lines = std::vector<std::string>;
  SaveFixture save;
  save.write();
  headless::Options noMouse;
  noMouse.noMouse = true;
  EXPECT_EQ(shownByStart(save, noMouse, {}), Lines{"No mouse or driver not installed... exiting"});
  EXPECT_EQ(shownByStart(save, {}, {std::string("gone"), false, {}}), Lines{"gone: No such file or directory"});
  // A file of the save refused: which, why, which save, what that leaves and what to do.
  fs::resize_file(save.path("CRAFT.DAT"), 100);
  EXPECT_EQ(shownByStart(save, {}, {}),
            (Lines{"CRAFT.DAT: 100 bytes long, must be 5200",
                   "the save in " + save.dir().string() +
                       " was not opened, and nothing in it was changed; check that this is the folder of a save and "
                       "that its eight files are complete and yours to write"}));
  for (const auto& file : savedata::kSaveFiles) fs::remove(save.path(file.name));
  const Lines nothingHere = shownByStart(save, {}, {});
  ASSERT_EQ(nothingHere.size(), 3u);
  EXPECT_EQ(nothingHere[2], "give the folder of a save, or choose one with: quartermaster --choose");
}

// A SAVE cut off is put back at the next start, and the user is told so over the main screen.
TEST(UserLines, ASaveUndoneAtTheNextStartIsShown) {
  SaveFixture save(31);
  save.write();
  const std::string script = std::string(kStepAndSave) + std::string(qmtest::kExitClick);
  bool journalLeft = false;
  for (int n = 1; n < 120 && !journalLeft; ++n) {
    save.write();
    runScript(save.dir(), script, {"--crash-at-op", std::to_string(n)});
    journalLeft = fs::exists(save.path(savedata::journal_file::kJournalName));
  }
  ASSERT_TRUE(journalLeft);
  const auto result = runScript(
      save.dir(), "wait 1\nexpect-message " + std::string(resources::kRecoveredText) + "\n" + std::string(qmtest::kExitClick));
  EXPECT_EQ(result.status, 0) << result.err;
}

// A SAVE that could keep no backup goes ahead, and says so over the window.
TEST(UserLines, ASaveThatKeptNoBackupIsShown) {
  SaveFixture save(32);
  save.write();
  const fs::path blocked = save.stateHome() / "quartermaster" / "backups";
  fs::create_directories(blocked.parent_path());
  std::ofstream(blocked) << "in the way";
  const auto result = runScript(save.dir(), std::string(kStepAndSave) +
                                                "expect-message no backup was kept: backups: not a folder\n" +
                                                std::string(qmtest::kExitClick));
  EXPECT_EQ(result.status, 0) << result.err;
}

}  // namespace
