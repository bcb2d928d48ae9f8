// Between the main screen and its unsaved-changes question, which the window's close button
// raises as well, over whatever screen is showing.
#pragma once

namespace shell {

// The question: YES writes and ends the program once the save has succeeded, NO ends it without
// writing; nothing else answers it, and it never returns.
[[noreturn]] void askToSave();

// For a new run: the question not yet asked.
void resetQuitQuestion();

// From now on a press of the window's close button is EXIT, from any screen.
void installCloseHandler();

}  // namespace shell
