// The video window and the colour table, shared by every backend, and the frame a backend shows:
// the visible screen through the colour table with the cursor drawn over it. The cursor is drawn
// only into that copy, never into video memory, so the program reads back exactly what it drew.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/common/mouse_driver.hpp"
#include "platform/platform.hpp"

namespace platform::video {

constexpr int kFramePixels = 320 * 200;

// The colour table holds 6-bit components; the top bits are repeated into the low ones so that
// 63 becomes 255.
constexpr std::uint32_t widen(std::uint8_t component) {
  const std::uint32_t c = component & 0x3Fu;
  return (c << 2) | (c >> 4);
}

void clear();  // what a mode set does to the video window
std::span<const std::uint8_t, 768> dac();
// The visible screen as 0xRRGGBB pixels, row by row, with the cursor where the driver shows it.
void composeFrame(std::span<std::uint32_t, kFramePixels> frame);

// The frame a window shows, kept as what it was composed from at the last update (the screen's
// bytes, the colour table, the cursor) rather than as pixels, which the window's surface already
// holds widened: a row is composed again whenever it is asked for, 320 lookups. Each update
// compares, row by row, the frame as it was with the frame as it is, only for the rows whose
// screen bytes changed and those the cursor left or entered, and tells which rows came out
// different, so that a figure that steps costs its own few rows, not the whole frame.
class ComposedFrame {
 public:
  struct Rows {
    int first = 0, last = -1;  // none when first > last
  };
  // Anything that update() would compose again: the screen, the colour table or the cursor.
  bool stale() const;
  // Takes in what changed since the last update (everything, the first time); the rows whose
  // pixels differ from before.
  Rows update();
  // Row y (0-199) of the frame as the last update left it, cursor included.
  void row(int y, std::span<std::uint32_t, kScreenWidth> out) const;

 private:
  std::array<std::uint8_t, kFramePixels> screen_{};
  std::array<std::uint32_t, 256> colours_{};  // the table as 0xRRGGBB
  mouse::Cursor cursor_{};
  std::uint32_t dac_ = 0;
  std::uint32_t cursorRevision_ = 0;
  bool composed_ = false;
};

}  // namespace platform::video
