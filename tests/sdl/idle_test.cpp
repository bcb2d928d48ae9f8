// The windowed backend's sleep: what ends it, and that an event ends it at once whatever it
// waits for.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/common/process_guard.hpp"
#include "platform/sdl/idle.hpp"

namespace {

namespace idle = platform::sdl::idle;
using Clock = idle::Clock;
using std::chrono::milliseconds;

// Tries the two halves of the sleep apart and together: wakeTime, which picks a deadline from what
// is awaited, and sleep, which is run for real against SDL's event queue. Each test begins with
// the event subsystem up and its queue emptied, since an event left there would end a sleep early.
// A second thread pushes the key while the test's own thread sleeps. That thread must be joined
// before the test returns: destroying a joinable std::thread ends the process.
class SdlIdle : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // Pushes a key press from another thread once `after` has passed, as the display would.
  static std::thread keyAfter(milliseconds after) {
    return std::thread([after] {
      std::this_thread::sleep_for(after);
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.keysym.sym = SDLK_F1;
      SDL_PushEvent(&event);
    });
  }
};

TEST_F(SdlIdle, OnlyALoopThatMayWaitOnTheTickOrAFrameBehindWakesBeforeAnEvent) {
  // look comes before tick, so the last case, where both apply, expects the nearer one.
  const Clock::time_point tick = Clock::now() + milliseconds(50), look = Clock::now() + milliseconds(10);
  struct Case {
    const char* what;
    idle::Waiting waiting;
    std::optional<Clock::time_point> until;
  };
  for (const Case& c : {
           Case{"at rest", {}, std::nullopt},
           Case{"the clock read", {.ticksRead = true}, tick},
           Case{"a button held", {.buttonHeld = true}, tick},
           Case{"a release held back", {.releaseHeld = true}, tick},
           Case{"a key's text awaited", {.textAwaited = true}, tick},
           Case{"the window behind", {.frameBehind = true}, look},
           Case{"a button held and the window behind", {.buttonHeld = true, .frameBehind = true}, look},
       })
    EXPECT_EQ(idle::wakeTime(c.waiting, tick, look), c.until) << c.what;
}

TEST_F(SdlIdle, AtRestOnlyAnEventEndsTheSleepAndItEndsItAtOnce) {
  const Clock::time_point start = Clock::now();
  std::thread key = keyAfter(milliseconds(300));
  const auto woke = idle::sleep(std::nullopt, true);
  key.join();
  ASSERT_TRUE(woke.has_value()) << "woke after " << (Clock::now() - start).count() << " ns without an event";
  EXPECT_EQ(woke->type, SDL_KEYDOWN);
  EXPECT_GE(Clock::now() - start, milliseconds(300));  // several ticks went by without a wake
}

// A hangup of the terminal is a close request, which a program at rest must see at once, though
// it sleeps with nothing to wake for.
TEST_F(SdlIdle, AtRestAHangupEndsTheSleep) {
  platform::catchHangup();
  idle::wakeOnHangup();
  platform::takeHangup();
  // Should the hangup not end it, a key does after ten seconds, so that the test fails, not hangs.
  std::atomic<bool> woken{false};
  std::thread hangup([&woken] {
    std::this_thread::sleep_for(milliseconds(300));
    std::raise(SIGHUP);
    for (int i = 0; i < 1000 && !woken; ++i) std::this_thread::sleep_for(milliseconds(10));
    if (woken) return;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    SDL_PushEvent(&event);
  });
  const Clock::time_point start = Clock::now();
  const auto woke = idle::sleep(std::nullopt, true);
  woken = true;
  hangup.join();
  ASSERT_TRUE(woke.has_value());
  EXPECT_EQ(woke->type, SDL_USEREVENT);
  EXPECT_GE(Clock::now() - start, milliseconds(300));
  EXPECT_TRUE(platform::takeHangup());
}

TEST_F(SdlIdle, WithAButtonHeldTheTickEndsTheSleepAndAnEventBeforeIt) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point tick = start + milliseconds(55);
  // The look time given here has already passed; were it used without a frame behind, the sleep
  // would end before the tick.
  const auto until = idle::wakeTime({.buttonHeld = true}, tick, start);
  EXPECT_FALSE(idle::sleep(until, true).has_value());
  EXPECT_GE(Clock::now(), tick);

  std::thread key = keyAfter(milliseconds(20));
  // Thirty seconds is far beyond the key's 20 ms, so that even on a slow machine the event comes
  // first.
  const auto woke = idle::sleep(idle::wakeTime({.buttonHeld = true}, Clock::now() + std::chrono::seconds(30), start), true);
  key.join();
  ASSERT_TRUE(woke.has_value());
  EXPECT_EQ(woke->type, SDL_KEYDOWN);
}

TEST_F(SdlIdle, BehindAHeldReleaseTheEventsWaitInTheQueue) {
  std::thread key = keyAfter(milliseconds(0));
  // Joined before the sleep, so the key is already queued when it starts. With false it must
  // neither end the sleep nor be taken.
  key.join();
  const Clock::time_point tick = Clock::now() + milliseconds(30);
  EXPECT_FALSE(idle::sleep(tick, false).has_value());
  EXPECT_GE(Clock::now(), tick);
  SDL_Event event;
  ASSERT_EQ(SDL_PollEvent(&event), 1);
  EXPECT_EQ(event.type, SDL_KEYDOWN);
}

}  // namespace
