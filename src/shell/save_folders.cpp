#include "shell/save_folders.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/common/folders.hpp"
#include "platform/common/save_files.hpp"
#include "platform/common/shown_text.hpp"
#include "savedata/save_set.hpp"

namespace shell {

SaveSummary summarizeFolder(const std::string& folder) {
  SaveSummary summary;
  std::string saveInfo;
  for (const savedata::SaveFile& file : savedata::kSaveFiles) {
    const std::string onDisk = platform::files::saveFileIn(folder, file.name);
    if (onDisk.empty()) return {};
    const std::string path = joinPath(folder, onDisk);
    summary.writtenAt = std::max(summary.writtenAt, platform::folders::writtenAt(path).value_or(0));
    if (file.name == "SAVEINFO.DAT") saveInfo = path;
  }
  std::array<std::uint8_t, savedata::kSaveInfoBytes> bytes{};
  const long got = platform::folders::readStart(saveInfo, bytes);
  summary.name = savedata::saveNameIn(std::span(bytes).first(static_cast<std::size_t>(std::max(got, 0L))));
  summary.holdsSave = true;
  return summary;
}

bool holdsAnySaveFile(const std::string& folder) {
  const platform::folders::Listing listing = platform::folders::list(folder);
  return std::any_of(listing.files.begin(), listing.files.end(), [](const std::string& file) {
    return std::any_of(savedata::kSaveFiles.begin(), savedata::kSaveFiles.end(), [&](const savedata::SaveFile& save) {
      return platform::files::sameIgnoringCase(file, save.name);
    });
  });
}

Subfolders subfoldersOf(const std::string& folder) {
  platform::folders::Listing listing = platform::folders::list(folder);
  Subfolders found{std::move(listing.folders), std::move(listing.error)};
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

std::string joinPath(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string parentOf(const std::string& folder) {
  const std::size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return folder.substr(0, slash);
}

std::string shownText(std::string_view raw, std::size_t cells) {
  std::string shown;
  raw = raw.substr(0, std::min(raw.size(), cells));
  // The font has glyphs for printable ASCII alone: a character of more bytes is no more shown
  // than one that may not be shown at all.
  for (std::size_t at = 0; at < raw.size(); ++at)
    shown.push_back(platform::text::printableLength(raw.substr(at)) == 1 ? raw[at] : '?');
  return shown;
}

std::string shownFolder(const std::string& folder, const std::string& home, std::size_t cells) {
  std::string path = folder;
  if (home != "/" && (folder == home || folder.starts_with(home + "/"))) path = "~" + folder.substr(home.size());
  if (path.size() > cells && cells > 3) path = "..." + path.substr(path.size() - (cells - 3));
  return shownText(path, cells);
}

std::string pageCounter(std::size_t page, std::size_t pages) {
  const auto number = [](std::size_t n) {
    if (n > 999) return std::string("999+");
    return (n < 10 ? "0" : "") + std::to_string(n);
  };
  const std::string words = "PAGE " + number(page) + " OF " + number(pages);
  return words.size() <= kPageCounterCells ? words : "PAGE " + number(page) + "/" + number(pages);
}

}  // namespace shell
