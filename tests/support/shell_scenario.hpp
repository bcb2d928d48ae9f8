// What the main screen's and the hidden screen's scenario tests share: a save of three bases
// with known names and grids, the places to click, and the unsaved change that the key word
// makes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/scenario.hpp"

namespace qmtest {

constexpr std::size_t baseRecord(int b) { return static_cast<std::size_t>(b) * 292; }
constexpr std::size_t gridByte(int b, int square) { return baseRecord(b) + 22 + square; }
constexpr std::size_t daysLeftByte(int b, int square) { return baseRecord(b) + 58 + square; }

// Bases 0-2 hold these names, the other five slots are vacant; every square is empty with no
// days left. The rest of the save stays random.
inline constexpr std::string_view kBaseNames[3] = {"NORTH STAR", "SOUTH GATE", "EAST END"};
void setUpBases(SaveFixture& save);

// Script lines.
inline constexpr std::string_view kOpenHidden = "click 294 177\n";
inline constexpr std::string_view kLeaveHidden = "click 100 100\n";
inline constexpr std::string_view kKeyWord = "XYZZY";
// Opens the hidden screen, types the key word and goes back: an unsaved change.
std::string hiddenWordChange();
inline constexpr std::string_view kSaveClick = "click 280 140\n";
inline constexpr std::string_view kYesClick = "click 199 80\n";
inline constexpr std::string_view kNoClick = "click 228 80\n";

// The runner's status when the script ended with the program still running.
constexpr int kStillRunning = 3;

}  // namespace qmtest
