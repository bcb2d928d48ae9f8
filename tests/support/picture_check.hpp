// Checks of a picture against its screen's layout: that a control's face stands where the
// screen draws it or looks for it, and that a field the screen wipes and writes into is one
// plain dark colour, so the pale font reads and a wipe leaves a clean field. Each picture's
// layout is a table of Areas; check() says what is wrong with one, or nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "resources/artwork.hpp"

namespace qmtest {

enum class AreaKind : std::uint8_t {
  ArrowUp,    // the ControlSheet's normal up arrow, pixel for pixel
  ArrowDown,  // the normal down arrow
  Ok,         // the normal OK button
  Menu,       // the normal menu face
  Face,       // a face of the picture's own: at least three colours, none of them 0
  Field,      // one plain colour, dark enough for the font's pale strokes
  MiniMap,    // the 12 × 12 all-empty mini-map: 163, 164 over 164, 165 in every 2 × 2 cell
  Ground,     // the TileSheet's empty-ground tile 20, pixel for pixel
};

struct Area {
  resources::PictureId picture;
  AreaKind kind;
  int x, y;  // in the picture
  int width, height;
  const char* what;
};

// Areas whose size the kind fixes.
Area arrowArea(resources::PictureId picture, bool down, int x, int y, const char* what);
Area okArea(resources::PictureId picture, int x, int y, const char* what);
Area menuArea(resources::PictureId picture, int x, int y, const char* what);
Area miniMapArea(resources::PictureId picture, int x, int y, const char* what);
Area groundArea(resources::PictureId picture, int x, int y, const char* what);

// The 64,000 pixels of a picture as the program decodes it.
std::vector<std::uint8_t> decodePixels(resources::PictureId picture);

// Empty when the area holds; otherwise what is wrong, naming the area.
std::string checkArea(const Area& area);

// Empty when the picture's labels and titles keep clear of its layout (no label pixel on or next
// to a field or a control, but for a control's own lettering inside it) and no field lies under
// a control; otherwise the first few faults. `layout` holds the picture's areas only.
std::string checkSpacing(resources::PictureId picture, std::span<const Area> layout);

}  // namespace qmtest
