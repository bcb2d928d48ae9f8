#include "savedata/save_set.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/platform.hpp"
#include "savedata/backups.hpp"
#include "savedata/save_transaction.hpp"

namespace savedata {

std::array<std::uint8_t, kSaveSetBytes> saveSet{};

std::string_view textIn(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t maxBytes) {
  const std::size_t end = std::min(offset + maxBytes, bytes.size());
  const std::uint8_t* first = bytes.data() + std::min(offset, end);
  const std::uint8_t* last = std::find(first, bytes.data() + end, std::uint8_t{0});
  return {reinterpret_cast<const char*>(first), static_cast<std::size_t>(last - first)};
}

std::string_view textAt(std::size_t offset, std::size_t maxBytes) { return textIn(saveSet, offset, maxBytes); }

std::string_view saveNameIn(std::span<const std::uint8_t> saveInfo) {
  return textIn(saveInfo, kSaveInfoName, kSaveInfoNameBytes);
}

namespace {

// The files' bytes on their way in, so that a refused folder leaves the SaveSet as it was.
std::array<std::uint8_t, kSaveSetBytes> staging{};

LoadResult refused(std::string why) {
  platform::unlockSave();
  return {std::move(why)};
}

}  // namespace

LoadResult loadSaveSet() {
  switch (platform::lockSave()) {
    case platform::LockResult::Taken: break;
    case platform::LockResult::InUse: return {"the save is open in another Quartermaster", true};
    case platform::LockResult::Failed: return {platform::fileError()};
  }
  // Before a byte is read: what a SAVE that was cut off wrote is put back first.
  LoadResult result;
  std::string why;
  const Recovery recovery = recoverInterruptedSave(why);
  if (recovery == Recovery::Failed) return refused(why);
  result.recovered = recovery == Recovery::Restored;
  for (std::uint8_t index : kLoadOrder) {
    const SaveFile& file = kSaveFiles[index];
    const int handle = platform::openExisting(file.name, kSaveFileNames);
    if (handle < 0) return refused(platform::fileError());
    const long got = platform::readFile(handle, std::span(staging).subspan(file.offset, file.size));
    if (got < 0) {
      why = platform::fileError();
      platform::closeFile(handle);
      return refused(why);
    }
    // A file that misbehaves on the way in would be no safer to write back later.
    if (!platform::closeFile(handle)) return refused(platform::fileError());
    // A short file would leave part of its place holding bytes that are not the game's, and a
    // save would then write them out as if they were.
    if (got != file.size)
      return refused(std::string(file.name) + ": " + std::to_string(got) + " bytes long, must be " +
                     std::to_string(file.size));
  }
  saveSet = staging;
  noteOnDisk();
  return result;
}

void releaseSaveSet() { platform::unlockSave(); }

}  // namespace savedata
