// UNFINISHED: blank until drawn.
#include "artwork.hpp"

namespace art {

Canvas makeFundingPicture() { return Canvas(320, 200); }

}  // namespace art
