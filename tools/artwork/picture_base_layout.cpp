// UNFINISHED: blank until drawn.
#include "artwork.hpp"

namespace art {

Canvas makeBaseLayoutPicture() { return Canvas(320, 200); }

}  // namespace art
