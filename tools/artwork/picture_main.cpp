// UNFINISHED: blank until drawn.
#include "artwork.hpp"

namespace art {

Canvas makeMainPicture() { return Canvas(320, 200); }

}  // namespace art
