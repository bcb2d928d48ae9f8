// The blitters: one sprite from a sheet to a ScreenOffset. None hides the cursor; none clips.
// A value beyond the sprites present (a save written elsewhere can hold one) draws the sheet's
// empty area next to the last sprite: black for the opaque tiles and badges, nothing for the
// craft pictures.
#pragma once

#include <cstdint>

#include "display/screen.hpp"

namespace display {

enum class ArrowState : std::uint8_t { Up = 0, UpPressed = 1, Down = 2, DownPressed = 3 };

void drawMenuHighlight(std::uint8_t state, ScreenOffset offset);  // 0 normal, other pressed
void drawSelectorFrame(std::uint8_t state, ScreenOffset offset);  // 1 unlit, other lit
void drawButton45(std::uint8_t state, ScreenOffset offset);       // OK: 0 normal, other pressed
void drawArrow(ArrowState state, ScreenOffset offset);
void drawFacilityTile(std::uint8_t type, ScreenOffset offset);     // 255 draws tile 20
void drawRankBadge(std::uint16_t rank, ScreenOffset offset);
void drawCraftPicture(std::uint8_t type, ScreenOffset offset);
void drawQuitBox();  // the unsaved-changes box, always at (50, 66)

}  // namespace display
