// The six editor screens. Each is modal: it paints its picture, polls against the SaveSet and
// returns when its OK button is clicked; the main screen then repaints itself.
//
// What an editor changes is handed to it: the BaseRecord of the base the main screen shows (at
// its offset in the SaveSet), for the two editors of one base, and the session's dirty mark,
// which every change sets to 0 at once, so that a close request made while an arrow is still
// held knows there is something to save.
#pragma once

#include <cstddef>
#include <cstdint>

namespace editors {

void runBaseLayoutEditor(std::size_t base, std::uint8_t& savedFlag);
void runInventoryEditor(std::size_t base, std::uint8_t& savedFlag);
void runSoldierEditor(std::uint8_t& savedFlag);
void runCraftEditor(std::uint8_t& savedFlag);
void runFacilityTypeEditor(std::uint8_t& savedFlag);
void runFundingEditor(std::uint8_t& savedFlag);

// For a new run: the inventory's list back at its top row.
void resetInventoryEditor();

}  // namespace editors
