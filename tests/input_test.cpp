#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/input.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "resources/text_tables.hpp"
#include "support/scenario.hpp"
#include "support/shell_scenario.hpp"

namespace {

TEST(Rect, AllFourEdgesBelong) {
  constexpr input::Rect r{208, 49, 217, 55};
  EXPECT_TRUE(r.holds(208, 49));
  EXPECT_TRUE(r.holds(217, 55));
  EXPECT_FALSE(r.holds(207, 49));
  EXPECT_FALSE(r.holds(217, 56));
}

// The tick the headless clock stands at, counted from the start, without polling it.
std::uint64_t tickNow() { return headless::now() / headless::kStepsPerTick; }

struct Hold {
  std::vector<int> steps;  // ticks of each step, counted from the tick read after the first
  int endedAt;             // the tick at which holdRepeat returned, counted the same way
};

// Presses the left button, does the first step as a control's caller does, then holds. `events`
// runs at the start of every tick with that tick, counted from the start.
Hold runHold(std::uint8_t fastInterval, const std::function<void(std::uint64_t)>& events,
             std::uint16_t startTick = 0x1000) {
  headless::Options options;
  options.startTick = startTick;
  headless::configure(options);
  EXPECT_TRUE(platform::mouseReset());
  headless::setButton(0, true);
  input::repeatFast = 0;
  events(0);
  headless::setClockHook([&](std::uint64_t now) {
    if (now % headless::kStepsPerTick == 0) events(now / headless::kStepsPerTick);
    if (now > 200 * headless::kStepsPerTick) throw std::runtime_error("the hold never ended");
  });
  std::vector<std::uint64_t> at{tickNow()};
  input::holdRepeat([&] { at.push_back(tickNow()); }, fastInterval);
  const std::uint64_t end = tickNow();
  headless::setClockHook(nullptr);

  const auto base = static_cast<std::uint16_t>(input::repeatStartTick - startTick);
  Hold hold{{}, static_cast<int>(end) - base};
  for (const std::uint64_t tick : at) hold.steps.push_back(static_cast<int>(tick) - base);
  return hold;
}

std::function<void(std::uint64_t)> releaseAt(std::uint64_t tick) {
  return [tick](std::uint64_t now) {
    if (now == tick) headless::setButton(0, false);
  };
}

TEST(HoldRepeat, FastIntervalZeroStepsAtElevenThenEveryTick) {
  const Hold hold = runHold(0, releaseAt(15));
  EXPECT_EQ(hold.steps, (std::vector<int>{0, 11, 12, 13, 14}));
  EXPECT_EQ(hold.endedAt, 15);
  EXPECT_EQ(input::repeatFast, 0);
}

TEST(HoldRepeat, FastIntervalOneStepsAtElevenThenEverySecondTick) {
  // The release comes in the middle of the wait from 17 to 19: it is counted and found at 19.
  const Hold hold = runHold(1, releaseAt(18));
  EXPECT_EQ(hold.steps, (std::vector<int>{0, 11, 13, 15, 17}));
  EXPECT_EQ(hold.endedAt, 19);
  EXPECT_EQ(input::repeatFast, 0);
}

TEST(HoldRepeat, ClickReleasedWithinTheFirstDelayStepsOnce) {
  for (const std::uint8_t fast : {0, 1}) {
    const Hold hold = runHold(fast, releaseAt(10));
    EXPECT_EQ(hold.steps, std::vector<int>{0});
    EXPECT_EQ(hold.endedAt, 10);
  }
}

TEST(HoldRepeat, ReleaseMadeBeforeAnyoneAskedEndsTheHoldAtOnce) {
  // Pressed and released before the hold begins, as during a long draw.
  const Hold hold = runHold(0, [](std::uint64_t now) {
    if (now == 0) headless::setButton(0, false);
  });
  EXPECT_EQ(hold.steps, std::vector<int>{0});
  EXPECT_EQ(hold.endedAt, 0);
}

TEST(HoldRepeat, DraggingThePointerOffDoesNotStopIt) {
  const Hold hold = runHold(0, [](std::uint64_t now) {
    if (now == 3) headless::movePointer(319, 199);
    if (now == 12) headless::movePointer(0, 0);
    if (now == 14) headless::setButton(0, false);
  });
  EXPECT_EQ(hold.steps, (std::vector<int>{0, 11, 12, 13}));
}

TEST(HoldRepeat, TickCountWrappingDuringAWaitCountsOn) {
  for (const std::uint16_t start : {0xFFFA, 0xFFF5, 0xFFFF}) {
    const Hold hold = runHold(1, releaseAt(18), start);
    EXPECT_EQ(hold.steps, (std::vector<int>{0, 11, 13, 15, 17})) << start;
  }
}

TEST(Ticks, ElapsedIsAModuloDifference) {
  headless::Options options;
  options.startTick = 0x0002;
  headless::configure(options);
  // Now reads 2: from 0xFFFF that is 3 ticks, from 3 it is 65,535.
  EXPECT_TRUE(input::ticksElapsed(0xFFFF, 2));
  EXPECT_FALSE(input::ticksElapsed(0xFFFF, 3));
  EXPECT_TRUE(input::ticksElapsed(3, 65534));
  EXPECT_FALSE(input::ticksElapsed(2, 0));
}

class Mouse : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::configure({});
    ASSERT_TRUE(platform::mouseReset());
  }
};

TEST_F(Mouse, HideCountNeedsAShowForEveryHide) {
  // Reset leaves it hidden once.
  EXPECT_EQ(headless::hideCount(), 1);
  EXPECT_FALSE(headless::cursorVisible());
  input::mouseShow();
  EXPECT_TRUE(headless::cursorVisible());
  input::mouseShow();  // already visible: changes nothing
  EXPECT_EQ(headless::hideCount(), 0);
  input::mouseHide();
  input::mouseHide();
  input::mouseShow();
  EXPECT_FALSE(headless::cursorVisible());
  input::mouseShow();
  EXPECT_TRUE(headless::cursorVisible());
  // A second reset hides it again.
  ASSERT_TRUE(platform::mouseReset());
  EXPECT_EQ(headless::hideCount(), 1);
}

TEST_F(Mouse, AskingForReleasesClearsThem) {
  for (int i = 0; i < 3; ++i) {
    headless::setButton(0, true);
    headless::setButton(0, false);
  }
  headless::setButton(1, true);
  headless::setButton(1, false);
  // A release made while nobody asked is still there for the next ask, and only for that one.
  EXPECT_EQ(platform::mouseReleaseCount(0), 3);
  EXPECT_EQ(platform::mouseReleaseCount(0), 0);
  EXPECT_TRUE(input::rightReleased());
  EXPECT_FALSE(input::rightReleased());
  // Going up without having been down is no release; nor is a button still held.
  headless::setButton(0, false);
  headless::setButton(0, true);
  EXPECT_FALSE(input::leftReleased());
  headless::setButton(0, false);
  EXPECT_TRUE(input::leftReleased());
}

TEST_F(Mouse, BothButtonsReadAsLeft) {
  headless::setButton(1, true);
  EXPECT_EQ(input::readMouse(), input::kRightDown);
  headless::setButton(0, true);
  EXPECT_EQ(input::readMouse(), input::kLeftDown);
  headless::setButton(1, false);
  EXPECT_EQ(input::readMouse(), input::kLeftDown);
}

TEST_F(Mouse, PositionStaysOnTheScreen) {
  struct Case {
    int x, y;
    std::uint16_t mouseX, mouseY;
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{319, 199, 319, 199}, Case{160, 7, 160, 7},
                       Case{5000, 900, 319, 199}, Case{-4, -1, 0, 0}}) {
    headless::movePointer(c.x, c.y);
    input::readMouse();
    EXPECT_EQ(input::mouseX, c.mouseX) << c.x;
    EXPECT_EQ(input::mouseY, c.mouseY) << c.y;
    // The driver itself counts columns in halves, 0-638.
    EXPECT_EQ(platform::mousePosition().x, 2 * c.mouseX);
  }
}

void closeHandler() { throw std::runtime_error("closed"); }

TEST_F(Mouse, CloseRequestReachesTheHandlerOnce) {
  input::setCloseHandler(closeHandler);
  headless::pressClose();
  EXPECT_THROW(input::readMouse(), std::runtime_error);
  EXPECT_NO_THROW(input::readMouse());
  input::setCloseHandler(nullptr);
}

TEST(Keyboard, FifteenKeysWaitAndTheSixteenthIsLost) {
  headless::configure({});
  for (int i = 0; i < 16; ++i) headless::typeKey(static_cast<std::uint8_t>('a' + i));
  std::string read;
  while (input::keyAvailable()) {
    EXPECT_TRUE(input::keyAvailable());  // asking leaves the key there
    read += static_cast<char>(input::readKey());
  }
  EXPECT_EQ(read, "abcdefghijklmno");
}

TEST(Keyboard, ReadKeyWaitsForAKey) {
  headless::configure({});
  headless::setClockHook([](std::uint64_t now) {
    if (now == 5000) headless::typeKey('Z');
  });
  EXPECT_EQ(input::readKey(), 'Z');
  EXPECT_EQ(headless::now(), 5000u);
  headless::setClockHook(nullptr);
}

// A click on a screen that gives its button no meaning leaves a release that nobody asked for;
// the next press of that button, on a screen that does give it one, still counts once. Each case
// ends on a screen showing what a single press makes of it.
TEST(OneClick, AReleaseLeftOverFromAnEarlierClickDoesNotCountTwice) {
  const struct {
    const char* what;
    std::string leaveARelease, thenPress, expect;
  } cases[] = {
      // The main screen never asks for the right button's releases; a thousand on the inventory
      // is a thousand.
      {"right click on the main screen, then a right press on a word row", "rclick 100 100\n",
       "click 250 76\nrclick 236 58\n", qmtest::expectText(264, 56, "01002")},
      // A left click while a right press on a cost is waited out; the type's up arrow then
      // steps from the first type to the second, not the third.
      {"left click during a right press, then a left press on the type's arrow",
       "click 250 115\nmove 146 50\npress right\nwait 3\nclick 100 100\nwait 3\nrelease right\nwait 2\n",
       "click 146 28\n", qmtest::expectText(6, 24, std::string(resources::facilityName(1)))},
  };
  for (const auto& c : cases) {
    qmtest::SaveFixture save(3);
    for (int b = 0; b < 8; ++b) save.setWord(b * 292 + 288, 0);
    save.setWord(94 + 2, 2);
    save.write();
    const qmtest::RunResult result = qmtest::runScript(save.dir(), c.leaveARelease + c.thenPress + c.expect);
    EXPECT_EQ(result.status, qmtest::kStillRunning) << c.what << ": " << result.err;
  }
}

}  // namespace

