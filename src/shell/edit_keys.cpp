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

bool answerEditKeys(savedata::Session& session) {
  const input::EditKey key = input::takeEditKey();
  if (key == input::EditKey::None) return false;
  const bool undoing = key == input::EditKey::Undo;
  const std::span<const savedata::FieldChange> done = undoing ? savedata::undo(session) : savedata::redo(session);
  if (done.empty()) {
    platform::setDocumentNote(undoing ? "nothing to undo" : "nothing to redo");
    return false;
  }
  platform::setDocumentNote(editNote(session.history, done, undoing, session.saveSet));
  return true;
}

}  // namespace shell
