// Real kills, not the simulated crash points: a run of the program that SAVEs again and again is
// killed with SIGKILL at a random moment, a second start on the folder puts back what the kill
// cut short, and the eight files must then be one whole save, never a mix of two. Long, so it
// runs only when asked: QM_KILLS=N (at least 1) sets how many kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "resources/text_tables.hpp"
#include "support/scenario.hpp"

namespace {

using qmtest::SaveBytes;
using qmtest::SaveFixture;

// A step in every file: one step in every editor, then the hidden screen's word; then SAVE.
constexpr std::string_view kRound =
    "click 250 63\nclick 10 20\nclick 240 88\nclick 250 155\n"
    "click 250 89\nclick 212 52\nclick 40 40\n"
    "click 250 102\nclick 86 28\nclick 150 180\n"
    "click 250 115\nclick 146 39\nclick 20 10\n"
    "click 250 128\nclick 122 44\nclick 150 176\n"
    "click 294 177\ntype XYZZY\nwait 1\nclick 10 10\n"
    "click 280 140\nwait 1\n";
constexpr std::string_view kExit = "click 200 140\nwait 2\n";
constexpr int kRounds = 12;

std::string rounds(int count) {
  std::string script = "wait 1\n";
  for (int i = 0; i < count; ++i) script += kRound;
  return script + std::string(kExit);
}

// Starts the runner on the script in the folder, its output thrown away.
pid_t startRun(const SaveFixture& save, const std::string& scriptPath) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (chdir(save.dir().c_str()) != 0) _exit(99);
    execl(QM_REPLAY, QM_REPLAY, scriptPath.c_str(), static_cast<char*>(nullptr));
    _exit(98);
  }
  return child;
}

TEST(SaveKills, ASaveKilledAtRandomIsPutBackWhole) {
  const char* asked = std::getenv("QM_KILLS");
  const int kills = asked != nullptr ? std::atoi(asked) : 0;
  if (kills < 1) GTEST_SKIP() << "set QM_KILLS=N to run N random kills";

  // The save after each number of rounds: the only states the folder may ever be found in.
  SaveFixture original(41);
  std::vector<SaveBytes> versions{original.bytes()};
  for (int k = 1; k <= kRounds; ++k) {
    SaveFixture save;
    save.bytes() = original.bytes();
    save.write();
    ASSERT_EQ(qmtest::runScript(save.dir(), rounds(k)).status, 0);
    versions.push_back(save.onDisk());
    ASSERT_NE(versions[k], versions[k - 1]) << "round " << k << " changed nothing";
  }

  SaveFixture save;
  const std::string scriptPath = save.dir().string() + ".rounds";
  std::ofstream(scriptPath) << rounds(kRounds);
  // How long the whole run takes here: the kills fall anywhere in it.
  save.bytes() = original.bytes();
  save.write();
  const auto began = std::chrono::steady_clock::now();
  int status = 0;
  waitpid(startRun(save, scriptPath), &status, 0);
  const auto runTime = std::chrono::steady_clock::now() - began;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::mt19937 random(20261223);
  const long long runMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count();
  std::uniform_int_distribution<long long> moment(0, runMicroseconds);
  int killedRuns = 0, journalsLeft = 0, mixed = 0;
  for (int i = 0; i < kills; ++i) {
    save.bytes() = original.bytes();
    save.write();
    const pid_t run = startRun(save, scriptPath);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(run, SIGKILL);
    waitpid(run, &status, 0);
    killedRuns += WIFSIGNALED(status);
    const auto again = qmtest::runScript(save.dir(), "wait 1\n" + std::string(kExit));
    ASSERT_EQ(again.status, 0) << again.err;
    journalsLeft += again.out.find(resources::kRecoveredText) != std::string::npos;
    const SaveBytes disk = save.onDisk();
    mixed += std::find(versions.begin(), versions.end(), disk) == versions.end();
  }
  std::remove(scriptPath.c_str());
  std::printf("%d kills (%d before the run ended), %d left a journal that the next start put back, %d mixed saves; "
              "a run of %d SAVEs took %lld ms\n",
              kills, killedRuns, journalsLeft, mixed, kRounds,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(runTime).count()));
  EXPECT_EQ(mixed, 0);
}

}  // namespace
