/*
 * Opens a save's folder and pairs the handle with its absolute path; a failed open returns its
 * error and no path.
 */
#include "savedata/save_folder.hpp"

namespace savedata {

platform::storage::Result<SaveFolder> openSaveFolder(const std::string& path) {
  platform::storage::Result<platform::storage::Folder> opened =
      platform::storage::openFolder(path, platform::storage::Area::Save);
  if (!opened.ok()) return {{}, opened.error};
  return {{std::move(opened.value), platform::storage::absolutePath(path)}, {}};
}

}  // namespace savedata
