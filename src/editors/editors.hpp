// The six editor screens. Each is modal: it paints its picture, polls against the SaveSet and
// returns when its OK button is clicked; the main screen then repaints itself.
#pragma once

namespace editors {

void runBaseLayoutEditor();
void runInventoryEditor();
void runSoldierEditor();
void runCraftEditor();
void runFacilityTypeEditor();
void runFundingEditor();

// For a new run: the inventory's list back at its top row.
void resetInventoryEditor();

}  // namespace editors
