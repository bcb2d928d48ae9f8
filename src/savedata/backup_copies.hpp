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

#include "platform/storage.hpp"

namespace savedata::backup_copies {

namespace storage = platform::storage;

// Reads the first into.size() bytes of the save file `name` in `folder`. An error naming the
// file and why when it is missing, not a regular file or shorter than that.
storage::Error readStart(const storage::Folder& folder, std::string_view name, std::span<std::uint8_t> into);

// A look at the copy `name` in `parent`, as one word: the folder and the files a check of it
// reads (the save files `names` as the program finds them, and the digest), each by its
// identity, size and times, so that two looks are the same only when nothing of those changed
// between them. "" when the folder cannot be looked at. `lastChange` gets the latest of the
// times, in nanoseconds since 1970.
std::string lookAt(const storage::Folder& parent, const std::string& name, std::span<const std::string_view> names,
                   std::int64_t& lastChange);

// True when the save files `names` of the two folders hold the same bytes, whole.
bool sameFiles(const storage::Folder& a, const storage::Folder& b, std::span<const std::string_view> names);

// Copies the save files `names` of `from`, whole and under the names they have there, into the
// new folder `name` of `parent`, with a text file `about.txt` holding `about` and the SHA-256
// digest of each file in `digest.txt`, written as sha256sum writes it. The copy is made under a
// hidden name and only takes its own when every byte of it is on the disk: a folder named `name`
// is always complete. With `over`, an old copy in `parent` that holdsOnlyCopy, that copy takes
// the hidden name and is written over in place: the old copy goes, whatever becomes of the new.
storage::Error copySave(const storage::Folder& from, const storage::Folder& parent, const std::string& name,
                        std::span<const std::string_view> names, std::string_view about,
                        const std::string& over = {});
// True when the copy `name` in `parent` holds nothing but files copySave wrote there, none of
// them with a name elsewhere that would show what is written over it, so that a new copy may be
// written over it.
bool holdsOnlyCopy(const storage::Folder& parent, const std::string& name, std::span<const std::string_view> names);

// What a copy's digest says of the files it holds now.
enum class Digest : std::uint8_t {
  Matches,  // every file is as it was copied
  Missing,  // the copy has no digest
  Differs,  // a file was changed, or the digest is not one copySave writes; `why` says which
};
Digest checkDigest(const storage::Folder& copy, std::span<const std::string_view> names, std::string& why);

// The names in `parent` of folders themselves: links, files and the rest are left out.
std::vector<std::string> foldersIn(const storage::Folder& parent);

// Removes a folder made by copySave of the save files `names`: the files copySave wrote in it
// (those its digest names, or the save's files as the program finds them, the digest and
// about.txt), then the folder once nothing else is left in it. What anyone else put there stays,
// and so does the folder, under its name. A folder that holds only the copy first takes the
// hidden name of a copy being made, so that a removal cut off half-way leaves no damaged copy
// under its own name; that, and what a copy cut off left, goes with the next removeLeftovers, the
// same way. Nothing here follows a link: a link is removed itself.
void removeCopy(const storage::Folder& parent, const std::string& name, std::span<const std::string_view> names);
void removeLeftovers(const storage::Folder& parent, std::span<const std::string_view> names);

}  // namespace savedata::backup_copies
