#include "platform/common/state_folder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdlib>

namespace platform {

std::string homeFolder() {
  if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment != nullptr && fromEnvironment[0] == '/')
    return fromEnvironment;
  if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr &&
                                                  account->pw_dir[0] == '/')
    return account->pw_dir;
  return {};
}

std::string stateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/quartermaster";
  const std::string home = homeFolder();
  return home.empty() ? "" : home + "/.local/state/quartermaster";
}

storage::Result<storage::Folder> openStateFolder(storage::Area area, bool make) {
  const std::string folder = stateFolder();
  if (folder.empty()) return {{}, storage::refusal("", "open", "no home folder to keep the program's state in")};
  if (!make) return storage::openFolder(folder, area);
  // Each part in turn from the top, so that every folder missing on the way is made private. The
  // path is the user's own, links and all.
  storage::Result<storage::Folder> at = storage::openFolder("/", area);
  for (std::size_t start = 1; at.ok() && start <= folder.size();) {
    const std::size_t end = std::min(folder.find('/', start), folder.size());
    const std::string part = folder.substr(start, end - start), path = folder.substr(0, end);
    start = end + 1;
    if (part.empty()) continue;
    if (storage::Error made = storage::makeFolder(at.value, part)) {
      // "not a folder" where a link to one stands: the link is the user's, and is followed.
      if (made.number != 0 || storage::look(at.value, part).value.kind != storage::Kind::Link) {
        made.file = path;
        return {{}, made};
      }
    }
    storage::Result<storage::Folder> next = storage::operations().openFolder(&at.value, part, true, path, area);
    if (!next.ok() && next.error.number == ENOTDIR) next.error = storage::refusal(path, "open", "not a folder");
    at = std::move(next);
  }
  return at;
}

bool outOfReach(int errorNumber) {
  return errorNumber == EACCES || errorNumber == EPERM || errorNumber == ENAMETOOLONG || errorNumber == ELOOP ||
         errorNumber == ENOTDIR;
}

std::string unreachableStateFolder() {
  const std::string folder = stateFolder();
  if (folder.empty()) return {};
  // A name too long is told before a folder on the way is found missing, which would hide it.
  bool tooLong = folder.size() >= PATH_MAX;
  for (std::size_t start = 1; start < folder.size() && !tooLong;) {
    const std::size_t end = std::min(folder.find('/', start), folder.size());
    tooLong = end - start > NAME_MAX;
    start = end + 1;
  }
  if (tooLong) return folder + ": " + std::strerror(ENAMETOOLONG);
  const storage::Result<storage::Folder> state = openStateFolder(storage::Area::State, false);
  if (state.ok() || state.error.number == ENOENT) return {};
  if (!outOfReach(state.error.number)) return {};
  return folder + ": " + (state.error.number == ENOTDIR ? std::string("not a folder") : state.error.reason);
}

}  // namespace platform
