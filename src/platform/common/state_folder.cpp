#include "platform/common/state_folder.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/common/folders.hpp"

namespace platform {

std::string stateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/quartermaster";
  const std::string home = folders::home();
  return home.empty() ? "" : home + "/.local/state/quartermaster";
}

bool makeStateFolder(std::string& error) {
  const std::string folder = stateFolder();
  if (folder.empty()) {
    error = "no home folder to keep the program's state in";
    return false;
  }
  // Each parent in turn from the top, so that every folder missing on the way is made private.
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = part + ": " + std::strerror(errno);
      return false;
    }
    if (end == std::string::npos) break;
  }
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    error = folder + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = folder + ": not a folder";
    return false;
  }
  return true;
}

}  // namespace platform
