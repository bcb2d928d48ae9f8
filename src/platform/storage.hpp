// The storage seam: every file and folder the program touches (the save's files, the journal,
// the lock, the backups, the recent list, the chooser's looks at folders) goes through these
// calls, and every call goes through one table of operations. A backend may put its own entries
// in the table: the headless machine makes them fail or end the process for the runner's fault
// options, the web page writes the save's files back into the user's folder as well.
//
// Nothing here follows a symbolic link but a folder path the user typed: a file is opened only
// when it is a regular file reached without a link, a listing tells links as links, and a
// removal takes the link itself, never what it leads to. Everything is opened relative to an
// open folder, so no path is ever joined and looked up again.
//
// Every call says what went wrong as an Error value, which names the file, the operation and
// the system's reason; nothing here prints or ends the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::storage {

// What an operation is for. The headless machine counts each area's operations apart, so that
// a fault aimed at the SAVE lands on the same operation whatever the backups or the recent list
// did before it.
enum class Area : std::uint8_t {
  Save,     // the save's files, its journal wherever it lies, its lock
  Backups,  // the copies of the save in the state folder
  State,    // the rest of the state folder (the recent list) and the chooser's looks at folders
};
inline constexpr std::size_t kAreas = 3;

struct Error {
  std::string file;       // the file or folder, as the user knows it ("BASE.DAT", a path)
  std::string operation;  // "open", "read", "write", "truncate", "sync", "close", "list", ...
  std::string reason;     // the system's words for it, or the program's where it refused
  int number = 0;         // the system's error number; 0 for a refusal of the program's
  explicit operator bool() const { return !reason.empty(); }  // true when something went wrong
  // One line for a person: "FILE: reason".
  std::string line() const;
};
// The system's reason for the error number.
Error systemError(std::string_view file, std::string_view operation, int errorNumber);
Error refusal(std::string_view file, std::string_view operation, std::string_view reason);

template <class T>
struct Result {
  T value{};
  Error error;
  bool ok() const { return !error; }
};

// A descriptor of the system's, owned: moved, never copied, and closed when it goes. Letting one
// go this way loses nothing that is not already on its way to the disk, and says nothing.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }  // the caller closes it now

 private:
  int fd_ = -1;
};

// An open folder.
class Folder {
 public:
  Folder() = default;
  Folder(int fd, std::string name, Area area) : fd_(fd), name_(std::move(name)), area_(area) {}
  int fd() const { return fd_.get(); }
  bool isOpen() const { return fd() >= 0; }
  const std::string& name() const { return name_; }  // as errors name it
  Area area() const { return area_; }

 private:
  Descriptor fd_;
  std::string name_;
  Area area_ = Area::Save;
};

// An open file. Closed by close(), which says whether the close worked; one still open when it
// goes is closed without a word (a run cut off half-way).
class File {
 public:
  File() = default;
  File(int fd, std::string name, std::string onDisk, Area area)
      : fd_(fd), name_(std::move(name)), onDisk_(std::move(onDisk)), area_(area) {}
  int fd() const { return fd_.get(); }
  bool isOpen() const { return fd() >= 0; }
  const std::string& name() const { return name_; }      // as errors name it
  const std::string& onDisk() const { return onDisk_; }  // its name in its folder
  Area area() const { return area_; }
  int release() { return fd_.release(); }  // the descriptor, which the caller now closes

 private:
  Descriptor fd_;
  std::string name_, onDisk_;
  Area area_ = Area::Save;
};

enum class Mode : std::uint8_t {
  Read,       // an existing regular file
  ReadWrite,  // an existing regular file; never created, never truncated
  Create,     // a new file, readable by the user alone; one already there is an error
};
enum class Kind : std::uint8_t { Missing, File, Folder, Link, Pipe, Device, Other };
struct Entry {
  std::string name;
  Kind kind;
};
struct Info {
  Kind kind = Kind::Missing;
  std::int64_t writtenAt = 0;  // seconds since 1970
  std::uint64_t device = 0, inode = 0;
  std::uint64_t size = 0;
  // When its bytes were last written, and when anything of it last changed (its bytes, its
  // name, its permissions), in nanoseconds since 1970, as finely as the file system keeps them.
  std::int64_t writtenNs = 0, changedNs = 0;
  std::uint64_t links = 0;  // the names the file has, in any folder
};
// The save's lock: held by `holder`'s descriptor for as long as it is open. `inUse` when another
// Quartermaster, or another program, holds it; a file system that offers no locks keeps no one
// out.
struct LockHold {
  Folder holder;
  bool inUse = false;
  // When in use by a program that is not a Quartermaster, as far as the system tells: its name
  // and process number ("" and 0 when it is a Quartermaster; 0 alone when nothing is told).
  std::string program;
  long process = 0;
  bool byQuartermaster = false;
};

// --- the table ---------------------------------------------------------------------------------
// Each entry is one operation, as the fault options count them. `shownAs` is the name errors
// give. A backend that puts its own entry in calls the one it replaced for the real work.
struct Operations {
  // A folder: `path` relative to `at`, or without `at` as the user gave it (absolute, or from the
  // current folder), following links only where `followLinks`.
  Result<Folder> (*openFolder)(const Folder* at, const std::string& path, bool followLinks, std::string shownAs,
                               Area area);
  // A file of the folder by its exact name, never through a link.
  Result<File> (*openFile)(const Folder& at, const std::string& name, Mode mode, std::string shownAs);
  // From `offset` until `into` is full or the file ends: the count read.
  Result<std::size_t> (*read)(const File& file, std::size_t offset, std::span<std::uint8_t> into);
  // All of `from` at `offset`: the count written, with an error where that is less.
  Result<std::size_t> (*write)(const File& file, std::size_t offset, std::span<const std::uint8_t> from);
  Error (*truncate)(const File& file, std::size_t length);
  // The file's bytes and length on the disk itself, where a power cut keeps them.
  Error (*sync)(const File& file);
  Error (*close)(File& file);
  // The folder's names on the disk itself: files made, renamed or removed in it.
  Error (*syncFolder)(const Folder& folder);
  Result<std::vector<Entry>> (*list)(const Folder& folder);
  // What `name` in the folder is, without following a link.
  Result<Info> (*look)(const Folder& at, const std::string& name);
  Error (*makeFolder)(const Folder& at, const std::string& name);
  Error (*rename)(const Folder& from, const std::string& fromName, const Folder& to, const std::string& toName);
  // Removes the name: a file, a link (never what it leads to), or an empty folder.
  Error (*remove)(const Folder& at, const std::string& name, bool folder);
  Result<LockHold> (*lock)(const Folder& folder);
  // The open folder's device and inode, which name it however it is reached. Asked of the
  // descriptor alone, so no fault is aimed at it.
  Info (*identify)(const Folder& folder);
  // Gives the file just made the permission bits to read and write and the group that `like`
  // has, as far as the system lets this user. Of the descriptors alone, so no fault is aimed at
  // it either.
  void (*share)(const File& made, const File& like);
};
// The table in use, which a backend may change; POSIX's own until it does.
Operations& operations();
const Operations& posixOperations();

// --- the calls ---------------------------------------------------------------------------------

// A folder by the path the user gave, links and all.
Result<Folder> openFolder(const std::string& path, Area area, std::string shownAs = {});
// A subfolder, never through a link.
Result<Folder> openSubfolder(const Folder& at, const std::string& name, std::string shownAs = {});
Result<File> openFile(const Folder& at, const std::string& name, Mode mode, std::string shownAs = {});
// The save's rule for its names: the exact name when something has it, else the one name in the
// folder that equals it ignoring case. A name that more than one file has is an error.
Result<std::string> findName(const Folder& at, std::string_view name);
Result<File> openAnyCase(const Folder& at, std::string_view name, Mode mode);
Result<std::size_t> read(const File& file, std::span<std::uint8_t> into, std::size_t offset = 0);
Result<std::size_t> write(const File& file, std::span<const std::uint8_t> from, std::size_t offset = 0);
Error truncate(const File& file, std::size_t length);
Error sync(const File& file);
Error close(File& file);
Error syncFolder(const Folder& folder);
Result<std::vector<Entry>> list(const Folder& folder);
Result<Info> look(const Folder& at, const std::string& name);
// Makes the folder, readable by the user alone, unless a folder (not a link) is there already.
Error makeFolder(const Folder& at, const std::string& name);
Error rename(const Folder& from, const std::string& fromName, const Folder& to, const std::string& toName);
Error remove(const Folder& at, const std::string& name);
// Removes the folder and everything in it; a link in it is removed, never followed.
Error removeTree(const Folder& at, const std::string& name);
// Removes the folder when nothing is left in it; when something is, nothing goes.
Error removeEmptyFolder(const Folder& at, const std::string& name);
Result<LockHold> lock(const Folder& folder);
Info identify(const Folder& folder);
// A file the program makes among the user's own (the journal beside the save's files) is theirs
// to open as those are: anyone who may replay a cut-off SAVE of the save may read its journal.
void shareLike(const File& made, const File& like);
// A descriptor of its own for the same folder, for operations of another area.
Result<Folder> reopen(const Folder& folder, Area area);

// A whole small file, at most `limit` bytes; a longer one is an error.
Result<std::string> readSmallFile(const Folder& at, const std::string& name, std::size_t limit);
// Replaces the file with `bytes` in one step: they go to a new file in the same folder, synced,
// which then takes the name, and the folder is synced, so that a reader finds the old file or
// the new one, never half of one, even after a power cut.
Error replaceFile(const Folder& at, const std::string& name, std::span<const std::uint8_t> bytes);

// Makes the folder `name` in `at` whole or not at all: `fill` puts what it is to hold into a new
// folder under the hidden name ".NAME.partial", which takes `name` only once all of it is on the
// disk; then `at` is synced, so the name stays too. A folder already at `name` is replaced only
// when it is empty. A partial one left by a crash goes with the next attempt. With `reuse`, the
// folder of that name in `at` becomes the hidden one, on the disk before `fill` writes into it,
// so that what it held goes whatever becomes of the new one.
Error makeFolderWhole(const Folder& at, const std::string& name, const std::function<Error(const Folder&)>& fill,
                      const std::string& reuse = {});

// The absolute path of the folder, symbolic links resolved; "" when it cannot be had. A name,
// not an operation: nothing is opened.
std::string absolutePath(const std::string& folder);

// The two names are the same when the case of ASCII letters is ignored.
bool sameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform::storage
