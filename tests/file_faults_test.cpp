// Every file operation of a load and a save made to fail in turn, once or for good, and with
// short writes: a failed load refuses the folder and writes nothing; a failed save says so,
// keeps the changes unsaved, leaves each file as it was or fully written, never half of each,
// and a SAVE after a passing fault writes everything.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.hpp"

namespace {

using qmtest::runScript;
using qmtest::SaveBytes;
using qmtest::SaveFixture;

// A change in each of the eight files: one step in every editor, then the hidden screen's word.
constexpr std::string_view kEditEveryFile =
    "click 250 63\nclick 10 20\nclick 240 88\nclick 250 155\n"    // base layout: square 0's facility
    "click 250 89\nclick 212 52\nclick 40 40\n"                   // soldier 0's missions
    "click 250 102\nclick 86 28\nclick 150 180\n"                 // craft 0's damage
    "click 250 115\nclick 146 39\nclick 20 10\n"                  // facility type 0's time
    "click 250 128\nclick 122 44\nclick 150 176\n"                // the first country's funding
    "click 294 177\ntype XYZZY\nwait 1\nclick 10 10\n";          // the hidden screen's word

// Load: open, read and close of each file. A save: open, read back, write and close of each.
constexpr int kLoadOperations = 8 * 3;
constexpr int kSaveOperations = 8 * 4;

SaveBytes editedSave(const SaveFixture& original) {
  SaveFixture save;
  save.bytes() = original.bytes();
  save.write();
  const auto result = runScript(save.dir(), std::string(kEditEveryFile) + std::string(qmtest::kSaveAndExit));
  EXPECT_EQ(result.status, 0) << result.err;
  return save.onDisk();
}

// Each file on disk is wholly one of the two versions.
void expectEachFileWhole(const SaveBytes& disk, const SaveBytes& before, const SaveBytes& after) {
  for (const auto& file : savedata::kSaveFiles) {
    bool isBefore = true, isAfter = true;
    for (std::size_t i = file.offset; i < file.offset + file.size; ++i) {
      isBefore &= disk[i] == before[i];
      isAfter &= disk[i] == after[i];
    }
    EXPECT_TRUE(isBefore || isAfter) << file.name << " is half written";
  }
}

TEST(FileFaults, EveryOperationOfLoadAndSave) {
  SaveFixture original(21);
  const SaveBytes edited = editedSave(original);
  for (const auto& file : savedata::kSaveFiles)
    ASSERT_NE(qmtest::differences(original.bytes(), edited).size(), 0u) << file.name;

  // After the first SAVE fails, SAVE again; EXIT then ends at once when that second SAVE
  // worked, or asks, and NO leaves without writing.
  const std::string script = std::string(kEditEveryFile) +
                             "click 280 140\nwait 1\nexpect-text 0 0 SAVE FAILED!\n"
                             "click 280 140\nwait 1\nclick 200 140\nwait 2\nclick 220 80\n";
  int runs = 0;
  for (const bool forever : {false, true}) {
    for (const bool shortWrites : {false, true}) {
      for (int n = 1; n <= kLoadOperations + kSaveOperations; ++n) {
        SCOPED_TRACE("operation " + std::to_string(n) + (forever ? " for good" : " once") +
                     (shortWrites ? ", short writes" : ""));
        SaveFixture save;
        save.bytes() = original.bytes();
        save.write();
        std::vector<std::string> options{"--fail-op", std::to_string(n)};
        if (forever) options.emplace_back("--fail-forever");
        if (shortWrites) options.emplace_back("--short-writes");
        const auto result = runScript(save.dir(), script, options);
        ++runs;
        if (n <= kLoadOperations) {
          EXPECT_EQ(result.status, 1) << result.err;
          EXPECT_NE(result.out.find(".DAT file not found... exiting"), std::string::npos);
          EXPECT_NE(result.err.find(".DAT"), std::string::npos) << result.err;
          EXPECT_EQ(save.onDisk(), original.bytes());
          continue;
        }
        ASSERT_EQ(result.status, 0) << result.out << result.err;
        EXPECT_NE(result.err.find(".DAT"), std::string::npos) << "the failure names no file";
        if (forever)
          expectEachFileWhole(save.onDisk(), original.bytes(), edited);
        else
          EXPECT_EQ(save.onDisk(), edited) << "the second SAVE did not write everything";
      }
    }
  }
  EXPECT_EQ(runs, 4 * (kLoadOperations + kSaveOperations));
}

}  // namespace
