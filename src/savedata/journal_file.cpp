#include "savedata/journal_file.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/common/state_folder.hpp"

namespace savedata::journal_file {

namespace {

constexpr const char* kShown = "the journal";

// The folder that holds the journal last created or opened: the save folder, or the state folder
// held here; and its name there ("" once it was removed: the folder stays until it is synced).
const storage::Folder* place = nullptr;
storage::Folder stateFolder;
std::string name;

std::string elsewhereName(const storage::Folder& save) {
  const storage::Info folder = storage::identify(save);
  return "journal-" + std::to_string(folder.device) + "-" + std::to_string(folder.inode);
}

// A folder that refuses the journal for want of the right to write in it.
bool notWritable(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS; }

storage::Result<storage::File> found(storage::Result<storage::File> file, const storage::Folder& at,
                                     std::string onDisk) {
  if (file.ok()) {
    place = &at;
    name = std::move(onDisk);
  }
  return file;
}

}  // namespace

storage::Result<storage::File> create(const storage::Folder& save) {
  storage::Result<storage::File> inFolder = storage::openFile(save, kJournalName, storage::Mode::Create, kShown);
  if (inFolder.ok() || !notWritable(inFolder.error.number)) return found(std::move(inFolder), save, kJournalName);
  const std::string why = inFolder.error.reason + " in the save folder, and ";
  storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::State, true);
  if (!state.ok()) return {{}, storage::refusal(kShown, "open", why + state.error.line())};
  stateFolder = std::move(state.value);
  const std::string onDisk = elsewhereName(save);
  storage::Result<storage::File> elsewhere = storage::openFile(stateFolder, onDisk, storage::Mode::Create, kShown);
  if (!elsewhere.ok())
    elsewhere.error = storage::refusal(kShown, "open", why + stateFolder.name() + "/" + onDisk + ": " + elsewhere.error.reason);
  return found(std::move(elsewhere), stateFolder, onDisk);
}

storage::Result<storage::File> open(const storage::Folder& save) {
  storage::Result<storage::File> inFolder = storage::openFile(save, kJournalName, storage::Mode::Read, kShown);
  // A file where a folder on the way should be holds no journal either.
  if (inFolder.error.number != ENOENT) return found(std::move(inFolder), save, kJournalName);
  storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::State, false);
  // No state folder, or none that can be: no journal there either.
  const int why = state.error.number;
  if (!state.ok() && (why == 0 || why == ENOENT || why == ENOTDIR)) return {};
  if (!state.ok()) return {{}, state.error};
  stateFolder = std::move(state.value);
  const std::string onDisk = elsewhereName(save);
  storage::Result<storage::File> elsewhere = storage::openFile(stateFolder, onDisk, storage::Mode::Read, kShown);
  if (elsewhere.error.number == ENOENT) return {};
  return found(std::move(elsewhere), stateFolder, onDisk);
}

storage::Error remove() {
  if (place == nullptr || name.empty()) return {};
  storage::Error gone = storage::remove(*place, name);
  if (gone && gone.number != ENOENT) {
    gone.file = kShown;
    return gone;
  }
  name.clear();
  return {};
}

storage::Error syncFolder() {
  if (place == nullptr) return {};
  storage::Error synced = storage::syncFolder(*place);
  if (synced) {
    synced.file = "the journal's folder";
    return synced;
  }
  if (name.empty()) forget();
  return {};
}

void forget() {
  place = nullptr;
  stateFolder = {};
  name.clear();
}

}  // namespace savedata::journal_file
