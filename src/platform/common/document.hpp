// The save being edited, as the window's title shows it, kept for whichever backend shows it:
// the folder's name as the user gave it, and whether there are unsaved changes, which only the
// program itself can say. The program sets them through platform.hpp's setDocumentName,
// setDocumentNote and setUnsavedQuery, which every backend shares from here.
#pragma once

#include <string>
#include <string_view>

namespace platform::document {

void clear();  // no name, no note, no query: as at the start of a run
bool unsaved();  // false until the program has said how to tell
// "Quartermaster — NAME (NOTE)", with " *" while unsaved(); without the name until one is set,
// without the note while it is empty. A name
// that is not UTF-8, or holds control characters, shows U+FFFD for each byte that is not text.
std::string title();

}  // namespace platform::document
