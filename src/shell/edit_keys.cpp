#include "shell/edit_keys.hpp"

#include <algorithm>

#include "input/input.hpp"
#include "platform/platform.hpp"
#include "savedata/save_differences.hpp"

namespace shell {

namespace {

// The three blocks that only the secret area's rewrite changes: the save's name, and values the
// program knows no more of than where they lie.
bool ofTheSecretArea(const savedata::Field& field) {
  using savedata::RecordKind;
  const RecordKind kind = field.record.kind;
  return kind == RecordKind::SaveInfo || kind == RecordKind::Iglob || kind == RecordKind::Liglob;
}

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

std::string editNote(const savedata::History& history, std::span<const savedata::FieldChange> change, bool undone,
                     savedata::SaveImage image) {
  // The secret area's rewrite is told by the save's name, the one of its fields a person knows,
  // and the count of the rest.
  const bool secret = std::all_of(change.begin(), change.end(),
                                  [&](const savedata::FieldChange& c) { return ofTheSecretArea(history.fieldOf(c)); });
  const auto named = std::find_if(change.begin(), change.end(), [&](const savedata::FieldChange& c) {
    return history.fieldOf(c).coding == savedata::Coding::Text;
  });
  const savedata::FieldChange& first = secret && named != change.end() ? *named : change.front();
  const savedata::Field& field = history.fieldOf(first);
  const savedata::Value before = history.before(first), after = history.after(first);
  std::string note = std::string(undone ? "undone: " : "redone: ") + savedata::personName(field, image) + ", " +
                     savedata::shownInLine(field, undone ? after : before) + " \u2192 " +
                     savedata::shownInLine(field, undone ? before : after);
  if (const std::size_t more = change.size() - 1; more > 0)
    note += ", and " + std::to_string(more) +
            (secret ? (more == 1 ? " secret area value" : " secret area values") : (more == 1 ? " other field" : " other fields"));
  return note;
}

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
