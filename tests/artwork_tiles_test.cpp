// The tile sheet as the program carries it: which sprites are opaque, which are see-through, and
// which parts of the sheet must stay empty because out-of-range values land there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "resources/artwork.hpp"

namespace {

constexpr int kWidth = 320;

struct Area {
  const char* name;
  int x, y, w, h;
};

int countColour0(const Area& a) {
  const auto sheet = resources::tileSheet();
  int zeros = 0;
  for (int y = a.y; y < a.y + a.h; ++y)
    for (int x = a.x; x < a.x + a.w; ++x) zeros += sheet[static_cast<std::size_t>(y) * kWidth + x] == 0;
  return zeros;
}

// The same place rule as the blitter: nine tiles of 31 pixels to a band.
Area facilityTile(int t) {
  const int u = 31 * t;
  if (u < 279) return {"facility tile", u, 0, 31, 31};
  if (u < 558) return {"facility tile", u - 279, 31, 31, 31};
  return {"facility tile", u - 558, 62, 31, 31};
}

TEST(TileSheet, OpaqueSpritesHaveNoColour0) {
  for (int t = 0; t <= 20; ++t) EXPECT_EQ(countColour0(facilityTile(t)), 0) << "tile " << t;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(countColour0({"badge", 26 * k, 93, 26, 23}), 0) << "badge " << k;
}

TEST(TileSheet, CraftStandOnSeeThroughGround) {
  for (int k = 0; k < 5; ++k) {
    const Area craft{"craft", 33 * k, 116, 33, 33};
    const int zeros = countColour0(craft);
    EXPECT_GT(zeros, 33 * 33 / 5) << "craft " << k << " has too little see-through ground";
    EXPECT_LT(zeros, 33 * 33 * 4 / 5) << "craft " << k << " is hardly there";
    // The corners are open sky whatever the ship's shape.
    for (const int edge : {0, 32})
      EXPECT_EQ(countColour0({"corner", 33 * k + edge, 116, 1, 1}) + countColour0({"corner", 33 * k + edge, 148, 1, 1}), 2)
          << "craft " << k;
  }
}

// Facility types 21 and up, rank badges 5 and up and craft types 5 and up are drawn from these
// areas, which must show nothing.
TEST(TileSheet, AreasBeyondTheLastSpritesAreEmpty) {
  for (const Area& a : {Area{"after tile 20", 93, 62, 227, 31}, Area{"after badge 4", 130, 93, 190, 23},
                        Area{"after craft 4", 165, 116, 155, 33}})
    EXPECT_EQ(countColour0(a), a.w * a.h) << a.name;
}

// A player tells the sixteen buildings apart at a glance, so no two rooms may be near copies
// (the walls round them are alike on purpose).
TEST(TileSheet, FacilityTilesAreDistinct) {
  const auto sheet = resources::tileSheet();
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b) {
      const Area ta = facilityTile(a), tb = facilityTile(b);
      int differ = 0;
      for (int y = 3; y < 28; ++y)
        for (int x = 3; x < 28; ++x)
          differ += sheet[static_cast<std::size_t>(ta.y + y) * kWidth + ta.x + x] !=
                    sheet[static_cast<std::size_t>(tb.y + y) * kWidth + tb.x + x];
      EXPECT_GT(differ, 25 * 25 / 2) << "tiles " << a << " and " << b;
    }
}

// The four hangar quarters meet across the grid's one-pixel gap: the hangar's outer wall runs
// along the outer edges only, so the inner edges continue the floor instead of closing it off.
TEST(TileSheet, HangarQuartersOpenTowardsEachOther) {
  const auto sheet = resources::tileSheet();
  const auto pixel = [&](int t, int x, int y) {
    const Area a = facilityTile(t);
    return sheet[static_cast<std::size_t>(a.y + y) * kWidth + a.x + x];
  };
  int sameAcross = 0;
  for (int i = 5; i < 26; ++i) {
    sameAcross += pixel(16, 30, i) == pixel(17, 0, i);  // top-left to top-right
    sameAcross += pixel(16, i, 30) == pixel(18, i, 0);  // top-left to bottom-left
    sameAcross += pixel(19, 0, i) == pixel(18, 30, i);  // bottom-right to bottom-left
    sameAcross += pixel(19, i, 0) == pixel(17, i, 30);  // bottom-right to top-right
  }
  // The outer wall's dark outline is on the outer edges of each quarter.
  EXPECT_EQ(pixel(16, 0, 15), pixel(17, 30, 15));
  EXPECT_EQ(pixel(16, 15, 0), pixel(18, 15, 30));
  EXPECT_NE(pixel(16, 30, 15), pixel(16, 0, 15));
  EXPECT_GT(sameAcross, 4 * 21 / 4);
}

}  // namespace
