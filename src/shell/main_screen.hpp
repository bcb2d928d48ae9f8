// The main screen: one base's grid and name, the base buttons, the menu buttons that open the
// editors, SAVE, EXIT and the hidden spot.
#pragma once

#include <cstdint>

#include "savedata/session.hpp"
#include "shell/backup_save.hpp"
#include "shell/edit_keys.hpp"

namespace shell {

// What the main screen keeps while its save is open: the session, the name field's hover state,
// the unsaved-changes question's state, and what the screens it opens keep from one opening to
// the next. It lives as long as the main screen runs, which is the run: a new run starts with a
// new one.
struct MainScreen {
  explicit MainScreen(savedata::Session& opened) : session(opened) {}
  savedata::Session& session;
  // The name field: the square whose facility name it shows (none: -1), whether the last hover
  // check found the pointer on no square, whether it was wiped and nothing drawn into it since,
  // whether "Secret Area!" stands in it.
  int shownSquare = -1;
  bool offGrid = false;
  bool fieldCleared = false;
  bool secretShown = false;
  // Once asked, the question stays until it is answered; a second close press while it is
  // showing must not open it again inside itself.
  bool questionOpen = false;
  // Closing the window ends the program, so the answer to a question it raised, or that it met,
  // ends it too rather than leaving the save for the chooser.
  bool quitOnAnswer = false;
  // An editor or the hidden screen is showing over the main screen.
  bool elsewhere = false;
  std::uint8_t inventoryScroll = 0;  // the inventory's first row shown
  // The hidden screen's count of key-word characters matched: leaving and reopening the screen
  // goes on where the typing stopped.
  std::uint8_t keyWordMatched = 0;
  EditNote editNote;  // the title's note of the last undo or redo
};

// The first drawing of the screen, for base 0.
void paintMainScreen(savedata::Session& session);
// The main screen's loop. It returns when EXIT leaves the save (after the unsaved-changes
// question, when there are changes); the window's close button ends the program from inside it.
void runMainScreen(savedata::Session& session);
// The whole screen drawn again over whatever screen was showing, as it was left.
void repaintMainScreen(MainScreen& screen);

// Writes the save set. When it is not written (the reason is on stderr, over the window where no
// terminal shows that, and in the title's note) the save counts as not made: savedFlag becomes 0
// and the name field says "SAVE FAILED!".
SaveOutcome saveAndReport(MainScreen& screen);
// The name field says "SAVE FAILED!", until the pointer next enters a square of the grid.
void showSaveFailed(MainScreen& screen);

}  // namespace shell
