// The storage seam: files opened relative to an open folder, never through a link; reads and
// writes from a given byte; the save's rule for names in another case; removal and listing that
// never follow a link; a replace in one step; the headless machine's faults, counted by area.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/headless/headless.hpp"
#include "platform/storage.hpp"
#include "savedata/journal_file.hpp"
#include "support/scenario.hpp"

namespace {

namespace fs = std::filesystem;
namespace storage = platform::storage;

// Runs each test in a fresh folder of its own, open as `folder_`.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qm-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    headless::configure({});
    reopen();
  }
  void TearDown() override {
    folder_ = {};
    headless::configure({});
    fs::remove_all(dir_);
  }
  void reopen(storage::Area area = storage::Area::Save) {
    storage::Result<storage::Folder> opened = storage::openFolder(dir_.string(), area, "the folder");
    ASSERT_TRUE(opened.ok()) << opened.error.line();
    folder_ = std::move(opened.value);
  }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string slurp(const std::string& name) const { return qmtest::slurp(dir_ / name); }
  static std::string readAll(const storage::File& file, std::size_t size, std::size_t offset = 0) {
    std::string bytes(size, '\0');
    const auto got = storage::read(file, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), size), offset);
    bytes.resize(got.value);
    return bytes;
  }
  static storage::Result<std::size_t> writeText(const storage::File& file, std::string_view text,
                                                std::size_t offset = 0) {
    return storage::write(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), offset);
  }
  storage::File open(std::string_view name, storage::Mode mode = storage::Mode::ReadWrite) const {
    storage::Result<storage::File> file = storage::openAnyCase(folder_, name, mode);
    EXPECT_TRUE(file.ok()) << file.error.line();
    return std::move(file.value);
  }
  std::string refusedOpen(std::string_view name, storage::Mode mode = storage::Mode::ReadWrite) const {
    const storage::Result<storage::File> file = storage::openAnyCase(folder_, name, mode);
    EXPECT_FALSE(file.ok()) << name;
    return file.error.line();
  }

  fs::path dir_;
  storage::Folder folder_;
};

TEST_F(Files, ReadsAndWritesStartWhereAskedAndNothingIsTruncated) {
  put("BASE.DAT", "0123456789");
  storage::File file = open("BASE.DAT");
  EXPECT_EQ(readAll(file, 4), "0123");
  EXPECT_EQ(readAll(file, 4), "0123");
  EXPECT_EQ(readAll(file, 20), "0123456789");  // a short file reads short
  EXPECT_EQ(readAll(file, 3, 8), "89");
  EXPECT_EQ(writeText(file, "abc").value, 3u);
  EXPECT_EQ(writeText(file, "AB").value, 2u);
  EXPECT_EQ(writeText(file, "xy", 12).value, 2u);  // past the end: the file grows
  EXPECT_FALSE(storage::close(file));
  EXPECT_EQ(slurp("BASE.DAT"), std::string("ABc3456789\0\0xy", 14));
  EXPECT_FALSE(file.isOpen());
}

// Only a regular file, reached by a name of this folder and no link, is opened; nothing is made.
TEST_F(Files, OnlyARegularFileOfThisFolderOpens) {
  put("notes.txt", "x");
  fs::create_directory(dir_ / "sub");
  put("sub/BASE.DAT", "x");
  fs::create_directory(dir_ / "CRAFT.DAT");
  fs::create_symlink(dir_ / "notes.txt", dir_ / "IGLOB.DAT");
  fs::create_symlink(dir_ / "nowhere", dir_ / "LIGLOB.DAT");
  ASSERT_EQ(mkfifo((dir_ / "FACIL.DAT").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string error;
  };
  for (const Case& c : {Case{"BASE.DAT", "BASE.DAT: No such file or directory"},
                        Case{"sub/BASE.DAT", "sub/BASE.DAT: not a name in the folder"},
                        Case{"../BASE.DAT", "../BASE.DAT: not a name in the folder"},
                        Case{"..", "..: not a name in the folder"},
                        Case{"CRAFT.DAT", std::string("CRAFT.DAT: ") + std::strerror(EISDIR)},
                        Case{"IGLOB.DAT", "IGLOB.DAT: is a symbolic link"},
                        Case{"LIGLOB.DAT", "LIGLOB.DAT: is a symbolic link"},
                        Case{"FACIL.DAT", "FACIL.DAT: not a regular file"}}) {
    for (const storage::Mode mode : {storage::Mode::Read, storage::Mode::ReadWrite})
      EXPECT_EQ(refusedOpen(c.name, mode), c.error) << c.name;
  }
  EXPECT_FALSE(fs::exists(dir_ / "BASE.DAT"));
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  EXPECT_EQ(slurp("notes.txt"), "x");
  // Made only where nothing is, never through a link.
  EXPECT_EQ(storage::openFile(folder_, "LIGLOB.DAT", storage::Mode::Create).error.number, EEXIST);
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  EXPECT_EQ(storage::openFile(folder_, "notes.txt", storage::Mode::Create).error.number, EEXIST);
}

TEST_F(Files, NameInAnotherCaseIsFoundWhenItIsTheOnlyOne) {
  put("soldier.dat", "lower");
  {
    storage::File file = open("SOLDIER.DAT");
    EXPECT_EQ(readAll(file, 5), "lower");
    EXPECT_EQ(file.onDisk(), "soldier.dat");
    EXPECT_EQ(file.name(), "SOLDIER.DAT");
  }
  // Two candidates: which one is meant cannot be told, so neither is taken.
  put("Soldier.Dat", "mixed");
  EXPECT_EQ(refusedOpen("SOLDIER.DAT"),
            "SOLDIER.DAT: more than one file has this name in another case (Soldier.Dat, soldier.dat)");
  // The exact name always wins.
  put("SOLDIER.DAT", "exact");
  storage::File file = open("SOLDIER.DAT");
  EXPECT_EQ(readAll(file, 5), "exact");
}

// A removal takes the link, never what it leads to; a listing tells a link as a link.
TEST_F(Files, RemovalAndListingNeverFollowALink) {
  const fs::path outside = dir_.string() + "-outside";
  fs::create_directories(outside / "inner");
  std::ofstream(outside / "keep.txt") << "keep";
  std::ofstream(outside / "inner" / "deep.txt") << "deep";
  fs::create_directories(dir_ / "tree" / "sub");
  put("tree/file", "f");
  put("tree/sub/file", "f");
  fs::create_directory_symlink(outside, dir_ / "tree" / "link-to-folder");
  fs::create_symlink(outside / "keep.txt", dir_ / "tree" / "link-to-file");
  fs::create_directory_symlink(outside, dir_ / "link-at-top");

  storage::Result<storage::Folder> tree = storage::openSubfolder(folder_, "tree");
  ASSERT_TRUE(tree.ok()) << tree.error.line();
  std::map<std::string, storage::Kind> kinds;
  for (const storage::Entry& entry : storage::list(tree.value).value) kinds[entry.name] = entry.kind;
  EXPECT_EQ(kinds, (std::map<std::string, storage::Kind>{{"file", storage::Kind::File},
                                                          {"link-to-file", storage::Kind::Link},
                                                          {"link-to-folder", storage::Kind::Link},
                                                          {"sub", storage::Kind::Folder}}));
  EXPECT_EQ(storage::openSubfolder(folder_, "link-at-top").error.line(), "link-at-top: is a symbolic link");

  EXPECT_FALSE(storage::removeTree(folder_, "tree"));
  EXPECT_FALSE(storage::removeTree(folder_, "link-at-top"));
  EXPECT_FALSE(fs::exists(dir_ / "tree"));
  EXPECT_FALSE(fs::is_symlink(dir_ / "link-at-top"));
  EXPECT_EQ(qmtest::slurp(outside / "keep.txt"), "keep");
  EXPECT_EQ(qmtest::slurp(outside / "inner" / "deep.txt"), "deep");
  fs::remove_all(outside);
}

// A replaced file is the old one or the new one; nothing is left beside it.
TEST_F(Files, AReplaceLeavesTheNewFileAlone) {
  put("recent", "old");
  const std::string text = "new list\n";
  EXPECT_FALSE(storage::replaceFile(
      folder_, "recent", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
  EXPECT_EQ(slurp("recent"), text);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1u);
}

// The journal's place is remembered by its folder: removed once, it names nothing more, so a
// second removal leaves a file of that name alone.
TEST_F(Files, ARemovedJournalIsNotRemovedAgain) {
  storage::Result<storage::File> made = savedata::journal_file::create(folder_);
  ASSERT_TRUE(made.ok()) << made.error.line();
  ASSERT_FALSE(storage::close(made.value));
  ASSERT_FALSE(savedata::journal_file::remove());
  ASSERT_FALSE(savedata::journal_file::syncFolder());
  EXPECT_FALSE(fs::exists(dir_ / savedata::journal_file::kJournalName));
  put(savedata::journal_file::kJournalName, "another save's");
  EXPECT_FALSE(savedata::journal_file::remove());
  EXPECT_FALSE(savedata::journal_file::syncFolder());
  EXPECT_EQ(slurp(savedata::journal_file::kJournalName), "another save's");
}

// A disk that takes part of a write: the count says how much reached the file, the error why
// the rest did not. A file size limit stands in for a full disk.
TEST_F(Files, AWriteCutShortTellsWhatWasWrittenAndWhy) {
  put("BASE.DAT", "");
  storage::File file = open("BASE.DAT");
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const storage::Result<std::size_t> wrote = writeText(file, "0123456789");
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(wrote.value, 4u);
  EXPECT_EQ(wrote.error.line(), std::string("BASE.DAT: ") + std::strerror(EFBIG));
  EXPECT_EQ(wrote.error.operation, "write");
  EXPECT_FALSE(storage::close(file));
  EXPECT_EQ(slurp("BASE.DAT"), "0123");
}

TEST_F(Files, UnreadableFileSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits stop no open for root";
  put("FACIL.DAT", "x");
  fs::permissions(dir_ / "FACIL.DAT", fs::perms::owner_read);
  EXPECT_EQ(refusedOpen("FACIL.DAT"), "FACIL.DAT: Permission denied");
}

TEST_F(Files, FaultsStopOpensAndWritesOfTheNamedFiles) {
  put("BASE.DAT", "base");
  put("IGLOB.DAT", "iglob");
  headless::Options options;
  options.failOpen = {"base.dat"};
  options.failWrite = {"IGLOB.DAT"};
  headless::configure(options);
  EXPECT_EQ(refusedOpen("BASE.DAT"), "BASE.DAT: Permission denied");

  storage::File file = open("IGLOB.DAT");
  EXPECT_EQ(readAll(file, 5), "iglob");
  EXPECT_EQ(writeText(file, "XX").error.line(), "IGLOB.DAT: Input/output error");
  EXPECT_FALSE(storage::close(file));
  EXPECT_EQ(slurp("IGLOB.DAT"), "iglob");
}

// Each area counts its own operations: a fault aimed at the third of one area strikes that one,
// whatever the others did first.
TEST_F(Files, NumberedFaultsCountEachAreaApart) {
  put("BASE.DAT", "base");
  headless::Options options;
  options.failOperation.state = 3;
  headless::configure(options);
  reopen(storage::Area::State);  // the state's first
  storage::Result<storage::Folder> save = storage::openFolder(dir_.string(), storage::Area::Save);
  ASSERT_TRUE(save.ok());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(storage::list(save.value).ok());
  EXPECT_TRUE(storage::list(folder_).ok());    // the state's second
  EXPECT_FALSE(storage::list(folder_).ok());   // the third
  EXPECT_TRUE(storage::list(folder_).ok());    // and no more
  EXPECT_EQ(storage::openAnyCase(folder_, "BASE.DAT", storage::Mode::Read).error.reason, "");
}

}  // namespace
