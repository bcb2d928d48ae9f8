// The frames that a script's `shot` lines write, read back for comparing parts of the screen:
// whether a place shows the same pixels as another place, or as it did in another frame, says
// what was drawn there without depending on how the artwork looks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qmtest {

struct Frame {
  std::vector<std::uint8_t> rgb;  // 320 × 200 pixels, three bytes each; empty if unreadable

  // The w × h pixels from (x, y), row by row.
  std::vector<std::uint8_t> region(int x, int y, int w, int h) const;
};

// Reads a frame written by the headless backend (8-bit RGB, unfiltered rows).
Frame readFrame(const std::filesystem::path& png);

}  // namespace qmtest
