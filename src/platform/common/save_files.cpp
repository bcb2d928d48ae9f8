#include "platform/common/save_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace platform::files {

namespace {

std::string lastError;
std::map<int, std::string> openFiles;  // handle → the name it was asked for
std::map<int, std::string> diskNames;  // handle of a save file → the name it has in the folder

// The names in `folder` that equal `name` when case is ignored.
std::vector<std::string> namesIgnoringCase(const std::string& folder, std::string_view name) {
  std::vector<std::string> found;
  std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  if (!listing) return found;
  while (const dirent* entry = readdir(listing.get()))
    if (sameIgnoringCase(entry->d_name, name)) found.emplace_back(entry->d_name);
  std::sort(found.begin(), found.end());
  return found;
}

int openIn(const std::string& onDisk, std::string_view name) {
  // Never O_CREAT and never O_TRUNC: a missing file stays missing and a present one keeps its
  // bytes until they are written over. O_NOFOLLOW: a link could lead anywhere, out of the
  // folder or onto a device. O_NONBLOCK: a FIFO or a device is refused below, but its open must
  // not wait first; on the regular file that is kept the flag changes nothing.
  const int fd = ::open(onDisk.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ELOOP)
      setMessage(name, "is a symbolic link");
    else
      setError(name, errno);
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    setMessage(name, "not a regular file");
    return -1;
  }
  const int handle = adopt(fd, name);
  diskNames[handle] = onDisk;
  return handle;
}

std::string* nameEntry(int handle) {
  const auto file = openFiles.find(handle);
  if (file != openFiles.end()) return &file->second;
  setError("file", EBADF);
  return nullptr;
}

}  // namespace

int open(std::string_view name, std::span<const std::string_view> allowed) {
  // Only the save's own names, so no path can lead out of the folder.
  if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
    setMessage(name, "not one of the save's files");
    return -1;
  }
  const std::string onDisk = saveFileIn(".", name);
  return onDisk.empty() ? -1 : openIn(onDisk, name);
}

std::string saveFileIn(const std::string& folder, std::string_view name) {
  const std::string onDisk = nameInFolder(folder, name);
  if (onDisk.empty()) return {};
  // Looked at before the open, for the chooser, which opens nothing; the open checks again what
  // it got, as the file may have been replaced in between.
  struct stat info {};
  if (lstat((folder + "/" + onDisk).c_str(), &info) != 0) {
    setError(name, errno);
    return {};
  }
  if (S_ISLNK(info.st_mode)) {
    setMessage(name, "is a symbolic link");
    return {};
  }
  if (S_ISDIR(info.st_mode)) {
    setError(name, EISDIR);
    return {};
  }
  if (!S_ISREG(info.st_mode)) {
    setMessage(name, "not a regular file");
    return {};
  }
  return onDisk;
}

std::string nameInFolder(const std::string& folder, std::string_view name) {
  const std::string exact(name);
  struct stat info {};
  if (lstat((folder + "/" + exact).c_str(), &info) == 0 || errno != ENOENT) return exact;
  // A save copied from a system that ignores case may have its names in any case.
  const std::vector<std::string> matches = namesIgnoringCase(folder, name);
  if (matches.empty()) {
    setError(name, ENOENT);
    return {};
  }
  if (matches.size() > 1) {
    std::string list;
    for (const auto& match : matches) list.append(list.empty() ? "" : ", ").append(match);
    setMessage(name, "more than one file has this name in another case (" + list + ")");
    return {};
  }
  return matches.front();
}

long read(int handle, std::span<std::uint8_t> into) {
  const std::string* name = nameEntry(handle);
  if (name == nullptr) return -1;
  const long got = readAt(handle, into);
  if (got < 0) setError(*name, errno);
  return got;
}

long readAt(int fd, std::span<std::uint8_t> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t got = pread(fd, into.data() + done, into.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

long write(int handle, std::span<const std::uint8_t> from) {
  const std::string* name = nameEntry(handle);
  if (name == nullptr) return -1;
  std::size_t done = 0;
  while (done < from.size()) {
    const ssize_t put = pwrite(handle, from.data() + done, from.size() - done, static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // What reached the file is told, so the caller knows what to put back; error() says why
      // the rest did not.
      setError(*name, put < 0 ? errno : EIO);
      return done > 0 ? static_cast<long>(done) : -1;
    }
    done += static_cast<std::size_t>(put);
  }
  return static_cast<long>(done);
}

bool truncate(int handle, std::size_t length) {
  const std::string* name = nameEntry(handle);
  if (name == nullptr) return false;
  if (ftruncate(handle, static_cast<off_t>(length)) == 0) return true;
  setError(*name, errno);
  return false;
}

bool sync(int handle) {
  const std::string* name = nameEntry(handle);
  if (name == nullptr) return false;
  // The bytes, and the length when it changed; times of access need not reach the disk.
  if (fdatasync(handle) == 0) return true;
  setError(*name, errno);
  return false;
}

bool close(int handle) {
  const std::string* entry = nameEntry(handle);
  if (entry == nullptr) return false;
  const std::string name = *entry;
  openFiles.erase(handle);
  diskNames.erase(handle);
  // The descriptor is gone even when close reports an error, so it is not tried again.
  if (::close(handle) != 0) {
    setError(name, errno);
    return false;
  }
  return true;
}

const std::string& error() { return lastError; }

int adopt(int fd, std::string_view name) {
  openFiles[fd] = std::string(name);
  return fd;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view nameOf(int handle) {
  const auto file = openFiles.find(handle);
  return file == openFiles.end() ? std::string_view{} : std::string_view(file->second);
}

std::string_view diskNameOf(int handle) {
  const auto file = diskNames.find(handle);
  return file == diskNames.end() ? std::string_view{} : std::string_view(file->second);
}

void setError(std::string_view name, int errorNumber) { setMessage(name, std::strerror(errorNumber)); }
void setMessage(std::string_view name, std::string_view why) { lastError.assign(name).append(": ").append(why); }
void setLine(std::string_view line) { lastError.assign(line); }

void closeAll() {
  for (const auto& [handle, name] : openFiles) ::close(handle);
  openFiles.clear();
  diskNames.clear();
  unlock();
  forgetJournal();
}

}  // namespace platform::files
