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
    // Nothing was written, so a failed close loses nothing and is not looked at.
    platform::closeFile(handle);
    if (got < 0) refuseFolder(platform::fileError());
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
    const long wrote = platform::writeFile(handle, inSaveSet(file));
    if (wrote < 0) {
      fail(platform::fileError());
    } else if (wrote != file.size) {
      fail(std::string(file.name) + ": wrote " + std::to_string(wrote) + " of " +
           std::to_string(file.size) + " bytes");
    }
    if (!platform::closeFile(handle)) fail(platform::fileError());
  }
  return result;
}

}  // namespace savedata
