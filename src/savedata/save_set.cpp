#include "savedata/save_set.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "display/screen.hpp"
#include "platform/platform.hpp"
#include "resources/text_tables.hpp"

namespace savedata {

std::array<std::uint8_t, kSaveSetBytes> saveSet{};

std::string_view textAt(std::size_t offset, std::size_t maxBytes) {
  const std::size_t end = std::min(offset + maxBytes, kSaveSetBytes);
  const std::uint8_t* first = saveSet.data() + std::min(offset, end);
  const std::uint8_t* last = std::find(first, static_cast<const std::uint8_t*>(saveSet.data() + end), std::uint8_t{0});
  return {reinterpret_cast<const char*>(first), static_cast<std::size_t>(last - first)};
}

namespace {

[[noreturn]] void refuseFolder(const std::string& why) {
  platform::consoleLine(resources::kNotFoundText);
  platform::errorLine(why);
  platform::terminate(1);
}

std::span<std::uint8_t> inSaveSet(const SaveFile& file) {
  return std::span<std::uint8_t>(saveSet).subspan(file.offset, file.size);
}

}  // namespace

void loadSaveSet() {
  // The files are read first into the start of the OffscreenBuffer, which holds nothing else
  // until the first picture is drawn.
  const std::span<std::uint8_t> staging = display::offscreenBuffer();
  for (std::uint8_t index : kLoadOrder) {
    const SaveFile& file = kSaveFiles[index];
    const int handle = platform::openExisting(file.name);
    if (handle < 0) refuseFolder(platform::fileError());
    const long got = platform::readFile(handle, staging.first(file.size));
    if (got < 0) refuseFolder(platform::fileError());
    // A file that misbehaves on the way in would be no safer to write back later.
    if (!platform::closeFile(handle)) refuseFolder(platform::fileError());
    // A short file would leave part of its place holding whatever the staging area held, and a
    // save would then write that out as if it were the game's data.
    if (got != file.size)
      refuseFolder(std::string(file.name) + ": " + std::to_string(got) + " bytes long, must be " +
                   std::to_string(file.size));
    std::memcpy(inSaveSet(file).data(), staging.data(), file.size);
  }
}

SaveResult writeSaveSet() {
  SaveResult result;
  // The file's bytes as they are before the write, so that a write that fails half-way can be
  // undone: a file is left either as it was or fully written, never half of each.
  const std::span<std::uint8_t> before = display::offscreenBuffer();
  for (std::size_t index = 0; index < kSaveFiles.size(); ++index) {
    const SaveFile& file = kSaveFiles[index];
    const auto fail = [&](const std::string& why) {
      platform::errorLine(why);
      result.failedFiles |= static_cast<std::uint8_t>(1u << index);
    };
    const int handle = platform::openExisting(file.name);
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
