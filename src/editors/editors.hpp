// The six editor screens. Each is modal: it paints its picture, polls against the SaveSet and
// returns when its OK button is clicked; the main screen then repaints itself.
//
// What an editor changes is handed to it: the session, whose SaveSet it changes only through the
// history's one operation (so that every press is one change that can be undone), and whose dirty
// mark every change sets to 0 when the screen says so (so that a close request made while an arrow
// is still held knows there is something to save); the two editors of one base edit the base the
// main screen shows, the session's current one. And how the undo and redo keys are answered.
#pragma once

#include <cstdint>
#include <functional>

#include "savedata/session.hpp"

namespace editors {

// The undo and redo keys as the shell answers them: the key taken, the change taken back or made
// again and the user told. True when the save changed, so that the screen on show draws again
// what it shows of it.
using EditKeys = std::function<bool()>;

void runBaseLayoutEditor(savedata::Session& session, const EditKeys& editKeys);
// `scrollPosition` is the row shown on the list's first line: it outlives the screen, so the list
// reopens where it was left, for whichever base is current by then.
void runInventoryEditor(savedata::Session& session, const EditKeys& editKeys, std::uint8_t& scrollPosition);
void runSoldierEditor(savedata::Session& session, const EditKeys& editKeys);
void runCraftEditor(savedata::Session& session, const EditKeys& editKeys);
void runFacilityTypeEditor(savedata::Session& session, const EditKeys& editKeys);
void runFundingEditor(savedata::Session& session, const EditKeys& editKeys);

}  // namespace editors
