// The folder of a save, as a value: open, with the name the user knows it by and its absolute
// path, both taken when it was opened. Every file of the save is opened relative to it, so the
// save stays the one the user named however the folder is reached or renamed meanwhile.
#pragma once

#include <string>

#include "platform/storage.hpp"

namespace savedata {

struct SaveFolder {
  platform::storage::Folder folder;  // its name() is the folder as the user named it
  std::string path;                  // absolute, links resolved; "" when it could not be had
  bool isOpen() const { return folder.isOpen(); }
};

// The folder at `path` (as the user gave it, links followed), for the save's own operations.
platform::storage::Result<SaveFolder> openSaveFolder(const std::string& path);

}  // namespace savedata
