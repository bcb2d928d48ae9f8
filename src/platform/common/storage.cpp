// The storage calls, over whichever table of operations is in use, and the table of a POSIX
// system, which every backend starts from.
#include "platform/storage.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>

namespace platform::storage {

std::string Error::line() const { return file.empty() ? reason : file + ": " + reason; }

Error systemError(std::string_view file, std::string_view operation, int errorNumber) {
  return {std::string(file), std::string(operation), std::strerror(errorNumber), errorNumber};
}
Error refusal(std::string_view file, std::string_view operation, std::string_view reason) {
  return {std::string(file), std::string(operation), std::string(reason), 0};
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}
Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

Kind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return Kind::File;
  if (S_ISDIR(mode)) return Kind::Folder;
  if (S_ISLNK(mode)) return Kind::Link;
  if (S_ISFIFO(mode)) return Kind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Kind::Device;
  return Kind::Other;
}

// The system says "too many levels of symbolic links"; the one link there is the reason.
Error linkRefused(const std::string& name) {
  Error error = refusal(name, "open", "is a symbolic link");
  error.number = ELOOP;
  return error;
}

Result<Folder> posixOpenFolder(const Folder* at, const std::string& path, bool followLinks, std::string shownAs,
                               Area area) {
  if (shownAs.empty()) shownAs = path;
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
  const int fd = ::openat(at != nullptr ? at->fd() : AT_FDCWD, path.c_str(), flags);
  if (fd >= 0) return {Folder(fd, std::move(shownAs), area), {}};
  const int why = errno;
  // A link met with O_NOFOLLOW and O_DIRECTORY is "not a directory" to the system.
  struct stat info {};
  if (!followLinks && (why == ELOOP || (why == ENOTDIR && fstatat(at != nullptr ? at->fd() : AT_FDCWD, path.c_str(),
                                                                   &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                                                           S_ISLNK(info.st_mode))))
    return {{}, linkRefused(shownAs)};
  return {{}, systemError(shownAs, "open", why)};
}

Result<File> posixOpenFile(const Folder& at, const std::string& name, Mode mode, std::string shownAs) {
  if (shownAs.empty()) shownAs = name;
  // Never O_TRUNC, and O_CREAT only with O_EXCL: a file that is there keeps its bytes until they
  // are written over. O_NOFOLLOW: a link could lead anywhere, out of the folder or onto a device.
  // O_NONBLOCK: a FIFO or a device is refused below, but its open must not wait first; on the
  // regular file that is kept the flag changes nothing.
  int flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY | O_NONBLOCK; break;
    case Mode::ReadWrite: flags |= O_RDWR | O_NONBLOCK; break;
    case Mode::Create: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
  }
  const int fd = ::openat(at.fd(), name.c_str(), flags, 0600);
  if (fd < 0) {
    if (errno == ELOOP) return {{}, linkRefused(shownAs)};
    return {{}, systemError(shownAs, "open", errno)};
  }
  File file(fd, std::move(shownAs), name, at.area());
  struct stat info {};
  if (fstat(fd, &info) != 0) return {{}, systemError(file.name(), "open", errno)};
  if (S_ISDIR(info.st_mode)) return {{}, systemError(file.name(), "open", EISDIR)};
  if (!S_ISREG(info.st_mode)) return {{}, refusal(file.name(), "open", "not a regular file")};
  return {std::move(file), {}};
}

Result<std::size_t> posixRead(const File& file, std::size_t offset, std::span<std::uint8_t> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t got = pread(file.fd(), into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {done, systemError(file.name(), "read", errno)};
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return {done, {}};
}

Result<std::size_t> posixWrite(const File& file, std::size_t offset, std::span<const std::uint8_t> from) {
  std::size_t done = 0;
  while (done < from.size()) {
    const ssize_t put = pwrite(file.fd(), from.data() + done, from.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    // What reached the file is told, so the caller knows what to put back; the error says why
    // the rest did not.
    if (put <= 0) return {done, systemError(file.name(), "write", put < 0 ? errno : EIO)};
    done += static_cast<std::size_t>(put);
  }
  return {done, {}};
}

Error posixTruncate(const File& file, std::size_t length) {
  if (ftruncate(file.fd(), static_cast<off_t>(length)) == 0) return {};
  return systemError(file.name(), "truncate", errno);
}

Error posixSync(const File& file) {
  // The bytes, and the length when it changed; times of access need not reach the disk.
  if (fdatasync(file.fd()) == 0) return {};
  return systemError(file.name(), "sync", errno);
}

Error posixClose(File& file) {
  // The descriptor is gone even when close reports an error, so it is not tried again.
  if (::close(file.release()) == 0) return {};
  return systemError(file.name(), "close", errno);
}

Error posixSyncFolder(const Folder& folder) {
  if (fsync(folder.fd()) == 0) return {};
  return systemError(folder.name(), "sync", errno);
}

Result<std::vector<Entry>> posixList(const Folder& folder) {
  Result<std::vector<Entry>> listing;
  // A descriptor of its own, which the listing closes.
  const int fd = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* opened = fd >= 0 ? fdopendir(fd) : nullptr;
  if (opened == nullptr) {
    listing.error = systemError(folder.name(), "list", errno);
    if (fd >= 0) ::close(fd);
    return listing;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opened, closedir);
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    // Not followed: a link is told as a link.
    if (fstatat(dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    listing.value.push_back({std::string(name), kindOf(info.st_mode)});
  }
  return listing;
}

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

Info infoOf(const struct stat& info) {
  return {kindOf(info.st_mode),
          static_cast<std::int64_t>(info.st_mtime),
          static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size),
          nanoseconds(info.st_mtim),
          nanoseconds(info.st_ctim),
          static_cast<std::uint64_t>(info.st_nlink)};
}

Result<Info> posixLook(const Folder& at, const std::string& name) {
  struct stat info {};
  if (fstatat(at.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {{}, systemError(name, "look", errno)};
  }
  return {infoOf(info), {}};
}

Error posixMakeFolder(const Folder& at, const std::string& name) {
  if (mkdirat(at.fd(), name.c_str(), 0700) == 0) return {};
  if (errno != EEXIST) return systemError(name, "make", errno);
  struct stat info {};
  if (fstatat(at.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return systemError(name, "make", errno);
  if (!S_ISDIR(info.st_mode)) return refusal(name, "make", "not a folder");
  return {};
}

Error posixRename(const Folder& from, const std::string& fromName, const Folder& to, const std::string& toName) {
  if (renameat(from.fd(), fromName.c_str(), to.fd(), toName.c_str()) == 0) return {};
  return systemError(toName, "rename", errno);
}

Error posixRemove(const Folder& at, const std::string& name, bool folder) {
  if (unlinkat(at.fd(), name.c_str(), folder ? AT_REMOVEDIR : 0) == 0) return {};
  return systemError(name, "remove", errno);
}

// Who holds a lock on the folder `fd`, as the system lists its locks ("1: FLOCK  ADVISORY  WRITE
// 4242 fe:00:1103 0 EOF"; a waiting one has "->" before its kind), and the name of its program:
// another Quartermaster (the program or its replay runner) or another program.
void holderOf(int fd, LockHold& hold) {
  struct stat folder {};
  std::ifstream locks("/proc/locks");
  if (fstat(fd, &folder) != 0 || !locks) return;
  for (std::string line; std::getline(locks, line);) {
    char kind[16] = {};
    long process = -1;
    unsigned high = 0, low = 0;  // the device's major and minor numbers
    unsigned long inode = 0;
    if (std::sscanf(line.c_str(), "%*d: %15s %*s %*s %ld %x:%x:%lu", kind, &process, &high, &low, &inode) != 5 ||
        std::string_view(kind) != "FLOCK" || high != major(folder.st_dev) || low != minor(folder.st_dev) ||
        inode != folder.st_ino || process <= 0)
      continue;
    std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
    std::string program;
    std::getline(comm, program);
    hold.byQuartermaster = program.starts_with("quartermaster");
    if (!hold.byQuartermaster) {
      hold.program = program;
      hold.process = process;
    }
    return;
  }
}

Result<LockHold> posixLock(const Folder& folder) {
  // An advisory lock on the folder itself, which every file of the save shares and which a SAVE
  // never replaces. The game takes no such lock, so it is never held up.
  Result<LockHold> held;
  const int fd = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    held.error = systemError(folder.name(), "lock", errno);
    return held;
  }
  Folder holder(fd, folder.name(), folder.area());
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    held.value.holder = std::move(holder);
    return held;
  }
  // A file system that offers no locks at all keeps no editor out; the save still opens.
  if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return held;
  if (errno == EWOULDBLOCK) {
    held.value.inUse = true;
    holderOf(fd, held.value);
  } else
    held.error = systemError(folder.name(), "lock", errno);
  return held;
}

Info posixIdentify(const Folder& folder) {
  struct stat info {};
  if (fstat(folder.fd(), &info) != 0) return {};
  return infoOf(info);
}

void posixShare(const File& made, const File& like) {
  struct stat info {};
  if (fstat(like.fd(), &info) != 0) return;
  // The group first: a change of owner may clear bits that the mode then sets. A group this user
  // is not in is the system's to refuse, and the file keeps the user's own.
  if (fchown(made.fd(), static_cast<uid_t>(-1), info.st_gid) != 0 && errno != EPERM) return;
  // Read and write alone: nothing the program makes is run, or runs as anyone else. A mode that
  // cannot be given leaves the user's own, which only shares less.
  [[maybe_unused]] const int given = fchmod(made.fd(), info.st_mode & 0666);
}

constexpr Operations kPosix{posixOpenFolder, posixOpenFile,   posixRead,   posixWrite,      posixTruncate,
                            posixSync,       posixClose,      posixSyncFolder, posixList, posixLook,
                            posixMakeFolder, posixRename,     posixRemove, posixLock, posixIdentify,
                            posixShare};
Operations table = kPosix;

// A name of one entry of the folder, so that nothing is reached past it.
Error notAName(const std::string& name, std::string_view operation) {
  if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos) return {};
  return refusal(name, operation, "not a name in the folder");
}

}  // namespace

Operations& operations() { return table; }
const Operations& posixOperations() { return kPosix; }

Result<Folder> openFolder(const std::string& path, Area area, std::string shownAs) {
  return table.openFolder(nullptr, path, true, std::move(shownAs), area);
}
Result<Folder> openSubfolder(const Folder& at, const std::string& name, std::string shownAs) {
  if (Error refused = notAName(name, "open")) return {{}, refused};
  return table.openFolder(&at, name, false, std::move(shownAs), at.area());
}
Result<File> openFile(const Folder& at, const std::string& name, Mode mode, std::string shownAs) {
  if (Error refused = notAName(name, "open")) return {{}, refused};
  return table.openFile(at, name, mode, std::move(shownAs));
}

Result<std::string> findName(const Folder& at, std::string_view name) {
  const std::string exact(name);
  if (Error refused = notAName(exact, "open")) return {{}, refused};
  const Result<Info> there = table.look(at, exact);
  if (!there.ok() || there.value.kind != Kind::Missing) return {exact, {}};
  // A save copied from a system that ignores case may have its names in any case.
  const Result<std::vector<Entry>> listing = table.list(at);
  if (!listing.ok()) return {{}, listing.error};
  std::vector<std::string> matches;
  for (const Entry& entry : listing.value)
    if (sameIgnoringCase(entry.name, name)) matches.push_back(entry.name);
  if (matches.empty()) return {{}, systemError(name, "open", ENOENT)};
  std::sort(matches.begin(), matches.end());
  if (matches.size() > 1) {
    std::string names;
    for (const auto& match : matches) names.append(names.empty() ? "" : ", ").append(match);
    return {{}, refusal(name, "open", "more than one file has this name in another case (" + names + ")")};
  }
  return {matches.front(), {}};
}

Result<File> openAnyCase(const Folder& at, std::string_view name, Mode mode) {
  Result<File> opened = openFile(at, std::string(name), mode, std::string(name));
  if (opened.error.number != ENOENT) return opened;
  const Result<std::string> onDisk = findName(at, name);
  if (!onDisk.ok()) return {{}, onDisk.error};
  if (onDisk.value == name) return opened;
  return table.openFile(at, onDisk.value, mode, std::string(name));
}

Result<std::size_t> read(const File& file, std::span<std::uint8_t> into, std::size_t offset) {
  return table.read(file, offset, into);
}
Result<std::size_t> write(const File& file, std::span<const std::uint8_t> from, std::size_t offset) {
  return table.write(file, offset, from);
}
Error truncate(const File& file, std::size_t length) { return table.truncate(file, length); }
Error sync(const File& file) { return table.sync(file); }
Error close(File& file) { return table.close(file); }
Error syncFolder(const Folder& folder) { return table.syncFolder(folder); }
Result<std::vector<Entry>> list(const Folder& folder) { return table.list(folder); }
Result<Info> look(const Folder& at, const std::string& name) {
  if (Error refused = notAName(name, "look")) return {{}, refused};
  return table.look(at, name);
}
Error makeFolder(const Folder& at, const std::string& name) {
  if (Error refused = notAName(name, "make")) return refused;
  return table.makeFolder(at, name);
}
Error rename(const Folder& from, const std::string& fromName, const Folder& to, const std::string& toName) {
  if (Error refused = notAName(fromName, "rename")) return refused;
  if (Error refused = notAName(toName, "rename")) return refused;
  return table.rename(from, fromName, to, toName);
}
Error remove(const Folder& at, const std::string& name) {
  if (Error refused = notAName(name, "remove")) return refused;
  return table.remove(at, name, false);
}
Error removeEmptyFolder(const Folder& at, const std::string& name) {
  if (Error refused = notAName(name, "remove")) return refused;
  return table.remove(at, name, true);
}
Result<LockHold> lock(const Folder& folder) { return table.lock(folder); }
Info identify(const Folder& folder) { return table.identify(folder); }
void shareLike(const File& made, const File& like) { table.share(made, like); }
Result<Folder> reopen(const Folder& folder, Area area) {
  return table.openFolder(&folder, ".", false, folder.name(), area);
}

Error removeTree(const Folder& at, const std::string& name) {
  if (Error refused = notAName(name, "remove")) return refused;
  Result<Folder> inside = table.openFolder(&at, name, false, name, at.area());
  // A link, or a file, is removed itself: nothing it leads to is touched.
  if (inside.error.number == ELOOP || inside.error.number == ENOTDIR)
    return table.remove(at, name, false);
  if (!inside.ok()) return inside.error;
  const Result<std::vector<Entry>> listing = table.list(inside.value);
  if (!listing.ok()) return listing.error;
  for (const Entry& entry : listing.value) {
    const Error gone = entry.kind == Kind::Folder ? removeTree(inside.value, entry.name)
                                                  : table.remove(inside.value, entry.name, false);
    if (gone) return gone;
  }
  return table.remove(at, name, true);
}

Result<std::string> readSmallFile(const Folder& at, const std::string& name, std::size_t limit) {
  Result<File> file = openFile(at, name, Mode::Read);
  if (!file.ok()) return {{}, file.error};
  std::string bytes(limit + 1, '\0');
  const Result<std::size_t> got =
      table.read(file.value, 0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
  const Error closed = table.close(file.value);
  if (!got.ok()) return {{}, got.error};
  if (closed) return {{}, closed};
  if (got.value > limit) return {{}, refusal(name, "read", "longer than " + std::to_string(limit) + " bytes")};
  bytes.resize(got.value);
  return {std::move(bytes), {}};
}

namespace {

// The process whose replace of `name` made the temporary file `entry` (".NAME.PROCESS-COUNT"); 0
// for a name no replace makes.
long temporaryOf(const std::string& entry, const std::string& name) {
  const std::string start = "." + name + ".";
  if (!entry.starts_with(start)) return 0;
  const std::string_view rest = std::string_view(entry).substr(start.size());
  const std::size_t dash = rest.find('-');
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.size() <= 18 && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
  return std::stol(std::string(rest.substr(0, dash)));
}

// Removes what a replace of `name` cut off by a kill left: the temporary files of processes that
// no longer run. A live one's is its own, still being written. Each is removed itself, a link
// never followed; a folder of such a name is none of a replace's and stays.
void removeDeadTemporaries(const Folder& at, const std::string& name) {
  const Result<std::vector<Entry>> listing = table.list(at);
  for (const Entry& entry : listing.value) {
    const long process = temporaryOf(entry.name, name);
    if (process > 0 && entry.kind != Kind::Folder && kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH)
      table.remove(at, entry.name, false);
  }
}

}  // namespace

Error replaceFile(const Folder& at, const std::string& name, std::span<const std::uint8_t> bytes) {
  if (Error refused = notAName(name, "replace")) return refused;
  removeDeadTemporaries(at, name);
  // A name of its own beside the file; taken only by a crash in a run before, which a retry
  // steps past.
  static unsigned attempt = 0;
  Result<File> temporary;
  std::string temporaryName;
  for (int tries = 0; tries < 100; ++tries) {
    temporaryName = "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(++attempt);
    temporary = table.openFile(at, temporaryName, Mode::Create, name);
    if (temporary.error.number != EEXIST) break;
  }
  if (!temporary.ok()) return temporary.error;
  // Synced before the rename, so that after a crash the name holds the old file or the new one.
  Error failed = table.write(temporary.value, 0, bytes).error;
  if (!failed) failed = table.sync(temporary.value);
  if (const Error closed = table.close(temporary.value); !failed) failed = closed;
  if (!failed) failed = table.rename(at, temporaryName, at, name);
  if (failed) {
    table.remove(at, temporaryName, false);
    return failed;
  }
  return table.syncFolder(at);
}

Error makeFolderWhole(const Folder& at, const std::string& name, const std::function<Error(const Folder&)>& fill,
                      const std::string& reuse) {
  if (Error refused = notAName(name, "make")) return refused;
  const std::string partial = "." + name + ".partial";
  removeTree(at, partial);
  if (!reuse.empty()) {
    // Its old name gone on the disk before a byte of it is written over: no power cut can bring
    // it back under that name holding what it was given since.
    if (Error failed = rename(at, reuse, at, partial)) return failed;
    if (Error failed = syncFolder(at)) {
      removeTree(at, partial);
      return failed;
    }
  } else if (Error failed = makeFolder(at, partial)) {
    return failed;
  }
  Result<Folder> inside = openSubfolder(at, partial);
  Error failed = inside.error;
  if (!failed) failed = fill(inside.value);
  if (!failed) failed = syncFolder(inside.value);
  if (!failed) failed = rename(at, partial, at, name);
  if (!failed) failed = syncFolder(at);
  if (failed) removeTree(at, partial);
  return failed;
}

std::string absolutePath(const std::string& folder) {
  std::array<char, PATH_MAX> path{};
  return realpath(folder.c_str(), path.data()) != nullptr ? std::string(path.data()) : std::string();
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace platform::storage
