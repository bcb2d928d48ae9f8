#include "app/web_saves.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/common/shown_text.hpp"
#include "platform/common/state_folder.hpp"
#include "platform/storage.hpp"
#include "savedata/backup_copies.hpp"
#include "savedata/backups.hpp"
#include "savedata/save_set.hpp"

namespace web_saves {

namespace {

namespace storage = platform::storage;

constexpr std::string_view kSaves = "/saves/";
constexpr std::string_view kSaveInfoFileName = [] {
  for (const savedata::SaveFile& file : savedata::kSaveFiles)
    if (file.offset == savedata::kSaveInfoFile) return file.name;
  return std::string_view();
}();

// The save's name in the SAVEINFO.DAT of `folder`; nothing when it cannot be read.
std::optional<std::string> saveNameOf(const storage::Folder& folder) {
  std::array<std::uint8_t, savedata::kSaveInfoBytes> saveInfo{};
  if (savedata::backup_copies::readStart(folder, kSaveInfoFileName, saveInfo)) return std::nullopt;
  return std::string(savedata::saveNameIn(saveInfo));
}

// The save's name as one name of a path: letters, digits and '_' as they are, every other byte
// '%' and two hexadecimal digits, after "name-" (so that no name is empty, "." or "..").
std::string pathOf(std::string_view saveName, std::string_view folderName) {
  std::string path = std::string(kSaves) + "name-";
  for (const char c : saveName) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (plain) {
      path += c;
    } else {
      path += '%';
      platform::text::appendHex(path, static_cast<std::uint8_t>(c), 2);
    }
  }
  return path.append("/").append(folderName);
}

// The folder's name in a key that earlier versions made of /saves/<the folder's name>; nothing
// for any other key, and for one shortened to its digest, which cannot be read back.
std::optional<std::string> olderFolderName(std::string_view key) {
  constexpr std::string_view kOlder = "saves-";
  if (!key.starts_with(kOlder)) return std::nullopt;
  std::string name;
  for (std::size_t i = kOlder.size(); i < key.size(); ++i) {
    if (key[i] != '%') {
      name += key[i];
      continue;
    }
    if (i + 2 >= key.size()) return std::nullopt;
    const std::string digits(key.substr(i + 1, 2));
    if (digits.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
    name += static_cast<char>(std::stoi(digits, nullptr, 16));
    i += 2;
  }
  // Only a key that this very name gives back: a key of the new kind has a '-' of its own.
  if (name.empty() || name.find('/') != std::string::npos || savedata::backupKey(std::string(kSaves) + name) != key)
    return std::nullopt;
  return name;
}

}  // namespace

std::string pathFor(const std::string& staged, const std::string& folderName) {
  const storage::Result<storage::Folder> folder = storage::openFolder(staged, storage::Area::Backups);
  const std::optional<std::string> saveName = folder.ok() ? saveNameOf(folder.value) : std::nullopt;
  return pathOf(saveName.value_or(""), folderName);
}

void moveOlderBackups() {
  const std::string state = platform::stateFolder();
  if (state.empty()) return;
  const storage::Result<storage::Folder> all = storage::openFolder(state + "/backups", storage::Area::Backups);
  if (!all.ok()) return;
  for (const std::string& key : savedata::backup_copies::foldersIn(all.value)) {
    const std::optional<std::string> folderName = olderFolderName(key);
    if (!folderName) continue;
    const storage::Result<storage::Folder> older = storage::openSubfolder(all.value, key);
    if (!older.ok()) continue;
    for (const std::string& name : savedata::backup_copies::foldersIn(older.value)) {
      if (!savedata::parseBackupName(name)) continue;
      const storage::Result<storage::Folder> backup = storage::openSubfolder(older.value, name);
      const std::optional<std::string> saveName = backup.ok() ? saveNameOf(backup.value) : std::nullopt;
      if (!saveName) continue;
      const std::string ownKey = savedata::backupKey(pathOf(*saveName, *folderName));
      if (storage::makeFolder(all.value, ownKey)) continue;
      const storage::Result<storage::Folder> own = storage::openSubfolder(all.value, ownKey);
      // A backup of that name there already is left as it is, and so is this one.
      if (!own.ok() || storage::look(own.value, name).value.kind != storage::Kind::Missing) continue;
      storage::rename(older.value, name, own.value, name);
    }
    // Gone once the last backup has left it; what cannot go keeps it.
    const storage::Result<std::vector<storage::Entry>> left = storage::list(older.value);
    if (left.ok() && left.value.empty()) storage::removeTree(all.value, key);
  }
}

}  // namespace web_saves
