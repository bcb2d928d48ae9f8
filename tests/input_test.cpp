#include <gtest/gtest.h>

#include "input/input.hpp"

TEST(Rect, AllFourEdgesBelong) {
  constexpr input::Rect r{208, 49, 217, 55};
  EXPECT_TRUE(r.holds(208, 49));
  EXPECT_TRUE(r.holds(217, 55));
  EXPECT_FALSE(r.holds(207, 49));
  EXPECT_FALSE(r.holds(217, 56));
}
