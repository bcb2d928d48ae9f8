// Two runs of the whole program in one process, as the fuzzers, the soak and a second save opened
// without a restart make them: the second must start as a run in a process of its own does,
// whatever the first left behind when it was cut off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../fuzz/harness.hpp"
#include "../fuzz/screens.hpp"
#include "display/screen_reader.hpp"
#include "platform/platform.hpp"
#include "resources/text_tables.hpp"
#include "support/scenario.hpp"

namespace {

using qmfuzz::Timeline;

qmfuzz::Outcome runIn(const qmtest::SaveFixture& folder, const Timeline& timeline, std::uint64_t budget) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.dir());
  const qmfuzz::Outcome outcome = qmfuzz::runProgram(timeline.inputs(), budget);
  std::filesystem::current_path(before);
  return outcome;
}

void tap(Timeline& t, qmfuzz::Spot spot) {
  t.move(spot.x, spot.y);
  t.press(0);
  t.wait(20);
  t.release(0);
  t.wait(20);
}

// The first line of the inventory's list as the screen shows it now.
std::string firstInventoryLine() {
  const auto shown = platform::videoMemory().first(platform::kScreenWidth * platform::kScreenHeight);
  return display::readScreenText(shown, 26, 40, resources::itemName(0).size());
}

TEST(Session, AQuestionLeftOpenByOneRunDoesNotSwallowTheNextRunsClose) {
  qmtest::SaveFixture folder(31);
  folder.write();
  // A change, then the close button: the question opens, and the run is cut off under it.
  Timeline asked;
  asked.waitTicks(1);
  tap(asked, qmfuzz::menuButton(5));
  tap(asked, qmfuzz::kFundingSpots[1]);
  tap(asked, qmfuzz::kFundingSpots[0]);
  asked.close();
  asked.waitTicks(20);
  ASSERT_FALSE(runIn(folder, asked, asked.end()).ended);

  // Nothing changed in this run, so its close ends it at once.
  Timeline closed;
  closed.waitTicks(1);
  closed.close();
  closed.waitTicks(20);
  const qmfuzz::Outcome outcome = runIn(folder, closed, closed.end());
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(folder.onDisk(), folder.bytes());
}

TEST(Session, TheInventoryOfANewRunOpensAtItsTopRow) {
  qmtest::SaveFixture folder(32);
  folder.write();
  Timeline scrolled;
  scrolled.waitTicks(1);
  tap(scrolled, qmfuzz::menuButton(1));
  for (int i = 0; i < 3; ++i) tap(scrolled, qmfuzz::kInventorySpots[1]);
  scrolled.waitTicks(5);
  ASSERT_FALSE(runIn(folder, scrolled, scrolled.end()).ended);
  ASSERT_EQ(firstInventoryLine(), resources::itemName(3));

  Timeline opened;
  opened.waitTicks(1);
  tap(opened, qmfuzz::menuButton(1));
  opened.waitTicks(5);
  ASSERT_FALSE(runIn(folder, opened, opened.end()).ended);
  EXPECT_EQ(firstInventoryLine(), resources::itemName(0));
}

}  // namespace
