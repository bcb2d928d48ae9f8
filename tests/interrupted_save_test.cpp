// What a start does with the journal of a SAVE that was cut off, as the user leaves the folder
// after it: a file replaced by hand, the folder copied elsewhere, the journal damaged or crafted.
// Nothing the user put in the folder is ever lost: the journal is played back only over a state
// that its SAVE leaves, with the files as found kept as a backup first, and any other journal is
// set aside whole, with a word on what the files hold.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "resources/text_tables.hpp"
#include "savedata/journal.hpp"
#include "savedata/journal_file.hpp"
#include "savedata/save_set.hpp"
#include "support/in_folder.hpp"
#include "support/scenario.hpp"

namespace {

namespace fs = std::filesystem;
using qmtest::runScript;
using qmtest::SaveBytes;
using qmtest::SaveFixture;
using qmtest::slurp;
using savedata::kSaveFiles;

constexpr std::string_view kNotPlayedBack = "so it was not played back; it is kept as ";
constexpr std::string_view kExitAgain = "wait 1\nclick 200 140\nwait 2\n";
// After the load's operations a SAVE looks twice, opens and reads each file, and makes its journal
// (create, write, sync, close, the folder's sync) before it writes the first file.
constexpr int kLoad = qmtest::kLoadOperations;
constexpr int kJournalCreated = kLoad + 2 + 16 + 1, kJournalWritten = kJournalCreated + 1;
constexpr int kFirstWrite = kJournalCreated + 5;
// Killed once SOLDIER.DAT, the fourth file, is written but not synced: four files new, four old.
constexpr int kFourWritten = kFirstWrite + 2 * 3 + 1;
constexpr int kLastOfSave = kFirstWrite + 16 + 8;  // the journal's removal

std::span<const std::uint8_t> fileIn(const SaveBytes& bytes, std::size_t i) {
  return std::span(bytes).subspan(kSaveFiles[i].offset, kSaveFiles[i].size);
}
bool sameFile(const SaveBytes& a, const SaveBytes& b, std::size_t i) { return std::ranges::equal(fileIn(a, i), fileIn(b, i)); }

fs::path journalOf(const SaveFixture& save) { return save.path(savedata::journal_file::kJournalName); }

// The journals set aside in the save's state folder, by their paths.
std::vector<fs::path> setAside(const SaveFixture& save) {
  std::vector<fs::path> kept;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(save.stateHome() / "quartermaster", ignored))
    if (entry.path().filename().string().starts_with("set-aside-journal-")) kept.push_back(entry.path());
  return kept;
}

void put(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class InterruptedSave : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    original_ = new SaveFixture(51);
    SaveFixture save;
    save.bytes() = original_->bytes();
    save.write();
    ASSERT_EQ(runScript(save.dir(), kEditAndSave).status, 0);
    edited_ = new SaveBytes(save.onDisk());
    for (std::size_t i = 0; i < kSaveFiles.size(); ++i)
      ASSERT_FALSE(sameFile(original_->bytes(), *edited_, i)) << kSaveFiles[i].name << " is not changed by the edits";
  }
  static void TearDownTestSuite() {
    delete original_;
    delete edited_;
  }
  // The save, edited and its SAVE killed before operation `n` of the save's files.
  static void cutOff(SaveFixture& save, int n) {
    save.bytes() = original_->bytes();
    save.write();
    const auto killed = runScript(save.dir(), kEditAndSave, {"--crash-at-op", "save:" + std::to_string(n)});
    ASSERT_EQ(killed.status, 128 + 9) << killed.err;
  }
  // How many files, from the first, hold what the SAVE wrote.
  static std::size_t writtenIn(const SaveBytes& found) {
    std::size_t written = 0;
    while (written < kSaveFiles.size() && sameFile(found, *edited_, written)) ++written;
    return written;
  }
  // The files with file `i` as the user put it there: one byte of it neither what it held nor
  // what the SAVE wrote.
  static SaveBytes replaced(SaveBytes files, std::size_t i) {
    const std::size_t at = kSaveFiles[i].offset + kSaveFiles[i].size / 2;
    std::uint8_t mine = static_cast<std::uint8_t>(original_->bytes()[at] ^ 0x55);
    if (mine == (*edited_)[at]) mine ^= 0xFF;
    files[at] = mine;
    return files;
  }
  static inline const std::string kEditAndSave = std::string(qmtest::kEditEveryFile) + "click 280 140\nwait 1\n" +
                                                 std::string(qmtest::kExitClick) + "wait 2\n";
  static SaveFixture* original_;
  static SaveBytes* edited_;
};
SaveFixture* InterruptedSave::original_ = nullptr;
SaveBytes* InterruptedSave::edited_ = nullptr;

// After a SAVE killed at each of its operations, the user puts a file of their own in the place of
// each of the eight in turn. The journal is played back only where the files are still a state
// that SAVE leaves: its first files written, the rest as they were, and the replaced file the one
// between, where the SAVE could have been cut off in it; the files as found are then kept as a
// backup first. Anywhere else the journal is set aside and the user's file stays. Either way the
// user's file is never lost.
TEST_F(InterruptedSave, AJournalIsPlayedBackOnlyOverAStateItsSaveLeaves) {
  int playedBack = 0, keptApart = 0;
  for (int n = kJournalCreated + 1; n <= kLastOfSave; ++n) {
    SaveFixture save;
    cutOff(save, n);
    ASSERT_TRUE(fs::exists(journalOf(save))) << "killed at " << n;
    const SaveBytes found = save.onDisk();
    const std::string journal = slurp(journalOf(save));
    const std::size_t written = writtenIn(found);
    for (std::size_t p = 0; p < kSaveFiles.size(); ++p) {
      SCOPED_TRACE("killed at " + std::to_string(n) + ", " + std::string(kSaveFiles[p].name) + " replaced");
      const SaveBytes mine = replaced(found, p);
      save.bytes() = mine;
      save.write();
      put(journalOf(save), journal);
      const bool whole = n > kJournalWritten;
      const bool expected = whole && (p + 1 == written || p == written);
      const auto run = runScript(save.dir(), kExitAgain);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_FALSE(fs::exists(journalOf(save)));
      if (expected) {
        ++playedBack;
        EXPECT_NE(run.out.find(resources::kRecoveredText), std::string::npos) << run.out;
        EXPECT_EQ(save.onDisk(), original_->bytes());
        // The files as found, the user's among them, are the newest backup.
        const std::vector<fs::path> backups = qmtest::backupsOf(save);
        ASSERT_FALSE(backups.empty());
        EXPECT_EQ(qmtest::bytesIn(backups.back()), mine);
        EXPECT_NE(run.out.find("The files as they were found are kept as the backup " + backups.back().string() + "."),
                  std::string::npos)
            << run.out;
      } else {
        ++keptApart;
        EXPECT_EQ(run.out.find(resources::kRecoveredText), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(kNotPlayedBack), std::string::npos) << run.out;
        EXPECT_EQ(save.onDisk(), mine);
        const std::vector<fs::path> aside = setAside(save);
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(slurp(aside.back()), journal);
        fs::remove(aside.back());
        // The file the user put there is named as the one that cannot be vouched for.
        if (whole) {
          EXPECT_NE(run.out.find(std::string(kSaveFiles[p].name) + " cannot be vouched for."), std::string::npos)
              << run.out;
        }
      }
    }
  }
  EXPECT_GT(playedBack, 0);
  EXPECT_GT(keptApart, 0);
}

// A start killed at each of its operations while it puts a cut-off SAVE back: it puts the last
// file written back first, so the files stay a state of that SAVE's, and the next start puts the
// whole save back.
TEST_F(InterruptedSave, AStartKilledWhilePuttingASaveBackLeavesItToTheNext) {
  int killedInside = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("the start killed at its operation " + std::to_string(n));
    SaveFixture save;
    cutOff(save, kFourWritten);
    const auto killed = runScript(save.dir(), kExitAgain, {"--crash-at-op", "save:" + std::to_string(n)});
    if (killed.status == 0) break;
    ASSERT_EQ(killed.status, 128 + 9) << killed.err;
    killedInside += fs::exists(journalOf(save));
    const auto again = runScript(save.dir(), kExitAgain);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.find(kNotPlayedBack), std::string::npos) << again.out;
    EXPECT_EQ(save.onDisk(), original_->bytes());
  }
  EXPECT_GT(killedInside, 0);
}

// A folder copied elsewhere with the journal of its cut-off SAVE: the copy holds that SAVE's state
// whole, so it is played back there; a file torn in the middle, though, is evidence only in the
// folder where it was torn, so with one the journal of another folder is set aside.
TEST_F(InterruptedSave, AJournalOfAnotherFolderIsPlayedBackOnlyWhereNoFileIsTorn) {
  SaveFixture cut;
  cutOff(cut, kFourWritten);
  const std::string journal = slurp(journalOf(cut));
  for (const bool torn : {false, true}) {
    SCOPED_TRACE(torn ? "with SOLDIER.DAT torn" : "as the kill left it");
    SaveFixture copy;
    copy.bytes() = torn ? replaced(cut.onDisk(), 3) : cut.onDisk();
    copy.write();
    put(journalOf(copy), journal);
    const auto run = runScript(copy.dir(), kExitAgain);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find(resources::kRecoveredText) != std::string::npos, !torn) << run.out;
    EXPECT_EQ(copy.onDisk(), torn ? copy.bytes() : original_->bytes());
    EXPECT_EQ(setAside(copy).size(), torn ? 1u : 0u);
  }
}

// A journal damaged after its SAVE was cut off, or no journal at all under its name, is set aside
// whole, never deleted and never played back; the start says what the files hold, as far as
// what is left of it, or the backup kept before that SAVE, can tell, and never that the save is
// as it was unless that was checked.
TEST_F(InterruptedSave, AJournalThatCannotBeReadIsSetAsideAndTheFilesAreToldAsTheyAre) {
  const std::string nothingLeft = "Nothing left of it tells what the eight files hold: the save may be mixed";
  struct Case {
    const char* what;
    int killedAt;
    std::string damage, line, note;
  };
  for (const Case& c : {
           // The byte is one of what its SAVE wrote into SOLDIER.DAT.
           Case{"a byte changed", kFourWritten, "its checksum does not match: it was changed since it was written",
                "The save may be mixed: BASE.DAT, FACIL.DAT and DIPLOM.DAT hold what that SAVE wrote, CRAFT.DAT, "
                "SAVEINFO.DAT, IGLOB.DAT and LIGLOB.DAT what they held before it; SOLDIER.DAT cannot be vouched for.",
                "the save may be mixed; a journal was set aside"},
           Case{"cut short", kFourWritten, "it is cut short",
                "The save may be mixed: BASE.DAT, FACIL.DAT and DIPLOM.DAT hold what that SAVE wrote; SOLDIER.DAT, "
                "CRAFT.DAT, SAVEINFO.DAT, IGLOB.DAT and LIGLOB.DAT cannot be vouched for.",
                "the save may be mixed; a journal was set aside"},
           Case{"50 MB longer", kFourWritten, "it is longer than any journal",
                "The save may be mixed: BASE.DAT, FACIL.DAT, DIPLOM.DAT and SOLDIER.DAT hold what that SAVE wrote, "
                "CRAFT.DAT, SAVEINFO.DAT, IGLOB.DAT and LIGLOB.DAT what they held before it.",
                "the save may be mixed; a journal was set aside"},
           Case{"a length of 0xFFFF", kFourWritten, "the length of its BASE.DAT is more than the file's size",
                nothingLeft, "a journal that cannot be read was set aside"},
           Case{"a text file", kFourWritten, "it is no journal", nothingLeft, "a journal that cannot be read was set aside"},
           // Cut off before it touched a file: the backup its SAVE kept first vouches for them.
           Case{"cut short before any file was written", kFirstWrite, "it is cut short",
                "The eight files are the save as it was before that SAVE, as its backup ", std::string(resources::kRecoveredNote)},
       }) {
    SCOPED_TRACE(c.what);
    SaveFixture save;
    cutOff(save, c.killedAt);
    std::string journal = slurp(journalOf(save));
    const std::string what = c.what;
    if (what == "a byte changed") journal[journal.size() / 2] ^= 0x20;
    if (what.starts_with("cut short")) journal.resize(journal.size() / 2);
    if (what == "a length of 0xFFFF") {
      // The first entry's count of old bytes, after the header, the folder and its path; with the
      // checksum made again, as a journal crafted to pass it would have it.
      const std::size_t at = 12 + 18 + static_cast<std::uint8_t>(journal[28]) + (static_cast<std::uint8_t>(journal[29]) << 8) + 1;
      journal[at] = journal[at + 1] = static_cast<char>(0xFF);
      const std::uint32_t crc = savedata::journal::crc32(
          std::span(reinterpret_cast<const std::uint8_t*>(journal.data()), journal.size() - 4));
      for (int b = 0; b < 4; ++b) journal[journal.size() - 4 + b] = static_cast<char>(crc >> (8 * b));
    }
    if (what == "a text file") journal = "Remember: the base in the north needs a radar.\n";
    put(journalOf(save), journal);
    if (what == "50 MB longer") fs::resize_file(journalOf(save), journal.size() + 50u * 1024 * 1024);
    const auto length = fs::file_size(journalOf(save));
    const SaveBytes found = save.onDisk();
    const auto run = runScript(save.dir(), "wait 1\nexpect-title Quartermaster (" + c.note + ")\n" + std::string(kExitAgain));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("(quartermaster-journal) cannot be read (" + c.damage), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(resources::kRecoveredText) != std::string::npos, c.killedAt == kFirstWrite) << run.out;
    EXPECT_EQ(save.onDisk(), found);
    EXPECT_FALSE(fs::exists(journalOf(save)));
    const std::vector<fs::path> aside = setAside(save);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), length);
    EXPECT_EQ(slurp(aside[0]).substr(0, journal.size()), journal);
  }
}

// A journal with a good checksum that would cut SOLDIER.DAT to 10 bytes is never played back:
// no file is ever written to a length that no save has.
TEST_F(InterruptedSave, AJournalNeverCutsAFile) {
  SaveFixture save(52);
  save.write();
  savedata::journal::Entries entries;
  for (std::uint8_t i = 0; i < kSaveFiles.size(); ++i)
    entries.list[entries.count++] = {i, fileIn(save.bytes(), i).first(i == 3 ? 10 : kSaveFiles[i].size),
                                     fileIn(save.bytes(), i)};
  std::array<std::uint8_t, savedata::journal::kMaxBytes> bytes{};
  const std::string path = fs::canonical(save.dir()).string();
  const std::size_t length = savedata::journal::encode({0, 0, path}, entries.all(), bytes);
  put(journalOf(save), std::string_view(reinterpret_cast<const char*>(bytes.data()), length));
  const auto run = runScript(save.dir(), kExitAgain);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(kNotPlayedBack), std::string::npos) << run.out;
  EXPECT_EQ(fs::file_size(save.path("SOLDIER.DAT")), 17000u);
  EXPECT_EQ(save.onDisk(), save.bytes());
}

// The disk fills while a start puts an interrupted SAVE back: the start is refused, says that
// the save is torn right now and which files hold what, and leaves the journal, so that the next
// start, with room again, puts the whole save back.
TEST_F(InterruptedSave, AFullDiskWhilePuttingBackSaysTheSaveIsTornRightNow) {
  int tornRightNow = 0;
  for (int n = kLoad + 1; n <= kLoad + 60; ++n) {
    SCOPED_TRACE("the start's operation " + std::to_string(n) + " finds the disk full");
    SaveFixture save;
    cutOff(save, kFourWritten);
    const auto full =
        runScript(save.dir(), kExitAgain, {"--fail-op", "save:" + std::to_string(n), "--short-writes"});
    if (full.status == 0) continue;
    ASSERT_EQ(full.status, 1) << full.err;
    EXPECT_EQ(full.out, "Loading Data Files\n");
    // Past the put-back, the load fails on a whole save.
    if (!fs::exists(journalOf(save))) {
      EXPECT_EQ(save.onDisk(), original_->bytes());
      continue;
    }
    if (full.err.find("No space left on device; so the interrupted SAVE was not put back, and the save is torn right now: ") !=
        std::string::npos) {
      ++tornRightNow;
      EXPECT_NE(full.err.find("; its journal stays in the folder, and the next start tries again\n"), std::string::npos)
          << full.err;
    }
    const auto again = runScript(save.dir(), kExitAgain);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find(resources::kRecoveredText), std::string::npos) << again.out;
    EXPECT_EQ(save.onDisk(), original_->bytes());
  }
  EXPECT_GT(tornRightNow, 0);
}

// A folder that two accounts share, its files readable and writable by their group: the journal of
// a SAVE that one of them cut off has the files' permission bits and group, so that the other can
// open the save and have it put back. As root, the other account is one the test makes; as any
// other user, the journal's bits and group are looked at alone.
TEST_F(InterruptedSave, AnotherAccountOfASharedFolderPutsACutOffSaveBack) {
  constexpr const char* kOther = "qm-test-share";
  const bool root = geteuid() == 0;
  if (root && getpwnam(kOther) == nullptr) {
    const std::string make = std::string("useradd --system --user-group --no-create-home --shell /usr/sbin/nologin ") + kOther;
    ASSERT_EQ(std::system(make.c_str()), 0);
  }
  const passwd* other = root ? getpwnam(kOther) : nullptr;
  const gid_t group = other != nullptr ? other->pw_gid : getegid();
  SaveFixture save;
  save.bytes() = original_->bytes();
  save.write();
  const auto share = [&](const fs::path& path, mode_t mode) {
    ASSERT_EQ(chown(path.c_str(), static_cast<uid_t>(-1), group), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
  };
  share(save.dir(), 02770);
  for (const auto& file : kSaveFiles) share(save.path(file.name), 0660);
  const auto killed = runScript(save.dir(), kEditAndSave, {"--crash-at-op", "save:" + std::to_string(kFourWritten)});
  ASSERT_EQ(killed.status, 128 + 9) << killed.err;
  struct stat journal {};
  ASSERT_EQ(stat(journalOf(save).c_str(), &journal), 0);
  EXPECT_EQ(journal.st_mode & 07777, 0660u);
  EXPECT_EQ(journal.st_gid, group);
  if (other == nullptr) GTEST_SKIP() << "only root can make the second account that opens the folder";

  // The other account, with a state folder of its own.
  const fs::path home = save.dir().string() + ".other";
  fs::create_directory(home);
  ASSERT_EQ(chown(home.c_str(), other->pw_uid, other->pw_gid), 0);
  const fs::path script = save.dir().string() + ".other-script";
  put(script, kExitAgain);
  fs::permissions(script, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto again = qmtest::runIn(save.dir(), "setpriv",
                                   {"--reuid=" + std::to_string(other->pw_uid), "--regid=" + std::to_string(other->pw_gid),
                                    "--init-groups", QM_REPLAY, script.string()},
                                   {"XDG_STATE_HOME=" + home.string(), "HOME=" + home.string()});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find(resources::kRecoveredText), std::string::npos) << again.out << again.err;
  EXPECT_EQ(save.onDisk(), original_->bytes());
  EXPECT_FALSE(fs::exists(journalOf(save)));
  fs::remove(script);
  fs::remove_all(home);
}

// Two files whose names differ only in case: which is the save's cannot be told, so a start is
// refused naming both, and so is a SAVE when one appears after the load; nothing is written.
TEST(SaveFolderNames, TwoNamesThatDifferOnlyInCaseAreRefused) {
  SaveFixture save(53);
  save.write();
  put(save.path("base.dat"), std::string(2336, 'x'));
  const auto refused = runScript(save.dir(), kExitAgain);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "Loading Data Files\n");
  EXPECT_NE(refused.err.find("quartermaster: BASE.DAT: the folder holds BASE.DAT and base.dat, names that differ only in "
                             "case"),
            std::string::npos)
      << refused.err;
  fs::remove(save.path("base.dat"));

  qmtest::InFolder here(save);
  ASSERT_TRUE(here.load().ok());
  put(save.path("Soldier.Dat"), "another's");
  for (auto& b : here.saveSet()) b = static_cast<std::uint8_t>(~b);
  const qmtest::Saved saved = here.save();
  EXPECT_FALSE(saved.ok);
  EXPECT_NE(saved.err.find("the folder holds SOLDIER.DAT and Soldier.Dat"), std::string::npos) << saved.err;
  fs::remove(save.path("Soldier.Dat"));
  EXPECT_EQ(save.onDisk(), save.bytes());
}

// Messages name what they speak of: a failure of the current folder names it by its path, never
// as "."; a backup's copy that cannot be written names the copy, not the save's file.
TEST(Messages, NameTheFolderAndTheBackupsFile) {
  SaveFixture save(54);
  save.write();
  // The lock is the load's second operation on the save's folder.
  const auto locked = runScript(save.dir(), kExitAgain, {"--fail-op", "save:2"});
  EXPECT_EQ(locked.status, 1);
  EXPECT_EQ(locked.err, "quartermaster: " + fs::canonical(save.dir()).string() +
                            ": Input/output error\nquartermaster: the save in " + fs::canonical(save.dir()).string() +
                            " was not opened, and nothing in it was changed\n");

  const std::string backups = qmtest::backupsFolder(save).string() + "/";
  int full = 0;
  for (int n = 1; n <= 120; ++n) {
    SCOPED_TRACE("backups' operation " + std::to_string(n));
    save.write();
    fs::remove_all(save.stateHome());
    const auto run = runScript(save.dir(), std::string(qmtest::kEditEveryFile) + "click 280 140\nwait 1\n" +
                                               std::string(qmtest::kExitClick),
                               {"--fail-op", "backups:" + std::to_string(n), "--short-writes"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.err.find("No space left on device");
    if (at == std::string::npos) continue;
    ++full;
    EXPECT_EQ(run.err.rfind("quartermaster: no backup was kept: " + backups, at), 0u) << run.err;
  }
  EXPECT_GT(full, 0);
}

}  // namespace
