// The save's lock: an advisory flock on the save folder itself, which every file of the save
// shares and which a SAVE never replaces. The game takes no such lock, so it is never held up.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/common/save_files.hpp"

namespace platform::files {

namespace {

int lockedFolder = -1;  // the descriptor that holds the lock while a save is loaded

}  // namespace

LockResult lock() {
  unlock();
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    setLine(std::string("cannot read the folder: ") + std::strerror(errno));
    return LockResult::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lockedFolder = fd;
    return LockResult::Taken;
  }
  const int why = errno;
  ::close(fd);
  if (why == EWOULDBLOCK) return LockResult::InUse;
  // A file system that offers no locks at all keeps no editor out; the save still opens.
  if (why == ENOLCK || why == EOPNOTSUPP || why == EINVAL) return LockResult::Taken;
  setLine(std::string("cannot lock the folder: ") + std::strerror(why));
  return LockResult::Failed;
}

void unlock() {
  if (lockedFolder < 0) return;
  ::close(lockedFolder);
  lockedFolder = -1;
}

}  // namespace platform::files
