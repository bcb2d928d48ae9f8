#include "savedata/history.hpp"

#include <algorithm>

#include "savedata/session.hpp"

namespace savedata {

namespace {

std::uint32_t indexOf(const Field& field) { return static_cast<std::uint32_t>(&field - fields().data()); }

// The field's value in the SaveSet as the history keeps it: a number as it is; a text as every
// byte of its room, since the bytes after its NUL, which no value holds, must come back too.
std::uint32_t kept(History& history, const Field& field, const SaveSet& saveSet) {
  if (field.coding != Coding::Text) return read(field, saveSet).number;
  history.texts.emplace_back(reinterpret_cast<const char*>(saveSet.data() + field.offset), field.width);
  return static_cast<std::uint32_t>(history.texts.size() - 1);
}

// The value kept put back into the SaveSet, byte for byte.
void putBack(const History& history, const FieldChange& change, std::uint32_t value, SaveSet& saveSet) {
  const Field& field = history.fieldOf(change);
  if (field.coding != Coding::Text) return write(field, {value, {}}, saveSet);
  const std::string& room = history.texts[value];
  std::copy(room.begin(), room.end(), saveSet.begin() + field.offset);
}

bool same(const History& history, const FieldChange& change) {
  if (history.fieldOf(change).coding != Coding::Text) return change.before == change.after;
  return history.texts[change.before] == history.texts[change.after];
}

// A new change, after those done: what could have been redone goes.
void begin(History& history) {
  const std::size_t end = history.done < history.starts.size() ? history.starts[history.done] : history.fields.size();
  history.fields.resize(end);
  history.starts.resize(history.done);
  history.starts.push_back(static_cast<std::uint32_t>(history.fields.size()));
  ++history.done;
}

// The last change without the fields that came back to their values before it; none at all when
// that leaves it no field.
void dropUnchanged(History& history) {
  const auto first = history.fields.begin() + history.starts.back();
  history.fields.erase(std::remove_if(first, history.fields.end(), [&](const FieldChange& c) { return same(history, c); }),
                       history.fields.end());
  if (history.fields.size() > history.starts.back()) return;
  history.starts.pop_back();
  --history.done;
}

Value valueKept(const History& history, const FieldChange& change, std::uint32_t value) {
  if (history.fieldOf(change).coding != Coding::Text) return {value, {}};
  const std::string& room = history.texts[value];
  return {0, room.substr(0, room.find('\0'))};
}

}  // namespace

std::span<const FieldChange> History::change(std::size_t n) const {
  const std::size_t end = n + 1 < starts.size() ? starts[n + 1] : fields.size();
  return std::span(fields).subspan(starts[n], end - starts[n]);
}

Value History::before(const FieldChange& change) const { return valueKept(*this, change, change.before); }
Value History::after(const FieldChange& change) const { return valueKept(*this, change, change.after); }

Value valueOf(const Session& session, const Field& field) { return read(field, session.saveSet); }

void change(Session& session, const Field& field, const Value& value) {
  // A field given the value it has changes nothing, and drops nothing that could be redone.
  if (valueOf(session, field) == value) return;
  History& history = session.history;
  if (!history.pressing || !history.gathered) begin(history);
  if (history.pressing) history.gathered = true;
  const std::uint32_t index = indexOf(field);
  const auto first = history.fields.begin() + history.starts.back();
  auto known = std::find_if(first, history.fields.end(), [&](const FieldChange& c) { return c.field == index; });
  if (known == history.fields.end()) {
    history.fields.push_back({index, kept(history, field, session.saveSet), 0});
    known = history.fields.end() - 1;
  }
  write(field, value, session.saveSet);
  known->after = kept(history, field, session.saveSet);
  if (!history.pressing) dropUnchanged(history);
}

void step(Session& session, const Field& field, int delta) {
  change(session, field, stepped(field, valueOf(session, field), delta));
}

void beginPress(Session& session) {
  session.history.pressing = true;
  session.history.gathered = false;
}

void endPress(Session& session) {
  History& history = session.history;
  if (history.gathered) dropUnchanged(history);
  history.pressing = false;
  history.gathered = false;
}

std::span<const FieldChange> undo(Session& session) {
  History& history = session.history;
  if (history.done == 0) return {};
  const std::span<const FieldChange> last = history.change(--history.done);
  for (auto field = last.rbegin(); field != last.rend(); ++field) putBack(history, *field, field->before, session.saveSet);
  session.savedFlag = 0;
  return last;
}

std::span<const FieldChange> redo(Session& session) {
  History& history = session.history;
  if (history.done == history.changes()) return {};
  const std::span<const FieldChange> next = history.change(history.done++);
  for (const FieldChange& field : next) putBack(history, field, field.after, session.saveSet);
  session.savedFlag = 0;
  return next;
}

}  // namespace savedata
