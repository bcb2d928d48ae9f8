#include "savedata/backup_copies.hpp"

#include <array>
#include <cstring>

namespace savedata::backup_copies {

namespace {

constexpr const char* kAboutName = "about.txt";
constexpr std::size_t kChunk = 65536;

// Copies one save file, whole, from `folder` into the folder `into` under the name it has, synced.
storage::Error copyFile(const storage::Folder& folder, std::string_view name, const storage::Folder& into) {
  storage::Result<storage::File> source = storage::openAnyCase(folder, name, storage::Mode::Read);
  if (!source.ok()) return source.error;
  storage::Result<storage::File> copy = storage::openFile(into, source.value.onDisk(), storage::Mode::Create);
  if (!copy.ok()) return copy.error;
  std::array<std::uint8_t, kChunk> chunk{};
  for (std::size_t at = 0;;) {
    const storage::Result<std::size_t> got = storage::read(source.value, chunk, at);
    if (!got.ok()) return got.error;
    if (got.value == 0) break;
    if (storage::Error failed = storage::write(copy.value, std::span(chunk).first(got.value), at).error) return failed;
    at += got.value;
  }
  storage::Error failed = storage::sync(copy.value);
  if (const storage::Error closed = storage::close(copy.value); !failed) failed = closed;
  if (const storage::Error closed = storage::close(source.value); !failed) failed = closed;
  return failed;
}

storage::Error writeAbout(const storage::Folder& into, std::string_view about) {
  storage::Result<storage::File> file = storage::openFile(into, kAboutName, storage::Mode::Create);
  if (!file.ok()) return file.error;
  storage::Error failed =
      storage::write(file.value, std::span(reinterpret_cast<const std::uint8_t*>(about.data()), about.size())).error;
  if (!failed) failed = storage::sync(file.value);
  if (const storage::Error closed = storage::close(file.value); !failed) failed = closed;
  return failed;
}

bool sameFile(const storage::Folder& a, const storage::Folder& b, std::string_view name) {
  const storage::Result<storage::File> first = storage::openAnyCase(a, name, storage::Mode::Read),
                                       second = storage::openAnyCase(b, name, storage::Mode::Read);
  if (!first.ok() || !second.ok()) return false;
  std::array<std::uint8_t, kChunk> left{}, right{};
  for (std::size_t at = 0;;) {
    const storage::Result<std::size_t> got = storage::read(first.value, left, at),
                                       other = storage::read(second.value, right, at);
    if (!got.ok() || !other.ok() || got.value != other.value) return false;
    if (got.value == 0) return true;
    if (std::memcmp(left.data(), right.data(), got.value) != 0) return false;
    at += got.value;
  }
}

}  // namespace

storage::Error readStart(const storage::Folder& folder, std::string_view name, std::span<std::uint8_t> into) {
  storage::Result<storage::File> file = storage::openAnyCase(folder, name, storage::Mode::Read);
  if (!file.ok()) return file.error;
  const storage::Result<std::size_t> got = storage::read(file.value, into);
  storage::close(file.value);
  if (!got.ok()) return got.error;
  if (got.value != into.size())
    return storage::refusal(file.value.onDisk(), "read",
                            std::to_string(got.value) + " bytes long, must be " + std::to_string(into.size()));
  return {};
}

bool sameFiles(const storage::Folder& a, const storage::Folder& b, std::span<const std::string_view> names) {
  for (const std::string_view name : names)
    if (!sameFile(a, b, name)) return false;
  return true;
}

storage::Error copySave(const storage::Folder& from, const storage::Folder& parent, const std::string& name,
                        std::span<const std::string_view> names, std::string_view about) {
  const storage::Result<storage::Info> there = storage::look(parent, name);
  if (!there.ok()) return there.error;
  if (there.value.kind != storage::Kind::Missing) return storage::refusal(name, "make", "is there already");
  // Only a whole copy gets its name.
  return storage::makeFolderWhole(parent, name, [&](const storage::Folder& into) {
    storage::Error failed;
    for (const std::string_view file : names)
      if (!failed) failed = copyFile(from, file, into);
    return failed ? failed : writeAbout(into, about);
  });
}

void removeCopy(const storage::Folder& parent, const std::string& name) { storage::removeTree(parent, name); }

void removeLeftovers(const storage::Folder& parent) {
  const storage::Result<std::vector<storage::Entry>> listing = storage::list(parent);
  for (const storage::Entry& entry : listing.value)
    if (entry.name.starts_with('.') && entry.name.ends_with(".partial")) removeCopy(parent, entry.name);
}

}  // namespace savedata::backup_copies
