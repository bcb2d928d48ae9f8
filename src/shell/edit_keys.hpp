// The undo and redo keys, answered alike on the main screen and in every editor (the hidden
// screen takes every key as part of its key word): the change is taken back or made again, and
// the window's title says which, in words.
#pragma once

#include <span>
#include <string>

#include "savedata/catalogue.hpp"
#include "savedata/history.hpp"
#include "savedata/session.hpp"

namespace shell {

// The title's note of the last undo or redo, put before the note that the last SAVE or start
// left, which it gives back alone once a new change moves the history on: the undo is then past,
// and what the note before it warned of is still true.
struct EditNote {
  std::string shown;      // the title's note as it was set here; "" when none is
  std::string covered;    // the note it was put before
  std::size_t done = 0;   // where the history stood then
  std::size_t changes = 0;
};

// Takes the oldest undo or redo key waiting, if one is, and answers it. True when the save
// changed, so that the screen on show draws what it shows of it again.
bool answerEditKeys(savedata::Session& session, EditNote& note);

// The title's note for a change undone or redone, its values as the screens show them (a text
// quoted, as the list of changes shows it), from the value it had to the one it has now:
// "undone: Funding of country 6, 01600 → 00600". The names
// of records are read from `image`, the save as it is now.
std::string editNote(const savedata::History& history, std::span<const savedata::FieldChange> change, bool undone,
                     savedata::SaveImage image);

}  // namespace shell
