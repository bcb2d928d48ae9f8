// A SAVE is all or nothing. Every file operation of a load and a SAVE is made to fail in turn
// (once, for good, with short writes), and the process is killed at each of them in turn; a
// second start on the same folder then finds the eight files all as they were or all as the
// SAVE meant them, never a mix, and says that it put them back exactly when a journal was left;
// the backup that SAVE kept first is whole throughout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "resources/text_tables.hpp"
#include "runner.hpp"
#include "savedata/journal_file.hpp"
#include "support/scenario.hpp"

namespace {

using qmtest::kEditEveryFile;
using qmtest::kLoadOperations;
using qmtest::runScript;
using qmtest::SaveBytes;
using qmtest::SaveFixture;

constexpr std::string_view kSave = "click 280 140\nwait 1\n";
constexpr std::string_view kExit = "click 200 140\nwait 2\n";

// A SAVE: the look for a journal before the backup is kept and again as the write begins; open
// and read of each file; the journal's creation, write, sync and close and its folder's sync;
// write and sync of each file; close of each; the journal's removal and its folder's sync.
constexpr int kSaveOperations = 2 + 8 * 2 + 5 + 8 * 2 + 8 + 2;
constexpr int kJournalWrite = kLoadOperations + 2 + 16 + 2;
constexpr int kFirstFileWrite = kLoadOperations + 2 + 16 + 5 + 1;
constexpr int kJournalRemoval = kLoadOperations + kSaveOperations - 1;

bool journalIn(const SaveFixture& save) { return std::filesystem::exists(save.path(savedata::journal_file::kJournalName)); }

SaveBytes editedSave(const SaveFixture& original) {
  SaveFixture save;
  save.bytes() = original.bytes();
  save.write();
  const auto result = runScript(save.dir(), std::string(kEditEveryFile) + std::string(kSave) + std::string(kExit));
  EXPECT_EQ(result.status, 0) << result.err;
  return save.onDisk();
}

// The eight files are wholly the save before or wholly the save after, and nothing else lies in
// the folder.
enum class Whole { Before, After, Mixed };
Whole wholeSave(const SaveFixture& save, const SaveBytes& before, const SaveBytes& after) {
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(save.dir())) ++entries;
  EXPECT_EQ(entries, 8u) << "something besides the eight files is left in the folder";
  const SaveBytes disk = save.onDisk();
  return disk == before ? Whole::Before : disk == after ? Whole::After : Whole::Mixed;
}

// A start after the first run: nothing unsaved, so EXIT ends it at once. The title says so too
// when a journal was put back.
qmtest::RunResult startAgain(const SaveFixture& save, bool journalLeft) {
  const std::string title = journalLeft ? "Quartermaster (" + std::string(resources::kRecoveredNote) + ")" : "Quartermaster";
  return runScript(save.dir(), "wait 1\nexpect-title " + title + "\n" + std::string(kExit));
}

class FileFaults : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    original_ = new SaveFixture(21);
    edited_ = new SaveBytes(editedSave(*original_));
    for (const auto& file : savedata::kSaveFiles) {
      const auto changed = qmtest::differences(original_->bytes(), *edited_);
      ASSERT_TRUE(std::any_of(changed.begin(), changed.end(), [&](std::size_t at) {
        return at >= file.offset && at < file.offset + file.size;
      })) << file.name << " is not changed by the edits";
    }
  }
  static void TearDownTestSuite() {
    delete original_;
    delete edited_;
  }
  static void fresh(SaveFixture& save) {
    save.bytes() = original_->bytes();
    save.write();
  }
  static SaveFixture* original_;
  static SaveBytes* edited_;
};
SaveFixture* FileFaults::original_ = nullptr;
SaveBytes* FileFaults::edited_ = nullptr;

TEST_F(FileFaults, AKillAtAnyOperationLeavesTheOldSaveOrTheNewOne) {
  int crashPoints = 0, journalsLeft = 0, mixed = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed at operation " + std::to_string(n));
    SaveFixture save;
    fresh(save);
    const auto killed = runScript(save.dir(), std::string(kEditEveryFile) + std::string(kSave) + std::string(kExit),
                                  {"--crash-at-op", std::to_string(n)});
    if (killed.status == 0) break;  // past the last operation: the run ended as it should
    ASSERT_EQ(killed.status, 128 + 9) << killed.err;
    ++crashPoints;
    // The backup of the save as it was is whole after the SAVE's first look for a journal.
    const auto backups = qmtest::backupsOf(save);
    if (n <= kLoadOperations + 1) {
      EXPECT_TRUE(backups.empty());
    } else {
      ASSERT_EQ(backups.size(), 1u);
      EXPECT_EQ(qmtest::bytesIn(backups[0]), original_->bytes());
    }
    const bool left = journalIn(save);
    journalsLeft += left;
    const auto again = startAgain(save, left);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.find(resources::kRecoveredText) != std::string::npos, left) << again.out;
    const Whole whole = wholeSave(save, original_->bytes(), *edited_);
    mixed += whole == Whole::Mixed;
    EXPECT_NE(whole, Whole::Mixed);
    // Until the journal is gone the old save stands; from then on the new one does.
    EXPECT_EQ(whole == Whole::After, n > kJournalRemoval);
  }
  EXPECT_EQ(crashPoints, kLoadOperations + kSaveOperations);
  EXPECT_GT(journalsLeft, 0);
  EXPECT_EQ(mixed, 0);
}

struct FaultMode {
  bool forever;
  bool shortWrites;
};
class SaveFaults : public FileFaults, public ::testing::WithParamInterface<FaultMode> {};

// Each operation fails in turn: a failed load refuses the folder and touches nothing; a failed
// SAVE says so, names the file, keeps the changes unsaved (EXIT asks), and the files are all as
// they were: at once when the undo could run, or after the next start where the fault kept the
// undo from running too. Only a failure after the journal is gone leaves the SAVE made.
TEST_P(SaveFaults, EveryOperationOfLoadAndSave) {
  const auto [forever, shortWrites] = GetParam();
  const std::string script = std::string(kEditEveryFile) + std::string(kSave) + "expect-text 0 0 SAVE FAILED!\n" +
                             std::string(kExit);
  for (int n = 1; n <= kLoadOperations + kSaveOperations; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n));
    SaveFixture save;
    fresh(save);
    std::vector<std::string> options{"--fail-op", std::to_string(n)};
    if (forever) options.emplace_back("--fail-forever");
    if (shortWrites) options.emplace_back("--short-writes");
    if (n == kJournalRemoval + 1) {
      // The last sync, of the folder the journal has gone from: the SAVE is made, and says that
      // only a power cut could still take it back.
      const auto result =
          runScript(save.dir(), std::string(kEditEveryFile) + std::string(kSave) + std::string(kExit), options);
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_NE(result.err.find("a power cut now could undo it"), std::string::npos) << result.err;
      EXPECT_EQ(wholeSave(save, original_->bytes(), *edited_), Whole::After);
      continue;
    }
    const auto result = runScript(save.dir(), script, options);
    if (n <= kLoadOperations) {
      EXPECT_EQ(result.status, 1) << result.err;
      // A disk that fails is no file missing: the game's line for that is not given.
      EXPECT_EQ(result.out.find(".DAT file not found... exiting"), std::string::npos);
      EXPECT_NE(result.err.find("quartermaster: "), std::string::npos) << result.err;
      EXPECT_EQ(wholeSave(save, original_->bytes(), *edited_), Whole::Before);
      continue;
    }
    // The question stays open after EXIT, so the script ends with the program still running.
    ASSERT_EQ(result.status, replay::kScriptOver) << result.out << result.err;
    EXPECT_NE(result.err.find("quartermaster: "), std::string::npos) << "the failure says nothing";
    const bool left = journalIn(save);
    if (!forever) {
      EXPECT_FALSE(left) << "a fault that passed left the journal";
    }
    const auto again = startAgain(save, left);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.find(resources::kRecoveredText) != std::string::npos, left) << again.out;
    EXPECT_EQ(wholeSave(save, original_->bytes(), *edited_), Whole::Before);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveFaults,
                         ::testing::Values(FaultMode{false, false}, FaultMode{true, false}, FaultMode{false, true},
                                           FaultMode{true, true}),
                         [](const ::testing::TestParamInfo<FaultMode>& mode) {
                           return std::string(mode.param.forever ? "Forever" : "Once") +
                                  (mode.param.shortWrites ? "ShortWrites" : "");
                         });

// After a fault that passes, the next SAVE writes everything and EXIT ends at once.
TEST_F(FileFaults, ASaveAfterAPassingFaultWritesEverything) {
  const std::string script = std::string(kEditEveryFile) + std::string(kSave) + "expect-text 0 0 SAVE FAILED!\n" +
                             std::string(kSave) + std::string(kExit);
  for (const int n : {kJournalWrite, kFirstFileWrite, kFirstFileWrite + 7, kJournalRemoval}) {
    SCOPED_TRACE("operation " + std::to_string(n));
    SaveFixture save;
    fresh(save);
    const auto result = runScript(save.dir(), script, {"--fail-op", std::to_string(n)});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(wholeSave(save, original_->bytes(), *edited_), Whole::After);
  }
}

}  // namespace
