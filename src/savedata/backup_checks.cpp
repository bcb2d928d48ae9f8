/*
 * Turns a record of backup checks into lines of text and back, and keeps that text in one file per
 * key under the state folder. On the way in, load bounds the file's size, reads it and parses it
 * strictly, and a failure at any step gives an empty record. On the way out, store writes the
 * whole record over the old one, so a caller that wants to keep earlier entries must load them,
 * change them and store the lot. Neither function reports an error.
 */
#include "savedata/backup_checks.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/common/shown_text.hpp"
#include "platform/common/state_folder.hpp"
#include "platform/storage.hpp"

namespace savedata::backup_checks {

namespace {

namespace storage = platform::storage;

constexpr std::string_view kFolderName = "backup-checks";
// Compared whole with a file's first line, so changing it makes every record written before read
// as empty.
constexpr std::string_view kHeading = "quartermaster backup checks 1";
// A line is under 2 KB; far more than the backups any save keeps.
constexpr std::size_t kLongestRecord = 16 * 1024 * 1024;

// Any bytes as one word: "x" and two hexadecimal digits a byte.
std::string word(std::string_view text) {
  // The leading "x" keeps an empty text a word that >> can read, and hexadecimal keeps spaces and
  // line ends from splitting a line: "A b" becomes x412062, "" becomes x.
  std::string out = "x";
  for (const char c : text) platform::text::appendHex(out, static_cast<std::uint8_t>(c), 2);
  return out;
}

std::optional<std::string> unword(const std::string& text) {
  // One "x" and two digits a byte make the length odd; that also keeps text[i + 1] below inside
  // the string.
  if (text.empty() || text[0] != 'x' || text.size() % 2 == 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < text.size(); i += 2) {
    const auto digit = [](char c) {
      return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    const int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

// text() uses the row it finds without testing for the end, so every BackupState that is stored
// needs one here.
constexpr std::pair<BackupState, std::string_view> kStates[] = {
    {BackupState::Whole, "whole"}, {BackupState::OlderFormat, "older"}, {BackupState::Damaged, "damaged"}};

std::optional<Record> parsed(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeading) return std::nullopt;
  Record record;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, name, state, look, saveName, damage, rest;
    words >> kind;
    if (kind == "told" && words >> name && !(words >> rest)) {
      const auto told = unword(name);
      if (!told) return std::nullopt;
      record.told.insert(*told);
      continue;
    }
    // Exactly six words, as in "check b1 whole L x x", where both last texts are empty. One bad
    // line, even a blank one, rejects the whole record.
    if (kind != "check" || !(words >> name >> state >> look >> saveName >> damage) || words >> rest) return std::nullopt;
    Check check{look, {}, {}, {}};
    const auto named = std::find_if(std::begin(kStates), std::end(kStates), [&](const auto& s) { return s.second == state; });
    const auto shown = unword(saveName), why = unword(damage);
    if (named == std::end(kStates) || !shown || !why) return std::nullopt;
    check.state = named->first;
    check.saveName = *shown;
    check.damage = *why;
    // For a name that comes twice, emplace keeps the first check.
    record.checks.emplace(name, std::move(check));
  }
  return record;
}

std::string text(const Record& record) {
  std::string out = std::string(kHeading) + "\n";
  for (const auto& [name, check] : record.checks) {
    const BackupState state = check.state;
    const auto named = std::find_if(std::begin(kStates), std::end(kStates), [&](const auto& s) { return s.first == state; });
    // The name and the look go in bare, so each must be one word without spaces and not empty, or
    // parsed() refuses the record.
    out += "check " + name + " " + std::string(named->second) + " " + check.look + " " + word(check.saveName) + " " +
           word(check.damage) + "\n";
  }
  for (const std::string& name : record.told) out += "told " + word(name) + "\n";
  return out;
}

}  // namespace

Record load(const std::string& key) {
  const storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::Backups, false);
  if (!state.ok()) return {};
  const storage::Result<storage::Folder> folder = storage::openSubfolder(state.value, std::string(kFolderName));
  if (!folder.ok()) return {};
  // Read to its length, which the look gives: a buffer of the longest there could be would cost
  // more than the reading.
  const storage::Result<storage::Info> there = storage::look(folder.value, key);
  if (!there.ok() || there.value.kind != storage::Kind::File || there.value.size > kLongestRecord) return {};
  const storage::Result<std::string> bytes = storage::readSmallFile(folder.value, key, there.value.size);
  if (!bytes.ok()) return {};
  return parsed(bytes.value).value_or(Record{});
}

void store(const std::string& key, const Record& record) {
  const storage::Result<storage::Folder> state = platform::openStateFolder(storage::Area::Backups, true);
  if (!state.ok() || storage::makeFolder(state.value, std::string(kFolderName))) return;
  const storage::Result<storage::Folder> folder = storage::openSubfolder(state.value, std::string(kFolderName));
  if (!folder.ok()) return;
  // An empty record needs no file, as load gives the same for a missing one.
  if (record.checks.empty() && record.told.empty()) {
    storage::remove(folder.value, key);
    return;
  }
  const std::string bytes = text(record);
  storage::replaceFile(folder.value, key, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace savedata::backup_checks
