// The save chooser's message box, at the bottom right: four lines of twenty glyphs that say what
// the last click found (a save refused, a restore that failed), or else what the thing under the
// pointer is. What a click found stays until the next click; what the pointer shows goes with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "display/screen.hpp"
#include "input/input.hpp"

namespace shell::chooserBox {

constexpr std::size_t kLines = 4;
constexpr std::size_t kCells = 20;
constexpr int kTextX = 196, kTextY = 162;
// The box's lines, top first, for a click on one of them.
constexpr input::Rect lineRect(std::size_t line) {
  const auto top = static_cast<std::uint16_t>(kTextY + 8 * static_cast<int>(line));
  return {195, top, 316, static_cast<std::uint16_t>(top + 7)};
}
constexpr input::Rect kWholeBox{195, 160, 316, 195};

// The text broken into at most `lines` lines of `cells` glyphs, at spaces where it can be, in the
// font's code page; where it runs past the last line, that line ends in the cut mark.
std::vector<std::string> wrapped(std::string_view text, std::size_t cells, std::size_t lines);

// What a click found: the heading and the reason run on over all four lines. It stays until
// forget() after the next click.
void sayUntilClick(std::string_view heading, std::string_view reason);
bool sayingUntilClick();
// Lines about what the pointer is on (already fitted to the box), or none; they give way to what
// a click found.
void show(std::vector<std::string> lines);
// The box says nothing.
void forget();

// Wipes the box and draws what it says. The cursor is the caller's to hide.
void draw();

}  // namespace shell::chooserBox
