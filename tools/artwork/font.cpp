// UNFINISHED: blank until drawn.
#include "artwork.hpp"

namespace art {

Canvas makeFontSheet() { return Canvas(320, 64); }

}  // namespace art
