#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "support/scenario.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 5> kNames{"BASE.DAT", "CRAFT.DAT", "SOLDIER.DAT", "FACIL.DAT", "IGLOB.DAT"};

// Runs each test in a fresh folder of its own, the current folder while it runs.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qm-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(dir_);
    headless::configure({});
  }
  void TearDown() override {
    headless::configure({});
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  static void put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string readAll(int handle, std::size_t size) {
    std::string bytes(size, '\0');
    const long got = platform::readFile(handle, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), size));
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return bytes;
  }
  static long writeText(int handle, std::string_view text) {
    return platform::writeFile(handle, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }

  fs::path dir_, previous_;
};

TEST_F(Files, ReadsAndWritesStartAtTheFirstByteAndNothingIsTruncated) {
  put("BASE.DAT", "0123456789");
  const int handle = platform::openExisting("BASE.DAT", kNames);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(readAll(handle, 4), "0123");
  EXPECT_EQ(readAll(handle, 4), "0123");
  EXPECT_EQ(readAll(handle, 20), "0123456789");  // a short file reads short
  EXPECT_EQ(writeText(handle, "abc"), 3);
  EXPECT_EQ(writeText(handle, "AB"), 2);
  EXPECT_TRUE(platform::closeFile(handle));
  EXPECT_EQ(qmtest::slurp("BASE.DAT"), "ABc3456789");
  EXPECT_FALSE(platform::closeFile(handle));
}

TEST_F(Files, OnlyExistingSaveFilesOfThisFolderOpen) {
  struct Case {
    const char* name;
    const char* error;
  };
  put("notes.txt", "x");
  fs::create_directory("sub");
  put("sub/BASE.DAT", "x");
  for (const Case c : {Case{"BASE.DAT", "BASE.DAT: No such file or directory"},
                       Case{"notes.txt", "notes.txt: not one of the save's files"},
                       Case{"sub/BASE.DAT", "sub/BASE.DAT: not one of the save's files"},
                       Case{"../BASE.DAT", "../BASE.DAT: not one of the save's files"},
                       Case{"BASE.DAT/", "BASE.DAT/: not one of the save's files"}}) {
    EXPECT_EQ(platform::openExisting(c.name, kNames), -1) << c.name;
    EXPECT_EQ(platform::fileError(), c.error);
  }
  // A failed open makes nothing.
  EXPECT_FALSE(fs::exists("BASE.DAT"));
  fs::create_directory("CRAFT.DAT");
  EXPECT_EQ(platform::openExisting("CRAFT.DAT", kNames), -1);
  EXPECT_EQ(platform::fileError().rfind("CRAFT.DAT: ", 0), 0u);
}

TEST_F(Files, NameInAnotherCaseIsFoundWhenItIsTheOnlyOne) {
  put("soldier.dat", "lower");
  int handle = platform::openExisting("SOLDIER.DAT", kNames);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(readAll(handle, 5), "lower");
  platform::closeFile(handle);

  // Two candidates: which one is meant cannot be told, so neither is taken.
  put("Soldier.Dat", "mixed");
  EXPECT_EQ(platform::openExisting("SOLDIER.DAT", kNames), -1);
  EXPECT_EQ(platform::fileError(),
            "SOLDIER.DAT: more than one file has this name in another case (Soldier.Dat, soldier.dat)");

  // The exact name always wins.
  put("SOLDIER.DAT", "exact");
  handle = platform::openExisting("SOLDIER.DAT", kNames);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(readAll(handle, 5), "exact");
  platform::closeFile(handle);
}

// The journal's name is relative to the save folder: removed once, it names nothing more, so a
// second removal after a change of folder leaves that folder's journal alone.
TEST_F(Files, ARemovedJournalIsNotRemovedAgainElsewhere) {
  const int handle = platform::createJournal();
  ASSERT_GE(handle, 0) << platform::fileError();
  ASSERT_TRUE(platform::closeFile(handle));
  ASSERT_TRUE(platform::removeJournal());
  ASSERT_TRUE(platform::syncJournalFolder());
  EXPECT_FALSE(fs::exists("quartermaster-journal"));
  fs::create_directory("other");
  fs::current_path("other");
  put("quartermaster-journal", "another save's");
  EXPECT_TRUE(platform::removeJournal());
  EXPECT_TRUE(platform::syncJournalFolder());
  EXPECT_EQ(qmtest::slurp("quartermaster-journal"), "another save's");
  fs::current_path(dir_);
}

// A disk that takes part of a write: the count says how much reached the file, the error why
// the rest did not. A file size limit stands in for a full disk.
TEST_F(Files, AWriteCutShortTellsWhatWasWrittenAndWhy) {
  put("BASE.DAT", "");
  const int handle = platform::openExisting("BASE.DAT", kNames);
  ASSERT_GE(handle, 0);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const long wrote = writeText(handle, "0123456789");
  const std::string why = platform::fileError();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(wrote, 4);
  EXPECT_EQ(why, std::string("BASE.DAT: ") + std::strerror(EFBIG));
  EXPECT_TRUE(platform::closeFile(handle));
  EXPECT_EQ(qmtest::slurp("BASE.DAT"), "0123");
}

TEST_F(Files, UnreadableFileSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits stop no open for root";
  put("FACIL.DAT", "x");
  fs::permissions("FACIL.DAT", fs::perms::owner_read);
  EXPECT_EQ(platform::openExisting("FACIL.DAT", kNames), -1);
  EXPECT_EQ(platform::fileError(), "FACIL.DAT: Permission denied");
}

TEST_F(Files, FaultsStopOpensAndWritesOfTheNamedFiles) {
  put("BASE.DAT", "base");
  put("IGLOB.DAT", "iglob");
  headless::Options options;
  options.failOpen = {"base.dat"};
  options.failWrite = {"IGLOB.DAT"};
  headless::configure(options);
  EXPECT_EQ(platform::openExisting("BASE.DAT", kNames), -1);
  EXPECT_EQ(platform::fileError(), "BASE.DAT: Permission denied");

  const int handle = platform::openExisting("IGLOB.DAT", kNames);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(readAll(handle, 5), "iglob");
  EXPECT_EQ(writeText(handle, "XX"), -1);
  EXPECT_EQ(platform::fileError(), "IGLOB.DAT: Input/output error");
  EXPECT_TRUE(platform::closeFile(handle));
  EXPECT_EQ(qmtest::slurp("IGLOB.DAT"), "iglob");
}

}  // namespace
