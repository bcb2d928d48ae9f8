// Where the program keeps its state, and how that folder is made.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/common/state_folder.hpp"
#include "support/env_var.hpp"

namespace {

namespace fs = std::filesystem;

using qmtest::EnvVar;

TEST(StateFolder, ComesFromTheStateHomeElseTheHomeFolder) {
  struct Case {
    std::optional<std::string> stateHome, home;
    std::string expected;
  };
  for (const Case& c : {Case{"/var/st", "/home/u", "/var/st/quartermaster"},
                        Case{std::nullopt, "/home/u", "/home/u/.local/state/quartermaster"},
                        Case{"", "/home/u", "/home/u/.local/state/quartermaster"},
                        Case{"relative/st", "/home/u", "/home/u/.local/state/quartermaster"}}) {
    EnvVar state("XDG_STATE_HOME", c.stateHome), home("HOME", c.home);
    EXPECT_EQ(platform::stateFolder(), c.expected) << c.stateHome.value_or("(unset)");
  }
}

// A relative $HOME would put the state folder, and the recent list and backups in it, inside
// whatever folder is current: the save's own. Only the password database's home is taken then.
TEST(StateFolder, ARelativeHomeIsNoHome) {
  const passwd* account = getpwuid(getuid());
  const std::string accountHome = account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/'
                                      ? account->pw_dir
                                      : "";
  EnvVar state("XDG_STATE_HOME", std::nullopt);
  for (const std::optional<std::string>& home : {std::optional<std::string>("relative/home"),
                                                 std::optional<std::string>("."), std::optional<std::string>(""),
                                                 std::optional<std::string>()}) {
    EnvVar set("HOME", home);
    SCOPED_TRACE(home.value_or("(unset)"));
    EXPECT_EQ(platform::homeFolder(), accountHome);
    EXPECT_EQ(platform::stateFolder(), accountHome.empty() ? "" : accountHome + "/.local/state/quartermaster");
  }
  EnvVar set("HOME", "/home/u");
  EXPECT_EQ(platform::homeFolder(), "/home/u");
}

TEST(StateFolder, IsMadeWithItsParentsForItsOwnerAlone) {
  std::string pattern = (fs::temp_directory_path() / "qm-state-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path top = pattern;
  EnvVar state("XDG_STATE_HOME", (top / "a" / "b").string());
  const auto make = [] { return platform::openStateFolder(platform::storage::Area::State, true).error; };
  ASSERT_FALSE(make()) << make().line();
  for (const fs::path& made : {top / "a", top / "a" / "b", top / "a" / "b" / "quartermaster"}) {
    struct stat info {};
    ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
  }
  // Made already: nothing to do, and no complaint.
  EXPECT_FALSE(make()) << make().line();

  // A file where the folder should be is no folder.
  fs::remove(top / "a" / "b" / "quartermaster");
  std::fclose(std::fopen((top / "a" / "b" / "quartermaster").c_str(), "w"));
  EXPECT_EQ(make().line(), (top / "a" / "b" / "quartermaster").string() + ": not a folder");
  fs::remove_all(top);
}

}  // namespace
