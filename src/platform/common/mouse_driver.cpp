#include "platform/common/mouse_driver.hpp"

#include <algorithm>
#include <utility>
#include <string_view>

namespace platform {

namespace {

// The shape the driver starts with, until the program gives its own: '#' is the white of the
// arrow, 'o' its black outline, '.' lets the picture through.
constexpr std::array<std::string_view, 16> kDefaultArrow{
    "o...............", "oo..............", "o#o.............", "o##o............",
    "o###o...........", "o####o..........", "o#####o.........", "o######o........",
    "o#######o.......", "o####ooooo......", "o##o##o.........", "o#o.o##o........",
    "oo..o##o........", "o....o##o.......", ".....o##o.......", "......oo........",
};

constexpr std::array<std::uint16_t, 32> defaultMasks() {
  std::array<std::uint16_t, 32> masks{};
  for (std::size_t row = 0; row < 16; ++row) {
    for (std::size_t column = 0; column < 16; ++column) {
      const auto bit = static_cast<std::uint16_t>(0x8000u >> column);
      const char c = kDefaultArrow[row][column];
      if (c == '.') masks[row] |= bit;
      if (c == '#') masks[16 + row] |= bit;
    }
  }
  return masks;
}

struct Driver {
  int hideCount = 1;
  int x = kScreenWidth / 2, y = kScreenHeight / 2;
  std::uint16_t buttons = 0;
  std::array<std::uint16_t, 2> releases{};
  int wheel = 0;  // steps turned since the program last asked, towards the user counting up
  int hotX = 0, hotY = 0;
  std::array<std::uint16_t, 32> masks = defaultMasks();
  int ratioX = 8, ratioY = 16;
  std::uint32_t revision = 0;
};
Driver driver;
bool drawn = true;

}  // namespace

namespace mouse {

void reset() {
  const std::uint32_t revision = driver.revision + 1;
  const std::uint16_t held = driver.buttons;
  driver = Driver{};
  // A reset does not lift a finger off the button that is being held.
  driver.buttons = held;
  driver.revision = revision;
}

int hideCount() { return driver.hideCount; }

Cursor cursor() {
  return {driver.hideCount == 0 && drawn, driver.x, driver.y, driver.hotX, driver.hotY, driver.masks};
}

void setDrawn(bool shown) { drawn = shown; }

void moveTo(int x, int y) {
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
  if (x == driver.x && y == driver.y) return;
  driver.x = x;
  driver.y = y;
  ++driver.revision;
}

void setButton(int button, bool down) {
  if (button < 0 || button > 1) return;
  const auto bit = static_cast<std::uint16_t>(1u << button);
  const bool wasDown = (driver.buttons & bit) != 0;
  if (down) {
    driver.buttons |= bit;
  } else {
    driver.buttons &= static_cast<std::uint16_t>(~bit);
    // The count stops at its top rather than wrap back to "no release".
    if (wasDown && driver.releases[button] < 0xFFFF) ++driver.releases[button];
  }
}

MouseState state() {
  // In the 320-column mode the driver counts columns in halves.
  return {static_cast<std::uint16_t>(driver.x * 2), static_cast<std::uint16_t>(driver.y), driver.buttons};
}

std::uint16_t takeReleaseCount(int button) {
  if (button < 0 || button > 1) return 0;
  const std::uint16_t count = driver.releases[button];
  driver.releases[button] = 0;
  return count;
}

void turnWheel(int steps) { driver.wheel = std::clamp(driver.wheel + steps, -0x7FFF, 0x7FFF); }

std::int16_t takeWheel() { return static_cast<std::int16_t>(std::exchange(driver.wheel, 0)); }

std::uint32_t revision() { return driver.revision; }

}  // namespace mouse

void mouseShowCursor() {
  // A show while the cursor is already visible changes nothing.
  if (driver.hideCount == 0) return;
  --driver.hideCount;
}

// Whether the cursor shows is the hide count's to say; the revision stays, so a hide and a show
// around drawing that changed nothing leave the window as it is.
void mouseHideCursor() { ++driver.hideCount; }

void mouseSetGraphicsCursor(int hotX, int hotY, std::span<const std::uint16_t, 32> masks) {
  driver.hotX = hotX;
  driver.hotY = hotY;
  std::copy(masks.begin(), masks.end(), driver.masks.begin());
  ++driver.revision;
}

void mouseSetRatio(int horizontal, int vertical) {
  driver.ratioX = horizontal;
  driver.ratioY = vertical;
}

}  // namespace platform
