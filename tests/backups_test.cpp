// The backups a SAVE keeps, through the runner and the program's command line, each run with its
// state folder beside the save: what is kept and when, what is said, pruning, folders that are
// not whole backups, a state folder that cannot be written, and --backups and --restore.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <ctime>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/sha256.hpp"
#include "savedata/backups.hpp"
#include "savedata/shown_safely.hpp"
#include "support/scenario.hpp"

namespace {

namespace fs = std::filesystem;
using qmtest::backupsFolder;
using qmtest::backupsOf;
using qmtest::bytesIn;
using qmtest::runScript;
using qmtest::SaveBytes;
using qmtest::SaveFixture;
using qmtest::slurp;

constexpr std::size_t kFunding = savedata::kDiplomFile + 4;  // the first country's funding
// Opens the funding editor, steps the first country's funding up by one, OK.
constexpr std::string_view kStepFunding = "click 250 128\nclick 122 44\nclick 150 176\n";
constexpr std::string_view kSave = "click 280 140\nwait 1\n";

const std::string kChangedLine =
    "the save had changed on disk since it was loaded; that version is kept as a backup";

SaveBytes steppedFunding(SaveBytes bytes, int steps) {
  const auto funding = static_cast<std::uint16_t>((bytes[kFunding] | bytes[kFunding + 1] << 8) + steps);
  bytes[kFunding] = static_cast<std::uint8_t>(funding & 0xFF);
  bytes[kFunding + 1] = static_cast<std::uint8_t>(funding >> 8);
  return bytes;
}

std::string stepsAndSaves(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += std::string(kStepFunding) + std::string(kSave);
  return script + std::string(qmtest::kExitClick);
}

std::vector<std::string> namesInFolder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The eight files and nothing else, with the one file whose name the fixture put in lower case.
void expectOnlyTheSaveFiles(const SaveFixture& save) {
  std::vector<std::string> expected;
  for (const auto& file : savedata::kSaveFiles) expected.emplace_back(file.name);
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> names = namesInFolder(save.dir());
  for (auto& name : names)
    if (name == "soldier.dat") name = "SOLDIER.DAT";
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
}

TEST(Backups, FirstSaveKeepsTheSaveAsLoadedAndASaveOfNothingNewKeepsNone) {
  SaveFixture save(31);
  save.write();
  // The names keep the case they have on disk.
  fs::rename(save.path("SOLDIER.DAT"), save.dir() / "soldier.dat");
  const SaveBytes loaded = save.bytes();

  // Step, SAVE, SAVE again with nothing changed.
  auto result = runScript(save.dir(), std::string(kStepFunding) + std::string(kSave) + std::string(kSave) +
                                          std::string(qmtest::kExitClick));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::vector<fs::path> backups = backupsOf(save);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(bytesIn(backups[0]), loaded);
  EXPECT_TRUE(fs::exists(backups[0] / "soldier.dat"));
  const std::string about = slurp(backups[0] / "about.txt");
  EXPECT_NE(about.find("folder: " + fs::canonical(save.dir()).string() + "\n"), std::string::npos) << about;
  EXPECT_NE(about.find("time: " + backups[0].filename().string().substr(0, 27) + " ("), std::string::npos) << about;
  EXPECT_TRUE(backups[0].filename().string().ends_with("Z-1")) << backups[0];
  // The digest as sha256sum writes it, so that it can be checked by hand: one line a file.
  const std::string digest = slurp(backups[0] / "digest.txt");
  EXPECT_EQ(std::count(digest.begin(), digest.end(), '\n'), 8) << digest;
  EXPECT_NE(digest.find("  soldier.dat\n"), std::string::npos) << digest;
  expectOnlyTheSaveFiles(save);

  // A new run that saves what is on disk: nothing is lost, so nothing is kept.
  result = runScript(save.dir(), std::string(kSave) + std::string(qmtest::kExitClick));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(backupsOf(save).size(), 1u);
  // The next change is kept before it is written over, as the save then was.
  result = runScript(save.dir(), stepsAndSaves(1));
  ASSERT_EQ(result.status, 0) << result.err;
  backups = backupsOf(save);
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(bytesIn(backups[1]), steppedFunding(loaded, 1));
  expectOnlyTheSaveFiles(save);
}

TEST(Backups, ASaveChangedOnDiskIsKeptWithALine) {
  SaveFixture save(32);
  save.write();
  // The game writes a byte of CRAFT.DAT between the load and the SAVE; then the editor saves
  // again after the game wrote once more. Each time the first SAVE writes nothing and says so,
  // and the second writes.
  const std::size_t craftByte = 77;
  save.setByte(savedata::kCraftFile + craftByte, 0x11);
  save.write();
  const std::string script = std::string(kStepFunding) + "poke CRAFT.DAT 77 34\n" + std::string(kSave) +
                             std::string(kSave) + "poke CRAFT.DAT 77 51\n" + std::string(kStepFunding) +
                             std::string(kSave) + std::string(kSave) + std::string(qmtest::kExitClick);
  const auto result = runScript(save.dir(), script);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string heldBack = "changed on disk since the save was loaded or last saved, so this SAVE wrote nothing";
  const std::size_t first = result.err.find(heldBack), second = result.err.find(heldBack, first + 1);
  EXPECT_NE(second, std::string::npos) << result.err;
  // Each held-back line names the folder; the SAVE again that writes says nothing more of it.
  EXPECT_NE(result.err.find("quartermaster: In " + save.dir().string() + ", CRAFT.DAT (written "), std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find(kChangedLine), std::string::npos) << result.err;
  const std::vector<fs::path> backups = backupsOf(save);
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(bytesIn(backups[0])[savedata::kCraftFile + craftByte], 34);
  EXPECT_EQ(bytesIn(backups[1])[savedata::kCraftFile + craftByte], 51);
  // The SAVE writes what the user sees: the byte as it was loaded, the funding stepped twice.
  const SaveBytes disk = save.onDisk();
  EXPECT_EQ(disk[savedata::kCraftFile + craftByte], 0x11);
  EXPECT_EQ(disk, steppedFunding(save.bytes(), 2));
}

TEST(Backups, ThirtyFiveSavesLeaveTheFirstAndTheNewestThirty) {
  SaveFixture save(33);
  save.setWord(kFunding, 1000);
  save.write();
  const auto result = runScript(save.dir(), stepsAndSaves(35));
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<fs::path> backups = backupsOf(save);
  ASSERT_EQ(backups.size(), savedata::kKeptBackups + 1);
  // Backup k (from 1) holds the funding as SAVE k found it: 1000 + k - 1. The first, the save
  // as it was before its first change, stays for good; the four after it went.
  for (std::size_t i = 0; i < backups.size(); ++i) {
    const SaveBytes kept = bytesIn(backups[i]);
    EXPECT_EQ(kept[kFunding] | kept[kFunding + 1] << 8, i == 0 ? 1000 : 1000 + 4 + static_cast<int>(i)) << backups[i];
  }
  EXPECT_TRUE(backups[0].filename().string().ends_with("Z-1")) << backups[0];
  expectOnlyTheSaveFiles(save);
}

TEST(Backups, FoldersThatAreNoWholeBackupAreIgnored) {
  SaveFixture save(34);
  save.write();
  ASSERT_EQ(runScript(save.dir(), stepsAndSaves(1)).status, 0);
  ASSERT_EQ(backupsOf(save).size(), 1u);
  const fs::path folder = backupsFolder(save), first = backupsOf(save)[0];
  // Named as newer backups, each in its own way not a whole one, and each holding the save as
  // it is now but for what is missing: none of them may pass for a backup of it.
  const fs::path missing = folder / "2999-01-01T00:00:00.000001Z", shortFile = folder / "2999-01-01T00:00:00.000002Z";
  for (const fs::path& garbled : {missing, shortFile}) {
    fs::create_directory(garbled);
    for (const auto& file : savedata::kSaveFiles) fs::copy_file(save.path(file.name), garbled / std::string(file.name));
  }
  fs::remove(missing / "LIGLOB.DAT");
  fs::resize_file(shortFile / "CRAFT.DAT", 10);
  fs::create_directory(folder / "not a time");
  std::ofstream(folder / "2999-01-01T00:00:00.000003Z") << "a file, not a folder";

  auto result = runScript(save.dir(), stepsAndSaves(1));
  ASSERT_EQ(result.status, 0) << result.err;
  // What is not named as a backup, or is no folder, is passed over and named once.
  EXPECT_EQ(result.err, "quartermaster: not backups, so passed over in " + folder.string() +
                            ": 2999-01-01T00:00:00.000003Z (a file), not a time (a folder not named as a backup)\n");
  result = runScript(save.dir(), stepsAndSaves(1));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::vector<fs::path> whole = backupsOf(save);
  std::erase_if(whole, [](const fs::path& path) { return path.filename().string().starts_with("2999"); });
  ASSERT_EQ(whole.size(), 3u);
  EXPECT_EQ(whole[0], first);
  EXPECT_EQ(bytesIn(whole[1]), steppedFunding(save.bytes(), 1));
  EXPECT_EQ(bytesIn(whole[2]), steppedFunding(save.bytes(), 2));
  for (const char* name : {"2999-01-01T00:00:00.000001Z", "2999-01-01T00:00:00.000002Z", "2999-01-01T00:00:00.000003Z",
                           "not a time"})
    EXPECT_TRUE(fs::exists(folder / name)) << name;
}

// What the user put in a backup's folder stays when that backup is pruned: the files the program
// wrote there go, and the folder only when nothing else is left in it, so that one holding the
// user's own is listed as a damaged backup from then on.
TEST(Backups, PruningRemovesOnlyWhatTheProgramWrote) {
  SaveFixture save(44);
  save.write();
  ASSERT_EQ(runScript(save.dir(), stepsAndSaves(31)).status, 0);
  std::vector<fs::path> backups = backupsOf(save);
  ASSERT_EQ(backups.size(), savedata::kKeptBackups + 1);
  const fs::path withFile = backups[1], withFolder = backups[2], plain = backups[3];
  std::ofstream(withFile / "notes.txt") << "my notes";
  fs::create_directory(withFolder / "mine");
  std::ofstream(withFolder / "mine" / "letter.txt") << "keep me";

  auto result = runScript(save.dir(), stepsAndSaves(3));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(namesInFolder(withFile), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(slurp(withFile / "notes.txt"), "my notes");
  EXPECT_EQ(namesInFolder(withFolder), std::vector<std::string>{"mine"});
  EXPECT_EQ(slurp(withFolder / "mine" / "letter.txt"), "keep me");
  EXPECT_FALSE(fs::exists(plain));
  EXPECT_EQ(namesInFolder(backupsFolder(save)).size(), savedata::kKeptBackups + 3);
  // The next SAVEs find nothing more of theirs to remove, and say nothing of it.
  result = runScript(save.dir(), stepsAndSaves(1));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(slurp(withFile / "notes.txt"), "my notes");
  EXPECT_EQ(slurp(withFolder / "mine" / "letter.txt"), "keep me");
}

// The oldest backup, written over in place to make the newest, is never one with a file that has
// a name elsewhere too: a file of it that the user linked to keep stays as it was.
TEST(Backups, ABackupFileLinkedElsewhereKeepsItsBytesWhenPruned) {
  SaveFixture save(46);
  save.write();
  ASSERT_EQ(runScript(save.dir(), stepsAndSaves(31)).status, 0);
  const std::vector<fs::path> backups = backupsOf(save);
  ASSERT_EQ(backups.size(), savedata::kKeptBackups + 1);
  const fs::path kept = save.stateHome() / "kept";
  fs::create_directory(kept);
  for (const auto& file : savedata::kSaveFiles) fs::create_hard_link(backups[1] / file.name, kept / file.name);
  const SaveBytes bytes = bytesIn(kept);

  const auto result = runScript(save.dir(), stepsAndSaves(1));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(bytesIn(kept), bytes);
  EXPECT_FALSE(fs::exists(backups[1]));
  EXPECT_EQ(backupsOf(save).size(), savedata::kKeptBackups + 1);
}

TEST(Backups, AStateFolderThatCannotBeWrittenNeverStopsTheSave) {
  SaveFixture save(35);
  save.write();
  // A file where the backups' folder would be: nothing can be made under it, not even by root.
  fs::create_directories(save.stateHome() / "quartermaster");
  std::ofstream(save.stateHome() / "quartermaster" / "backups") << "in the way";
  // The title says so from that SAVE on.
  const std::string noBackup = "expect-title Quartermaster (saved 14:02; no backup was kept)\n";
  const std::string script = "expect-title Quartermaster\n" + std::string(kStepFunding) + std::string(kSave) +
                             noBackup + std::string(kStepFunding) +
                             "expect-title Quartermaster (saved 14:02; no backup was kept) *\n" +
                             std::string(qmtest::kSaveAndExit);
  auto result = runScript(save.dir(), script, qmtest::kCalendarAt1402, qmtest::kInUtc);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err.rfind("quartermaster: no backup was kept: ", 0), 0u) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2);
  EXPECT_EQ(save.onDisk(), steppedFunding(save.bytes(), 2));
  expectOnlyTheSaveFiles(save);

  // A SAVE that loses nothing needs no backup: the note goes with it.
  result = runScript(save.dir(),
                     std::string(kStepFunding) + std::string(kSave) + noBackup + std::string(kSave) +
                         "expect-title Quartermaster (saved 14:02)\n" + std::string(qmtest::kExitClick),
                     qmtest::kCalendarAt1402, qmtest::kInUtc);
  EXPECT_EQ(result.status, 0) << result.err;

  fs::remove(save.stateHome() / "quartermaster" / "backups");
  result = runScript(save.dir(),
                     std::string(kStepFunding) + std::string(kSave) + "expect-title Quartermaster (saved 14:02)\n" +
                         std::string(qmtest::kExitClick),
                     qmtest::kCalendarAt1402, qmtest::kInUtc);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(backupsOf(save).size(), 1u);

  // A file where the whole state folder would be: the save still loads, and SAVE still lands.
  fs::remove_all(save.stateHome());
  fs::create_directories(save.stateHome());
  std::ofstream(save.stateHome() / "quartermaster") << "in the way";
  result = runScript(save.dir(), stepsAndSaves(1));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("quartermaster: no backup was kept: "), std::string::npos) << result.err;
  EXPECT_EQ(save.onDisk(), steppedFunding(save.bytes(), 5));
}

// The process killed at each file operation of the backup in turn: the SAVE has not begun, so
// the save is as it was; the backup is whole or not there; and the next SAVE keeps it and clears
// away what the cut-off copy left.
TEST(Backups, AKillAtAnyStepOfTheBackupLeavesItWholeOrAbsent) {
  SaveFixture original(37);
  const std::string script = stepsAndSaves(1);
  int killed = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("backup operation " + std::to_string(n));
    SaveFixture save;
    save.bytes() = original.bytes();
    save.write();
    auto result = runScript(save.dir(), script, {"--crash-at-op", "backups:" + std::to_string(n)});
    if (result.status == 0) break;
    ASSERT_EQ(result.status, 128 + SIGKILL) << result.err;
    ++killed;
    EXPECT_EQ(save.onDisk(), save.bytes());
    const std::vector<fs::path> backups = backupsOf(save);
    ASSERT_LE(backups.size(), 1u);
    if (!backups.empty()) {
      EXPECT_EQ(bytesIn(backups[0]), save.bytes());
    }

    result = runScript(save.dir(), script);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_EQ(backupsOf(save).size(), 1u);
    EXPECT_EQ(bytesIn(backupsOf(save)[0]), save.bytes());
    EXPECT_EQ(save.onDisk(), steppedFunding(save.bytes(), 1));
    EXPECT_EQ(namesInFolder(backupsFolder(save)).size(), 1u) << "a half-made copy was left";
  }
  // Reading the save, making the folders, each file's copy and sync, the folder's sync, the
  // rename: dozens of points.
  EXPECT_GT(killed, 40);
}

// A backup's time as the chooser shows it in a zone three hours east of UTC: "12-23 19:20:05".
std::string shownInZone(const std::string& name) {
  std::tm parts{};
  strptime(name.substr(0, 19).c_str(), "%Y-%m-%dT%H:%M:%S", &parts);
  const std::time_t local = timegm(&parts) + 3 * 3600;
  gmtime_r(&local, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d %H:%M:%S", &parts);
  return text;
}

// The chooser lists the backups of the save under the pointer, newest first, in local time to
// the second, under the save's whole name, and keeps them while the pointer goes down to them. A
// click on one asks first; a click elsewhere takes the question back, and a click again in the
// box restores it, keeping the save as it was as a backup, and opens the save, whose title says
// what was restored. The first backup, kept for good, is marked FIRST, and keeps that mark when it
// is the save as it is now, a click on it saying so; back on the chooser, another backup that now
// equals the save is marked NOW, and with more backups than lines the first stays on the last line
// while the others are paged. A damaged one says why it is never
// restored; a restore that fails says why, calling the backup by its time.
TEST(Backups, TheChooserListsASavesBackupsAndRestoresOneWhenAskedTwice) {
  SaveFixture root;
  const fs::path home = root.dir() / "home", state = root.dir() / "state", folder = home / "alpha";
  SaveFixture save(38);
  save.setText(savedata::kSaveInfoFile + 2, "ALPHA CAMPAIGN");
  save.writeTo(folder);
  const std::vector<std::string> environment{"HOME=" + home.string(), "XDG_STATE_HOME=" + state.string(),
                                             "TZ=XYZ-3"};
  // Two SAVEs of a step each: two backups, and the save heads the recent list.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(runScript(folder, stepsAndSaves(1), {}, environment).status, 0);
  const fs::path kept = state / "quartermaster" / "backups" / savedata::backupKey(fs::canonical(folder).string());
  const auto namesNewestFirst = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kept)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end(), std::greater<>());
    return names;
  };
  const std::vector<std::string> times = namesNewestFirst();
  ASSERT_EQ(times.size(), 2u);
  const auto boxLine = [](int i, const std::string& text) { return qmtest::expectText(196, 162 + 8 * i, text); };
  // The box asks with the backup's time and what it would change: the funding the two SAVEs stepped.
  const std::string asked = boxLine(0, "TO " + shownInZone(times[1])) + boxLine(1, "FUNDING             ") +
                            boxLine(2, "CLICK AGAIN TO      ") + boxLine(3, "RESTORE             ");

  const std::string script =
      "wait 2\n" + qmtest::moveTo(100, 30) + boxLine(0, "ALPHA CAMPAIGN      ") +
      boxLine(1, shownInZone(times[0]) + "      ") + boxLine(2, shownInZone(times[1]) + " FIRST") +
      // Off the card and down to the box in steps: the list stays.
      qmtest::moveTo(150, 60) + qmtest::moveTo(200, 120) + qmtest::moveTo(250, 181) + "shot chooser-backups\n" +
      boxLine(2, shownInZone(times[1])) + "click 250 181\nwait 2\n" + asked +
      // A click elsewhere takes it back.
      qmtest::moveTo(100, 30) + "click 100 196\nwait 2\n" + qmtest::moveTo(100, 30) + qmtest::moveTo(250, 181) +
      boxLine(0, "ALPHA CAMPAIGN ") + "click 250 181\nwait 2\n" + asked + "click 250 170\nwait 2\n" +
      "expect-title Quartermaster \xE2\x80\x94 " + (home / "alpha").string() + " (restored the backup of " +
      shownInZone(times[1]) + ")\n" + std::string(qmtest::kExitClick) + "wait 2\n" + qmtest::moveTo(100, 30);
  const auto result = runScript(root.dir(), script + "key escape\nwait 1\n", {"--choose"}, environment);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // The older backup, the save as first written, is back; what it replaced is the newest backup.
  SaveFixture onDisk;
  for (const auto& file : savedata::kSaveFiles) fs::copy_file(folder / std::string(file.name), onDisk.path(file.name));
  EXPECT_EQ(onDisk.onDisk(), save.bytes());
  const std::vector<std::string> after = namesNewestFirst();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(bytesIn(kept / after[0]), steppedFunding(save.bytes(), 2));
  const auto saveIsAsFirst = [&] {
    SaveFixture now;
    for (const auto& file : savedata::kSaveFiles) fs::copy_file(folder / std::string(file.name), now.path(file.name));
    return now.onDisk() == save.bytes();
  };
  // Back on the chooser, the restored one is the save as it is now, and still the first backup.
  const auto marked = runScript(root.dir(),
                                "wait 2\n" + qmtest::moveTo(100, 30) + boxLine(3, shownInZone(after[2]) + " FIRST") +
                                    boxLine(1, shownInZone(after[0]) + "      ") + "key escape\nwait 1\n",
                                {"--choose"}, environment);
  EXPECT_EQ(marked.status, 0) << marked.err;
  // A restore that cannot write the save says why, with the backup's time as the box shows it,
  // and leaves the save as it was, the save kept as a backup first.
  const auto unwritten = runScript(
      root.dir(),
      "wait 2\n" + qmtest::moveTo(100, 30) + qmtest::moveTo(250, 170) + "click 250 170\nwait 2\nclick 250 170\nwait 2\n" +
          boxLine(0, "RESTORE OF " + shownInZone(after[0]).substr(0, 5)) +
          boxLine(1, shownInZone(after[0]).substr(6) + " FAILED:") + boxLine(2, "IGLOB.DAT: ") +
          "shot chooser-restore-failed\nkey escape\nwait 1\n",
      {"--choose", "--fail-write", "IGLOB.DAT"}, environment);
  EXPECT_EQ(unwritten.status, 0) << unwritten.err;
  EXPECT_NE(unwritten.err.find("the backup of " + shownInZone(after[0]) + " could not be written back: IGLOB.DAT"),
            std::string::npos)
      << unwritten.err;
  EXPECT_TRUE(saveIsAsFirst());
  // Four backups on three lines: the first stays on the last line, and the other three are paged
  // two at a time, by the box's arrows and by the wheel over the box.
  const std::vector<std::string> four = namesNewestFirst();
  ASSERT_EQ(four.size(), 4u);
  const auto row = [&](int line, const std::string& name, std::string_view mark, char arrow) {
    std::string text = name.empty() ? std::string(14, ' ') : shownInZone(name);
    text += mark;
    text.resize(19, ' ');
    return boxLine(line, text + arrow);
  };
  const std::string firstPage = row(1, four[0], " NOW", '\x1E') + row(2, four[1], "", '\x1F') + boxLine(3, shownInZone(four[3]) + " FIRST");
  const std::string secondPage = row(1, four[2], "", '\x1E') + row(2, "", "", '\x1F') + boxLine(3, shownInZone(four[3]) + " FIRST");
  const auto paged = runScript(root.dir(),
                               "wait 2\n" + qmtest::moveTo(100, 30) + firstPage + qmtest::moveTo(250, 181) +
                                   "shot chooser-paged\nclick 313 181\nwait 2\n" + secondPage +
                                   "click 313 181\nwait 2\n" + secondPage + "click 313 173\nwait 2\n" + firstPage +
                                   "wheel 1\nwait 1\n" + secondPage + "wheel -3\nwait 1\n" + firstPage +
                                   // The pinned first backup is asked about as any other, and is the save as it is now.
                                   "click 250 189\nwait 2\n" + boxLine(0, "TO " + shownInZone(four[3])) +
                                   boxLine(1, "SAME AS NOW") +
                                   "key escape\nwait 1\n",
                               {"--choose"}, environment);
  EXPECT_EQ(paged.status, 0) << paged.err;
  // A backup whose files changed since they were copied is marked BAD, and a click on it says why
  // it is never restored; the next click brings the list back.
  std::fstream(kept / four[0] / "BASE.DAT", std::ios::in | std::ios::out | std::ios::binary).seekp(7).put('\x5A');
  const auto damaged = runScript(root.dir(), "wait 2\n" + qmtest::moveTo(100, 30) + row(1, four[0], " BAD", '\x1E') +
                                                 qmtest::moveTo(250, 170) + "click 250 170\nwait 2\n" +
                                                 boxLine(0, "DAMAGED, NEVER ") + boxLine(1, "RESTORED: BASE.DAT: ") +
                                                 "click 250 170\nwait 2\n" + boxLine(0, "ALPHA CAMPAIGN ") +
                                                 "key escape\nwait 1\n",
                                 {"--choose"}, environment);
  EXPECT_EQ(damaged.status, 0) << damaged.err;
  EXPECT_TRUE(saveIsAsFirst());
}

#ifdef QM_PROGRAM
std::string quoted(const std::string& word) {
  std::string out = "'";
  for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The program itself, run in `from` with the save's state folder, on the arguments.
qmtest::RunResult runProgram(const SaveFixture& save, const fs::path& from, const std::vector<std::string>& arguments) {
  const fs::path out = save.dir().string() + ".out", err = save.dir().string() + ".err";
  // A zone of its own, an hour east of UTC all year, so that the local times listed are known.
  std::string command = "cd " + quoted(from.string()) + " && XDG_STATE_HOME=" + quoted(save.stateHome().string()) +
                        " TZ=QMT-1 " + quoted(QM_PROGRAM);
  for (const auto& argument : arguments) command += " " + quoted(argument);
  command += " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
  const int raw = std::system(command.c_str());
  qmtest::RunResult result{WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), slurp(out), slurp(err)};
  fs::remove(out);
  fs::remove(err);
  return result;
}

// How --backups lists a backup: its name and the local time it was made in the zone above.
std::string listed(const std::string& name, const std::string& rest) {
  const std::time_t local = static_cast<std::time_t>(savedata::parseBackupName(name)->made / 1'000'000 + 3600);
  std::tm parts{};
  gmtime_r(&local, &parts);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S QMT", &parts);
  return name + "  " + text + rest;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Backups, ListedAndRestoredFromTheCommandLine) {
  SaveFixture save(36);
  save.setText(savedata::kSaveInfoFile + 2, "Ann's \x1b[2Jcampaign");
  save.write();
  auto result = runProgram(save, save.dir(), {"--backups"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.rfind("No backups of this save (they would be in " + backupsFolder(save).string() + ").", 0), 0u)
      << result.out;

  ASSERT_EQ(runScript(save.dir(), stepsAndSaves(2)).status, 0);
  std::vector<fs::path> backups = backupsOf(save);
  ASSERT_EQ(backups.size(), 2u);
  const std::string first = backups[0].filename().string(), second = backups[1].filename().string();
  const std::string name = "\"Ann's \\x1b[2Jcampaign\"";
  result = runProgram(save, "/", {"--backups", save.dir().string()});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string firstKept = " kept for good, the first backup";
  EXPECT_EQ(linesOf(result.out), (std::vector<std::string>{
                                     "Backups of this save, newest first, with the local time each was made, in " +
                                         backupsFolder(save).string() + ":",
                                     listed(second, "  " + name + "  differs from now in funding"),
                                     listed(first, "  " + name + "  differs from now in funding;" + firstKept),
                                 }));

  // The first backup back, by the start of its time when that is enough.
  const std::string firstStart = first.substr(0, first.size() - 1);
  const bool startFits = !second.starts_with(firstStart);
  result = runProgram(save, "/", {"--restore", startFits ? firstStart : first, save.dir().string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Restored the backup of " + first + " (" + name + ").\n");
  EXPECT_EQ(save.onDisk(), save.bytes());
  // What it replaced is kept, so the restore can be undone.
  backups = backupsOf(save);
  ASSERT_EQ(backups.size(), 3u);
  EXPECT_EQ(bytesIn(backups[2]), steppedFunding(save.bytes(), 2));
  result = runProgram(save, save.dir(), {"--backups"});
  EXPECT_EQ(linesOf(result.out).back(), listed(first, "  " + name + "  the save as it is now; kept for good, the first backup"));
  result = runProgram(save, save.dir(), {"--restore", first});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "The save is as the backup of " + first + " already; nothing was written.\n");
  EXPECT_EQ(backupsOf(save).size(), 3u);

  // A save that another program holds locked is left alone, and the program is named.
  {
    const int held = open(save.dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    result = runProgram(save, save.dir(), {"--restore", second});
    close(held);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quartermaster: the save is in use by another program (\"qm_tests\", process " +
                              std::to_string(getpid()) + ")\n");
    EXPECT_EQ(save.onDisk(), save.bytes());
    EXPECT_EQ(backupsOf(save).size(), 3u);
  }

  // Refusals: 1 with the reason, 2 for words the program does not take; nothing is written. An
  // empty folder named as a backup is a damaged one.
  fs::create_directory(backupsFolder(save) / "2999-01-01T00:00:00.000001Z");
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string said;
  } refusals[] = {
      {{"--restore", "1999"}, 1, "this save has no backup of 1999 (--backups lists them)"},
      {{"--restore", "2999-01-01T00:00:00.000001Z"},
       1,
       "the backup of 2999-01-01T00:00:00.000001Z cannot be restored: it is damaged: BASE.DAT: No such file or "
       "directory"},
      {{"--restore", "2"}, 1, "2 fits 4 backups, " + backups[2].filename().string() + " the newest"},
      {{"--restore", "\x1b]0;x"}, 1, "this save has no backup of \\x1b]0;x"},
      {{"--restore"}, 2, "--restore needs the name of a backup"},
      {{"--backups", "--restore", first}, 2, "--backups and --restore go alone"},
      {{"--backups", "no-such-folder"}, 1, "no-such-folder: No such file or directory"},
  };
  for (const auto& refusal : refusals) {
    result = runProgram(save, save.dir(), refusal.arguments);
    EXPECT_EQ(result.status, refusal.status) << refusal.said;
    EXPECT_NE(result.err.find(refusal.said), std::string::npos) << result.err;
  }
  // The save's folder given without a backup's name: the name is asked for, with the backups to
  // choose from, and nothing is written.
  result = runProgram(save, "/", {"--restore", save.dir().string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "quartermaster: --restore needs the name of a backup, as --backups lists it (the start of its time is "
            "enough)\n");
  EXPECT_EQ(linesOf(result.out).size(), 5u) << result.out;
  EXPECT_NE(result.out.find(listed(first, "  " + name)), std::string::npos) << result.out;
  EXPECT_EQ(backupsOf(save).size(), 4u);
  // A save that cannot be read as it is now (so could not be kept as a backup) is not restored over.
  fs::remove(save.path("IGLOB.DAT"));
  result = runProgram(save, save.dir(), {"--restore", second});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("the save cannot be read, so nothing was restored: IGLOB.DAT"), std::string::npos)
      << result.err;
  EXPECT_EQ(backupsOf(save).size(), 4u);  // the three and the empty folder
  // The other seven stay as the first restore left them.
  for (const auto& file : savedata::kSaveFiles) {
    if (file.name == "IGLOB.DAT") continue;
    const std::string content = slurp(save.path(file.name));
    EXPECT_TRUE(std::equal(content.begin(), content.end(), save.bytes().begin() + file.offset,
                           [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
        << file.name;
  }
}

// A backup changed after it was made is listed as damaged and never restored; one of the format
// that had no digest yet is listed as such and restored as it is; one of the new format whose
// digest went is damaged.
TEST(Backups, ATamperedBackupIsRefusedAndAnOlderOneStillRestores) {
  SaveFixture save(39);
  save.setText(savedata::kSaveInfoFile + 2, "Tamper");
  save.write();
  ASSERT_EQ(runScript(save.dir(), stepsAndSaves(2)).status, 0);
  std::vector<fs::path> backups = backupsOf(save);
  ASSERT_EQ(backups.size(), 2u);
  const fs::path folder = backupsFolder(save);
  const std::string first = backups[0].filename().string(), second = backups[1].filename().string();
  const std::string older = "2026-01-01T00:00:00.000000Z", noDigest = "2026-06-01T00:00:00.000000Z-5";
  for (const std::string& copy : {older, noDigest}) {
    fs::copy(backups[1], folder / copy);
    fs::remove(folder / copy / "digest.txt");
  }
  {
    std::fstream craft(backups[0] / "CRAFT.DAT", std::ios::in | std::ios::out | std::ios::binary);
    craft.seekp(100);
    craft.put('\x5a');
  }
  const SaveBytes now = save.onDisk();

  auto result = runProgram(save, save.dir(), {"--backups"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string name = "  \"Tamper\"";
  EXPECT_EQ(linesOf(result.out), (std::vector<std::string>{
                                     "Backups of this save, newest first, with the local time each was made, in " +
                                         folder.string() + ":",
                                     listed(noDigest, "  DAMAGED, never restored: its digest.txt is missing"),
                                     listed(second, name + "  differs from now in funding"),
                                     listed(first, "  DAMAGED, never restored: CRAFT.DAT: not as it was copied (its "
                                                   "digest differs)"),
                                     listed(older, name + "  differs from now in funding; kept for good, the first backup; older format, no "
                                                          "digest to check it by"),
                                 }));

  for (const std::string& damaged : {first, noDigest}) {
    result = runProgram(save, save.dir(), {"--restore", damaged});
    EXPECT_EQ(result.status, 1) << damaged;
    EXPECT_NE(result.err.find("the backup of " + damaged + " cannot be restored: it is damaged: "), std::string::npos)
        << result.err;
    EXPECT_EQ(save.onDisk(), now);
    EXPECT_EQ(backupsOf(save).size(), 4u);
  }
  result = runProgram(save, save.dir(), {"--restore", older});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(save.onDisk(), steppedFunding(save.bytes(), 1));
}

// The first backup is kept for good whatever becomes of it: damaged, it keeps its mark and its
// sound files, and a damaged one among the newest stays too, taking no place of a sound one.
TEST(Backups, ADamagedFirstBackupStaysTheFirst) {
  SaveFixture save(43);
  save.setWord(kFunding, 1000);
  save.write();
  ASSERT_EQ(runScript(save.dir(), stepsAndSaves(33)).status, 0);
  std::vector<fs::path> backups = backupsOf(save);
  ASSERT_EQ(backups.size(), savedata::kKeptBackups + 1);
  const fs::path first = backups[0], middle = backups[10];
  for (const fs::path& damaged : {first / "SOLDIER.DAT", middle / "CRAFT.DAT"})
    std::fstream(damaged, std::ios::in | std::ios::out | std::ios::binary).seekp(9).put('\x5A');
  SaveBytes firstBytes = save.bytes();
  firstBytes[savedata::kSoldierFile + 9] = 0x5A;

  ASSERT_EQ(runScript(save.dir(), stepsAndSaves(2)).status, 0);
  backups = backupsOf(save);
  // The first, and the thirty newest sound ones with the damaged one among them.
  ASSERT_EQ(backups.size(), savedata::kKeptBackups + 2);
  EXPECT_EQ(backups[0], first);
  EXPECT_EQ(bytesIn(first), firstBytes);
  EXPECT_TRUE(std::find(backups.begin(), backups.end(), middle) != backups.end()) << middle;
  const auto result = runProgram(save, save.dir(), {"--backups"});
  EXPECT_EQ(linesOf(result.out).back(), listed(first.filename().string(),
                                               "  DAMAGED, never restored: SOLDIER.DAT: not as it was copied (its "
                                               "digest differs); kept for good, the first backup"));
}

// A stray name in the backups folder, a dangling link named as a backup of the last number there
// is, stops no backup: it is passed over, named by the first SAVE that meets it, and listed.
TEST(Backups, AStrayNameIsPassedOverAndNamedOnce) {
  SaveFixture save(45);
  save.write();
  ASSERT_EQ(runScript(save.dir(), stepsAndSaves(1)).status, 0);
  const std::string stray = "2026-12-23T16:20:05.123456Z-999999999";
  fs::create_symlink(save.dir() / "gone", backupsFolder(save) / stray);
  const auto made = [&] {
    std::size_t count = 0;
    for (const fs::path& backup : backupsOf(save)) count += !fs::is_symlink(backup);
    return count;
  };

  auto result = runScript(save.dir(), stepsAndSaves(2));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "quartermaster: not backups, so passed over in " + backupsFolder(save).string() + ": " + stray +
                            " (a symbolic link)\n");
  EXPECT_EQ(made(), 3u);
  result = runScript(save.dir(), stepsAndSaves(1));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(made(), 4u);
  EXPECT_TRUE(fs::is_symlink(backupsFolder(save) / stray));
  result = runProgram(save, save.dir(), {"--backups"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(linesOf(result.out).size(), 6u) << result.out;
  EXPECT_EQ(linesOf(result.out).back(), "Not backups, so passed over: " + stray + " (a symbolic link)");
}

// A folder named as a backup of the last number there is, that the program did not write under
// that name, stops no backup: one made by hand with the user's notes in it, a backup copied in
// under that name, and one of the program's own renamed to it and then damaged. The next backups
// are numbered on from the newest the program wrote, and the folder is listed as it is, first.
TEST(Backups, AFolderOfTheLastNumberThatNoSaveWroteStopsNoBackup) {
  const std::string last = "2026-12-23T16:20:05.123456Z-999999999";
  const struct {
    const char* what;
    std::function<void(const fs::path& newest, const fs::path& folder)> make;
  } cases[] = {
      {"made by hand",
       [](const fs::path&, const fs::path& folder) {
         fs::create_directory(folder);
         std::ofstream(folder / "notes.txt") << "my notes";
       }},
      {"a backup copied in", [](const fs::path& newest, const fs::path& folder) { fs::copy(newest, folder, fs::copy_options::recursive); }},
      {"a backup renamed to it, then damaged",
       [](const fs::path& newest, const fs::path& folder) {
         fs::rename(newest, folder);
         std::fstream(folder / "CRAFT.DAT", std::ios::in | std::ios::out | std::ios::binary).seekp(3).put('\x5A');
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFixture save(47);
    save.write();
    ASSERT_EQ(runScript(save.dir(), stepsAndSaves(3)).status, 0);
    c.make(backupsOf(save).back(), backupsFolder(save) / last);
    const std::size_t before = backupsOf(save).size();

    const auto result = runScript(save.dir(), stepsAndSaves(2));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::vector<fs::path> backups = backupsOf(save);
    ASSERT_EQ(backups.size(), before + 2);
    EXPECT_EQ(backups.back().filename(), last);
    // Numbered on, one by one, from the newest that a SAVE named.
    const auto number = [&](std::size_t fromTheEnd) {
      return savedata::parseBackupName(backups[backups.size() - fromTheEnd].filename().string())->sequence;
    };
    EXPECT_EQ(number(3), number(4) + 1);
    EXPECT_EQ(number(2), number(3) + 1);
    EXPECT_EQ(bytesIn(backups[backups.size() - 2]), steppedFunding(save.bytes(), 4));
    const auto listing = runProgram(save, save.dir(), {"--backups"});
    EXPECT_EQ(listing.status, 0) << listing.err;
    ASSERT_GE(linesOf(listing.out).size(), 2u);
    EXPECT_EQ(linesOf(listing.out)[1].rfind(last + "  ", 0), 0u) << listing.out;
  }
}

// A listing takes a backup as its last check found it only while the files are as they were then,
// by identity, size and times: each of these changes, made after a listing, shows the next
// listing a damaged backup, and --restore checks it in full.
TEST(Backups, ABackupChangedSinceItsLastCheckIsCheckedAgain) {
  const auto rewritten = [](const fs::path& file, const std::function<void(std::string&)>& change) {
    const auto time = fs::last_write_time(file);
    std::string bytes = slurp(file);
    change(bytes);
    std::ofstream(file.string() + ".new", std::ios::binary) << bytes;
    fs::rename(file.string() + ".new", file);
    fs::last_write_time(file, time);
  };
  const struct {
    const char* what;
    std::function<void(const fs::path&)> change;
    std::string damage;
  } cases[] = {
      {"a byte changed in place, its time put back",
       [](const fs::path& backup) {
         const auto time = fs::last_write_time(backup / "SOLDIER.DAT");
         std::fstream(backup / "SOLDIER.DAT", std::ios::in | std::ios::out | std::ios::binary).seekp(9).put('\x5A');
         fs::last_write_time(backup / "SOLDIER.DAT", time);
       },
       "SOLDIER.DAT: not as it was copied (its digest differs)"},
      {"a byte more", [&](const fs::path& backup) { rewritten(backup / "CRAFT.DAT", [](std::string& b) { b += 'x'; }); },
       "CRAFT.DAT: not as it was copied (its digest differs)"},
      {"a file put in its place, of its length and time",
       [&](const fs::path& backup) { rewritten(backup / "BASE.DAT", [](std::string& b) { b[3] ^= 1; }); },
       "BASE.DAT: not as it was copied (its digest differs)"},
      {"a digit of the digest",
       [&](const fs::path& backup) { rewritten(backup / "digest.txt", [](std::string& b) { b[0] = b[0] == '0' ? '1' : '0'; }); },
       "BASE.DAT: not as it was copied (its digest differs)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFixture save(46);
    save.write();
    ASSERT_EQ(runScript(save.dir(), stepsAndSaves(1)).status, 0);
    const fs::path backup = backupsOf(save).at(0);
    const std::string name = backup.filename().string();
    auto result = runProgram(save, save.dir(), {"--backups"});
    ASSERT_EQ(linesOf(result.out).size(), 2u) << result.out;
    EXPECT_EQ(linesOf(result.out)[1].find("DAMAGED"), std::string::npos) << result.out;
    c.change(backup);
    result = runProgram(save, save.dir(), {"--backups"});
    EXPECT_EQ(linesOf(result.out).at(1), listed(name, "  DAMAGED, never restored: " + c.damage +
                                                          "; kept for good, the first backup"));
    result = runProgram(save, save.dir(), {"--restore", name});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("it is damaged: " + c.damage), std::string::npos) << result.err;
  }
}

// A restore that fails on the chooser leaves the save free: while the chooser still shows why,
// --restore from a terminal restores another backup.
TEST(Backups, ARestoreThatFailsOnTheChooserLeavesTheSaveFree) {
  SaveFixture save(42);
  save.setText(savedata::kSaveInfoFile + 2, "FREE");
  save.write();
  ASSERT_EQ(runScript(save.dir(), stepsAndSaves(2)).status, 0);
  const std::vector<fs::path> backups = backupsOf(save);
  ASSERT_EQ(backups.size(), 2u);

  // The chooser, on a disk where IGLOB.DAT cannot be written: onto the save's card, down to the
  // box, the newest backup clicked twice; then the chooser waits, far longer than the test takes.
  const fs::path script = save.dir().string() + ".chooser", shots = save.dir().string() + ".shots";
  std::ofstream(script) << "wait 2\n" + qmtest::moveTo(100, 30) + qmtest::moveTo(250, 170) +
                               "click 250 170\nwait 2\nclick 250 170\nwait 2\n" +
                               qmtest::expectText(196, 162, "RESTORE OF ") + "shot failed\nwait 20000000\n";
  const pid_t chooser = fork();
  ASSERT_GE(chooser, 0);
  if (chooser == 0) {
    if (chdir(save.dir().parent_path().c_str()) != 0) _exit(99);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    setenv("XDG_STATE_HOME", save.stateHome().c_str(), 1);
    setenv("HOME", save.dir().parent_path().c_str(), 1);
    execl(QM_REPLAY, QM_REPLAY, "--shots", shots.c_str(), "--choose", "--fail-write", "IGLOB.DAT", script.c_str(),
          static_cast<char*>(nullptr));
    _exit(98);
  }
  int status = 0;
  for (int tries = 0; tries < 3000 && !fs::exists(shots / "failed.png") && waitpid(chooser, &status, WNOHANG) == 0; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool failedShown = fs::exists(shots / "failed.png");
  const auto restored = runProgram(save, save.dir(), {"--restore", backups[0].filename().string()});
  kill(chooser, SIGKILL);
  waitpid(chooser, nullptr, 0);
  fs::remove(script);
  fs::remove_all(shots);
  ASSERT_TRUE(failedShown) << "the chooser did not show the failed restore";
  EXPECT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(restored.err, "");
  EXPECT_EQ(save.onDisk(), save.bytes());
}
#endif

// A clock set far ahead and then back: each backup is named by the time it was made, and the
// number in its name orders them.
TEST(Backups, AClockSetBackStillOrdersTheBackupsByTheirNumber) {
  SaveFixture save(40);
  save.write();
  const struct {
    const char* calendar;
    const char* day;
  } runs[] = {{"7226582400", "2199-01-01T00:00:"}, {"1798042805", "2026-12-23T16:20:"}, {"1798042805", "2026-12-23T16:20:"}};
  for (const auto& run : runs) {
    const auto result = runScript(save.dir(), stepsAndSaves(1), {"--calendar", run.calendar});
    ASSERT_EQ(result.status, 0) << result.err;
  }
  const std::vector<fs::path> backups = backupsOf(save);
  ASSERT_EQ(backups.size(), 3u);
  for (std::size_t i = 0; i < backups.size(); ++i) {
    const std::string name = backups[i].filename().string();
    EXPECT_TRUE(name.starts_with(runs[i].day)) << name;
    EXPECT_TRUE(name.ends_with("Z-" + std::to_string(i + 1))) << name;
    EXPECT_EQ(bytesIn(backups[i]), steppedFunding(save.bytes(), static_cast<int>(i))) << name;
  }
}

// A SAVE that fails, and whose undo fails as well, leaves its journal and the files half
// written. The next SAVE puts them back first: no backup ever holds that mix and nothing is said
// of a save changed on disk. Ten operations in a row fail, from each of the first SAVE's in
// turn: its write and the closes after it, then the undo's put-back.
TEST(Backups, ASaveAfterAFailedUndoKeepsNoMixedSave) {
  SaveFixture original(41);
  const std::string script = std::string(kStepFunding) + std::string(kSave) + std::string(kStepFunding) +
                             std::string(kSave) + std::string(qmtest::kExitClick);
  int undoFailed = 0;
  for (int n = 28; n < 81; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n));
    SaveFixture save;
    save.bytes() = original.bytes();
    save.write();
    auto result =
        runScript(save.dir(), script, {"--fail-op", std::to_string(n), "--fail-count", "10", "--short-writes"});
    // Done, or a SAVE that failed and the question asked at EXIT.
    EXPECT_TRUE(result.status == 0 || result.status == 3) << result.err;
    const int status = result.status;
    const bool failedUndo = result.err.find("the save is put back as it was when it is next loaded") != std::string::npos;
    if (failedUndo) ++undoFailed;
    EXPECT_EQ(result.err.find("changed on disk"), std::string::npos) << result.err;
    // A start puts back what a SAVE may still have left torn; then the save is one that was.
    result = runScript(save.dir(), std::string(qmtest::kExitClick));
    ASSERT_EQ(result.status, 0) << result.err;
    const SaveBytes disk = save.onDisk();
    EXPECT_TRUE(disk == save.bytes() || disk == steppedFunding(save.bytes(), 1) ||
                disk == steppedFunding(save.bytes(), 2));
    if (failedUndo && status == 0) {
      EXPECT_EQ(disk, steppedFunding(save.bytes(), 2)) << "the second SAVE did not land";
    }
    for (const fs::path& backup : backupsOf(save)) {
      const SaveBytes kept = bytesIn(backup);
      EXPECT_TRUE(kept == save.bytes() || kept == steppedFunding(save.bytes(), 1)) << backup;
    }
  }
  EXPECT_GT(undoFailed, 3);
}

// The digest is SHA-256 as sha256sum gives it, whether the bytes come whole or in pieces that
// split its 64-byte blocks anywhere, and at the lengths where its padding takes a block more.
TEST(Backups, DigestsAreSha256) {
  const struct {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    for (const std::size_t piece : {c.bytes.size() + 1, std::size_t{1}, std::size_t{63}, std::size_t{65}}) {
      platform::sha256::Hasher hasher;
      for (std::size_t at = 0; at < c.bytes.size(); at += piece)
        hasher.add(std::span(bytes + at, std::min(piece, c.bytes.size() - at)));
      EXPECT_EQ(platform::sha256::hex(hasher.finish()), c.digest) << c.bytes.size() << " bytes in pieces of " << piece;
    }
  }
}

TEST(Backups, KeysAreReadableAndDistinct) {
  const struct {
    const char* path;
    const char* key;
  } cases[] = {
      {"/home/ann/games/SAVE3", "home-ann-games-SAVE3"},
      {"/home/ann/my-saves/save 3", "home-ann-my%2dsaves-save%203"},
      {"/home/ann/my/saves/save", "home-ann-my-saves-save"},
      {"/.hidden/x%y", "%2ehidden-x%25y"},
      {"/", "%2f"},
  };
  std::vector<std::string> keys;
  for (const auto& c : cases) {
    EXPECT_EQ(savedata::backupKey(c.path), c.key);
    keys.push_back(savedata::backupKey(c.path));
  }
  // Paths too long for one name: the start of the path and a checksum of the whole.
  const std::string longA = "/" + std::string(300, 'a'), longB = longA + "b";
  EXPECT_LE(savedata::backupKey(longA).size(), 200u);
  EXPECT_NE(savedata::backupKey(longA), savedata::backupKey(longB));
  EXPECT_EQ(savedata::backupKey(longA).substr(0, 100), std::string(100, 'a'));
}

TEST(Backups, NamesAndNamesShownSafely) {
  EXPECT_EQ(savedata::backupName({1'798'000'000'123'456, 7}), "2026-12-23T04:26:40.123456Z-7");
  EXPECT_EQ(savedata::backupName({1'798'000'000'123'456, 0}), "2026-12-23T04:26:40.123456Z");
  const struct {
    const char* name;
    std::int64_t made;
    std::uint32_t sequence;
  } names[] = {
      {"2026-12-23T04:26:40.123456Z-7", 1'798'000'000'123'456, 7},
      {"2026-12-23T04:26:40.123456Z", 1'798'000'000'123'456, 0},
      {"1970-01-01T00:00:00.000000Z-999999999", 0, 999'999'999},
  };
  for (const auto& c : names) {
    const auto parsed = savedata::parseBackupName(c.name);
    ASSERT_TRUE(parsed) << c.name;
    EXPECT_EQ(parsed->made, c.made) << c.name;
    EXPECT_EQ(parsed->sequence, c.sequence) << c.name;
  }
  for (const char* name : {"2026-12-23T09:06:40.123456", "2026-02-30T09:06:40.123456Z", "2026-12-23T09:06:40.12345Z",
                           "2026-12-23 09:06:40.123456Z", "+026-12-23T09:06:40.123456Z", ".partial",
                           "2026-12-23T09:06:40.123456Z-", "2026-12-23T09:06:40.123456Z-0",
                           "2026-12-23T09:06:40.123456Z-07", "2026-12-23T09:06:40.123456Z-1x",
                           "2026-12-23T09:06:40.123456Z-1000000000", "2026-12-23T09:06:40.123456Z+1"})
    EXPECT_FALSE(savedata::parseBackupName(name)) << name;

  const struct {
    std::string text, shown;
  } cases[] = {
      {"Demo campaign", "Demo campaign"},
      {"\x1b]0;pwned\x07", "\\x1b]0;pwned\\x07"},
      {"a\\b\nc", "a\\\\b\\x0ac"},
      {"Spielst\xc3\xa4nde", "Spielst\xc3\xa4nde"},
      {"\xe4\xff", "\\xe4\\xff"},
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},
      {"ab\xe2\x80\xae" "cd", "ab\\xe2\\x80\\xaecd"},
      {"\xd8\x9c" "ab\xe2\x81\xa9", "\\xd8\\x9cab\\xe2\\x81\\xa9"},
  };
  for (const auto& c : cases) EXPECT_EQ(savedata::shownSafely(c.text), c.shown) << c.shown;
}

}  // namespace
