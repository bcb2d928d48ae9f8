// In-process tests of the save layer: the rest of a test runs on a fresh headless machine, with
// the save of one folder to load.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/headless.hpp"
#include "savedata/save_set.hpp"
#include "savedata/session.hpp"
#include "shell/backup_save.hpp"
#include "support/scenario.hpp"

namespace qmtest {

// A SAVE of the session's SaveSet, and the lines the program puts on stderr for it.
struct Saved {
  bool ok;
  std::string err;
};
inline Saved saveSaveSet(const savedata::Session& session) {
  const savedata::SaveResult result = savedata::writeSaveSet(session);
  std::string err;
  for (const std::string& line : shell::saveReport(result, session.folder.path)) err += "quartermaster: " + line + "\n";
  return {result.ok(), err};
}

// A session of its own, for loading the save of one folder.
class InFolder {
 public:
  explicit InFolder(const SaveFixture& save, const headless::Options& options = {})
      : dir_(save.dir()), session_(std::make_unique<savedata::Session>()) {
    headless::configure(options);
  }
  ~InFolder() { headless::configure({}); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  // Loads the save of the folder into the session, as a start there would.
  savedata::LoadResult load() const { return loadFrom(dir_); }
  savedata::LoadResult loadFrom(const std::filesystem::path& dir) const {
    auto folder = savedata::openSaveFolder(dir.string());
    if (!folder.ok()) return {folder.error};
    return savedata::loadSaveSet(*session_, std::move(folder.value));
  }
  savedata::Session& session() const { return *session_; }
  savedata::SaveSet& saveSet() const { return session_->saveSet; }
  Saved save() const { return saveSaveSet(*session_); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<savedata::Session> session_;
};

}  // namespace qmtest
