#include "shell/edit_keys.hpp"

#include "input/input.hpp"
#include "platform/platform.hpp"

namespace shell {

std::string editNote(const savedata::History& history, std::span<const savedata::FieldChange> change, bool undone,
                     savedata::SaveImage image) {
  const savedata::FieldChange& first = change.front();
  const savedata::Field& field = history.fieldOf(first);
  const savedata::Value before = history.before(first), after = history.after(first);
  std::string note = std::string(undone ? "undone: " : "redone: ") + savedata::personName(field, image) + ", " +
                     savedata::shown(field, undone ? after : before) + " \u2192 " +
                     savedata::shown(field, undone ? before : after);
  if (const std::size_t more = change.size() - 1; more > 0)
    note += ", and " + std::to_string(more) + (more == 1 ? " other field" : " other fields");
  return note;
}

namespace {

// Sets the title's note to what was undone or redone, before the note it covers.
void showEditNote(savedata::Session& session, EditNote& note, const std::string& said) {
  // A note set since by a SAVE, a load or a restore is what this one now covers.
  if (platform::documentNote() != note.shown) note.covered = platform::documentNote();
  note.shown = note.covered.empty() ? said : said + "; " + note.covered;
  note.done = session.history.done;
  note.changes = session.history.changes();
  platform::setDocumentNote(note.shown);
}

}  // namespace

bool answerEditKeys(savedata::Session& session, EditNote& note) {
  const savedata::History& history = session.history;
  if (!note.shown.empty() && platform::documentNote() == note.shown &&
      (history.done != note.done || history.changes() != note.changes)) {
    platform::setDocumentNote(note.covered);
    note.shown.clear();
  }
  const input::EditKey key = input::takeEditKey();
  if (key == input::EditKey::None) return false;
  const bool undoing = key == input::EditKey::Undo;
  const std::span<const savedata::FieldChange> done = undoing ? savedata::undo(session) : savedata::redo(session);
  if (done.empty()) {
    showEditNote(session, note, undoing ? "nothing to undo" : "nothing to redo");
    return false;
  }
  showEditNote(session, note, editNote(session.history, done, undoing, session.saveSet));
  return true;
}

}  // namespace shell
