// What lies in a file's place and what else happens to the folder between load and SAVE: links
// and other kinds of file are never followed or written, a file shortened by another program
// is written whole again, a journal cut off or left behind is dealt with at the next load, a
// folder that may not hold the journal has it kept in the state folder, and a second editor on
// the same save is kept out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "resources/text_tables.hpp"
#include "runner.hpp"
#include "savedata/journal_file.hpp"
#include "savedata/journal.hpp"
#include "savedata/save_set.hpp"
#include "support/in_folder.hpp"
#include "support/scenario.hpp"

namespace {

namespace fs = std::filesystem;
using qmtest::InFolder;
using qmtest::SaveFixture;
using qmtest::slurp;


// The file holds exactly these bytes of the save.
bool holds(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const std::string disk = slurp(path);
  return std::ranges::equal(disk, bytes, [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

fs::path outsideFile(const SaveFixture& save) {
  const fs::path outside = save.dir().string() + ".outside";
  std::ofstream(outside, std::ios::binary) << "outside, never to be written";
  return outside;
}

// Every kind of thing in BASE.DAT's place that is not the file: the load refuses the folder,
// naming it, without waiting on it and without writing anything anywhere.
TEST(SaveSafety, OnlyARegularFileIsTakenForASaveFile) {
  struct Case {
    const char* what;
    const char* error;
  };
  for (const Case c : {Case{"link outside", "BASE.DAT: is a symbolic link"},
                       Case{"dangling link", "BASE.DAT: is a symbolic link"},
                       Case{"link to a device", "BASE.DAT: is a symbolic link"},
                       Case{"fifo", "BASE.DAT: not a regular file"},
                       Case{"folder", "BASE.DAT: Is a directory"}}) {
    SCOPED_TRACE(c.what);
    SaveFixture save(31);
    save.write();
    const fs::path outside = outsideFile(save), base = save.path("BASE.DAT");
    fs::remove(base);
    const std::string what = c.what;
    if (what == "link outside") fs::create_symlink(outside, base);
    if (what == "dangling link") fs::create_symlink(save.dir() / "nowhere", base);
    if (what == "link to a device") fs::create_symlink("/dev/zero", base);
    if (what == "fifo") {
      ASSERT_EQ(mkfifo(base.c_str(), 0600), 0);
    }
    if (what == "folder") fs::create_directory(base);
    InFolder here(save);
    EXPECT_EQ(here.load().failure.line(), c.error);
    EXPECT_EQ(slurp(outside), "outside, never to be written");
    fs::remove(outside);
  }
}

// A link put in a file's place after the load: the SAVE writes no file at all, the link's
// target least of all, and says why.
TEST(SaveSafety, ALinkSwappedInBeforeASaveIsNotWrittenThrough) {
  SaveFixture save(32);
  save.write();
  const fs::path outside = outsideFile(save);
  InFolder here(save);
  ASSERT_TRUE(here.load().ok());
  fs::remove(save.path("CRAFT.DAT"));
  fs::create_symlink(outside, save.path("CRAFT.DAT"));
  for (auto& b : here.saveSet()) b = static_cast<std::uint8_t>(~b);
  const qmtest::Saved saved = here.save();
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.err, "quartermaster: SAVE failed in " + save.dir().string() +
                           ": CRAFT.DAT: is a symbolic link. Nothing was written; your changes are still here.\n");
  EXPECT_EQ(slurp(outside), "outside, never to be written");
  fs::remove(save.path("CRAFT.DAT"));
  fs::rename(outside, save.path("CRAFT.DAT"));
  for (const auto& file : savedata::kSaveFiles) {
    if (file.name == "CRAFT.DAT") continue;
    EXPECT_TRUE(holds(save.path(file.name), std::span(save.bytes()).subspan(file.offset, file.size))) << file.name;
  }
  EXPECT_FALSE(fs::exists(save.path(savedata::journal_file::kJournalName)));
}

// Another program cuts CRAFT.DAT to 100 bytes while the save is open: SAVE writes it whole
// again, with no complaint; and where the SAVE fails, the undo gives it back exactly its 100.
TEST(SaveSafety, AFileShortenedAfterLoadingIsWrittenWhole) {
  SaveFixture save(33);
  save.write();
  // The hidden screen's word changes SAVEINFO.DAT; CRAFT.DAT is written as it was loaded.
  const std::string script =
      "wait 2\nclick 294 177\ntype XYZZY\nwait 1\nclick 10 10\nwait 2\nclick 280 140\nwait 1\nclick 280 140\nwait 1\n"
      "click 200 140\nwait 2\n";
  const auto run = qmtest::runScript(save.dir(), script, {"--truncate-at", "1", "CRAFT.DAT", "100"});
  EXPECT_EQ(run.status, 0) << run.err;
  // What the disk held was no whole save, so no backup of it could be kept: the first SAVE says so
  // and writes nothing, the second writes.
  EXPECT_NE(run.err.find(", CRAFT.DAT (cut short: 100 bytes, not 5200; written "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("so this SAVE wrote nothing; no backup of that version could be kept (CRAFT.DAT: 100 bytes "
                         "long, must be 5200), so a SAVE again writes over it for good\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("no backup was kept"), std::string::npos) << run.err;
  EXPECT_TRUE(holds(save.path("CRAFT.DAT"), std::span(save.bytes()).subspan(savedata::kCraftFile, 5200)));

  // The first write of LIGLOB.DAT, the last file, fails.
  headless::Options failing;
  failing.failOperation.save = (3 + 8 * 3) + (1 + 8 * 2 + 5) + 7 * 2 + 1;
  InFolder here(save, failing);
  ASSERT_TRUE(here.load().ok());
  fs::resize_file(save.path("CRAFT.DAT"), 100);
  const std::string shortened = slurp(save.path("CRAFT.DAT"));
  for (auto& b : here.saveSet()) b = static_cast<std::uint8_t>(~b);
  const qmtest::Saved saved = here.save();
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.err, "quartermaster: SAVE failed in " + save.dir().string() +
                           ": LIGLOB.DAT: Input/output error. Nothing was written; your changes are still here.\n");
  EXPECT_EQ(slurp(save.path("CRAFT.DAT")), shortened);
  EXPECT_FALSE(fs::exists(save.path(savedata::journal_file::kJournalName)));
}

// The owner a SAVE into a folder at `path` puts in its journal.
savedata::journal::Owner ownerAt(std::string_view path) { return {0x0102030405060708, 0x1112131415161718, path}; }

// The entry of file `i` of a SAVE writing `written` over `old`, of which it held `held` bytes.
savedata::journal::Entry entryOf(std::uint8_t i, std::span<const std::uint8_t> old, std::span<const std::uint8_t> written,
                                 std::size_t held) {
  const auto& file = savedata::kSaveFiles[i];
  return {i, old.subspan(file.offset, held), written.subspan(file.offset, file.size)};
}

// The journal as a SAVE of every file would write it, then cut at each length: only the whole
// one reads back, and as what was put in.
TEST(SaveJournal, OnlyAWholeJournalIsTakenForOne) {
  std::array<std::uint8_t, savedata::kSaveSetBytes> old{};
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i * 7 + 3);
  qmtest::SaveBytes written{};
  for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<std::uint8_t>(i * 5 + 1);
  savedata::journal::Entries entries;
  for (std::uint8_t i = 0; i < savedata::kSaveFiles.size(); ++i) {
    // CRAFT.DAT shorter than its size, as after another program cut it.
    entries.list[entries.count++] = entryOf(i, old, written, i == 4 ? 100 : savedata::kSaveFiles[i].size);
  }
  const savedata::journal::Owner owner = ownerAt("/home/ann/saves/GAME_1");
  std::array<std::uint8_t, savedata::journal::kMaxBytes> bytes{};
  const std::size_t length = savedata::journal::encode(owner, entries.all(), bytes);
  const auto whole = savedata::journal::decode(std::span(bytes).first(length));
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->owner.device, owner.device);
  EXPECT_EQ(whole->owner.inode, owner.inode);
  EXPECT_EQ(whole->owner.path, owner.path);
  ASSERT_EQ(whole->entries.count, 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(whole->entries.list[i].file, i);
    EXPECT_TRUE(std::ranges::equal(whole->entries.list[i].bytes, entries.list[i].bytes)) << i;
    EXPECT_TRUE(std::ranges::equal(whole->entries.list[i].written, entries.list[i].written)) << i;
  }
  for (std::size_t cut = 0; cut < length; ++cut)
    ASSERT_FALSE(savedata::journal::decode(std::span(bytes).first(cut))) << "cut at " << cut;
  // A byte changed anywhere: in the header, the owner's folder, its path, what it wrote, an
  // entry's header, the bytes, the checksum.
  for (const std::size_t at : {std::size_t{0}, std::size_t{9}, std::size_t{12}, std::size_t{29}, std::size_t{40},
                               std::size_t{80}, std::size_t{90}, std::size_t{5000}, length - 5, length - 1}) {
    bytes[at] ^= 0x10;
    EXPECT_FALSE(savedata::journal::decode(std::span(bytes).first(length))) << "changed at " << at;
    bytes[at] ^= 0x10;
  }
}

void putJournal(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A journal left behind, cut off at a few lengths or whole: the load puts the old bytes back
// where it is whole, and where it is not sets it aside and leaves the files as they are.
TEST(SaveJournal, ALoadPutsBackWhatAJournalHoldsAndRemovesIt) {
  SaveFixture save(34);
  save.write();
  // What a SAVE over this save would have journalled: BASE.DAT and FACIL.DAT as they are now.
  // It was writing 'N' over both.
  qmtest::SaveBytes written = save.bytes();
  std::fill_n(written.begin(), 2336 + 272, std::uint8_t{'N'});
  savedata::journal::Entries entries;
  entries.list[entries.count++] = entryOf(0, save.bytes(), written, 2336);
  entries.list[entries.count++] = entryOf(1, save.bytes(), written, 272);
  std::array<std::uint8_t, savedata::journal::kMaxBytes> bytes{};
  const std::size_t length = savedata::journal::encode(ownerAt("/elsewhere"), entries.all(), bytes);
  for (const std::size_t cut : {std::size_t{0}, std::size_t{7}, std::size_t{12}, length / 2, length - 1, length}) {
    SCOPED_TRACE("journal of " + std::to_string(cut) + " bytes");
    save.write();
    // The SAVE that was cut off had already written over both files.
    std::ofstream(save.path("BASE.DAT"), std::ios::binary) << std::string(2336, 'N');
    std::ofstream(save.path("FACIL.DAT"), std::ios::binary) << std::string(272, 'N');
    putJournal(save.path(savedata::journal_file::kJournalName), std::span(bytes).first(cut));
    InFolder here(save);
    const savedata::LoadResult loaded = here.load();
    ASSERT_TRUE(loaded.ok()) << loaded.failure.line();
    const bool whole = cut == length;
    EXPECT_EQ(loaded.recovered, whole);
    EXPECT_EQ(loaded.setAside.keptAs.empty(), whole);
    EXPECT_FALSE(fs::exists(save.path(savedata::journal_file::kJournalName)));
    EXPECT_EQ(slurp(save.path("BASE.DAT")) == std::string(2336, 'N'), !whole);
    EXPECT_EQ(here.saveSet() == save.bytes(), whole);
  }
}

// Square 0's facility stepped in the base layout editor (BASE.DAT, the first file written), then
// SAVE and EXIT.
constexpr std::string_view kChangeBase = "wait 2\nclick 250 63\nclick 10 20\nclick 240 88\nclick 250 155\nwait 2\n";
constexpr std::string_view kSaveAndExit = "click 280 140\nwait 1\nclick 200 140\nwait 2\n";
// The load's operations and the SAVE's up to its journal, whole: the next is BASE.DAT's write.
constexpr int kFirstFileWrite = qmtest::kLoadOperations + 1 + 16 + 5 + 1;

// A SAVE of the change killed after BASE.DAT was written, before it was synced: the journal is
// whole, BASE.DAT holds the new bytes and the rest the old. The journal's bytes.
std::string interruptSave(const SaveFixture& save) {
  const auto killed = qmtest::runScript(save.dir(), std::string(kChangeBase) + std::string(kSaveAndExit),
                                        {"--crash-at-op", std::to_string(kFirstFileWrite + 1)});
  EXPECT_EQ(killed.status, 128 + 9) << killed.err;
  return slurp(save.path(savedata::journal_file::kJournalName));
}

// The journals set aside in the save's state folder, by their bytes.
std::vector<std::string> setAsideJournals(const SaveFixture& save) {
  std::vector<std::string> kept;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(save.stateHome() / "quartermaster", ignored))
    if (entry.path().filename().string().starts_with("set-aside-journal-")) kept.push_back(slurp(entry.path()));
  return kept;
}

constexpr std::string_view kSetAside = "does not match the files of this save, so it was not played back";

// A journal is played back only over a torn state of the SAVE that wrote it. One copied in from
// another save's interrupted SAVE, one left when the files were then replaced by hand, or one of
// another version: the save stays as it is, the journal goes into the state folder, and the
// start says so in a line and in the title.
TEST(SaveJournal, AJournalIsPlayedBackOnlyOverItsOwnSave) {
  SaveFixture interrupted(41), other(42);
  interrupted.write();
  other.write();
  const std::string journal = interruptSave(interrupted);
  ASSERT_FALSE(journal.empty());
  struct Case {
    const char* what;
    std::string journal;
    bool replaceByHand;  // the interrupted save's own folder, its files then replaced
    std::string_view line, note;
  };
  // One of another version cannot be read here, so nothing tells what the files hold.
  for (const Case& c : {Case{"copied into another save", journal, false, kSetAside, "a journal not of this save was set aside"},
                        Case{"left behind files replaced by hand", journal, true, kSetAside,
                             "a journal not of this save was set aside"},
                        Case{"of another version", "QMJOURN1" + journal.substr(8), false,
                             "cannot be read (it was written by another version of the program), so it was not played back",
                             "a journal that cannot be read was set aside"}}) {
    SCOPED_TRACE(c.what);
    SaveFixture save;
    std::string left = c.journal;
    if (c.replaceByHand) {
      // A SAVE of its own interrupted here, then another save's files copied over its files.
      save.bytes() = interrupted.bytes();
      save.write();
      left = interruptSave(save);
    }
    save.bytes() = other.bytes();
    save.write();
    std::ofstream(save.path(savedata::journal_file::kJournalName), std::ios::binary) << left;
    const auto run = qmtest::runScript(save.dir(), "wait 1\nexpect-title Quartermaster (" + std::string(c.note) + ")\n" +
                                                       std::string(kSaveAndExit.substr(kSaveAndExit.find("click 200"))));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(resources::kRecoveredText), std::string::npos) << run.out;
    EXPECT_EQ(save.onDisk(), other.bytes());
    EXPECT_FALSE(fs::exists(save.path(savedata::journal_file::kJournalName)));
    EXPECT_EQ(setAsideJournals(save), std::vector<std::string>{left});
  }
  // Its own save, as the kill left it, has it played back.
  const auto own = qmtest::runScript(interrupted.dir(), "wait 1\nclick 200 140\nwait 2\n");
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_NE(own.out.find(resources::kRecoveredText), std::string::npos) << own.out;
  EXPECT_EQ(interrupted.onDisk(), interrupted.bytes());
  EXPECT_TRUE(setAsideJournals(interrupted).empty());
}

// A kill, or a power cut, in the middle of a file's write leaves that one file holding neither
// what it held nor what the SAVE was writing: the SAVE is still put back. Two files that match
// neither are no torn state of it.
TEST(SaveJournal, OneFileCutOffMidWriteIsStillPutBack) {
  for (const int cutFiles : {1, 2}) {
    SCOPED_TRACE(std::to_string(cutFiles) + " files cut");
    SaveFixture save(43);
    save.write();
    const std::string journal = interruptSave(save);
    ASSERT_FALSE(journal.empty());
    // BASE.DAT, written, with a sector of it that did not reach the disk whole; and CRAFT.DAT,
    // never written, changed.
    std::fstream base(save.path("BASE.DAT"), std::ios::binary | std::ios::in | std::ios::out);
    base.seekp(2000);
    base.put(static_cast<char>(~save.bytes()[2000]));
    base.close();
    if (cutFiles == 2) {
      std::fstream craft(save.path("CRAFT.DAT"), std::ios::binary | std::ios::in | std::ios::out);
      craft.seekp(77);
      craft.put(static_cast<char>(~save.bytes()[savedata::kCraftFile + 77]));
    }
    const auto disk = save.onDisk();
    const auto run = qmtest::runScript(save.dir(), "wait 1\nclick 200 140\nwait 2\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find(resources::kRecoveredText) != std::string::npos, cutFiles == 1) << run.out;
    EXPECT_EQ(run.out.find(kSetAside) != std::string::npos, cutFiles == 2) << run.out;
    EXPECT_EQ(save.onDisk(), cutFiles == 1 ? save.bytes() : disk);
    EXPECT_FALSE(fs::exists(save.path(savedata::journal_file::kJournalName)));
  }
}

// Sets the folder's immutable flag (for root, whom permissions do not stop) or takes its write
// permission away, so that no new name can be made in it. False when neither can be done here.
bool forbidNewNames(const fs::path& folder, bool forbid) {
  if (geteuid() != 0) {
    fs::permissions(folder, fs::perms::owner_write, forbid ? fs::perm_options::remove : fs::perm_options::add);
    return true;
  }
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  int flags = 0;
  const bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                    (flags = forbid ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                     ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (fd >= 0) close(fd);
  return done;
}

// A folder that may not hold a new file takes no journal, so it takes no SAVE: a journal kept
// anywhere else would be seen by no one but this user, and another would open a SAVE cut short as
// a whole save. The SAVE is refused with the reason, and nothing is written. A journal that an
// earlier version kept for such a folder in the state folder is still put back at the next start.
TEST(SaveJournal, AFolderThatTakesNoJournalTakesNoSave) {
  SaveFixture save(35);
  save.write();
  const fs::path state = save.stateHome() / "quartermaster";
  if (!forbidNewNames(save.dir(), true)) GTEST_SKIP() << "no way here to keep names out of a folder";
  // Square 0's facility stepped in the base layout editor.
  const std::string change = "wait 2\nclick 250 63\nclick 10 20\nclick 240 88\nclick 250 155\nwait 2\n";
  const auto refused =
      qmtest::runScript(save.dir(), change + "click 280 140\nwait 1\nexpect-text 0 0 SAVE FAILED!\nclick 200 140\n");
  EXPECT_EQ(refused.status, replay::kScriptOver) << refused.err;
  EXPECT_NE(refused.err.find("quartermaster: SAVE failed in " + save.dir().string() +
                             ": the save's folder lets no journal be made in it ("),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find(" next. Make the folder writable, or copy the save into a folder of your own. Nothing was "
                             "written; your changes are still here.\n"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(save.onDisk(), save.bytes());
  for (const auto& entry : fs::directory_iterator(state))
    EXPECT_FALSE(entry.path().filename().string().starts_with("journal-")) << entry.path();

  // The journal an earlier version left in the state folder, under the folder's device and
  // inode, with the save's bytes before a SAVE that was cut off after its first file.
  struct stat folder {};
  ASSERT_EQ(stat(save.dir().c_str(), &folder), 0);
  const fs::path journal = state / ("journal-" + std::to_string(folder.st_dev) + "-" + std::to_string(folder.st_ino));
  // Its SAVE was writing BASE.DAT's first byte changed, and was cut off once that file was written.
  qmtest::SaveBytes written = save.bytes();
  written[0] ^= 0xFF;
  savedata::journal::Entries old;
  for (std::uint8_t i = 0; i < savedata::kSaveFiles.size(); ++i)
    old.list[old.count++] = entryOf(i, save.bytes(), written, savedata::kSaveFiles[i].size);
  const std::string path = fs::canonical(save.dir()).string();
  const savedata::journal::Owner owner = ownerAt(path);
  std::array<std::uint8_t, savedata::journal::kMaxBytes> bytes{};
  const std::size_t length = savedata::journal::encode(owner, old.all(), bytes);
  std::ofstream(journal, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(length));
  {
    std::fstream base(save.path("BASE.DAT"), std::ios::in | std::ios::out | std::ios::binary);
    base.put(static_cast<char>(written[0]));
  }
  const auto again = qmtest::runScript(save.dir(), "wait 1\nclick 200 140\nwait 2\n");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find(resources::kRecoveredText), std::string::npos) << again.out;
  EXPECT_EQ(save.onDisk(), save.bytes());
  EXPECT_FALSE(fs::exists(journal));
  forbidNewNames(save.dir(), false);
}

// A second editor started on a save that one already has open is refused with one line; once
// the first has ended, the save opens.
TEST(SaveLock, ASecondEditorOnTheSameSaveIsRefused) {
  SaveFixture save(37);
  save.write();
  // The first: the real program through the runner.
  qmtest::OpenElsewhere first(save);
  const auto second = qmtest::runScript(save.dir(), "wait 1\nclick 200 140\nwait 2\n");
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.out, "Loading Data Files\n");
  EXPECT_EQ(second.err, "quartermaster: the save is open in another Quartermaster\n");
  first.close();
  const auto third = qmtest::runScript(save.dir(), "wait 1\nclick 200 140\nwait 2\n");
  EXPECT_EQ(third.status, 0) << third.err;
}

// The chooser loads one save after another in one process: loading the next, or letting the
// save go, frees the one before for another editor.
TEST(SaveLock, ASaveIsFreedWhenAnotherIsLoadedOrItIsLetGo) {
  SaveFixture first(38), second(39);
  first.write();
  second.write();
  const auto opens = [](const SaveFixture& save) {
    return qmtest::runScript(save.dir(), "wait 1\nclick 200 140\nwait 2\n").status == 0;
  };
  InFolder here(first);
  ASSERT_TRUE(here.load().ok());
  EXPECT_FALSE(opens(first));
  ASSERT_TRUE(here.loadFrom(second.dir()).ok());
  EXPECT_TRUE(opens(first));
  EXPECT_FALSE(opens(second));
  here.session() = savedata::Session{};
  EXPECT_TRUE(opens(second));
}

// A folder that may be entered but not read is said to be so, not taken for a missing file.
TEST(SaveLock, AnUnreadableFolderSaysSo) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits stop no open for root";
  SaveFixture save(40);
  save.write();
  fs::permissions(save.dir(), fs::perms::owner_exec);
  InFolder here(save);
  EXPECT_EQ(here.load().failure.line(), save.dir().string() + ": Permission denied");
  fs::permissions(save.dir(), fs::perms::owner_all);
}

}  // namespace
