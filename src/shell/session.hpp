// The run's state: what the program keeps from screen to screen for as long as it runs, and the
// one way to put all of it back as the program has it when it starts. A process that runs the
// program more than once (the fuzzers, the soak, a second save opened without a restart) calls
// resetRun() before each run, so that no run sees what the one before it left.
#pragma once

#include <cstdint>

namespace shell {

// The session's state, the shell's own: the main screen keeps it, and hands each editor what it
// edits (the shown base's record, the dirty mark).
extern std::uint16_t currentBase;        // 0-7, the base shown
extern std::uint16_t currentBaseOffset;  // currentBase × 292: its BaseRecord in the SaveSet
extern std::uint8_t savedFlag;           // 1 while nothing has changed since loading or SAVE

// Every run-long value back to its value at start-up: the three above; the save's lock let go,
// so that the next run can open the same save; the SaveSet, the offscreen buffer and the two
// number texts cleared; the pointer's position, the hold-repeat state and the close handler of
// input/; the main screen's name-field hover flags, the unsaved-changes question's open flag,
// the hidden screen's count of key-word characters matched; the inventory's scroll position;
// what the backups know of the files on disk. The chooser's state is not here: openChooser sets
// all of it afresh each time. The rest of the machine underneath (screen, mouse driver, key
// buffer, the files' bytes) is the platform's: a backend that runs the program again resets it
// (platform/common/machine.hpp).
void resetRun();

}  // namespace shell
