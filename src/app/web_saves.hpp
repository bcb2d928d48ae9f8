// Where the web edition lays out each save in its in-memory file system. The program keys a
// save's backups by its folder's path, and in a browser that path is made, not found: the page
// knows a folder only by its name, so two games' "SAVE1" folders would share one set of backups.
// The path is therefore made of the save's name in the game and the folder's name,
//   /saves/name-<the save's name, escaped>/<the folder's name>
// and the backups go with it.
#pragma once

#include <string>

namespace web_saves {

// The path for the save whose files lie in the folder `staged`, the user's folder being named
// `folderName` (one name, never "", "." or ".."): the save's name comes from its SAVEINFO.DAT,
// and is "" when that cannot be read.
std::string pathFor(const std::string& staged, const std::string& folderName);

// Backups that earlier versions kept by the folder's name alone, /saves/<the folder's name>, go
// to the set of their own save, by the save's name that each holds; so each is listed, and
// restored, with that save and no other. A backup whose name cannot be read stays where it is.
void moveOlderBackups();

}  // namespace web_saves
