/*
 * Compares two saves field by field, and lists the kinds of field a save has. The comparison reads
 * both sides into whole images, the second from a folder or, failing that, from a backup of the
 * first, then prints the differing fields and a count of the differing bytes outside them. Its
 * exit status tells equal, different and unreadable apart.
 */
#include "shell/catalogue_commands.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/platform.hpp"
#include "savedata/backups.hpp"
#include "savedata/catalogue.hpp"
#include "savedata/save_differences.hpp"
#include "savedata/save_set.hpp"
#include "shell/backup_commands.hpp"
#include "shell/save_folders.hpp"

namespace shell {

namespace {

// Not 1, which diffCommand returns for saves that differ.
constexpr int kRefused = 2;

using Files = std::array<std::uint8_t, savedata::kSaveSetBytes>;

int refuse(const std::string& why) {
  platform::errorLine(why);
  return kRefused;
}

// The eight files of the save in `path` (or in the folder of the save file `path` names).
platform::storage::Error readSave(const std::string& path, Files& into) {
  const platform::storage::Result<savedata::SaveFolder> save = savedata::openSaveFolder(saveFolderOf(path));
  return save.ok() ? savedata::readSaveFiles(save.value, into) : save.error;
}

}  // namespace

int diffCommand(const std::string& a, const std::string& b) {
  static Files first, second;
  // Opened here and not through readSave, since the path is needed again to find the backups of A.
  const platform::storage::Result<savedata::SaveFolder> save = savedata::openSaveFolder(saveFolderOf(a));
  if (!save.ok()) return refuse(save.error.line());
  if (const platform::storage::Error unread = savedata::readSaveFiles(save.value, first)) return refuse(unread.line());
  // B is a folder when there is one of that name; else it names a backup of A.
  if (const platform::storage::Error unread = readSave(b, second)) {
    const std::vector<savedata::Backup> backups = savedata::listBackups(save.value.path);
    std::string why;
    const savedata::Backup* backup = backupNamed(backups, b, why);
    if (backup == nullptr) return refuse(unread.line() + "; and " + why);
    if (const platform::storage::Error damaged = savedata::readBackup(*backup, save.value.path, second))
      return refuse("the backup of " + backup->name + " cannot be read: " + damaged.reason);
  }
  const std::vector<savedata::Difference> found = savedata::differences(first, second);
  for (const savedata::Difference& difference : found) platform::consoleLine(savedata::describe(difference, first));
  // Bytes outside the known fields count too: with no field line printed, one such byte still
  // makes the status 1.
  const std::size_t others = savedata::otherDifferingBytes(first, second);
  if (others > 0)
    platform::consoleLine(std::to_string(others) + (others == 1 ? " byte" : " bytes") +
                          " that no field holds differ" + (others == 1 ? "s" : ""));
  return found.empty() && others == 0 ? 0 : 1;
}

int listFieldsCommand() {
  const std::vector<savedata::FieldKind> kinds = savedata::fieldKinds();
  std::size_t widest = 0;
  for (const savedata::FieldKind& kind : kinds) widest = std::max(widest, kind.pattern.size());
  for (const savedata::FieldKind& kind : kinds) {
    std::string line(kind.pattern);
    // With a widest pattern of 20, one of 12 gets 20 + 2 - 12 = 10 spaces, so the ranges line up.
    // `widest` is the maximum over this same list, so the unsigned subtraction cannot wrap.
    line.append(widest + 2 - line.size(), ' ').append(kind.range);
    if (!kind.changedByScreens) line.append(" (shown only; no screen changes it)");
    platform::consoleLine(line);
  }
  return 0;
}

}  // namespace shell
