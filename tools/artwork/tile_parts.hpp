// The pieces of the tile sheet that live in files of their own.
#pragma once

#include "artwork.hpp"

namespace art {

void drawRankBadges(Canvas& sheet);     // the five badges at (26k, 93)
void drawCraftPictures(Canvas& sheet);  // the five craft at (33k, 116)

}  // namespace art
