// The shell: start-up and exit, the main screen and the hidden screen.
#pragma once

#include <cstdint>

namespace shell {

// The program from its entry on: the checks, the load, the graphics screen, the main screen.
// It never returns; the program ends through exitToSystem or a refusal.
[[noreturn]] void startProgram();
[[noreturn]] void exitToSystem();

void paintMainScreen();
[[noreturn]] void runMainScreen();
void repaintMainScreen();
void runHiddenScreen();

// For a new run: the name field's hover state as before the first pass, and the key word's
// count of characters matched back to none.
void resetMainScreen();
void resetHiddenScreen();

}  // namespace shell
