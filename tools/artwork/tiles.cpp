// UNFINISHED: blank until drawn.
#include "artwork.hpp"

namespace art {

Canvas makeTileSheet() { return Canvas(320, 149); }

}  // namespace art
