// The frame put into the window's pixels: scaled up by whole pixels and centred between black
// bars, or stretched to 4:3 as a CRT showed it. Only the rows of the frame that changed are drawn
// and handed to the display, so a figure that steps costs a few rows, not the whole window.
#pragma once

#include <SDL.h>

#include "platform/common/video.hpp"

namespace platform::sdl::windowFrame {

// Where the screen lies in a window of width × height pixels: the largest whole multiple of
// 320 × 200 (of 320 × 240 with aspect) that fits, centred.
SDL_Rect placeIn(int width, int height, bool aspect);

// Draws rows firstRow to lastRow (0-199) of the frame into the surface, in their place, and
// gives the part of the surface they cover. With clear, the black bars around the screen are
// drawn too.
SDL_Rect draw(SDL_Surface* surface, bool aspect, const video::ComposedFrame& frame, int firstRow, int lastRow, bool clear);

}  // namespace platform::sdl::windowFrame
