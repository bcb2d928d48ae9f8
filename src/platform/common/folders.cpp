/*
 * Answers questions about folders and files with direct POSIX calls, and builds new files and
 * folders under a temporary name that rename turns into the real one. Failures come back as return
 * values, with the reason taken from errno where there is room for it. The one state shared
 * between calls is the process's current folder, which enter changes and relative paths depend on.
 */
#include "platform/common/folders.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/common/save_files.hpp"

namespace platform::folders {

namespace {

std::string why(const std::string& path) { return path + ": " + std::strerror(errno); }

}  // namespace

Listing list(const std::string& folder) {
  Listing listing;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) {
    listing.error = std::strerror(errno);
    return listing;
  }
  // Entries are looked up through the open folder's descriptor, so no path need be joined. The
  // descriptor belongs to dir and closes with it.
  const int fd = dirfd(dir.get());
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (fstatat(fd, entry->d_name, &info, 0) != 0) continue;  // a dangling link leads nowhere
    if (S_ISDIR(info.st_mode))
      listing.folders.emplace_back(name);
    else if (S_ISREG(info.st_mode))
      listing.files.emplace_back(name);
  }
  return listing;
}

long readStart(const std::string& path, std::span<std::uint8_t> into) {
  // Non-blocking, so that a fifo where a save file should be cannot hang the chooser.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  // The type is checked on the open descriptor rather than the path, so the file that was checked
  // is the one that is read.
  const long done = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? files::readAt(fd, into) : -1;
  ::close(fd);
  return done;
}

std::optional<std::int64_t> writtenAt(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<std::int64_t>(info.st_mtime);
}

std::string dateOf(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (localtime_r(&time, &parts) == nullptr) return "0000-00-00";
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool enter(const std::string& folder, std::string& error) {
  if (chdir(folder.c_str()) == 0) return true;
  error = why(folder);
  return false;
}

std::string current() {
  std::string path(4096, '\0');
  // getcwd fails with ERANGE when the buffer is too short, so it doubles, from 4096 to 8192 and
  // on; another error gives the empty string.
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return {};
    path.resize(path.size() * 2);
  }
  path.resize(std::strlen(path.c_str()));
  return path;
}

std::string home() {
  if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment != nullptr && fromEnvironment[0] == '/')
    return fromEnvironment;
  if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr &&
                                                  account->pw_dir[0] == '/')
    return account->pw_dir;
  return {};
}

std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit) {
  // One byte more than the limit is asked for, to tell a file that just fits from a larger one:
  // with a limit of 100, a read of 100 bytes is accepted and one of 101 refused.
  std::string bytes(limit + 1, '\0');
  const long got = readStart(path, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
  if (got < 0 || static_cast<std::size_t>(got) > limit) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

bool replaceFile(const std::string& path, const std::string& contents, std::string& error) {
  std::string temporary = path + ".XXXXXX";
  // mkstemp fills in the X's in place and creates the file, so temporary holds the real name from
  // here on. It lies beside the target because rename cannot cross file systems.
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = why(temporary);
    return false;
  }
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t put = ::write(fd, contents.data() + done, contents.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  // Synced before the rename, so that after a crash the name holds the old file or the new one.
  bool ok = done == contents.size() && fsync(fd) == 0;
  if (!ok) error = why(path);
  if (::close(fd) != 0 && ok) {
    error = why(path);
    ok = false;
  }
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
    error = why(path);
    ok = false;
  }
  if (!ok) unlink(temporary.c_str());
  return ok;
}

namespace {

bool writeNew(const std::string& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  // A write that returns 0 sets no errno. makeFolderOf clears errno before each file, so a 0 here
  // means that case, and it is given a reason.
  if (done < bytes.size() && errno == 0) errno = ENOSPC;  // the disk took no more
  const bool ok = done == bytes.size() && fsync(fd) == 0;
  // close may change errno, and the caller words its message from what write or fsync left there.
  const int saved = errno;
  if (::close(fd) != 0) return false;
  errno = saved;
  return ok;
}

bool syncFolder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool makeFolderOf(const std::string& path, std::span<const NewFile> files, std::string& error) {
  std::string temporary = path + ".XXXXXX";
  if (mkdtemp(temporary.data()) == nullptr) {
    error = why(temporary);
    return false;
  }
  std::size_t written = 0;
  bool ok = true;
  // The step runs before ok is tested again, so written counts the failed file too: when the
  // second of three fails it is 2, and the clean-up unlinks both names. rmdir needs that, as it
  // removes only an empty folder.
  for (; ok && written < files.size(); ++written) {
    errno = 0;
    const std::string file = temporary + "/" + std::string(files[written].name);
    if (!writeNew(file, files[written].bytes)) {
      error = why(path + "/" + std::string(files[written].name));
      ok = false;
    }
  }
  // The files' names in the new folder reach the disk before the folder takes its name; a
  // rename over an empty folder replaces nothing worth keeping, over anything else it fails.
  if (ok && !syncFolder(temporary)) {
    error = why(temporary);
    ok = false;
  }
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
    error = why(path);
    ok = false;
  }
  if (ok) {
    // Syncing the parent makes the new name last. For "/a/b" the parent is "/a"; for "/a" the
    // slash is at 0, and the minimum length of 1 keeps "/".
    syncFolder(path.substr(0, std::max<std::size_t>(1, path.find_last_of('/'))));
    return true;
  }
  for (std::size_t i = 0; i < written; ++i) unlink((temporary + "/" + std::string(files[i].name)).c_str());
  rmdir(temporary.c_str());
  return false;
}

}  // namespace platform::folders
