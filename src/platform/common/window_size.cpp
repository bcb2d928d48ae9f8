/*
 * Picks a window's first scale, and keeps its size and fullscreen flag as a short text in the
 * state folder. Storing formats the text and replaces the file with it; loading reads it and
 * accepts only the exact layout within bounds. A failure on the way to loading gives no value,
 * without a reason, while storing returns its error.
 */
#include "platform/common/window_size.hpp"

#include <algorithm>
#include <charconv>

#include "platform/common/state_folder.hpp"

namespace platform::windowSize {

namespace {

constexpr std::string_view kHeader = "quartermaster window 1\n";
constexpr int kScreenWidth = 320, kScreenHeight = 200;
// Wider or taller than any display is a number gone wrong, not a window.
constexpr int kLargest = 32768;
// The longest text format makes within kLargest is 53 bytes; a file over this limit loads as
// nothing remembered.
constexpr std::size_t kLongestFile = 128;

// "WORD NUMBER[ NUMBER]\n" at the front of `text`, taken off it; false for anything else.
bool takeLine(std::string_view& text, std::string_view word, int* first, int* second) {
  if (!text.starts_with(word) || text.size() == word.size() || text[word.size()] != ' ') return false;
  text.remove_prefix(word.size() + 1);
  for (int* value : {first, second}) {
    if (value == nullptr) continue;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    // from_chars accepts a minus sign, so signs are refused here. Its error is tested first: past
    // it, text has a front.
    if (error != std::errc() || end == text.data() || text.front() == '+' || text.front() == '-') return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    const char after = value == first && second != nullptr ? ' ' : '\n';
    if (text.empty() || text.front() != after) return false;
    text.remove_prefix(1);
  }
  return true;
}

constexpr const char* kFileName = "window";

}  // namespace

// The largest whole scale within two thirds of the usable area, at least 1. For 1920 by 1040 and
// 200 rows, width allows 1280 / 320 = 4 and height 693 / 200 = 3, so 3.
int defaultScale(int usableWidth, int usableHeight, int screenRows) {
  const int byWidth = usableWidth * 2 / 3 / kScreenWidth;
  const int byHeight = usableHeight * 2 / 3 / std::max(kScreenHeight, screenRows);
  return std::max(1, std::min(byWidth, byHeight));
}

std::string format(const Remembered& window) {
  return std::string(kHeader) + "size " + std::to_string(window.width) + " " + std::to_string(window.height) +
         "\nfullscreen " + (window.fullscreen ? "1" : "0") + "\n";
}

std::optional<Remembered> parse(std::string_view text) {
  if (!text.starts_with(kHeader)) return std::nullopt;
  text.remove_prefix(kHeader.size());
  Remembered window;
  int fullscreen = 0;
  if (!takeLine(text, "size", &window.width, &window.height) || !takeLine(text, "fullscreen", &fullscreen, nullptr) ||
      !text.empty())
    return std::nullopt;
  if (window.width < kScreenWidth || window.height < kScreenHeight || window.width > kLargest ||
      window.height > kLargest || (fullscreen != 0 && fullscreen != 1))
    return std::nullopt;
  window.fullscreen = fullscreen == 1;
  return window;
}

std::optional<Remembered> load() {
  const storage::Result<storage::Folder> state = openStateFolder(storage::Area::State, false);
  if (!state.ok()) return std::nullopt;
  const storage::Result<std::string> text = storage::readSmallFile(state.value, kFileName, kLongestFile);
  return text.ok() ? parse(text.value) : std::nullopt;
}

storage::Error store(const Remembered& window) {
  const storage::Result<storage::Folder> state = openStateFolder(storage::Area::State, true);
  if (!state.ok()) return state.error;
  const std::string text = format(window);
  storage::Error failed = storage::replaceFile(
      state.value, kFileName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // replaceFile names the bare file, or the folder when syncing that fails; either way the error
  // now names both.
  if (failed) failed.file = state.value.name() + "/" + kFileName;
  return failed;
}

}  // namespace platform::windowSize
