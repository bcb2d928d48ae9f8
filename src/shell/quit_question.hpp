// Between the main screen and its unsaved-changes question, which the window's close button
// raises as well, over whatever screen is showing.
#pragma once

namespace shell {

struct MainScreen;

// The question: YES writes and leaves the save once the SAVE has succeeded, NO leaves it without
// writing; nothing else answers it. It returns true with the answer given; when the question came
// from the window's close button, or that button was pressed while it showed, the answer ends the
// program instead. A YES over files another program wrote meanwhile writes nothing and leaves
// nothing: over the main screen, the question goes and false is returned, the main screen shown
// again as after a failed SAVE; over another screen, the question stays, and YES again writes.
bool askToSave(MainScreen& screen);

// From now on a press of the window's close button is EXIT, from any screen.
void installCloseHandler(MainScreen& screen);

}  // namespace shell
