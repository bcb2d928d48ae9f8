#include "savedata/unsaved_changes.hpp"

#include <algorithm>
#include <cstdint>

#include "savedata/history.hpp"
#include "savedata/save_differences.hpp"

namespace savedata {

namespace {

// The list is asked for often (the page asks whenever the program waits), and changes only with
// the bytes and the history: the last answer is kept with what it was made from.
struct Answer {
  SaveSet saved{}, now{};
  std::size_t changes = 0, done = 0, fields = 0;
  std::vector<std::string> lines;
  bool made = false;
};

// How lately each field was changed, by the history: the later the change that touched it, the
// higher. A change undone was taken back after every change done, the last one undone last of
// all; a field the history does not hold ranks below them all.
std::vector<std::int64_t> lateness(const History& history) {
  std::vector<std::int64_t> late(fields().size(), -1);
  const auto count = static_cast<std::int64_t>(history.changes());
  for (std::size_t n = 0; n < history.changes(); ++n) {
    const auto at = static_cast<std::int64_t>(n);
    const std::int64_t when = n < history.done ? at : 2 * count - at;
    for (const FieldChange& change : history.change(n)) late[change.field] = std::max(late[change.field], when);
  }
  return late;
}

}  // namespace

bool unsaved(const Session& session) {
  return session.savedFlag == 0 || (session.history.pressing && session.history.gathered);
}

std::vector<std::string> changesNotSaved(const Session& session) {
  static Answer last;
  if (!session.onDiskKnown) return {};
  const History& history = session.history;
  if (last.made && last.saved == session.onDisk && last.now == session.saveSet && last.changes == history.changes() &&
      last.done == history.done && last.fields == history.fields.size())
    return last.lines;
  std::vector<Difference> found = differences(session.onDisk, session.saveSet);
  const std::vector<std::int64_t> late = lateness(history);
  const auto indexOf = [](const Difference& difference) {
    return static_cast<std::size_t>(difference.field - fields().data());
  };
  std::stable_sort(found.begin(), found.end(), [&](const Difference& a, const Difference& b) {
    return late[indexOf(a)] > late[indexOf(b)];
  });
  last.lines.clear();
  for (const Difference& difference : found) last.lines.push_back(describe(difference, session.saveSet));
  last.saved = session.onDisk;
  last.now = session.saveSet;
  last.changes = history.changes();
  last.done = history.done;
  last.fields = history.fields.size();
  last.made = true;
  return last.lines;
}

}  // namespace savedata
