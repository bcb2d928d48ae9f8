#include "shell/save_folders.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "display/code_page.hpp"
#include "platform/storage.hpp"
#include "savedata/save_set.hpp"

namespace shell {

namespace {

namespace storage = platform::storage;

}  // namespace

SaveSummary summarizeFolder(const std::string& folder) {
  SaveSummary summary;
  const storage::Result<storage::Folder> opened = storage::openFolder(folder, storage::Area::State);
  if (!opened.ok()) return {};
  std::array<std::uint8_t, savedata::kSaveInfoBytes> saveInfo{};
  std::size_t saveInfoRead = 0;
  for (const savedata::SaveFile& file : savedata::kSaveFiles) {
    // Opened as a start opens it, so that exactly the folders a start would load are marked.
    storage::Result<storage::File> found = storage::openAnyCase(opened.value, file.name, storage::Mode::Read);
    if (!found.ok()) {
      // Where some of a save is, the first file a start would stop at says why it cannot open.
      SaveSummary broken;
      if (holdsAnySaveFile(folder)) broken.problem = found.error.line();
      return broken;
    }
    const storage::Result<storage::Info> info = storage::look(opened.value, found.value.onDisk());
    summary.writtenAt = std::max(summary.writtenAt, info.value.writtenAt);
    if (file.name == "SAVEINFO.DAT") saveInfoRead = storage::read(found.value, saveInfo).value;
    storage::close(found.value);
  }
  summary.name = savedata::saveNameIn(std::span(saveInfo).first(saveInfoRead));
  summary.holdsSave = true;
  return summary;
}

bool holdsAnySaveFile(const std::string& folder) {
  const storage::Result<storage::Folder> opened = storage::openFolder(folder, storage::Area::State);
  if (!opened.ok()) return false;
  const storage::Result<std::vector<storage::Entry>> listing = storage::list(opened.value);
  return std::any_of(listing.value.begin(), listing.value.end(), [](const storage::Entry& entry) {
    return entry.kind != storage::Kind::Folder &&
           std::any_of(savedata::kSaveFiles.begin(), savedata::kSaveFiles.end(), [&](const savedata::SaveFile& save) {
             return storage::sameIgnoringCase(entry.name, save.name);
           });
  });
}

Subfolders subfoldersOf(const std::string& folder) {
  Subfolders found;
  const storage::Result<storage::Folder> opened = storage::openFolder(folder, storage::Area::State);
  const storage::Result<std::vector<storage::Entry>> listing =
      opened.ok() ? storage::list(opened.value) : storage::Result<std::vector<storage::Entry>>{{}, opened.error};
  if (!listing.ok()) found.error = listing.error.reason;
  for (const storage::Entry& entry : listing.value) {
    // A link to a folder is browsed as the folder it leads to, as the user made it to be.
    if (entry.kind == storage::Kind::Folder ||
        (entry.kind == storage::Kind::Link && isFolder(joinPath(folder, entry.name))))
      found.names.push_back(entry.name);
  }
  // Letters in either case side by side, as a user looks for them, and the hidden folders after
  // the others: saves often live in one (a game's own folder under home), but most days they
  // are in the way. Byte order breaks ties.
  const auto key = [](const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return std::pair(name.starts_with('.'), lower);
  };
  std::sort(found.names.begin(), found.names.end(), [&](const std::string& a, const std::string& b) {
    const auto ka = key(a), kb = key(b);
    return ka != kb ? ka < kb : a < b;
  });
  return found;
}

bool isFolder(const std::string& path) { return storage::openFolder(path, storage::Area::State).ok(); }

std::string saveFolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const bool datName = name.size() > 4 && storage::sameIgnoringCase(name.substr(name.size() - 4), ".DAT");
  if (!datName || isFolder(path)) return path;
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string joinPath(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string parentOf(const std::string& folder) {
  const std::size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return folder.substr(0, slash);
}

std::string shownFolder(const std::string& folder, const std::string& home, std::size_t cells) {
  std::string path = folder;
  if (home != "/" && (folder == home || folder.starts_with(home + "/"))) path = "~" + folder.substr(home.size());
  std::string shown = display::codePageText(path);
  if (shown.size() > cells && cells > 1) shown = display::kCutMark + shown.substr(shown.size() - (cells - 1));
  return shown;
}

std::string pageCounter(std::size_t page, std::size_t pages) {
  const std::size_t width = std::max<std::size_t>(2, std::to_string(pages).size());
  const auto number = [&](std::size_t n) {
    const std::string digits = std::to_string(n);
    return std::string(width - std::min(width, digits.size()), '0') + digits;
  };
  const std::string shown = number(page), count = number(pages);
  for (const std::string& format : {"PAGE " + shown + " OF " + count, "PAGE " + shown + "/" + count,
                                    shown + " OF " + count, shown + "/" + count})
    if (format.size() <= kPageCounterCells) return format;
  // Past a million pages only the page itself fits.
  return shown;
}

}  // namespace shell
