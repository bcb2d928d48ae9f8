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
#include <vector>

namespace platform::backups {

// The absolute path of the folder, symbolic links resolved; "" when it cannot be had.
std::string absolutePath(const std::string& folder);

// Makes the folder, readable by the user alone, unless it is there already. False, with `error`,
// when it cannot be made or is no folder.
bool makeFolder(const std::string& folder, std::string& error);

// The names in `folder` (of folders, files, anything), in no order; none when it cannot be read.
std::vector<std::string> namesIn(const std::string& folder);

// Reads the first into.size() bytes of the save file `name` in `folder`. False, with `error`
// naming the file and why, when it is missing, not a regular file or shorter than that.
bool readStart(const std::string& folder, std::string_view name, std::span<std::uint8_t> into, std::string& error);

// True when the save files `names` of the two folders hold the same bytes, whole.
bool sameFiles(const std::string& a, const std::string& b, std::span<const std::string_view> names);

// Copies the save files `names` of `from`, whole and under the names they have there, and a text
// file `about.txt` holding `about`, into the new folder `into`, whose parent must exist. The copy
// is made under a hidden name and only takes its own when every byte of it is on the disk: a
// folder named `into` is always complete. False, with `error`, when it could not be made.
bool copySave(const std::string& from, const std::string& into, std::span<const std::string_view> names,
              std::string_view about, std::string& error);

// Removes a folder made by copySave, with what is in it. Folders left half made by a copy that
// was cut off go with the next removeLeftovers.
void removeCopy(const std::string& folder);
void removeLeftovers(const std::string& parent);

// Called before each file operation made here (every open, read, write, sync, close, and each
// folder made, renamed or removed): the headless machine counts them, to end the process at one
// as a crash would. None by default.
void setOperationHook(void (*beforeOperation)());

}  // namespace platform::backups
