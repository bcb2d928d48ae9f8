// The history of a run's changes, and the one way the screens change the save: a field given a
// new value, recorded with the value it had. A press of the mouse is one change however many
// steps it takes (a held arrow, from its press to its release), and so is the hidden screen's
// rewrite; undo takes the last change back and redo makes it again, as far back as the run goes.
// A change of one field costs the history 16 bytes, so that a long run's history stays small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "savedata/catalogue.hpp"

namespace savedata {

struct Session;

// One field of a change: the field, by its place in the catalogue, and its values before and
// after the change; a number as it is, a text by the place of its room's bytes in the history's
// texts.
struct FieldChange {
  std::uint32_t field;
  std::uint32_t before, after;
};

// The changes of the run, oldest first, their fields one change after another. Those before
// `done` are in the SaveSet; those from `done` on were undone, and can be redone until a new
// change drops them.
struct History {
  std::vector<FieldChange> fields;
  std::vector<std::uint32_t> starts;  // where each change's fields begin
  std::vector<std::string> texts;
  std::size_t done = 0;
  bool pressing = false;  // a press is under way: its changes are gathered into one
  bool gathered = false;  // ... and that one has begun, as the change before `done`

  std::size_t changes() const { return starts.size(); }
  // Change `n`'s fields, in the order they first changed; none of them the same after as before.
  std::span<const FieldChange> change(std::size_t n) const;
  const Field& fieldOf(const FieldChange& change) const { return savedata::fields()[change.field]; }
  Value before(const FieldChange& change) const;
  Value after(const FieldChange& change) const;
};

// The field of the session's SaveSet takes the value: the one writer of the save's bytes for the
// screens. Inside a press the change joins the press's; outside one it is a change of its own.
// Either way the changes that could have been redone are dropped, unless the field had that value
// already.
void change(Session& session, const Field& field, const Value& value);
// One step of the screens' arrows on the field, by its rule (see stepped), as a change.
void step(Session& session, const Field& field, int delta);
// The field's value in the session's SaveSet.
Value valueOf(const Session& session, const Field& field);

// From here to the press's end, every change is one. A press that changed nothing, or changed
// its fields back, leaves no change behind.
void beginPress(Session& session);
void endPress(Session& session);
// A press for as long as the value lives.
class Press {
 public:
  explicit Press(Session& session) : session_(session) { beginPress(session_); }
  ~Press() { endPress(session_); }
  Press(const Press&) = delete;
  Press& operator=(const Press&) = delete;

 private:
  Session& session_;
};

// The last change done taken back, its fields given their values before it in the reverse of the
// order they changed; or, with nothing left to undo, nothing. What was undone counts as a change
// not yet saved (savedFlag 0).
std::span<const FieldChange> undo(Session& session);
// The last change undone made again, its fields in their order; or nothing. It too counts as a
// change not yet saved.
std::span<const FieldChange> redo(Session& session);

}  // namespace savedata
