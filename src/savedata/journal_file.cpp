#include "savedata/journal_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/common/state_folder.hpp"

namespace savedata::journal_file {

namespace {

constexpr const char* kShown = "the journal";

// The folder that holds the journal last created or opened: the save folder, or the state folder
// held here for a journal an earlier version left there; and its name there ("" once it was
// removed: the folder stays until it is synced).
const storage::Folder* place = nullptr;
storage::Folder stateFolder;
std::string name;

std::string elsewhereName(const storage::Folder& save) {
  const storage::Info folder = storage::identify(save);
  return "journal-" + std::to_string(folder.device) + "-" + std::to_string(folder.inode);
}

// What stands at the journal's name when it is no file, as the user is told it; "" for a file.
std::string whatIsThere(storage::Kind kind) {
  switch (kind) {
    case storage::Kind::Folder: return "a folder";
    case storage::Kind::Link: return "a symbolic link";
    case storage::Kind::Pipe: return "a named pipe (FIFO)";
    case storage::Kind::Device: return "a device";
    case storage::Kind::Other: return "not a file";
    case storage::Kind::Missing:
    case storage::Kind::File: break;
  }
  return "";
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
  // A journal anywhere else would be seen only by runs that share this user's state folder:
  // another user of the save, or the same under another home, would find a SAVE cut short as a
  // whole save. So without a journal beside the files there is no SAVE.
  if (!inFolder.ok() && notWritable(inFolder.error.number))
    inFolder.error = storage::refusal(
        "", "open",
        "the save's folder lets no journal be made in it (" + inFolder.error.reason +
            "), and without one a SAVE cut short would leave the save torn for whoever opens it next. Make the "
            "folder writable, or copy the save into a folder of your own");
  return found(std::move(inFolder), save, kJournalName);
}

storage::Result<storage::File> open(const storage::Folder& save, const std::vector<storage::Entry>& names) {
  const auto there = std::find_if(names.begin(), names.end(),
                                  [](const storage::Entry& entry) { return entry.name == kJournalName; });
  if (there != names.end()) {
    // What stands where a journal should be and is no file is not the program's: it is never
    // read, written or removed, and the user is told what it is.
    if (const std::string what = whatIsThere(there->kind); !what.empty())
      return {{}, storage::refusal("", "open",
                                   std::string(kJournalName) + " is " + what +
                                       " where the journal of a SAVE should be; it was left alone")};
    storage::Result<storage::File> inFolder = storage::openFile(save, kJournalName, storage::Mode::Read, kShown);
    // Gone since the listing: none there, as when it was never made.
    if (inFolder.error.number != ENOENT) return found(std::move(inFolder), save, kJournalName);
  }
  // Earlier versions kept the journal of a save whose folder took none in the state folder.
  storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::State, false);
  // No state folder, or none that can be reached: no journal there either.
  const int why = state.error.number;
  if (!state.ok() && (why == 0 || why == ENOENT || platform::outOfReach(why))) return {};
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
