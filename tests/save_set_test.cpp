// The save set in the program's own process: load a folder, write it back, and what happens when
// a file is missing, short, long, differently cased or fails on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "savedata/save_set.hpp"
#include "support/in_folder.hpp"
#include "support/scenario.hpp"

namespace {

using qmtest::InFolder;
using qmtest::SaveFixture;

// Loads, and returns -1 when the whole save is in, else 1 with the reason on stderr as the
// program prints it.
int load(const InFolder& here) {
  const savedata::LoadResult loaded = here.load();
  if (loaded.ok()) return -1;
  std::fprintf(stderr, "quartermaster: %s\n", loaded.failure.line().c_str());
  return 1;
}

std::vector<char> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SaveSet, FileTableLiesBackToBackInWriteOrder) {
  std::size_t next = 0;
  for (const auto& file : savedata::kSaveFiles) {
    EXPECT_EQ(file.offset, next) << file.name;
    next += file.size;
  }
  EXPECT_EQ(next, savedata::kSaveSetBytes);
  EXPECT_EQ(savedata::kSaveFiles[savedata::kLoadOrder.back()].name, "SAVEINFO.DAT");
}

// The files named, in order, by the lines a load or a save puts on stderr.
std::vector<std::string> namedFiles(const std::string& err) {
  std::vector<std::string> names;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    std::string_view said = line;
    if (!said.starts_with("quartermaster: ")) continue;
    said.remove_prefix(std::string_view("quartermaster: ").size());
    // A failed SAVE names the save's folder first.
    if (said.starts_with("SAVE failed in ")) said.remove_prefix(said.find(": ") + 2);
    for (const auto& file : savedata::kSaveFiles)
      if (said.starts_with(std::string(file.name) + ":")) names.emplace_back(file.name);
  }
  return names;
}

// SAVEINFO.DAT is read last but written sixth: the first missing file in the load order is the
// one a load names, and a save that fails on every file names them in the write order.
TEST(SaveSet, FilesAreLoadedAndWrittenInTheirOwnOrders) {
  const std::vector<std::string> loadOrder{"BASE.DAT", "FACIL.DAT", "DIPLOM.DAT", "SOLDIER.DAT",
                                           "CRAFT.DAT", "IGLOB.DAT", "LIGLOB.DAT", "SAVEINFO.DAT"};
  for (std::size_t first = 0; first < loadOrder.size(); ++first) {
    SaveFixture save(8);
    save.write();
    for (std::size_t later = first; later < loadOrder.size(); ++later) std::filesystem::remove(save.path(loadOrder[later]));
    InFolder here(save);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(load(here), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(namedFiles(testing::internal::GetCapturedStderr()), std::vector<std::string>{loadOrder[first]});
  }

  // A SAVE writes the files one after another, each written and synced before the next: a
  // fault at the first write, and every other operation after it, strikes each file in turn.
  const std::vector<std::string> writeOrder{"BASE.DAT", "FACIL.DAT", "DIPLOM.DAT", "SOLDIER.DAT",
                                            "CRAFT.DAT", "SAVEINFO.DAT", "IGLOB.DAT", "LIGLOB.DAT"};
  // The load: the folder's open, its lock, the look for a journal, then open, read and close of
  // each file. The SAVE's first writes: the look for a journal, open and read of each file, then
  // the journal made, written, synced, closed and its folder synced.
  constexpr std::uint32_t kFirstFileWrite = (3 + 8 * 3) + (1 + 8 * 2 + 5) + 1;
  for (std::size_t k = 0; k < writeOrder.size(); ++k) {
    SaveFixture save(9);
    save.write();
    headless::Options options;
    options.failOperation.save = kFirstFileWrite + 2 * static_cast<std::uint32_t>(k);
    InFolder here(save, options);
    ASSERT_EQ(load(here), -1);
    const qmtest::Saved saved = here.save();
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(namedFiles(saved.err), std::vector<std::string>{writeOrder[k]});
  }
}

// The save's name is read the same wherever it is shown: from byte 2 to its NUL, never into the
// figures from byte 30 on, and no further than a SAVEINFO.DAT cut short reaches.
TEST(SaveSet, TheSavesNameStopsAtItsNulItsFieldOrTheFilesEnd) {
  std::array<std::uint8_t, savedata::kSaveInfoBytes> info{};
  info.fill('x');
  const std::string_view name = "Ann's game";
  std::copy(name.begin(), name.end(), info.begin() + 2);
  info[2 + name.size()] = 0;
  EXPECT_EQ(savedata::saveNameIn(info), name);
  info[2 + name.size()] = 'x';
  EXPECT_EQ(savedata::saveNameIn(info), "Ann's game" + std::string(18, 'x'));
  EXPECT_EQ(savedata::saveNameIn(std::span(info).first(7)), "Ann's");
  EXPECT_EQ(savedata::saveNameIn(std::span(info).first(1)), "");
}

TEST(SaveSet, UnchangedRoundTripRewritesIdenticalFiles) {
  SaveFixture save(7);
  save.write();
  InFolder here(save);
  ASSERT_EQ(load(here), -1);
  EXPECT_EQ(here.saveSet(), save.bytes());
  EXPECT_TRUE(savedata::writeSaveSet(here.session()).ok());
  EXPECT_EQ(save.onDisk(), save.bytes());
}

TEST(SaveSet, EachFilesFirstAndLastByteReachItsOwnFile) {
  SaveFixture save(8);
  save.write();
  InFolder here(save);
  ASSERT_EQ(load(here), -1);
  auto expected = save.bytes();
  for (const auto& file : savedata::kSaveFiles) {
    for (std::size_t at : {std::size_t{file.offset}, std::size_t{file.offset} + file.size - 1u}) {
      here.saveSet()[at] ^= 0xA5;
      expected[at] ^= 0xA5;
    }
  }
  ASSERT_TRUE(savedata::writeSaveSet(here.session()).ok());
  EXPECT_EQ(qmtest::differences(save.onDisk(), save.bytes()).size(), 16u);
  EXPECT_EQ(save.onDisk(), expected);
  // SAVEINFO.DAT is read last but holds SaveSet bytes 25384-25423.
  const auto saveInfo = fileBytes(save.path("SAVEINFO.DAT"));
  EXPECT_EQ(static_cast<std::uint8_t>(saveInfo.front()), expected[25384]);
  EXPECT_EQ(static_cast<std::uint8_t>(saveInfo.back()), expected[25423]);
}

TEST(SaveSet, LongerFileLoadsItsFirstBytesAndKeepsItsTail) {
  SaveFixture save(9);
  save.write();
  {
    std::ofstream tail(save.path("CRAFT.DAT"), std::ios::binary | std::ios::app);
    tail << "TAIL";
  }
  InFolder here(save);
  ASSERT_EQ(load(here), -1);
  here.saveSet()[savedata::kCraftFile] ^= 1;
  ASSERT_TRUE(savedata::writeSaveSet(here.session()).ok());
  const auto craft = fileBytes(save.path("CRAFT.DAT"));
  ASSERT_EQ(craft.size(), 5204u);
  EXPECT_EQ(std::string(craft.end() - 4, craft.end()), "TAIL");
  EXPECT_EQ(static_cast<std::uint8_t>(craft[0]), save.bytes()[savedata::kCraftFile] ^ 1);
}

TEST(SaveSet, LowerCaseNamesLoadAndSaveIntoThoseFiles) {
  SaveFixture save(10);
  save.write();
  for (const auto& file : savedata::kSaveFiles) {
    std::string lower(file.name);
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    std::filesystem::rename(save.path(file.name), save.path(lower));
  }
  InFolder here(save);
  ASSERT_EQ(load(here), -1);
  EXPECT_EQ(here.saveSet(), save.bytes());
  here.saveSet()[savedata::kSoldierFile] ^= 0xFF;
  ASSERT_TRUE(savedata::writeSaveSet(here.session()).ok());
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(save.dir())) {
    ++files;
    EXPECT_EQ(entry.path().filename().string().find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
              std::string::npos);
  }
  EXPECT_EQ(files, 8u);
  EXPECT_EQ(static_cast<std::uint8_t>(fileBytes(save.path("soldier.dat"))[0]),
            save.bytes()[savedata::kSoldierFile] ^ 0xFF);
}

TEST(SaveSet, TwoNamesDifferingOnlyInCaseAreRefused) {
  SaveFixture save(11);
  save.write();
  std::filesystem::copy_file(save.path("IGLOB.DAT"), save.path("iglob.dat"));
  std::filesystem::remove(save.path("IGLOB.DAT"));
  std::filesystem::copy_file(save.path("iglob.dat"), save.path("Iglob.Dat"));
  InFolder here(save);
  testing::internal::CaptureStderr();
  EXPECT_EQ(load(here), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("iglob.dat"), std::string::npos) << err;
  EXPECT_NE(err.find("Iglob.Dat"), std::string::npos) << err;
}

TEST(SaveSet, FailedSaveLeavesEveryFileAsItWas) {
  for (const char* option : {"open", "write"}) {
    SCOPED_TRACE(option);
    SaveFixture save(12);
    save.write();
    headless::Options options;
    (std::string(option) == "open" ? options.failOpen : options.failWrite).push_back("FACIL.DAT");
    InFolder here(save, options);
    // Loading opens FACIL.DAT too; a failing open refuses the folder, a failing write does not
    // matter to a load.
    if (std::string(option) == "open") {
      EXPECT_EQ(load(here), 1);
      continue;
    }
    ASSERT_EQ(load(here), -1);
    for (auto& b : here.saveSet()) b = static_cast<std::uint8_t>(~b);
    const qmtest::Saved saved = here.save();
    EXPECT_FALSE(saved.ok);
    // BASE.DAT was written before FACIL.DAT failed, and is put back; FACIL.DAT still holds
    // its old bytes and needs no write, and the journal goes.
    EXPECT_EQ(saved.err, "quartermaster: SAVE failed in " + save.dir().string() +
                             ": FACIL.DAT: Input/output error. Nothing was written; your changes are still here.\n");
    EXPECT_EQ(save.onDisk(), save.bytes());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(save.dir()), {}), 8);
  }
}

TEST(SaveSet, SaveNeverCreatesAFileRemovedAfterLoading) {
  SaveFixture save(13);
  save.write();
  InFolder here(save);
  ASSERT_EQ(load(here), -1);
  std::filesystem::remove(save.path("LIGLOB.DAT"));
  for (auto& b : here.saveSet()) b = static_cast<std::uint8_t>(~b);
  const qmtest::Saved saved = here.save();
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.err, "quartermaster: SAVE failed in " + save.dir().string() +
                           ": LIGLOB.DAT: No such file or directory. Nothing was written; your changes are still here.\n");
  EXPECT_FALSE(std::filesystem::exists(save.path("LIGLOB.DAT")));
  EXPECT_FALSE(std::filesystem::exists(save.path("liglob.dat")));
}

// A refused folder is only a result: the program goes on, and the session it was loaded into
// holds nothing of it, nor of the save it held before: no byte, no folder, no lock.
TEST(SaveSet, RefusedLoadLeavesNothingInTheSession) {
  SaveFixture first(14), second(15);
  first.write();
  second.write();
  std::filesystem::resize_file(second.path("SAVEINFO.DAT"), 39);
  InFolder here(first);
  ASSERT_EQ(load(here), -1);
  const savedata::LoadResult loaded = here.loadFrom(second.dir());
  EXPECT_EQ(loaded.failure.line(), "SAVEINFO.DAT: 39 bytes long, must be 40");
  EXPECT_EQ(here.saveSet(), savedata::SaveSet{});
  EXPECT_FALSE(here.session().folder.isOpen());
  EXPECT_FALSE(here.session().lock.isOpen());
  // The first save is free again: it loads into another session.
  InFolder other(first);
  EXPECT_EQ(load(other), -1);
}

}  // namespace
