// In-process tests of the save layer: the rest of a test runs on a fresh headless machine, with
// the save of one folder to load.
#pragma once

#include <filesystem>
#include <string>

#include "platform/headless/headless.hpp"
#include "savedata/save_set.hpp"
#include "shell/backup_save.hpp"
#include "support/scenario.hpp"

namespace qmtest {

// A SAVE of the SaveSet, and the lines the program puts on stderr for it.
struct Saved {
  bool ok;
  std::string err;
};
inline Saved saveSaveSet() {
  const savedata::SaveResult result = savedata::writeSaveSet();
  std::string err;
  for (const std::string& line : shell::saveReport(result)) err += "quartermaster: " + line + "\n";
  return {result.ok(), err};
}

class InFolder {
 public:
  explicit InFolder(const SaveFixture& save, const headless::Options& options = {}) : dir_(save.dir()) {
    headless::configure(options);
  }
  ~InFolder() { headless::configure({}); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  // Loads the save of the folder, as a start there would.
  savedata::LoadResult load() const { return loadFrom(dir_); }
  static savedata::LoadResult loadFrom(const std::filesystem::path& dir) {
    auto folder = savedata::openSaveFolder(dir.string());
    if (!folder.ok()) return {folder.error};
    return savedata::loadSaveSet(std::move(folder.value));
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace qmtest
