// In-process tests of the save layer: the rest of a test runs inside a save folder, on a fresh
// headless machine, and the folder before it is the current one again afterwards.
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
  explicit InFolder(const SaveFixture& save, const headless::Options& options = {})
      : previous_(std::filesystem::current_path()) {
    headless::configure(options);
    std::filesystem::current_path(save.dir());
  }
  ~InFolder() {
    headless::configure({});
    std::filesystem::current_path(previous_);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace qmtest
