// UNFINISHED: blank until drawn.
#include "artwork.hpp"

namespace art {

Palette makePalette() {
  Palette p{};
  for (int i = 0; i < 256; ++i) p[3 * i] = p[3 * i + 1] = p[3 * i + 2] = static_cast<std::uint8_t>(i / 4);
  return p;
}

}  // namespace art
