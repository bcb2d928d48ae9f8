/*
 * Carries a short list of folders from run to run as escaped text, one folder a line. rememberSave
 * loads the list, moves its folder to the front and replaces the file with formatRecent's text;
 * loadRecent reads that file back through parseRecent. Nothing is cached in memory, so each call
 * works from the file. Reading is strict: one bad line discards the whole list, and the next
 * rememberSave then starts again from a list of one.
 */
#include "shell/recent_saves.hpp"

#include <algorithm>
#include <optional>

#include "platform/common/shown_text.hpp"
#include "platform/common/state_folder.hpp"
#include "platform/platform.hpp"

namespace shell {

namespace {

constexpr std::string_view kHeader = "quartermaster recent saves 1";
constexpr std::size_t kLongestLine = 8192;
// The header and ten folder lines, each at its longest plus a newline: 11 * 8193 = 90,123 bytes.
constexpr std::size_t kLongestFile = (kRecentSaves + 1) * (kLongestLine + 1);

// Takes an unsigned char so that bytes from 0x80 up, as in UTF-8 names, are not negative and pass
// unescaped. '%' is included so that decoding is unambiguous.
bool escaped(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%'; }

// Lower-case digits are refused, which voids the list, so the writer must keep to upper case.
std::optional<int> hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<std::string> decodeLine(std::string_view line) {
  std::string folder;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c != '%') {
      if (escaped(c)) return std::nullopt;
      folder.push_back(static_cast<char>(c));
      continue;
    }
    // Both digits must lie inside the line: "/a%2" fails here with 2 + 2 >= 4, while "/a%25"
    // decodes to "/a%".
    if (i + 2 >= line.size()) return std::nullopt;
    const auto high = hexValue(line[i + 1]), low = hexValue(line[i + 2]);
    if (!high || !low) return std::nullopt;
    folder.push_back(static_cast<char>(*high * 16 + *low));
    i += 2;
  }
  // Only absolute folders: a relative one would mean another folder in every start.
  if (!folder.starts_with('/') || folder.find('\0') != std::string::npos) return std::nullopt;
  return folder;
}

namespace storage = platform::storage;

constexpr const char* kListName = "recent";

}  // namespace

std::string formatRecent(const std::vector<std::string>& folders) {
  std::string text(kHeader);
  text.push_back('\n');
  for (const std::string& folder : folders) {
    for (const char ch : folder) {
      const auto c = static_cast<unsigned char>(ch);
      if (escaped(c)) {
        text.push_back('%');
        platform::text::appendHex(text, c, 2, true);
      } else {
        text.push_back(ch);
      }
    }
    text.push_back('\n');
  }
  return text;
}

std::vector<std::string> parseRecent(std::string_view text) {
  // The size test keeps the index after it in range when the text is the header alone.
  if (!text.starts_with(kHeader) || text.size() == kHeader.size() || text[kHeader.size()] != '\n') return {};
  std::vector<std::string> folders;
  text.remove_prefix(kHeader.size() + 1);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Every line ends with its newline: a list cut short by a crash is no list.
    if (end == std::string_view::npos || end > kLongestLine) return {};
    const std::optional<std::string> folder = decodeLine(text.substr(0, end));
    if (!folder) return {};
    if (std::find(folders.begin(), folders.end(), *folder) == folders.end()) folders.push_back(*folder);
    text.remove_prefix(end + 1);
  }
  // Cut only after the loop, so a bad line past the tenth still voids the list.
  if (folders.size() > kRecentSaves) folders.resize(kRecentSaves);
  return folders;
}

std::vector<std::string> loadRecent() {
  const storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::State, false);
  if (!state.ok()) return {};
  const storage::Result<std::string> text = storage::readSmallFile(state.value, kListName, kLongestFile);
  return text.ok() ? parseRecent(text.value) : std::vector<std::string>{};
}

void rememberSave(const std::string& folder) {
  std::vector<std::string> folders = loadRecent();
  // The same list again is not written: a start that opens the last save changes nothing.
  if (!folders.empty() && folders.front() == folder) return;
  // Erased before the insert, so a known folder moves up instead of appearing twice; a new one can
  // make eleven, and the resize drops the oldest.
  std::erase(folders, folder);
  folders.insert(folders.begin(), folder);
  if (folders.size() > kRecentSaves) folders.resize(kRecentSaves);
  const storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::State, true);
  storage::Error failed = state.error;
  if (!failed) {
    const std::string text = formatRecent(folders);
    failed = storage::replaceFile(state.value, kListName,
                                  std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    failed.file = state.value.name() + "/" + kListName;
  }
  if (failed) platform::errorLine("cannot keep the list of recent saves: " + failed.line());
}

}  // namespace shell
