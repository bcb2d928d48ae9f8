// The scripted backend: a machine whose clock moves one step each time the program polls it.
#include "platform/headless/headless.hpp"

#include "platform/common/document.hpp"
#include "platform/common/key_buffer.hpp"
#include "platform/common/machine.hpp"
#include "platform/common/mouse_driver.hpp"
#include "platform/common/png.hpp"
#include "platform/common/polling.hpp"
#include "platform/common/ticks.hpp"
#include "platform/common/user_lines.hpp"
#include "platform/common/video.hpp"
#include "platform/headless/storage_faults.hpp"
#include "platform/platform.hpp"

namespace headless {

namespace {

Options options;
std::uint64_t steps = 0;
std::function<void(std::uint64_t)> clockHook;
bool graphics = false;

// The step is counted before the hook runs, so the hook's first call gets 1 and now() already
// agrees with it.
void step() {
  ++steps;
  if (clockHook) clockHook(steps);
}

}  // namespace

// Call this before setClockHook(), as it drops a hook set earlier. The step count goes back to
// zero too, so the tick count starts again from the new startTick.
void configure(const Options& chosen) {
  options = chosen;
  steps = 0;
  clockHook = nullptr;
  graphics = false;
  installStorageFaults(chosen);
  platform::machine::reset();
}

std::uint64_t now() { return steps; }
void setClockHook(std::function<void(std::uint64_t)> hook) { clockHook = std::move(hook); }

void movePointer(int x, int y) { platform::mouse::moveTo(x, y); }
void setButton(int button, bool down) { platform::mouse::setButton(button, down); }
void typeKey(std::uint16_t keystroke) { platform::keys::put(keystroke); }
void turnWheel(int turns) { platform::mouse::turnWheel(turns); }
void pressClose() { platform::polling::closeRequested(); }

bool graphicsMode() { return graphics; }
std::span<const std::uint8_t, 768> dac() { return platform::video::dac(); }
bool cursorVisible() { return platform::mouse::cursor().visible; }
int hideCount() { return platform::mouse::hideCount(); }
std::string windowTitle() { return platform::document::title(); }

// Each composed pixel is split into three bytes, red from bits 16-23, then green, then blue, and
// the casts drop what lies above: 0x00FF8040 gives 255, 128, 64.
std::vector<std::uint8_t> frameRgb() {
  std::vector<std::uint32_t> frame(platform::video::kFramePixels);
  platform::video::composeFrame(std::span<std::uint32_t, platform::video::kFramePixels>(frame));
  std::vector<std::uint8_t> rgb;
  rgb.reserve(frame.size() * 3);
  for (const std::uint32_t pixel : frame) {
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<std::uint8_t>(pixel));
  }
  return rgb;
}

std::vector<std::string> shownToUser() { return platform::userLines::take(); }

bool writeFramePng(const std::string& path) {
  return platform::writePng(path, platform::kScreenWidth, platform::kScreenHeight, frameRgb());
}

}  // namespace headless

namespace platform {

// Only entering graphics clears the video memory; going to text changes the flag and leaves the
// picture's bytes alone.
void setVideoMode(VideoMode mode) {
  headless::graphics = mode == VideoMode::Graphics;
  if (headless::graphics) video::clear();
}

bool vgaPresent() { return !headless::options.noVga; }
bool colourMonitor() { return !headless::options.mono; }

bool mouseReset() {
  if (headless::options.noMouse) return false;
  mouse::reset();
  return true;
}

// The clock moves one step at each poll, and the script's lines fall due as it moves.
void polling::poll() { headless::step(); }
// The division drops the part of a tick: with startTick 0x1000 (4096), steps 0 to 999 read 4096
// and step 2500 reads 4098.
std::uint64_t polling::tickNow() { return headless::options.startTick + headless::steps / headless::kStepsPerTick; }

std::int64_t calendarClock() {
  // A start of 0 stands for the system's clock, so a run that needs the same times again has to
  // set one.
  if (headless::options.calendarStart == 0) return ticks::systemCalendar();
  // The virtual time since the start, in whole microseconds of its ticks.
  const auto elapsed = ticks::timeOfTick(headless::steps / headless::kStepsPerTick);
  // Seconds become microseconds before the elapsed time is added. That time grows by whole ticks,
  // so the reading stands still between them.
  return headless::options.calendarStart * 1'000'000 +
         std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

// Kept for the script's expect-message, as the window would show it with no terminal to see.
void showUser(std::string_view text) { userLines::add(text); }

// What the window's box would list, on stdout, as the runner's `changes` prints it.
void showChanges() {
  for (const std::string& line : document::changesNotSaved()) consoleLine(line);
}

// The exception unwinds the stack to the program's caller. A handler for std::exception on the way
// would catch it too, as Terminated derives from that.
void terminate(int exitCode) { throw headless::Terminated(exitCode); }

}  // namespace platform
