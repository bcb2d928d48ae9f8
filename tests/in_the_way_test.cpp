// What is said when something that is not the program's stands in its way: where the journal of
// a SAVE should be, or holding the save's lock. It is named for what it is and left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "savedata/journal_file.hpp"
#include "support/scenario.hpp"

namespace {

namespace fs = std::filesystem;
using qmtest::runScript;
using qmtest::SaveFixture;
using qmtest::slurp;

TEST(InTheWay, WhatStandsWhereTheJournalShouldBeIsNamedAndLeftAlone) {
  // Each plants its kind where the journal goes; false where that cannot be made here.
  const struct {
    const char* what;
    std::function<bool(const fs::path& journal, const fs::path& outside)> plant;
  } cases[] = {
      {"a named pipe (FIFO)", [](const fs::path& journal, const fs::path&) { return mkfifo(journal.c_str(), 0600) == 0; }},
      {"a folder",
       [](const fs::path& journal, const fs::path&) {
         fs::create_directory(journal);
         std::ofstream(journal / "kept.txt") << "kept";
         return true;
       }},
      {"a symbolic link",
       [](const fs::path& journal, const fs::path& outside) {
         fs::create_symlink(outside, journal);
         return true;
       }},
      // The null device's numbers; only root may make a device node.
      {"a device",
       [](const fs::path& journal, const fs::path&) {
         return mknod(journal.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFixture save(61);
    save.write();
    const fs::path journal = save.path(savedata::journal_file::kJournalName), outside = save.dir().parent_path() / "out.txt";
    std::ofstream(outside) << "outside";
    if (!c.plant(journal, outside)) continue;
    const auto result = runScript(save.dir(), std::string(qmtest::kExitClick));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string("quartermaster: quartermaster-journal is ") + c.what +
                              " where the journal of a SAVE should be; it was left alone\nquartermaster: the save in " +
                              save.dir().string() + " was not opened, and nothing in it was changed\n");
    EXPECT_TRUE(fs::exists(fs::symlink_status(journal)));
    EXPECT_EQ(slurp(outside), "outside");
    if (fs::is_directory(fs::symlink_status(journal))) {
      EXPECT_EQ(slurp(journal / "kept.txt"), "kept");
    }
    EXPECT_EQ(save.onDisk(), save.bytes());
  }
}

}  // namespace
