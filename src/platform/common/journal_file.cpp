// The journal's two places: the save folder, or, where that folder may not be written, the
// state folder under a name made from the save folder's device and inode, which no other
// folder shares and which stays the same however the folder is reached.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/common/save_files.hpp"
#include "platform/common/state_folder.hpp"

namespace platform::files {

namespace {

// The journal last created or opened, and the folder that holds it ("" for none).
std::string journalPath;
std::string journalFolder;

// Where this folder's journal lies in the state folder, or "" when that cannot be told.
std::string elsewherePath() {
  struct stat folder {};
  const std::string state = stateFolder();
  if (state.empty() || stat(".", &folder) != 0) return "";
  return state + "/journal-" + std::to_string(folder.st_dev) + "-" + std::to_string(folder.st_ino);
}

// A folder that refuses the journal for want of the right to write in it.
bool notWritable(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS; }

int createAt(const std::string& path, const std::string& folder) {
  // O_EXCL with O_NOFOLLOW: a file or a link already at that name is never written through.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) return -1;
  journalPath = path;
  journalFolder = folder;
  return adopt(fd, "the journal");
}

// -1 with errno for a failed open, kNoJournal when there is nothing at `path` (nor can be: a
// file where a folder on the way should be holds no journal).
int openAt(const std::string& path, const std::string& folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kNoJournal : -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  journalPath = path;
  journalFolder = folder;
  return adopt(fd, "the journal");
}

}  // namespace

int createJournal() {
  int fd = createAt(kJournalName, ".");
  if (fd >= 0) return fd;
  if (!notWritable(errno)) {
    setError("the journal", errno);
    return -1;
  }
  const int inFolder = errno;
  std::string why;
  const std::string elsewhere = elsewherePath();
  if (elsewhere.empty() || !makeStateFolder(why)) {
    setMessage("the journal", std::string(std::strerror(inFolder)) + " in the save folder, and " +
                                  (why.empty() ? "no state folder" : why));
    return -1;
  }
  fd = createAt(elsewhere, stateFolder());
  if (fd < 0) setMessage("the journal", std::string(std::strerror(inFolder)) + " in the save folder, and " +
                                            elsewhere + ": " + std::strerror(errno));
  return fd;
}

int openJournal() {
  int fd = openAt(kJournalName, ".");
  if (fd == kNoJournal) {
    const std::string elsewhere = elsewherePath();
    if (!elsewhere.empty()) fd = openAt(elsewhere, stateFolder());
  }
  if (fd == -1) setError("the journal", errno);
  return fd;
}

bool removeJournal() {
  if (journalPath.empty()) return true;
  if (unlink(journalPath.c_str()) != 0 && errno != ENOENT) {
    setError("the journal", errno);
    return false;
  }
  // The path may be relative: once the chooser changes folder it would name another save's
  // journal. The folder stays until its sync has made the removal last.
  journalPath.clear();
  return true;
}

bool syncJournalFolder() {
  if (journalFolder.empty()) return true;
  const int fd = ::open(journalFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = fd >= 0 && fsync(fd) == 0;
  if (!synced) setError("the journal's folder", errno);
  if (fd >= 0) ::close(fd);
  if (synced && journalPath.empty()) journalFolder.clear();
  return synced;
}

void forgetJournal() {
  journalPath.clear();
  journalFolder.clear();
}

}  // namespace platform::files
