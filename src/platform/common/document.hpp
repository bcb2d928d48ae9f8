// The save being edited, as the window's title shows it, kept for whichever backend shows it:
// the folder's name as the user gave it, and whether there are unsaved changes, which only the
// program itself can say. The program sets them through platform.hpp's setDocumentName,
// setDocumentNote and setUnsavedQuery, which every backend shares from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::document {

void clear();  // no name, no note, no queries: as at the start of a run
bool unsaved();  // false until the program has said how to tell
const std::string& note();
// The changes not yet saved, one line each, as the program says them; none until it has said how.
std::vector<std::string> changesNotSaved();
// Whether undo and redo have anything to do; neither until the program has said how to tell.
bool canUndo();
bool canRedo();
// "Quartermaster — NAME (NOTE)", with " *" while unsaved(); without the name until one is set,
// without the note while it is empty. Each byte of the name that is not part of a character
// that may be shown as it is (platform/common/shown_text.hpp) shows as U+FFFD.
std::string title();
// Changes whenever the name, the note or the way to tell unsaved changes does, so that a backend
// builds the title again only when it or unsaved() changed.
std::uint32_t revision();

}  // namespace platform::document
