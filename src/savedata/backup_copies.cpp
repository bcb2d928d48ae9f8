#include "savedata/backup_copies.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/common/sha256.hpp"

namespace savedata::backup_copies {

namespace {

constexpr const char* kAboutName = "about.txt";
constexpr const char* kDigestName = "digest.txt";
constexpr std::size_t kChunk = 65536;
// A digest line: 64 hexadecimal digits, two spaces, a file name; eight of them, with room for
// long names.
constexpr std::size_t kLongestDigestFile = 8 * (64 + 2 + NAME_MAX + 1);

// The file `name` of a copy being made in `into`, opened to be written: a new one, or where the
// copy is written over an old one (`over`), the file of that name there, written over in place,
// which takes the file system fewer steps than one removed and one made anew.
storage::Result<storage::File> openForCopy(const storage::Folder& into, const std::string& name, bool over,
                                           const std::string& shownAs) {
  if (over) {
    storage::Result<storage::File> there = storage::openFile(into, name, storage::Mode::ReadWrite, shownAs);
    if (there.ok() || there.error.number != ENOENT) return there;
  }
  return storage::openFile(into, name, storage::Mode::Create, shownAs);
}

// The end of a file written from its start, `length` long, and its bytes and length on the disk.
storage::Error finish(const storage::File& file, std::size_t length, bool over) {
  if (over)
    if (storage::Error failed = storage::truncate(file, length)) return failed;
  return storage::sync(file);
}

// Copies one save file, whole, from `folder` into the folder `into` under the name it has,
// synced; `digestLine` gets its line of the digest file, `onDisk` the name. What goes wrong with
// the copy names the copy, `shownAs` followed by its name, not the save's file.
storage::Error copyFile(const storage::Folder& folder, std::string_view name, const storage::Folder& into, bool over,
                        const std::string& shownAs, std::string& digestLine, std::string& onDisk) {
  storage::Result<storage::File> source = storage::openAnyCase(folder, name, storage::Mode::Read);
  if (!source.ok()) return source.error;
  onDisk = source.value.onDisk();
  storage::Result<storage::File> copy = openForCopy(into, onDisk, over, shownAs + onDisk);
  if (!copy.ok()) return copy.error;
  platform::sha256::Hasher hasher;
  std::array<std::uint8_t, kChunk> chunk{};
  std::size_t at = 0;
  for (;;) {
    const storage::Result<std::size_t> got = storage::read(source.value, chunk, at);
    if (!got.ok()) return got.error;
    if (got.value == 0) break;
    const auto piece = std::span(chunk).first(got.value);
    hasher.add(piece);
    if (storage::Error failed = storage::write(copy.value, piece, at).error) return failed;
    at += got.value;
  }
  storage::Error failed = finish(copy.value, at, over);
  if (const storage::Error closed = storage::close(copy.value); !failed) failed = closed;
  if (const storage::Error closed = storage::close(source.value); !failed) failed = closed;
  digestLine = platform::sha256::hex(hasher.finish()) + "  " + onDisk + "\n";
  return failed;
}

storage::Error writeText(const storage::Folder& into, const char* name, bool over, const std::string& shownAs,
                         std::string_view text) {
  storage::Result<storage::File> file = openForCopy(into, name, over, shownAs + name);
  if (!file.ok()) return file.error;
  storage::Error failed =
      storage::write(file.value, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())).error;
  if (!failed) failed = finish(file.value, text.size(), over);
  if (const storage::Error closed = storage::close(file.value); !failed) failed = closed;
  return failed;
}

// The digest of the open file, whole.
storage::Result<std::string> digestOf(const storage::File& file) {
  platform::sha256::Hasher hasher;
  std::array<std::uint8_t, kChunk> chunk{};
  for (std::size_t at = 0;;) {
    const storage::Result<std::size_t> got = storage::read(file, chunk, at);
    if (!got.ok()) return {{}, got.error};
    if (got.value == 0) break;
    hasher.add(std::span(chunk).first(got.value));
    at += got.value;
  }
  return {platform::sha256::hex(hasher.finish()), {}};
}

// The lines of a digest file, as copySave writes them: 64 lower-case hexadecimal digits, two
// spaces and a name. Nothing for anything else.
std::optional<std::vector<std::pair<std::string, std::string>>> digestLines(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> lines;  // name, digest
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    // The last line needs its newline too, so a digest file cut short inside a line is refused.
    // Empty text passes as an empty list, and the count in checkDigest then decides.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(at, end - at);
    // The length test comes first: it keeps begin() + 64 inside the line, and being above 66 it
    // leaves at least one character for the name.
    const bool hex = line.size() > 66 && std::all_of(line.begin(), line.begin() + 64, [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    if (!hex || line.substr(64, 2) != "  ") return std::nullopt;
    lines.emplace_back(std::string(line.substr(66)), std::string(line.substr(0, 64)));
    at = end + 1;
  }
  return lines;
}

std::string leftoverName(const std::string& name) { return "." + name + ".partial"; }

// True when the file `name` holds the same bytes in both folders, up to `length` of them.
bool sameFile(const storage::Folder& a, const storage::Folder& b, std::string_view name, std::size_t length) {
  const storage::Result<storage::File> first = storage::openAnyCase(a, name, storage::Mode::Read),
                                       second = storage::openAnyCase(b, name, storage::Mode::Read);
  if (!first.ok() || !second.ok()) return false;
  std::array<std::uint8_t, kChunk> left{}, right{};
  for (std::size_t at = 0; at < length;) {
    const storage::Result<std::size_t> got = storage::read(first.value, left, at),
                                       other = storage::read(second.value, right, at);
    if (!got.ok() || !other.ok() || got.value != other.value) return false;
    if (got.value == 0) return true;
    if (std::memcmp(left.data(), right.data(), got.value) != 0) return false;
    at += got.value;
  }
  return true;
}

// The names in the copy that copySave wrote there: the save's files that its digest names, those
// the program finds there by their names, the digest and about.txt. A digest names nothing else
// that could go: a name in it that is none of the save's is no file of the copy's.
std::vector<std::string> namesWritten(const storage::Folder& copy, std::span<const std::string_view> names) {
  std::vector<std::string> written{kDigestName, kAboutName};
  const auto add = [&](const std::string& name) {
    if (std::find(written.begin(), written.end(), name) == written.end()) written.push_back(name);
  };
  const storage::Result<std::string> text = storage::readSmallFile(copy, kDigestName, kLongestDigestFile);
  if (const auto lines = text.ok() ? digestLines(text.value) : std::nullopt)
    for (const auto& line : *lines)
      if (std::any_of(names.begin(), names.end(),
                      [&](std::string_view save) { return storage::sameIgnoringCase(line.first, save); }))
        add(line.first);
  for (const std::string_view name : names)
    if (const storage::Result<std::string> found = storage::findName(copy, name); found.ok()) add(found.value);
  return written;
}

// True when the folder holds nothing but entries of those names and no folder; with
// `ownedAlone`, nothing but regular files that have no other name, in this folder or elsewhere.
bool onlyThese(const storage::Folder& folder, const std::vector<std::string>& names, bool ownedAlone = false) {
  const storage::Result<std::vector<storage::Entry>> listing = storage::list(folder);
  return listing.ok() && std::all_of(listing.value.begin(), listing.value.end(), [&](const storage::Entry& entry) {
           if (std::find(names.begin(), names.end(), entry.name) == names.end()) return false;
           if (!ownedAlone) return entry.kind != storage::Kind::Folder;
           const storage::Result<storage::Info> info = storage::look(folder, entry.name);
           return info.ok() && info.value.kind == storage::Kind::File && info.value.links == 1;
         });
}

// Removes the copy under the hidden name `leftover`: what copySave wrote in it, then the folder
// when nothing is left. One that still holds what someone else put in it takes back the name of
// the backup it was, when that is free, so that nothing of theirs is left under a hidden name.
// A link or a file of that name is removed itself.
void clearLeftover(const storage::Folder& parent, const std::string& leftover, std::span<const std::string_view> names) {
  const storage::Result<storage::Folder> copy = storage::openSubfolder(parent, leftover);
  if (copy.error.number == ELOOP || copy.error.number == ENOTDIR) storage::remove(parent, leftover);
  if (!copy.ok()) return;
  for (const std::string& file : namesWritten(copy.value, names)) storage::remove(copy.value, file);
  if (!storage::removeEmptyFolder(parent, leftover)) return;
  const std::string name = leftover.substr(1, leftover.size() - leftoverName("").size());
  if (storage::look(parent, name).value.kind == storage::Kind::Missing) storage::rename(parent, leftover, parent, name);
}

}  // namespace

storage::Error readStart(const storage::Folder& folder, std::string_view name, std::span<std::uint8_t> into) {
  storage::Result<storage::File> file = storage::openAnyCase(folder, name, storage::Mode::Read);
  if (!file.ok()) return file.error;
  const storage::Result<std::size_t> got = storage::read(file.value, into);
  storage::close(file.value);
  if (!got.ok()) return got.error;
  // Only a file that is too short is refused. With 100 bytes wanted, one of 99 gives an error,
  // while one of 120 passes with its last 20 unread.
  if (got.value != into.size())
    return storage::refusal(file.value.onDisk(), "read",
                            std::to_string(got.value) + " bytes long, must be " + std::to_string(into.size()));
  return {};
}

bool sameFiles(const storage::Folder& a, const storage::Folder& b, std::span<const std::string_view> names) {
  // The starts first, which hold the game's bytes: a copy of another version differs there, and
  // is told apart without reading the rest of files that a tool left long.
  for (const std::string_view name : names)
    if (!sameFile(a, b, name, kChunk)) return false;
  for (const std::string_view name : names)
    if (!sameFile(a, b, name, SIZE_MAX)) return false;
  return true;
}

std::string lookAt(const storage::Folder& parent, const std::string& name, std::span<const std::string_view> names,
                   std::int64_t& lastChange) {
  const storage::Result<storage::Folder> copy = storage::openSubfolder(parent, name);
  if (!copy.ok()) return {};
  std::string look;
  lastChange = 0;
  const auto add = [&](std::string_view shown, const storage::Info& info) {
    look.append(shown).append(":").append(std::to_string(static_cast<int>(info.kind)));
    for (const std::uint64_t figure : {info.device, info.inode, info.size})
      look.append(":").append(std::to_string(figure));
    look.append(":").append(std::to_string(info.writtenNs)).append(":").append(std::to_string(info.changedNs)).append("|");
    lastChange = std::max({lastChange, info.writtenNs, info.changedNs});
  };
  // The folder's own times change with every name made, removed or renamed in it, so a file
  // that comes in another case is seen too.
  add(".", storage::identify(copy.value));
  for (const std::string_view file : names) {
    storage::Result<storage::Info> info = storage::look(copy.value, std::string(file));
    std::string found(file);
    if (info.ok() && info.value.kind == storage::Kind::Missing) {
      const storage::Result<std::string> inAnyCase = storage::findName(copy.value, file);
      if (inAnyCase.ok()) {
        found = inAnyCase.value;
        info = storage::look(copy.value, found);
      }
    }
    if (!info.ok()) return {};
    add(found, info.value);
  }
  const storage::Result<storage::Info> digest = storage::look(copy.value, kDigestName);
  if (!digest.ok()) return {};
  add(kDigestName, digest.value);
  return look;
}

bool holdsOnlyCopy(const storage::Folder& parent, const std::string& name, std::span<const std::string_view> names) {
  const storage::Result<storage::Folder> copy = storage::openSubfolder(parent, name);
  return copy.ok() && onlyThese(copy.value, namesWritten(copy.value, names), true);
}

storage::Error copySave(const storage::Folder& from, const storage::Folder& parent, const std::string& name,
                        std::span<const std::string_view> names, std::string_view about, const std::string& over) {
  const storage::Result<storage::Info> there = storage::look(parent, name);
  if (!there.ok()) return there.error;
  if (there.value.kind != storage::Kind::Missing) return storage::refusal(name, "make", "is there already");
  // Only a whole copy gets its name, and what goes wrong in it is said of the files under it.
  const std::string shown = parent.name() + "/" + name + "/";
  const bool reused = !over.empty();
  return storage::makeFolderWhole(
      parent, name,
      [&](const storage::Folder& into) {
        storage::Error failed;
        std::string digests, line, onDisk;
        std::vector<std::string> written{kDigestName, kAboutName};
        for (const std::string_view file : names) {
          if (!failed) failed = copyFile(from, file, into, reused, shown, line, onDisk);
          digests += line;
          written.push_back(onDisk);
        }
        if (!failed) failed = writeText(into, kDigestName, reused, shown, digests);
        if (!failed) failed = writeText(into, kAboutName, reused, shown, about);
        // A file of the old copy that the new one has under another name (a save file now named
        // in another case) is no file of the new one.
        if (!failed && reused)
          for (const storage::Entry& entry : storage::list(into).value)
            if (std::find(written.begin(), written.end(), entry.name) == written.end())
              if ((failed = storage::remove(into, entry.name))) break;
        return failed;
      },
      over);
}

Digest checkDigest(const storage::Folder& copy, std::span<const std::string_view> names, std::string& why) {
  const storage::Result<storage::Info> there = storage::look(copy, kDigestName);
  // Only a look that succeeds and finds nothing counts as Missing. If the look itself fails,
  // control goes on to the read, and an error there gives Differs; the caller may accept a Missing
  // copy as one of the older format, so the two must stay apart.
  if (there.ok() && there.value.kind == storage::Kind::Missing) return Digest::Missing;
  const storage::Result<std::string> text = storage::readSmallFile(copy, kDigestName, kLongestDigestFile);
  if (!text.ok()) {
    why = text.error.line();
    return Digest::Differs;
  }
  const auto lines = digestLines(text.value);
  if (!lines) {
    why = std::string(kDigestName) + ": not a digest of the files";
    return Digest::Differs;
  }
  // Equal counts, with each name then found among the lines, leave no room for extra or doubled
  // lines: if one of eight lines stood twice, one of eight different files would have none and be
  // refused below.
  if (lines->size() != names.size()) {
    why = std::string(kDigestName) + ": names " + std::to_string(lines->size()) + " files, not " +
          std::to_string(names.size());
    return Digest::Differs;
  }
  for (const std::string_view name : names) {
    storage::Result<storage::File> file = storage::openAnyCase(copy, name, storage::Mode::Read);
    if (!file.ok()) {
      why = file.error.line();
      return Digest::Differs;
    }
    const std::string& onDisk = file.value.onDisk();
    const auto line = std::find_if(lines->begin(), lines->end(), [&](const auto& entry) { return entry.first == onDisk; });
    if (line == lines->end()) {
      why = std::string(kDigestName) + ": has no digest of " + onDisk;
      return Digest::Differs;
    }
    const storage::Result<std::string> digest = digestOf(file.value);
    // Closed before the digest is looked at, so that the failure returns below leave no file open.
    storage::close(file.value);
    if (!digest.ok()) {
      why = digest.error.line();
      return Digest::Differs;
    }
    if (digest.value != line->second) {
      why = onDisk + ": not as it was copied (its digest differs)";
      return Digest::Differs;
    }
  }
  return Digest::Matches;
}

std::vector<std::string> foldersIn(const storage::Folder& parent) {
  std::vector<std::string> names;
  // Hidden leftovers are folders as well and are listed here; backupsIn drops them because their
  // names do not parse as a backup's.
  for (const storage::Entry& entry : storage::list(parent).value)
    if (entry.kind == storage::Kind::Folder) names.push_back(entry.name);
  return names;
}

void removeCopy(const storage::Folder& parent, const std::string& name, std::span<const std::string_view> names) {
  const storage::Result<storage::Folder> copy = storage::openSubfolder(parent, name);
  if (!copy.ok()) return;
  const std::vector<std::string> written = namesWritten(copy.value, names);
  if (!onlyThese(copy.value, written)) {
    // The user's own stay where they put them; what is left of the copy is damaged, never whole.
    for (const std::string& file : written) storage::remove(copy.value, file);
    return;
  }
  const std::string leftover = leftoverName(name);
  clearLeftover(parent, leftover, names);
  // The hidden name before a file goes, so that a run cut off half-way leaves no damaged backup
  // under its name but what the next removeLeftovers clears. No sync of its own: a power cut may
  // bring the copy back under its name with some of its files gone, which is listed as damaged and
  // pruned again by the next SAVE, but never a copy torn and taken as whole, for each file goes
  // whole or not at all.
  if (storage::rename(parent, name, parent, leftover)) return;
  clearLeftover(parent, leftover, names);
}

void removeLeftovers(const storage::Folder& parent, std::span<const std::string_view> names) {
  const storage::Result<std::vector<storage::Entry>> listing = storage::list(parent);
  for (const storage::Entry& entry : listing.value)
    if (entry.name.size() > leftoverName("").size() && entry.name.starts_with('.') && entry.name.ends_with(".partial"))
      clearLeftover(parent, entry.name, names);
}

}  // namespace savedata::backup_copies
