// What the title says of the save (its note, and the mark of unsaved changes), drawn small in
// the black margin around the picture, for a window whose title cannot be seen: fullscreen, or
// a window of another shape than the picture. Where the picture fills the window, nothing is
// drawn, and nothing is ever drawn over the picture.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl::marginNote {

// The text: "* unsaved changes" while there are any, then the title's note.
std::string text();

// Where the text goes in a window `height` pixels high with the picture at `picture`, centred
// in it: in the bar below the picture, else in the bar to its left, in glyphs of 6 × 8 times
// `scale`.
struct Place {
  int x = 0, y = 0;        // the first glyph's top left, in the window's pixels
  int scale = 0;           // 0: no margin can take the text
  std::size_t cells = 0;   // glyphs to a line
  std::size_t lines = 0;   // lines at most
};
Place placeIn(int height, const SDL_Rect& picture);

// The text broken into lines of `cells` glyphs, at most `lines` of them, ending in the font's
// cut mark where it had to be cut: one glyph for each UTF-8 character, '?' for one the font lacks
// (or a control), and one '?' for a run of bytes that is no character.
std::vector<std::string> linesOf(std::string_view text, std::size_t cells, std::size_t lines);

// Draws the text into the surface, through the font sheet and the colour table; the surface
// is locked by the caller when it must be.
void draw(SDL_Surface* surface, const SDL_Rect& picture, std::string_view text, std::span<const std::uint8_t> font,
          std::span<const std::uint8_t, 768> dac);

}  // namespace platform::sdl::marginNote
