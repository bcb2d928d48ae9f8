// The six editor screens. Each is modal: it paints its picture, polls against the SaveSet and
// returns when its OK button is clicked; the main screen then repaints itself.
//
// What an editor changes is handed to it: the session, whose SaveSet it edits and whose dirty mark
// every change sets to 0 at once (so that a close request made while an arrow is still held knows
// there is something to save), and for the two editors of one base the BaseRecord of the base the
// main screen shows (at its offset in the SaveSet).
#pragma once

#include <cstddef>
#include <cstdint>

#include "savedata/session.hpp"

namespace editors {

void runBaseLayoutEditor(std::size_t base, savedata::Session& session);
// `scrollPosition` is the row shown on the list's first line: it outlives the screen, so the list
// reopens where it was left, for whichever base is current by then.
void runInventoryEditor(std::size_t base, savedata::Session& session, std::uint8_t& scrollPosition);
void runSoldierEditor(savedata::Session& session);
void runCraftEditor(savedata::Session& session);
void runFacilityTypeEditor(savedata::Session& session);
void runFundingEditor(savedata::Session& session);

}  // namespace editors
