/*
 * Copies a list of save files into a new backup folder, and compares, reads and clears such
 * folders, with POSIX calls. copySave builds the copy under a hidden .partial name beside its
 * target, syncs it, then renames it into place. Save files are opened through openToRead, by the
 * name that the folder really holds. Functions with an `error` parameter return a failure and
 * leave a text there, often built from errno. The hook pointer is shared by the whole process.
 */
#include "platform/common/backup_store.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/common/save_files.hpp"

namespace platform::backups {

namespace {

constexpr const char* kAboutName = "about.txt";
constexpr std::size_t kChunk = 65536;

void (*operationHook)() = nullptr;

// Runs ahead of a system call, not after it, so that a failing call sets errno last and why()
// reports that failure.
void operation() {
  if (operationHook != nullptr) operationHook();
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The source is left with -1, so one descriptor isn't closed by two destructors.
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;
  int get() const { return fd_; }
  // Closes now, so that an error of the close is seen.
  bool close() {
    operation();
    const int fd = fd_;
    // Cleared before the result is known: even after a failed close the destructor must not close
    // the number again, since another open may have got it.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Reads errno, so it must come before anything else that may change it.
std::string why(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

// Opens a save file for reading: never through a symbolic link, never blocking on a FIFO or a
// device, and only a regular file is kept open. `onDisk` gets the name it has there.
Descriptor openToRead(const std::string& folder, std::string_view name, std::string& onDisk, std::string& error) {
  onDisk = files::nameInFolder(folder, name);
  if (onDisk.empty()) {
    error = files::error();
    return Descriptor();
  }
  const std::string path = folder + "/" + onDisk;
  operation();
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (file.get() < 0) {
    // With O_NOFOLLOW, open reports a link as the last part of the path with ELOOP.
    error = errno == ELOOP ? onDisk + ": is a symbolic link" : why(onDisk);
    return Descriptor();
  }
  // Asks about the open descriptor, not the path, so the file checked is the one that will be
  // read.
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = onDisk + ": not a regular file";
    return Descriptor();
  }
  return file;
}

// Reads up to into.size() bytes; the count read, or -1.
long readSome(int fd, std::span<std::uint8_t> into) {
  // read may return less than asked, so it is repeated until the span is full or the file ends. A
  // count below into.size() therefore means end of file: 70,000 bytes in chunks of 65,536 give
  // 65,536, then 4,464, then 0.
  std::size_t done = 0;
  while (done < into.size()) {
    operation();
    const ssize_t got = ::read(fd, into.data() + done, into.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

bool writeAll(int fd, std::span<const std::uint8_t> from) {
  std::size_t done = 0;
  while (done < from.size()) {
    operation();
    const ssize_t put = ::write(fd, from.data() + done, from.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write of 0 bytes sets no errno; without this why() would report a stale one.
      if (put == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// A new file in a folder made for it: it must not be there already.
Descriptor createFile(const std::string& path) {
  operation();
  return Descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
}

bool sync(int fd) {
  operation();
  return fsync(fd) == 0;
}

// Syncing a file doesn't secure its name; the folder that lists it needs an fsync of its own.
bool syncFolder(const std::string& folder) {
  operation();
  Descriptor listing(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  return listing.get() >= 0 && sync(listing.get()) && listing.close();
}

// Copies one save file, whole, from `folder` into the folder `into` under the name it has, synced.
bool copyFile(const std::string& folder, std::string_view name, const std::string& into, std::string& error) {
  std::string onDisk;
  const Descriptor source = openToRead(folder, name, onDisk, error);
  if (source.get() < 0) return false;
  const std::string target = into + "/" + onDisk;
  Descriptor copy = createFile(target);
  if (copy.get() < 0) {
    error = why(target);
    return false;
  }
  std::array<std::uint8_t, kChunk> chunk{};
  for (;;) {
    const long got = readSome(source.get(), chunk);
    if (got < 0) {
      error = why(onDisk);
      return false;
    }
    if (got == 0) break;
    if (!writeAll(copy.get(), std::span(chunk).first(static_cast<std::size_t>(got)))) {
      error = why(target);
      return false;
    }
  }
  // Sync comes before close because it needs the open descriptor; close is checked too, as it can
  // still report a write error.
  if (!sync(copy.get()) || !copy.close()) {
    error = why(target);
    return false;
  }
  return true;
}

bool writeAbout(const std::string& into, std::string_view about, std::string& error) {
  const std::string path = into + "/" + kAboutName;
  Descriptor file = createFile(path);
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(about.data()), about.size());
  if (file.get() < 0 || !writeAll(file.get(), bytes) || !sync(file.get()) || !file.close()) {
    error = why(path);
    return false;
  }
  return true;
}

// A file that can't be opened in either folder counts as different. Sizes are compared first, to
// spare reading files that can't match.
bool sameFile(const std::string& a, const std::string& b, std::string_view name) {
  std::string ignored;
  const Descriptor first = openToRead(a, name, ignored, ignored), second = openToRead(b, name, ignored, ignored);
  struct stat one {}, two {};
  if (first.get() < 0 || second.get() < 0 || fstat(first.get(), &one) != 0 || fstat(second.get(), &two) != 0 ||
      one.st_size != two.st_size)
    return false;
  std::array<std::uint8_t, kChunk> left{}, right{};
  for (;;) {
    const long got = readSome(first.get(), left);
    // readSome fills whole chunks, so both buffers hold the same stretch of their files; unequal
    // counts mean unequal lengths.
    if (got < 0 || readSome(second.get(), right) != got) return false;
    if (got == 0) return true;
    if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(got)) != 0) return false;
  }
}

bool renameFolder(const std::string& from, const std::string& to) {
  operation();
  return rename(from.c_str(), to.c_str()) == 0;
}

// "saves/one" gives "saves/.one.partial". It stays in the same parent, because rename can't cross
// file systems.
std::string leftoverName(const std::string& folder) {
  const std::size_t slash = folder.rfind('/');
  return folder.substr(0, slash + 1) + "." + folder.substr(slash + 1) + ".partial";
}

}  // namespace

std::string absolutePath(const std::string& folder) {
  std::array<char, PATH_MAX> path{};
  return realpath(folder.c_str(), path.data()) != nullptr ? std::string(path.data()) : std::string();
}

// Creates one level only. A folder already there is accepted, but lstat doesn't follow links, so a
// link to a folder is refused.
bool makeFolder(const std::string& folder, std::string& error) {
  operation();
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = why(folder);
    return false;
  }
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) {
    error = why(folder);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = folder + ": not a folder";
    return false;
  }
  return true;
}

// The result is empty both for an empty folder and for one that can't be opened; the order is
// whatever readdir gives.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  if (!listing) return names;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

// Succeeds only if `into` is filled; a longer file passes, its rest unread. After a failure `into`
// may be partly overwritten.
bool readStart(const std::string& folder, std::string_view name, std::span<std::uint8_t> into, std::string& error) {
  std::string onDisk;
  const Descriptor file = openToRead(folder, name, onDisk, error);
  if (file.get() < 0) return false;
  const long got = readSome(file.get(), into);
  if (got < 0) {
    error = why(onDisk);
    return false;
  }
  if (static_cast<std::size_t>(got) != into.size()) {
    error = onDisk + ": " + std::to_string(got) + " bytes long, must be " + std::to_string(into.size());
    return false;
  }
  return true;
}

// Stops at the first difference; an empty list of names counts as the same.
bool sameFiles(const std::string& a, const std::string& b, std::span<const std::string_view> names) {
  for (const std::string_view name : names)
    if (!sameFile(a, b, name)) return false;
  return true;
}

bool copySave(const std::string& from, const std::string& into, std::span<const std::string_view> names,
              std::string_view about, std::string& error) {
  struct stat info {};
  // Only ENOENT proves the name free; any other lstat error is refused as well.
  if (lstat(into.c_str(), &info) == 0 || errno != ENOENT) {
    error = into + ": is there already";
    return false;
  }
  const std::string partial = leftoverName(into);
  // What an interrupted earlier try left under this name would make mkdir fail.
  removeCopy(partial);
  operation();
  if (mkdir(partial.c_str(), 0700) != 0) {
    error = why(partial);
    return false;
  }
  bool done = true;
  // Once one copy fails the rest are skipped, so `error` keeps the first failure.
  for (const std::string_view name : names) done = done && copyFile(from, name, partial, error);
  done = done && writeAbout(partial, about, error);
  // The entries are synced before the rename, so the final name doesn't reach the disk ahead of
  // them.
  if (done && !syncFolder(partial)) {
    error = why(partial);
    done = false;
  }
  // Only a whole copy gets its name; the folder above is synced so that the name stays too.
  const std::string parent = into.substr(0, into.rfind('/'));
  if (done && (!renameFolder(partial, into) || !syncFolder(parent))) {
    error = why(into);
    done = false;
  }
  // `error` is already built here, so the removal may change errno freely.
  if (!done) removeCopy(partial);
  return done;
}

// Clears one level: a subfolder resists unlink, and then rmdir fails and the folder stays.
// Failures aren't reported. The inner block closes the listing before rmdir.
void removeCopy(const std::string& folder) {
  {
    std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing) return;
    while (const dirent* entry = readdir(listing.get())) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      operation();
      unlink((folder + "/" + name).c_str());
    }
  }
  operation();
  rmdir(folder.c_str());
}

void setOperationHook(void (*beforeOperation)()) { operationHook = beforeOperation; }

// Matches the names leftoverName makes. It must not run during a copySave into the same parent,
// whose unfinished folder it would delete. namesIn has finished its listing before the first
// removal.
void removeLeftovers(const std::string& parent) {
  for (const std::string& name : namesIn(parent))
    if (name.starts_with('.') && name.ends_with(".partial")) removeCopy(parent + "/" + name);
}

}  // namespace platform::backups
