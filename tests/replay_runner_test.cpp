#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "runner.hpp"
#include "support/scenario.hpp"

namespace {

// What the stand-in program below saw, a line per change, with the tick counted from the start.
std::ostringstream seen;

// The tick the latest poll answered in.
std::uint64_t tick() { return headless::now() / headless::kStepsPerTick; }

// A program that only watches: it reports every change of the pointer and buttons, every
// release, key and close request, and ends with status 7 on the second close request.
[[noreturn]] void watcher() {
  platform::mouseReset();
  platform::mouseShowCursor();
  platform::MouseState last{};
  int closes = 0;
  for (;;) {
    const platform::MouseState now = platform::mousePosition();
    if (now.x != last.x || now.y != last.y || now.buttons != last.buttons)
      seen << tick() << " at " << now.x / 2 << ',' << now.y << " buttons " << now.buttons << '\n';
    last = now;
    for (int button = 0; button < 2; ++button)
      if (const auto count = platform::mouseReleaseCount(button)) seen << tick() << " released " << button << " x" << count << '\n';
    while (platform::keyWaiting()) seen << tick() << " key " << static_cast<char>(platform::keyTake()) << '\n';
    if (platform::takeCloseRequest()) {
      seen << tick() << " close\n";
      if (++closes == 2) platform::terminate(7);
    }
  }
}

// A program that never polls for anything the script could change: the script simply ends.
[[noreturn]] void idler() {
  for (;;) platform::biosTicks();
}

int play(std::string_view script, replay::Program program, const replay::RunOptions& options = {}) {
  seen.str("");
  const auto parsed = replay::parseScript(script);
  EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
  return replay::run(parsed.commands, options, program);
}

TEST(ReplayRunner, CommandsLandOnTheirTicks) {
  const int status = play(
      "move 10 20\n"
      "wait 3\n"
      "press left\n"
      "press right\n"
      "wait 2\n"
      "release right\n"
      "release left\n"
      "click 319 199\n"
      "rclick 0 5\n"
      "type ab c\n"
      "close\n"
      "wait 4\n"
      "close\n",
      watcher);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(seen.str(),
            "0 at 10,20 buttons 0\n"
            "3 at 10,20 buttons 3\n"
            // Both released and the click's press, all at tick 5: two releases, left down again.
            "5 at 319,199 buttons 1\n"
            "5 released 0 x1\n"
            "5 released 1 x1\n"
            "6 at 319,199 buttons 0\n"
            "6 released 0 x1\n"
            "7 at 0,5 buttons 2\n"
            "8 at 0,5 buttons 0\n"
            "8 released 1 x1\n"
            "9 close\n"
            "9 key a\n9 key b\n9 key  \n9 key c\n"
            "13 close\n");
}

TEST(ReplayRunner, ScriptEndingFirstIsStatusThreeOneTickAfterItsLastLine) {
  EXPECT_EQ(play("wait 5\nmove 1 1\n", idler), replay::kScriptOver);
  EXPECT_EQ(headless::now(), 6 * headless::kStepsPerTick);
  EXPECT_EQ(play("", idler), replay::kScriptOver);
  EXPECT_EQ(headless::now(), 1 * headless::kStepsPerTick);
  // A line after the program's end is never reached and is no error.
  EXPECT_EQ(play("close\nclose\nwait 1\nexpect-text 0 0 NEVER\n", watcher), 7);
}

TEST(ReplayRunner, ExpectTextThatReadsOtherwiseIsStatusTwo) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(play("wait 2\nexpect-text 3 4 NO SUCH TEXT\n", idler), replay::kScriptFailed);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("line 2: expect-text 3 4: read \""), std::string::npos) << error;
  EXPECT_NE(error.find("\" where \"NO SUCH TEXT\" was expected"), std::string::npos) << error;
  EXPECT_EQ(headless::now(), 2 * headless::kStepsPerTick);
}

TEST(ReplayRunner, ShotWritesTheFrameWithTheCursor) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "qm-shots";
  std::filesystem::remove_all(dir);
  replay::RunOptions options;
  options.shots = dir / "deeper";
  EXPECT_EQ(play("move 100 100\nshot first\nclose\nclose\n", watcher, options), 7);
  EXPECT_TRUE(std::filesystem::exists(dir / "deeper" / "first.png"));
  std::filesystem::remove_all(dir);
}

// The runner's own front end, as every scenario test calls it.
TEST(ReplayRunner, FrontEndReportsBadLinesAndPassesTheProgramsStatusOn) {
  qmtest::SaveFixture save;
  save.write();
  auto result = qmtest::runScript(save.dir(), "wait 1\n\nrclick 400 3\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("line 3: \"rclick 400 3\""), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");  // a bad script does not start the program

  result = qmtest::runScript(save.dir(), "wait 1\n", {"--no-vga"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "VGA not detected... exiting\n");

  result = qmtest::runScript(save.dir(), "wait 1\n", {"--start-tick", "70000"});
  EXPECT_EQ(result.status, 2);
  result = qmtest::runScript(save.dir(), "wait 1\n", {"--bogus"});
  EXPECT_EQ(result.status, 2);
}

}  // namespace
