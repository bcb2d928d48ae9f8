// Every tool's and script's command line, as the program's own: --help and --version answer on
// stdout with status 0, and a word starting with '-' that the tool does not know is refused on
// stderr with status 2, touching nothing, rather than taken for a name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scenario.hpp"

namespace {

struct Tool {
  std::string name, path;
};

TEST(Tools, AnswerHelpAndVersionAndRefuseOptionsTheyDoNotKnow) {
  const Tool tools[] = {{"quartermaster-demo-save", QM_DEMO_SAVE},
                        {"quartermaster-replay", QM_REPLAY},
                        {"qm-artwork", QM_ARTWORK_TOOL}};
  qmtest::SaveFixture scratch;
  const std::filesystem::path dir = scratch.dir() / "empty";
  std::filesystem::create_directories(dir);
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.name);
    const auto help = qmtest::runIn(dir, tool.path, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: " + tool.name + " ")) << help.out;
    EXPECT_EQ(help.err, "");
    const auto version = qmtest::runIn(dir, tool.path, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, tool.name + " " + QM_VERSION + "\n");
    EXPECT_EQ(qmtest::runIn(dir, tool.path, {"-h"}).out, help.out);
    // Taken in order, as the program takes its words: the first that is wrong is refused.
    const std::vector<std::vector<std::string>> refused{{"-x"}, {"--bogus"}, {"--bogus", "--help"}};
    for (const auto& arguments : refused) {
      const auto result = qmtest::runIn(dir, tool.path, arguments);
      EXPECT_EQ(result.status, 2) << arguments[0];
      EXPECT_EQ(result.out, "") << arguments[0];
      EXPECT_TRUE(result.err.starts_with(tool.name + ": ")) << result.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a tool made something of an option";
  }
}

// The scripts answer the same way, each before it installs or builds anything; a script that
// did not would go on to its work, which the time limit cuts short.
TEST(Tools, TheScriptsAnswerHelpAndVersionAndRefuseOptionsTheyDoNotKnow) {
  const char* scripts[] = {"scripts/demo", "scripts/test", "scripts/web", "scripts/screenshots",
                           "scripts/install-deps", "scripts/install-web-deps", "bench/run", "bench/web",
                           "fuzz/run"};
  qmtest::SaveFixture scratch;
  const std::filesystem::path dir = scratch.dir() / "empty";
  std::filesystem::create_directories(dir);
  const auto run = [&](const std::string& script, const std::string& word) {
    return qmtest::runIn(dir, "timeout", {"20", std::string(QM_SOURCE_DIR) + "/" + script, word});
  };
  for (const std::string script : scripts) {
    SCOPED_TRACE(script);
    const auto help = run(script, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: " + script)) << help.out;
    const auto version = run(script, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, script + " " + QM_VERSION + "\n");
    const auto refused = run(script, "--bogus");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(refused.err.starts_with(script + ": unknown option '--bogus'")) << refused.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

}  // namespace
