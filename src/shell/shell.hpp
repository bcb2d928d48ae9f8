// The shell: start-up and exit, and the hidden screen. The main screen has a header of its own.
#pragma once

namespace shell {

// The program from its entry on: the checks, the load, the graphics screen, the main screen.
// It never returns; the program ends through exitToSystem or a refusal.
[[noreturn]] void startProgram();
[[noreturn]] void exitToSystem();

void runHiddenScreen();
// For a new run: the key word's count of characters matched back to none.
void resetHiddenScreen();

}  // namespace shell
