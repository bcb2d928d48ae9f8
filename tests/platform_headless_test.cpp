#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/polling.hpp"
#include "platform/common/ticks.hpp"
#include "platform/common/video.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace {

std::array<std::uint8_t, 3> pixelAt(const std::vector<std::uint8_t>& rgb, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * platform::kScreenWidth + x) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::configure({});
    ASSERT_TRUE(platform::mouseReset());
    platform::setVideoMode(platform::VideoMode::Graphics);
    std::array<std::uint8_t, 768> dac{};
    dac[3 * 7] = 63;      // colour 7: (63, 32, 0), shown as (255, 130, 0)
    dac[3 * 7 + 1] = 32;
    platform::uploadDac(dac);
    auto video = platform::videoMemory();
    std::fill(video.begin(), video.begin() + 64000, std::uint8_t{7});
    // Only row 0 of the shape draws anything, left to right: two cells of body (screen 0,
    // cursor 1), two of black (screen 0, cursor 0), two inverted (screen 1, cursor 1), then the
    // picture shows through (screen 1, cursor 0).
    std::array<std::uint16_t, 32> masks{};
    masks.fill(0xFFFF);
    masks[0] = 0x0FFF;
    for (int row = 16; row < 32; ++row) masks[row] = 0;
    masks[16] = 0xCC00;
    platform::mouseSetGraphicsCursor(1, 0, masks);
    headless::movePointer(101, 50);  // the hot spot is column 1, so the shape starts at 100
  }
};

TEST_F(Frame, CursorIsDrawnOverTheFrameOnlyWhileShown) {
  const std::array<std::uint8_t, 3> picture{255, 130, 0};
  EXPECT_EQ(pixelAt(headless::frameRgb(), 100, 50), picture);  // hidden after reset
  platform::mouseShowCursor();
  const auto frame = headless::frameRgb();
  const std::array<std::uint8_t, 3> white{255, 255, 255}, black{0, 0, 0}, inverted{0, 125, 255};
  EXPECT_EQ(pixelAt(frame, 100, 50), white);
  EXPECT_EQ(pixelAt(frame, 101, 50), white);
  EXPECT_EQ(pixelAt(frame, 102, 50), black);
  EXPECT_EQ(pixelAt(frame, 103, 50), black);
  EXPECT_EQ(pixelAt(frame, 104, 50), inverted);
  EXPECT_EQ(pixelAt(frame, 105, 50), inverted);
  // Nothing round what the masks changed is drawn.
  for (const auto& [x, y] : {std::pair{106, 50}, {99, 50}, {99, 49}, {100, 51}, {106, 51}, {103, 49}, {115, 50}})
    EXPECT_EQ(pixelAt(frame, x, y), picture) << x << ',' << y;
  // The program's own memory never sees the cursor.
  EXPECT_EQ(platform::videoMemory()[50 * 320 + 100], 7);
}

// A backend draws again exactly when something to be seen changed since it last showed a frame.
TEST_F(Frame, TheComposedFrameIsStaleAfterEachChangeThatCanBeSeen) {
  platform::video::ComposedFrame shown;
  EXPECT_TRUE(shown.stale());  // nothing shown yet
  shown.update();
  EXPECT_FALSE(shown.stale());
  headless::movePointer(120, 60);  // under a hidden cursor
  platform::videoMemory()[64000] = 9;  // past the visible screen
  EXPECT_FALSE(shown.stale());
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"cursor shown", [] { platform::mouseShowCursor(); }},
      {"cursor moved", [] { headless::movePointer(130, 70); }},
      {"pixel drawn", [] { platform::videoMemory()[63999] = 8; }},
      {"colour table loaded", [] {
         std::array<std::uint8_t, 768> dac{};
         dac[3 * 7 + 2] = 63;
         platform::uploadDac(dac);
       }},
      {"cursor hidden", [] { platform::mouseHideCursor(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(shown.stale()) << what;
    shown.update();
    EXPECT_FALSE(shown.stale()) << what;
  }
}

TEST_F(Frame, CursorAtTheCornerIsCutAtTheScreensEdge) {
  platform::mouseShowCursor();
  headless::movePointer(319, 199);
  const auto frame = headless::frameRgb();
  ASSERT_EQ(frame.size(), 64000u * 3);
  EXPECT_EQ(pixelAt(frame, 318, 199), (std::array<std::uint8_t, 3>{255, 255, 255}));
  headless::movePointer(0, 0);  // the hot spot is the second column: the first is cut off
  EXPECT_EQ(pixelAt(headless::frameRgb(), 0, 0), (std::array<std::uint8_t, 3>{255, 255, 255}));
}

TEST_F(Frame, GraphicsModeClearsTheWholeWindowAndTextModeEndsIt) {
  platform::videoMemory()[65535] = 9;
  platform::setVideoMode(platform::VideoMode::Graphics);
  EXPECT_TRUE(headless::graphicsMode());
  EXPECT_EQ(platform::videoMemory()[0], 0);
  EXPECT_EQ(platform::videoMemory()[65535], 0);
  platform::setVideoMode(platform::VideoMode::Text);
  EXPECT_FALSE(headless::graphicsMode());
}

TEST_F(Frame, PngHoldsTheFrame) {
  const std::string path = ::testing::TempDir() + "qm-frame.png";
  ASSERT_TRUE(headless::writeFramePng(path));
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[12], 'I');
  EXPECT_EQ(head[18] << 8 | head[19], 320);  // width
  EXPECT_EQ(head[22] << 8 | head[23], 200);  // height
  EXPECT_FALSE(headless::writeFramePng("/nonexistent-folder/x.png"));
}

TEST(Probes, EachOptionFailsItsOwnCheck) {
  struct Case {
    bool noVga, noMouse, mono;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                       Case{false, false, true}}) {
    headless::Options options;
    options.noVga = c.noVga;
    options.noMouse = c.noMouse;
    options.mono = c.mono;
    headless::configure(options);
    EXPECT_EQ(platform::vgaPresent(), !c.noVga);
    EXPECT_EQ(platform::mouseReset(), !c.noMouse);
    EXPECT_EQ(platform::colourMonitor(), !c.mono);
  }
}

TEST(Clock, EveryPollIsOneStepAndTicksStartAtStartTick) {
  headless::Options options;
  options.startTick = 0xFFFF;
  headless::configure(options);
  std::vector<std::uint64_t> seen;
  headless::setClockHook([&](std::uint64_t now) { seen.push_back(now); });
  EXPECT_EQ(platform::biosTicks(), 0xFFFF);
  platform::mousePosition();
  platform::mouseReleaseCount(0);
  platform::keyWaiting();
  platform::takeCloseRequest();
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
  headless::setClockHook(nullptr);
  while (headless::now() < headless::kStepsPerTick - 1) platform::mousePosition();
  EXPECT_EQ(platform::biosTicks(), 0);  // the step that reaches the next tick sees it, wrapped
}

TEST(Clock, CloseRequestIsTakenOnce) {
  headless::configure({});
  EXPECT_FALSE(platform::takeCloseRequest());
  headless::pressClose();
  EXPECT_TRUE(platform::takeCloseRequest());
  EXPECT_FALSE(platform::takeCloseRequest());
}

// The poll policy the window and the page share: a release waits while its press is unread,
// until the program reads the pointer or the tick after the one it first waited in; each
// button's press is waited for on its own, and a fresh machine has nothing waiting.
TEST(PollPolicy, AReleaseWaitsForItsPressToBeReadButNoLongerThanATick) {
  headless::configure({});
  using platform::polling::pressCame;
  using platform::polling::releaseWaits;
  pressCame(0);
  EXPECT_TRUE(releaseWaits(0, 5));
  EXPECT_TRUE(releaseWaits(0, 5));
  EXPECT_FALSE(releaseWaits(0, 6));  // the next tick lets it go
  EXPECT_FALSE(releaseWaits(0, 6));  // and a press already let go holds back nothing

  pressCame(0);
  EXPECT_TRUE(releaseWaits(0, 9));
  platform::mousePosition();
  EXPECT_FALSE(releaseWaits(0, 9));  // read, in the same tick

  pressCame(0);
  pressCame(1);
  EXPECT_TRUE(releaseWaits(0, 12));
  EXPECT_FALSE(releaseWaits(0, 13));
  EXPECT_TRUE(releaseWaits(1, 13));  // the right press is still unread: its release waits too
  EXPECT_FALSE(releaseWaits(1, 14));

  pressCame(1);
  headless::configure({});
  EXPECT_FALSE(releaseWaits(1, 0));
}

TEST(Clock, TerminateHandsTheCodeBack) {
  try {
    platform::terminate(42);
  } catch (const headless::Terminated& end) {
    EXPECT_EQ(end.exitCode, 42);
  }
}

bool unsavedNow = false;

TEST(Title, NamesTheFolderSafelyAndMarksUnsavedChanges) {
  headless::configure({});
  EXPECT_EQ(headless::windowTitle(), "Quartermaster");
  platform::setUnsavedQuery([] { return unsavedNow; });
  unsavedNow = true;
  EXPECT_EQ(headless::windowTitle(), "Quartermaster *");
  const std::string dash = " \xE2\x80\x94 ", bad = "\xEF\xBF\xBD";
  struct Case {
    std::string name, shown;
  };
  for (const Case& c : std::vector<Case>{
           {"saves/GAME_1", "saves/GAME_1"},
           {"Spiel \xC3\xBC \xF0\x9F\x9A\x80", "Spiel \xC3\xBC \xF0\x9F\x9A\x80"},  // two and four bytes
           {"a\nb\tc\x7F", "a" + bad + "b" + bad + "c" + bad},
           {"\xFF\xC3(\xE2\x80", bad + bad + "(" + bad + bad},  // stray, cut short, at the end
           // Marks that turn the writing round or hide themselves: right-to-left override, left-to-right
           // isolate, Arabic letter mark, zero-width space.
           {"a\xE2\x80\xAEgpj.exe", "a" + bad + bad + bad + "gpj.exe"},
           {"\xE2\x81\xA6x\xD8\x9C\xE2\x80\x8B", bad + bad + bad + "x" + bad + bad + bad + bad + bad},
           {"\xC0\xAF\xED\xA0\x80\xC2\x85", bad + bad + bad + bad + bad + bad + bad},  // overlong, surrogate, C1
       }) {
    platform::setDocumentName(c.name);
    EXPECT_EQ(headless::windowTitle(), "Quartermaster" + dash + c.shown + " *") << c.name;
  }
  unsavedNow = false;
  EXPECT_EQ(headless::windowTitle(), "Quartermaster" + dash + bad + bad + bad + bad + bad + bad + bad);
  headless::configure({});
  EXPECT_EQ(headless::windowTitle(), "Quartermaster");
}

TEST(TickArithmetic, TicksFollowTheTimerChip) {
  using std::chrono::nanoseconds;
  using std::chrono::seconds;
  EXPECT_EQ(platform::ticks::ticksIn(nanoseconds(0)), 0u);
  EXPECT_EQ(platform::ticks::ticksIn(seconds(1)), 18u);
  EXPECT_EQ(platform::ticks::ticksIn(seconds(86400)), 1573042u);  // a day
  EXPECT_EQ(platform::ticks::ticksIn(seconds(100 * 86400)), 157304267u);
  for (const std::uint64_t tick : {1ull, 2ull, 18ull, 65535ull, 65536ull, 1573042ull, 987654321ull}) {
    const nanoseconds at = platform::ticks::timeOfTick(tick);
    EXPECT_EQ(platform::ticks::ticksIn(at), tick);
    EXPECT_EQ(platform::ticks::ticksIn(at - nanoseconds(1)), tick - 1);
  }
  EXPECT_EQ(platform::ticks::timeOfTick(1).count(), 54925402);  // about 54.9 ms
}

}  // namespace
