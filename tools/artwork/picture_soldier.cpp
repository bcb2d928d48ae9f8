// UNFINISHED: blank until drawn.
#include "artwork.hpp"

namespace art {

Canvas makeSoldierPicture() { return Canvas(320, 200); }

}  // namespace art
