// The shell: start-up and exit, the main screen and the hidden screen.
#pragma once

#include <cstdint>

namespace shell {

// The main screen's shared state, read by the editors.
extern std::uint16_t currentBase;        // 0-7, the base shown
extern std::uint16_t currentBaseOffset;  // currentBase × 292: its BaseRecord in the SaveSet
extern std::uint8_t savedFlag;           // 1 while nothing has changed since loading or SAVE

// The program from its entry on: the checks, the load, the graphics screen, the main screen.
// It never returns; the program ends through exitToSystem or a refusal.
[[noreturn]] void startProgram();
[[noreturn]] void exitToSystem();

void paintMainScreen();
[[noreturn]] void runMainScreen();
void repaintMainScreen();
void runHiddenScreen();

}  // namespace shell
