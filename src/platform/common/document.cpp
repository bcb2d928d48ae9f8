#include "platform/common/document.hpp"

#include <cstddef>
#include <cstdint>

#include "platform/platform.hpp"

namespace platform::document {

namespace {

std::string name;
std::string note;
bool (*unsavedQuery)() = nullptr;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence of a printable character at `at`, or 0.
std::size_t characterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x20 || lead == 0x7F) return 0;
  if (lead < 0x80) return 1;
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                                   ? 4
                                                                                              : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  // No overlong forms, no surrogates, nothing past U+10FFFF, no C1 controls.
  if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) || (lead == 0xF0 && byte(1) < 0x90) ||
      (lead == 0xF4 && byte(1) > 0x8F) || (lead == 0xC2 && byte(1) < 0xA0))
    return 0;
  return length;
}

}  // namespace

void clear() {
  name.clear();
  note.clear();
  unsavedQuery = nullptr;
}

bool unsaved() { return unsavedQuery != nullptr && unsavedQuery(); }

std::string title() {
  std::string text = "Quartermaster";
  if (!name.empty()) {
    text += " \xE2\x80\x94 ";  // an em dash
    for (std::size_t at = 0; at < name.size();) {
      const std::size_t length = characterAt(name, at);
      if (length == 0) {
        text += kReplacement;
        ++at;
      } else {
        text.append(name, at, length);
        at += length;
      }
    }
  }
  if (!note.empty()) text.append(" (").append(note).append(")");
  if (unsaved()) text += " *";
  return text;
}

}  // namespace platform::document

namespace platform {

void setDocumentName(std::string_view name) { document::name = name; }
void setDocumentNote(std::string_view note) { document::note = note; }
void setUnsavedQuery(bool (*unsaved)()) { document::unsavedQuery = unsaved; }

}  // namespace platform
