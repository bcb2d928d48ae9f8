/*
 * Holds the name, the note and the callbacks behind the window's title and the questions about
 * unsaved changes, undo and redo. The setters at the end store them, and the functions above read
 * them back, calling the callback afresh at each question. While a callback is unset the answer is
 * no, or an empty list.
 */
#include "platform/common/document.hpp"

#include <cstddef>
#include <utility>

#include "platform/common/shown_text.hpp"
#include "platform/platform.hpp"

namespace platform::document {

namespace {

std::string name;
std::string noteText;
std::function<bool()> unsavedQuery;
std::uint32_t changes = 0;
std::function<std::vector<std::string>()> changesQuery;
std::function<Edits()> editsQuery;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

void clear() {
  name.clear();
  noteText.clear();
  unsavedQuery = nullptr;
  // Counted on rather than set back to 0, or a backend that remembers an earlier revision could
  // meet the same number again and keep an outdated title.
  ++changes;
  changesQuery = nullptr;
  editsQuery = nullptr;
}

bool unsaved() { return unsavedQuery && unsavedQuery(); }

const std::string& note() { return noteText; }

std::uint32_t revision() { return changes; }
std::vector<std::string> changesNotSaved() { return changesQuery ? changesQuery() : std::vector<std::string>{}; }

bool canUndo() { return editsQuery && editsQuery().undo; }
bool canRedo() { return editsQuery && editsQuery().redo; }

std::string title() {
  std::string text = "Quartermaster";
  if (!name.empty()) {
    text += " \xE2\x80\x94 ";  // an em dash
    for (std::size_t at = 0; at < name.size();) {
      const std::size_t length = text::printableLength(std::string_view(name).substr(at));
      if (length == 0) {
        text += kReplacement;
        // One byte is passed for each U+FFFD, so two unshowable bytes in a row give two marks, and
        // a length of 0 cannot stall the loop.
        ++at;
      } else {
        text.append(name, at, length);
        at += length;
      }
    }
  }
  if (!noteText.empty()) text.append(" (").append(noteText).append(")");
  if (unsaved()) text += " *";
  return text;
}

}  // namespace platform::document

namespace platform {

void setDocumentName(std::string_view name) {
  document::name = name;
  ++document::changes;
}
const std::string& documentName() { return document::name; }
const std::string& documentNote() { return document::noteText; }
void setDocumentNote(std::string_view note) {
  document::noteText = note;
  ++document::changes;
}
void setUnsavedQuery(std::function<bool()> unsaved) {
  document::unsavedQuery = std::move(unsaved);
  ++document::changes;
}
// The revision stays as it is here and for the edits query, since title() uses neither.
void setChangesQuery(std::function<std::vector<std::string>()> changes) { document::changesQuery = std::move(changes); }
void setEditsQuery(std::function<Edits()> edits) { document::editsQuery = std::move(edits); }

}  // namespace platform
