// The tile sheet as a player sees it: buildings, badges and craft told apart at a glance, and a
// hangar that reads as one room across four squares of the grid.
#include <gtest/gtest.h>

#include <cstdint>

#include "resources/artwork.hpp"

namespace {

constexpr int kWidth = 320;

std::uint8_t at(int x, int y) { return resources::tileSheet()[static_cast<std::size_t>(y) * kWidth + x]; }

struct Place {
  int x, y;
};

// The blitter's rule: nine tiles of 31 pixels to a band.
Place facilityTile(int t) {
  const int u = 31 * t;
  if (u < 279) return {u, 0};
  if (u < 558) return {u - 279, 31};
  return {u - 558, 62};
}

int pixelsThatDiffer(Place a, Place b, int inset, int w, int h) {
  int differ = 0;
  for (int y = inset; y < h - inset; ++y)
    for (int x = inset; x < w - inset; ++x) differ += at(a.x + x, a.y + y) != at(b.x + x, b.y + y);
  return differ;
}

// No two sprites of a kind may be near copies. The facility rooms are compared inside their
// walls, which are alike on purpose.
TEST(TileSheet, SpritesOfAKindAreDistinct) {
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b)
      EXPECT_GT(pixelsThatDiffer(facilityTile(a), facilityTile(b), 3, 31, 31), 25 * 25 / 2)
          << "facility tiles " << a << " and " << b;
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) {
      EXPECT_GT(pixelsThatDiffer({26 * a, 93}, {26 * b, 93}, 3, 26, 23), 20 * 17 / 4) << "badges " << a << " and " << b;
      EXPECT_GT(pixelsThatDiffer({33 * a, 116}, {33 * b, 116}, 0, 33, 33), 33 * 33 / 4) << "craft " << a << " and " << b;
    }
}

// The four quarters meet across the grid's one-pixel gap: the hangar's wall runs along the outer
// edges only, so each inner edge carries on the floor of its neighbour.
TEST(TileSheet, HangarQuartersMakeOneRoom) {
  const auto pixel = [](int t, int x, int y) {
    const Place p = facilityTile(t);
    return at(p.x + x, p.y + y);
  };
  int sameAcross = 0;
  for (int i = 5; i < 26; ++i) {
    sameAcross += pixel(16, 30, i) == pixel(17, 0, i);  // top-left to top-right
    sameAcross += pixel(16, i, 30) == pixel(18, i, 0);  // top-left to bottom-left
    sameAcross += pixel(19, 0, i) == pixel(18, 30, i);  // bottom-right to bottom-left
    sameAcross += pixel(19, i, 0) == pixel(17, i, 30);  // bottom-right to top-right
  }
  EXPECT_GT(sameAcross, 4 * 21 / 4);
  // The wall's outline closes the outer edges and leaves the inner ones open.
  EXPECT_EQ(pixel(16, 0, 15), pixel(17, 30, 15));
  EXPECT_EQ(pixel(16, 15, 0), pixel(18, 15, 30));
  EXPECT_NE(pixel(16, 30, 15), pixel(16, 0, 15));
  EXPECT_NE(pixel(19, 0, 15), pixel(19, 30, 15));
}

}  // namespace
