// UNFINISHED: blank until drawn.
#include "artwork.hpp"

namespace art {

Canvas makeControlSheet() { return Canvas(320, 74); }

}  // namespace art
