// The state folder as runs cut off and other programs leave it: links planted among the backups
// are never followed, never listed and never what is removed; what a killed run left half made
// or half removed goes with the next run; the recent list's temporary files too.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "savedata/backups.hpp"
#include "support/scenario.hpp"

namespace {

namespace fs = std::filesystem;
using qmtest::backupsFolder;
using qmtest::bytesIn;
using qmtest::runScript;
using qmtest::SaveBytes;
using qmtest::SaveFixture;
using qmtest::slurp;

constexpr std::string_view kStepFunding = "click 250 128\nclick 122 44\nclick 150 176\n";
constexpr std::string_view kSave = "click 280 140\nwait 1\n";

std::string stepsAndSaves(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += std::string(kStepFunding) + std::string(kSave);
  return script + std::string(qmtest::kExitClick);
}

// The backups the program lists for the save, read with the save's own state folder.
std::vector<savedata::Backup> listed(const SaveFixture& save) {
  setenv("XDG_STATE_HOME", save.stateHome().c_str(), 1);
  return savedata::listBackups(fs::canonical(save.dir()).string());
}

std::vector<std::string> leftoversIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".")) names.push_back(entry.path().filename().string());
  return names;
}

// A save as `base` is now, with a copy of base's backups: its next SAVE keeps one more.
void likeBase(const SaveFixture& base, SaveFixture& save) {
  save.bytes() = base.onDisk();
  save.write();
  fs::create_directories(backupsFolder(save));
  fs::copy(backupsFolder(base), backupsFolder(save), fs::copy_options::recursive);
}

// One SAVE, killed at the Nth operation of the backups: the status.
int savedKilledAt(const SaveFixture& save, long n) {
  return runScript(save.dir(), stepsAndSaves(1), {"--crash-at-op", "backups:" + std::to_string(n)}).status;
}

// The count of the backups' operations in one SAVE on a save like `base`: the first crash point
// past it ends well.
long backupOperationsOfASave(const SaveFixture& base) {
  long low = 1, high = 1 << 16;
  while (low < high) {
    SaveFixture save;
    likeBase(base, save);
    const long middle = (low + high) / 2;
    if (savedKilledAt(save, middle) == 0)
      high = middle;
    else
      low = middle + 1;
  }
  return low - 1;
}

// Links named as a backup, as a leftover of the program's own, and as a file inside a backup,
// each leading out of the state folder: another save, and a folder of the user's documents.
// Thirty-two SAVEs later, with pruning at each of the last ones, everything outside is as it was,
// no link was listed, and the links the program makes no names for are where they were.
TEST(StateLitter, LinksAmongTheBackupsAreNeverFollowed) {
  SaveFixture save(51), other(52);
  save.write();
  other.write();
  const fs::path documents = other.dir().parent_path() / "documents";
  fs::create_directories(documents);
  std::ofstream(documents / "letter.txt") << "keep me";
  ASSERT_EQ(runScript(save.dir(), stepsAndSaves(1)).status, 0);
  const fs::path folder = backupsFolder(save);

  const std::string asOld = "2000-01-01T00:00:00.000000Z", asNumbered = "2000-01-01T00:00:00.000000Z-40",
                    withLink = "2000-01-01T00:00:00.000001Z";
  // Named as the oldest backup, its BASE.DAT a link to the letter: damaged, and pruned first.
  fs::copy(qmtest::backupsOf(save).back(), folder / withLink);
  fs::create_directory_symlink(other.dir(), folder / asOld);
  fs::create_directory_symlink(other.dir(), folder / asNumbered);
  fs::create_directory_symlink(documents, folder / ".old.partial");
  fs::remove(folder / withLink / "digest.txt");
  fs::remove(folder / withLink / "BASE.DAT");
  fs::create_symlink(documents / "letter.txt", folder / withLink / "BASE.DAT");

  const std::vector<savedata::Backup> before = listed(save);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[0].state, savedata::BackupState::Whole);
  EXPECT_EQ(before[1].name, withLink);
  EXPECT_EQ(before[1].state, savedata::BackupState::Damaged);
  EXPECT_EQ(before[1].damage, "BASE.DAT: is a symbolic link");

  const auto result = runScript(save.dir(), stepsAndSaves(32));
  ASSERT_EQ(result.status, 0) << result.err;
  // Named once, by the first SAVE that passes them over.
  EXPECT_EQ(result.err, "quartermaster: not backups, so passed over in " + folder.string() + ": " + asOld +
                            " (a symbolic link), " + asNumbered + " (a symbolic link)\n");
  EXPECT_EQ(slurp(documents / "letter.txt"), "keep me");
  EXPECT_EQ(other.onDisk(), other.bytes());
  EXPECT_TRUE(fs::is_symlink(folder / asOld));
  EXPECT_TRUE(fs::is_symlink(folder / asNumbered));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / ".old.partial")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / withLink)));
  const std::vector<savedata::Backup> after = listed(save);
  ASSERT_EQ(after.size(), savedata::kKeptBackups + 1);
  for (const savedata::Backup& backup : after) {
    EXPECT_EQ(backup.state, savedata::BackupState::Whole) << backup.name;
    // Numbered on from the largest number a backup carries: the links' names are passed over.
    EXPECT_LE(backup.made.sequence, 33u) << backup.name;
  }
  EXPECT_TRUE(after.back().keptForGood);
  EXPECT_EQ(bytesIn(folder / after.back().name), save.bytes());
}

// Killed at each of the last file operations of a SAVE's backup: the copy's end, the listing
// before pruning, and the removal of the oldest backup but the first. No backup is ever listed
// that is not whole, and the next SAVE clears what the kill left and finishes the pruning.
TEST(StateLitter, AKillWhilePruningLeavesNothingTheNextSaveDoesNotClear) {
  SaveFixture base(53);
  base.write();
  ASSERT_EQ(runScript(base.dir(), stepsAndSaves(31)).status, 0);
  ASSERT_EQ(listed(base).size(), savedata::kKeptBackups + 1);

  // A save as the base is now, with its thirty-one backups: its next SAVE keeps one more and
  // prunes one.
  const long operations = backupOperationsOfASave(base);
  ASSERT_GT(operations, 100);

  int killed = 0;
  for (long n = operations - 40; n <= operations; ++n) {
    SCOPED_TRACE("backup operation " + std::to_string(n));
    SaveFixture save;
    likeBase(base, save);
    ASSERT_EQ(savedKilledAt(save, n), 128 + SIGKILL);
    ++killed;
    for (const savedata::Backup& backup : listed(save))
      EXPECT_EQ(backup.state, savedata::BackupState::Whole) << backup.name << ": " << backup.damage;

    const auto again = runScript(save.dir(), stepsAndSaves(1));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(leftoversIn(backupsFolder(save)), std::vector<std::string>{});
    const std::vector<savedata::Backup> after = listed(save);
    EXPECT_EQ(after.size(), savedata::kKeptBackups + 1);
    for (const savedata::Backup& backup : after) EXPECT_EQ(backup.state, savedata::BackupState::Whole) << backup.name;
  }
  EXPECT_EQ(killed, 41);
}

// A SAVE over a full set of backups writes its copy over the oldest, which first takes a hidden
// name. Killed at each operation from before that rename until the copy has its name (what comes
// after, the look at it and the record of checks, the test above kills too): every backup
// listed is whole, checked in full, and there are the thirty-one or, once the oldest is hidden,
// thirty; the next SAVE clears what was left and keeps the first and the newest thirty, the newest
// holding the save as the killed run found it.
TEST(StateLitter, AKillWhileTheOldestIsWrittenOverLeavesEveryListedBackupWhole) {
  SaveFixture base(55);
  base.write();
  ASSERT_EQ(runScript(base.dir(), stepsAndSaves(31)).status, 0);
  const std::vector<savedata::Backup> before = listed(base);
  ASSERT_EQ(before.size(), savedata::kKeptBackups + 1);
  const std::string oldest = before[before.size() - 2].name;  // the oldest but the first
  // Every backup checked by reading it, whatever the record of earlier checks says.
  const auto checkedInFull = [](const SaveFixture& save) {
    fs::remove_all(save.stateHome() / "quartermaster" / "backup-checks");
    return listed(save);
  };
  const long operations = backupOperationsOfASave(base);

  bool oldestThereAtFirst = false, halfWrittenSeen = false, newestNamedAtLast = false;
  for (long n = operations - 130; n <= operations && !newestNamedAtLast; ++n) {
    SCOPED_TRACE("backup operation " + std::to_string(n));
    SaveFixture save;
    likeBase(base, save);
    ASSERT_EQ(savedKilledAt(save, n), 128 + SIGKILL);
    EXPECT_EQ(save.onDisk(), base.onDisk());
    const std::vector<savedata::Backup> kept = checkedInFull(save);
    EXPECT_TRUE(kept.size() == savedata::kKeptBackups + 1 || kept.size() == savedata::kKeptBackups) << kept.size();
    for (const savedata::Backup& backup : kept)
      EXPECT_EQ(backup.state, savedata::BackupState::Whole) << backup.name << ": " << backup.damage;
    if (n == operations - 130) oldestThereAtFirst = fs::is_directory(backupsFolder(save) / oldest);
    newestNamedAtLast = kept.size() == savedata::kKeptBackups + 1 && !fs::exists(backupsFolder(save) / oldest);
    halfWrittenSeen = halfWrittenSeen || (kept.size() == savedata::kKeptBackups && !leftoversIn(backupsFolder(save)).empty());

    const auto again = runScript(save.dir(), stepsAndSaves(1));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(leftoversIn(backupsFolder(save)), std::vector<std::string>{});
    const std::vector<savedata::Backup> after = checkedInFull(save);
    ASSERT_EQ(after.size(), savedata::kKeptBackups + 1);
    for (const savedata::Backup& backup : after) EXPECT_EQ(backup.state, savedata::BackupState::Whole) << backup.name;
    EXPECT_EQ(bytesIn(backupsFolder(save) / after.front().name), base.onDisk());
  }
  EXPECT_TRUE(oldestThereAtFirst) << "the kills begin after the oldest went";
  EXPECT_TRUE(halfWrittenSeen) << "no kill came while the oldest was being written over";
  EXPECT_TRUE(newestNamedAtLast) << "no kill came after the copy had its name";
}

// The recent list is written under a temporary name of its process first; one that a kill left
// behind goes with the next start that writes the list, whether it is a file or a link (removed
// itself, never what it leads to). A live process's is still being written and stays, and so do
// names the list never takes.
TEST(StateLitter, TheRecentListsTemporaryFilesGoWithTheNextStart) {
  SaveFixture save(54);
  save.write();
  const fs::path state = save.stateHome() / "quartermaster", outside = save.dir().parent_path() / "outside.txt";
  fs::create_directories(state);
  std::ofstream(outside) << "keep me";
  // A process that has ended, and this one, which runs.
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string dead = ".recent." + std::to_string(ended), live = ".recent." + std::to_string(getpid());
  std::ofstream(state / (dead + "-1")) << "quartermaster recent saves 1\n/cut/off\n";
  fs::create_symlink(outside, state / (dead + "-2"));
  fs::create_directory(state / (dead + "-3"));
  std::ofstream(state / (live + "-4")) << "being written";
  std::ofstream(state / ".recent.bak") << "the user's own";

  const auto result = runScript(save.dir(), std::string(qmtest::kExitClick));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(fs::exists(fs::symlink_status(state / (dead + "-1"))));
  EXPECT_FALSE(fs::exists(fs::symlink_status(state / (dead + "-2"))));
  EXPECT_EQ(slurp(outside), "keep me");
  EXPECT_TRUE(fs::is_directory(state / (dead + "-3")));
  EXPECT_EQ(slurp(state / (live + "-4")), "being written");
  EXPECT_EQ(slurp(state / ".recent.bak"), "the user's own");
  EXPECT_NE(slurp(state / "recent").find(fs::canonical(save.dir()).string()), std::string::npos);
}

// A state folder out of reach (a name too long for the system, or a folder on its way that may
// not be searched) can hold no journal and no backup: the save opens all the same, the title and
// one line say why, and a SAVE goes ahead as it does when no backup can be kept.
TEST(StateLitter, AStateFolderOutOfReachStillOpensTheSave) {
  const struct {
    const char* why;
    std::string part;  // under the save's state home, on the way to the state folder
    bool needsPermissions;
  } cases[] = {
      {"File name too long", std::string(300, 's'), false},
      {"Permission denied", "locked/in", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.needsPermissions && geteuid() == 0) continue;  // permissions do not stop root
    SaveFixture save(55);
    save.write();
    const fs::path home = save.stateHome() / c.part;
    fs::create_directories(save.stateHome());
    if (c.needsPermissions) {
      fs::create_directories(home);
      fs::permissions(save.stateHome() / "locked", fs::perms::none);
    }
    const std::string note = "expect-title Quartermaster (no backups: the state folder cannot be reached)\n";
    const auto result = runScript(save.dir(),
                                  "wait 1\n" + note + std::string(kStepFunding) + std::string(kSave) +
                                      "expect-title Quartermaster (saved 14:02; no backup was kept)\n" +
                                      std::string(qmtest::kExitClick),
                                  qmtest::kCalendarAt1402, {"XDG_STATE_HOME=" + home.string(), "TZ=UTC"});
    if (c.needsPermissions) fs::permissions(save.stateHome() / "locked", fs::perms::owner_all);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("quartermaster: the state folder cannot be reached, so no backups are kept: " +
                              (home / "quartermaster").string() + ": " + c.why + "\n"),
              0u)
        << result.err;
    EXPECT_NE(result.err.find("quartermaster: no backup was kept: "), std::string::npos) << result.err;
    SaveBytes stepped = save.bytes();
    ++stepped[savedata::kDiplomFile + 4];
    if (stepped[savedata::kDiplomFile + 4] == 0) ++stepped[savedata::kDiplomFile + 5];
    EXPECT_EQ(save.onDisk(), stepped);
  }
}

}  // namespace
