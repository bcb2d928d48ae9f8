// The footing of a program that runs from a terminal or a desktop: set up first thing in main.
#pragma once

namespace platform {

// Descriptors 0, 1 and 2 that are closed are opened on /dev/null, so that nothing the program
// opens later (the display's connection, a save file) takes their number and has console lines
// written into it. SIGPIPE is ignored: a console that has gone away costs a line, never the run.
void guardStandardStreams();

// From now on SIGHUP (the terminal the program was started from has closed) counts as a close
// request, taken by takeHangup(): like the window's close button, it asks when a change is
// unsaved, and it never cuts a SAVE short.
void catchHangup();
bool takeHangup();  // true once after any SIGHUPs since it was last asked
// A descriptor that a byte can be read from after each SIGHUP caught, for a backend whose wait no
// signal ends; -1 before catchHangup, or when the system gave no pipe for it.
int hangupNotice();

}  // namespace platform
