// How the window looks, chosen before the program starts (the command line fills it in).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::sdl {

struct WindowSettings {
  // The first window size in multiples of the screen, 1-8; without one, the size the window had
  // last time, or else a default that fits the desktop.
  std::optional<int> scale;
  bool fullscreen = false;  // start on the whole display (without a scale, also when it was so last time)
  bool aspect = false;      // stretch each 320 × 200 screen to 4:3, as a monitor of the time did
  std::vector<std::uint32_t> icon;  // 0xRRGGBB, iconSide × iconSide; none when empty
  int iconSide = 0;
  std::span<const std::uint8_t> font;  // the font sheet, for the note in the margin; none when empty
};
extern WindowSettings windowSettings;

}  // namespace platform::sdl
