// Where the controls of every screen are, as points a pointer can be sent to: what the input
// fuzzer, the odd-save scenarios and the soak's random walk press.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace qmfuzz {

// Builds tables of screen points at compile time, for callers that need somewhere to send the
// pointer. Small functions work out the main screen's regular rows and grid, while lambdas fill
// the longer editor lists from hand-placed points and repeated rows. The editor lists are gathered
// as spans, then flattened after the main screen's points into one numbered list. Array sizes are
// written apart from the loops that fill them, so the two must change together.
struct Spot {
  std::uint16_t x, y;
};

// The main screen.
constexpr Spot menuButton(int i) { return {250, static_cast<std::uint16_t>(63 + 13 * i)}; }
constexpr Spot baseButton(int b) { return {static_cast<std::uint16_t>(199 + 16 * b), 48}; }
// Squares are numbered along each row, six to a row: square 7 is column 1 of row 1, at (47, 56),
// and square 35 is at (175, 184).
constexpr Spot gridSquare(int s) {
  return {static_cast<std::uint16_t>(15 + 32 * (s % 6)), static_cast<std::uint16_t>(24 + 32 * (s / 6))};
}
inline constexpr Spot kExitButton{217, 142}, kSaveButton{293, 142}, kHiddenSpot{294, 177};
inline constexpr Spot kYesAnswer{199, 79}, kNoAnswer{228, 79};

// What each editor shows, each list with its OK button first.
inline constexpr std::array<Spot, 5> kBaseLayoutSpots{{{250, 155}, {240, 88}, {258, 88}, {283, 125}, {295, 125}}};

inline constexpr std::array<Spot, 35> kInventorySpots = [] {
  std::array<Spot, 35> spots{{{158, 181}, {295, 174}, {295, 24}}};
  for (int line = 0; line < 16; ++line) {
    spots[3 + 2 * line] = {238, static_cast<std::uint16_t>(43 + 8 * line)};
    spots[4 + 2 * line] = {250, static_cast<std::uint16_t>(43 + 8 * line)};
  }
  return spots;
}();

inline constexpr std::array<Spot, 47> kSoldierSpots = [] {
  std::array<Spot, 47> spots{{{51, 39}, {18, 40}, {82, 40}, {81, 52}, {91, 52}, {283, 40}, {293, 40},
                              {212, 52}, {222, 52}, {299, 52}, {309, 52}}};
  std::size_t n = 11;
  for (int row = 0; row < 10; ++row) {
    const auto y = static_cast<std::uint16_t>(85 + 12 * row);
    spots[n++] = {158, y};
    spots[n++] = {169, y};
    // The right-hand pair stops after eight rows, so the total is 11 + 10 * 2 + 8 * 2 = 47. One
    // point more would fail to compile; one fewer would silently leave a spot at (0, 0).
    if (row < 8) {
      spots[n++] = {219, y};
      spots[n++] = {230, y};
    }
  }
  return spots;
}();

inline constexpr std::array<Spot, 19> kCraftSpots{{{158, 179}, {232, 119}, {242, 119}, {86, 28}, {96, 28},
                                            {276, 28}, {286, 28}, {184, 28}, {194, 28}, {107, 68},
                                            {117, 68}, {242, 68}, {252, 68}, {143, 61}, {153, 61},
                                            {256, 61}, {266, 61}, {185, 13}, {195, 13}}};

inline constexpr std::array<Spot, 13> kFacilityTypeSpots = [] {
  std::array<Spot, 13> spots{{{27, 10}, {146, 28}, {158, 28}}};
  constexpr std::array<std::uint16_t, 5> kArrowRows{36, 47, 58, 69, 80};
  // Each point lies 3 below its row's top, so the first pair is at y 39 and the last at y 83.
  for (std::size_t i = 0; i < kArrowRows.size(); ++i) {
    spots[3 + 2 * i] = {146, static_cast<std::uint16_t>(kArrowRows[i] + 3)};
    spots[4 + 2 * i] = {158, static_cast<std::uint16_t>(kArrowRows[i] + 3)};
  }
  return spots;
}();

inline constexpr std::array<Spot, 65> kFundingSpots = [] {
  std::array<Spot, 65> spots{{{159, 176}}};
  for (int row = 0; row < 16; ++row) {
    const auto y = static_cast<std::uint16_t>(44 + 8 * row);
    spots[1 + 4 * row] = {122, y};
    spots[2 + 4 * row] = {135, y};
    spots[3 + 4 * row] = {221, y};
    spots[4 + 4 * row] = {234, y};
  }
  return spots;
}();

// The editors in the order of the main screen's menu buttons.
inline constexpr std::array<std::span<const Spot>, 6> kEditorSpots{
    kBaseLayoutSpots, kInventorySpots, kSoldierSpots, kCraftSpots, kFacilityTypeSpots, kFundingSpots};

// Every spot of every screen in one list, for input that picks one by number.
constexpr std::size_t kMainSpots = 6 + 8 + 36 + 5;
constexpr std::size_t kAllSpots = kMainSpots + kBaseLayoutSpots.size() + kInventorySpots.size() +
                                  kSoldierSpots.size() + kCraftSpots.size() + kFacilityTypeSpots.size() +
                                  kFundingSpots.size();
// A spot's number is its place in this order: 0-5 menu, 6-13 bases, 14-49 squares, 50-54 single
// points, then the editors from 55. Inserting a spot renumbers those after it, so a stored input
// would press something else.
inline constexpr std::array<Spot, kAllSpots> kAllSpotsList = [] {
  std::array<Spot, kAllSpots> spots{};
  std::size_t n = 0;
  for (int i = 0; i < 6; ++i) spots[n++] = menuButton(i);
  for (int b = 0; b < 8; ++b) spots[n++] = baseButton(b);
  for (int s = 0; s < 36; ++s) spots[n++] = gridSquare(s);
  for (const Spot spot : {kExitButton, kSaveButton, kHiddenSpot, kYesAnswer, kNoAnswer}) spots[n++] = spot;
  for (const auto& editor : kEditorSpots)
    for (const Spot spot : editor) spots[n++] = spot;
  return spots;
}();
// The total now is 55 + 5 + 35 + 47 + 19 + 13 + 65 = 239, which leaves room for 17 more.
static_assert(kAllSpots <= 256, "one byte picks a spot");

}  // namespace qmfuzz
