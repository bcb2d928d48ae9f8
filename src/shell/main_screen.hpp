// The main screen: one base's grid and name, the base buttons, the menu buttons that open the
// editors, SAVE, EXIT and the hidden spot.
#pragma once

namespace shell {

// The first drawing of the screen, for base 0.
void paintMainScreen();
// The main screen's loop. It returns when EXIT leaves the save (after the unsaved-changes
// question, when there are changes); the window's close button ends the program from inside it.
void runMainScreen();
// The whole screen drawn again over whatever screen was showing, as it was left.
void repaintMainScreen();

// Writes the save set. On a failure (the reason is on stderr, over the window where no terminal
// shows that, and in the title's note) the save counts as not made: savedFlag becomes 0 and the
// name field says "SAVE FAILED!". True when all was written.
bool saveAndReport();

// For a new run: the name field's hover state as before the first pass.
void resetMainScreen();

}  // namespace shell
