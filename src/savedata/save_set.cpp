#include "savedata/save_set.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/platform.hpp"

namespace savedata {

std::array<std::uint8_t, kSaveSetBytes> saveSet{};

std::string_view textAt(std::size_t offset, std::size_t maxBytes) {
  const std::size_t end = std::min(offset + maxBytes, kSaveSetBytes);
  const std::uint8_t* first = saveSet.data() + std::min(offset, end);
  const std::uint8_t* last = std::find(first, static_cast<const std::uint8_t*>(saveSet.data() + end), std::uint8_t{0});
  return {reinterpret_cast<const char*>(first), static_cast<std::size_t>(last - first)};
}

namespace {

// The files' bytes on their way in, and their old bytes while a SAVE writes over them. The save
// layer keeps its own, rather than borrowing the display's scratch screen, so that it never
// reaches up into the display.
std::array<std::uint8_t, kSaveSetBytes> scratch{};

std::span<std::uint8_t> inSaveSet(const SaveFile& file) {
  return std::span<std::uint8_t>(saveSet).subspan(file.offset, file.size);
}

}  // namespace

LoadResult loadSaveSet() {
  // All eight are read before any reaches the SaveSet, so that a refused folder leaves nothing
  // of itself behind.
  for (std::uint8_t index : kLoadOrder) {
    const SaveFile& file = kSaveFiles[index];
    const std::span<std::uint8_t> staging = std::span(scratch).subspan(file.offset, file.size);
    const int handle = platform::openExisting(file.name, kSaveFileNames);
    if (handle < 0) return {platform::fileError()};
    const long got = platform::readFile(handle, staging);
    if (got < 0) {
      const std::string why = platform::fileError();
      platform::closeFile(handle);
      return {why};
    }
    // A file that misbehaves on the way in would be no safer to write back later.
    if (!platform::closeFile(handle)) return {platform::fileError()};
    // A short file would leave part of its place holding bytes that are not the game's, and a
    // save would then write them out as if they were.
    if (got != file.size)
      return {std::string(file.name) + ": " + std::to_string(got) + " bytes long, must be " +
              std::to_string(file.size)};
  }
  saveSet = scratch;
  return {};
}

SaveResult writeSaveSet() {
  SaveResult result;
  // The file's bytes as they are before the write, so that a write that fails half-way can be
  // undone: a file is left either as it was or fully written, never half of each.
  const std::span<std::uint8_t> before = scratch;
  for (std::size_t index = 0; index < kSaveFiles.size(); ++index) {
    const SaveFile& file = kSaveFiles[index];
    const auto fail = [&](const std::string& why) {
      platform::errorLine(why);
      result.failedFiles |= static_cast<std::uint8_t>(1u << index);
    };
    const int handle = platform::openExisting(file.name, kSaveFileNames);
    if (handle < 0) {
      fail(platform::fileError());
      continue;
    }
    const long had = platform::readFile(handle, before.first(file.size));
    if (had != file.size) {
      // Without the old bytes a failed write could not be undone, so nothing is written.
      fail(had < 0 ? platform::fileError()
                   : std::string(file.name) + ": " + std::to_string(had) + " bytes long, must be " +
                         std::to_string(file.size) + "; not written");
      platform::closeFile(handle);
      continue;
    }
    const long wrote = platform::writeFile(handle, inSaveSet(file));
    if (wrote != file.size) {
      fail(wrote < 0 ? platform::fileError()
                     : std::string(file.name) + ": wrote " + std::to_string(wrote) + " of " +
                           std::to_string(file.size) + " bytes");
      platform::writeFile(handle, before.first(file.size));
    }
    if (!platform::closeFile(handle)) fail(platform::fileError());
  }
  return result;
}

}  // namespace savedata
