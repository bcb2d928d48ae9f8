// The file work of the save's backups: copies of the eight files kept in folders of their own,
// outside the save folder. Which copies to keep, and under what names, is decided above this.
//
// The save's files are found by their names in any case, exactly as the program finds them, and
// each is opened without following a symbolic link and only when it is a regular file, so that
// nothing outside the folders named is ever read or written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/storage.hpp"

namespace savedata::backup_copies {

namespace storage = platform::storage;

// Reads the first into.size() bytes of the save file `name` in `folder`. An error naming the
// file and why when it is missing, not a regular file or shorter than that.
storage::Error readStart(const storage::Folder& folder, std::string_view name, std::span<std::uint8_t> into);

// True when the save files `names` of the two folders hold the same bytes, whole.
bool sameFiles(const storage::Folder& a, const storage::Folder& b, std::span<const std::string_view> names);

// Copies the save files `names` of `from`, whole and under the names they have there, and a text
// file `about.txt` holding `about`, into the new folder `name` of `parent`. The copy is made
// under a hidden name and only takes its own when every byte of it is on the disk: a folder named
// `name` is always complete.
storage::Error copySave(const storage::Folder& from, const storage::Folder& parent, const std::string& name,
                        std::span<const std::string_view> names, std::string_view about);

// Removes a folder made by copySave, with what is in it. Folders left half made by a copy that
// was cut off go with the next removeLeftovers.
void removeCopy(const storage::Folder& parent, const std::string& name);
void removeLeftovers(const storage::Folder& parent);

}  // namespace savedata::backup_copies
