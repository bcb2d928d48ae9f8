#include "savedata/save_folder.hpp"

#include <string_view>

namespace savedata {

platform::storage::Result<SaveFolder> openSaveFolder(const std::string& path) {
  // The current folder, or the one above, is named by its path where a message names the folder:
  // "." alone tells the user nothing.
  const std::string absolute = platform::storage::absolutePath(path);
  const std::string_view last = std::string_view(path).substr(path.find_last_of('/') + 1);
  const bool onlyDots = last.empty() || last == "." || last == "..";
  platform::storage::Result<platform::storage::Folder> opened = platform::storage::openFolder(
      path, platform::storage::Area::Save, onlyDots && !absolute.empty() ? absolute : path);
  if (!opened.ok()) return {{}, opened.error};
  return {{std::move(opened.value), absolute}, {}};
}

}  // namespace savedata
