// The window's size from one run to the next: the first size it opens at on a desktop of a given
// size, and what the program remembers of it in the state folder, as `window`: its size in a
// window (not where it stood) and whether it was fullscreen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage.hpp"

namespace platform::windowSize {

// The largest whole scale at which a screen of 320 × screenRows fits in about two thirds of a
// desktop's usable area, 1 at least: 3 on 1920 × 1080, 7 on 3840 × 2160.
int defaultScale(int usableWidth, int usableHeight, int screenRows);

struct Remembered {
  int width = 0, height = 0;  // the window's size while it was not fullscreen
  bool fullscreen = false;
  bool operator==(const Remembered&) const = default;
};

std::string format(const Remembered& window);
// Nothing for text that is not exactly what format() writes, or a size out of reason.
std::optional<Remembered> parse(std::string_view text);

// From the state folder: nothing when there is none, or the file is missing, unreadable or broken.
std::optional<Remembered> load();
// Into the state folder, replacing what was there in one step.
storage::Error store(const Remembered& window);

}  // namespace platform::windowSize
