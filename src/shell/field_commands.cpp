#include "shell/field_commands.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/platform.hpp"
#include "resources/text_tables.hpp"
#include "savedata/catalogue.hpp"
#include "savedata/history.hpp"
#include "savedata/save_differences.hpp"
#include "savedata/save_set.hpp"
#include "savedata/session.hpp"
#include "savedata/shown_safely.hpp"
#include "shell/backup_save.hpp"
#include "shell/change_file.hpp"
#include "shell/field_text.hpp"
#include "shell/json.hpp"

namespace shell {

namespace {

using savedata::Coding;
using savedata::Field;

// Far more than --show --json prints of a whole save, and little enough to read at once.
constexpr std::size_t kLargestChangesFile = 16 << 20;

constexpr int kUnreadable = 1;  // the save, or a file, could not be read or written
constexpr int kRefused = 2;     // a name or a value, or the form of a line

int refuse(int status, const std::string& why) {
  platform::errorLine(why);
  return status;
}

// A pattern's * stands for any run of characters, dots too: country.*.funding, soldier.4.*.
// Only the last * is ever moved on, so that no pattern, however many stars it has, costs more
// than the product of the two lengths.
bool fits(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool isNumber(Coding coding) {
  return coding == Coding::Byte || coding == Coding::Word || coding == Coding::Long ||
         coding == Coding::BraveryOriginal || coding == Coding::BraveryAdded;
}

// The value as a line of --show has it: what the screen shows, and a text in quotes.
std::string lineValue(const Field& field, const savedata::Value& value) {
  if (field.coding == Coding::Text) return quotedSaveText(value.text);
  return savedata::shown(field, value);
}

// The same in JSON: a number as a number, without the screens' leading zeros.
std::string jsonValue(const Field& field, const savedata::Value& value) {
  if (field.coding == Coding::Text) return json::quoted(utf8OfSaveText(value.text));
  const std::string shown = savedata::shown(field, value);
  const bool digits = !shown.empty() && std::all_of(shown.begin(), shown.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!isNumber(field.coding) || !digits) return json::quoted(shown);
  const std::size_t first = shown.find_first_not_of('0');
  return first == std::string::npos ? "0" : shown.substr(first);
}

// The record a field belongs to, by the start of its name: as far as its pattern has numbers in
// it (soldier.4, base.2.square.3.4), or the block's name alone (saveinfo).
std::string recordOf(const Field& field) {
  const std::string_view pattern = field.pattern();
  const std::string name = field.name();
  std::size_t parts = 1, part = 0;
  for (std::size_t at = 0; at <= pattern.size(); ++part) {
    const std::size_t dot = std::min(pattern.find('.', at), pattern.size());
    if (pattern.substr(at, 1) == "<") parts = part + 1;
    at = dot + 1;
  }
  std::size_t end = name.find('.');
  for (std::size_t k = 1; k < parts && end != std::string::npos; ++k) end = name.find('.', end + 1);
  return name.substr(0, end);
}

// Loads the save as the window loads it: its lock taken, a SAVE that was cut off put back first.
// What the load had to do is said on stderr, for stdout holds only results. 0, or the status.
int loadSave(savedata::Session& session, const std::string& saveFolder) {
  platform::storage::Result<savedata::SaveFolder> save = savedata::openSaveFolder(saveFolder);
  if (!save.ok()) return refuse(kUnreadable, save.error.line());
  const savedata::LoadResult loaded = savedata::loadSaveSet(session, std::move(save.value));
  if (loaded.inUse) return refuse(kUnreadable, loaded.failure.line());
  if (!loaded.ok()) return refuse(kUnreadable, "the save cannot be read: " + loadRefusal(loaded));
  if (loaded.recovered) platform::errorLine(resources::kRecoveredText);
  for (const std::string& line : {foundFilesLine(loaded), setAsideLine(loaded.setAside)})
    if (!line.empty()) platform::errorLine(line);
  return 0;
}

int print(const std::string& text) {
  const std::string failed = platform::consoleText(text);
  if (failed.empty()) return 0;
  // A reader that stopped reading wanted no more (head, a pager left early): the end is quiet, as
  // other tools' is, though the status says that not all was written.
  if (failed == std::strerror(EPIPE)) return kUnreadable;
  return refuse(kUnreadable, "cannot write the results: " + failed);
}

struct Checked {
  const Field* field;
  savedata::Value value;
};

// Every change's name and value against the catalogue; a refusal names where it was given.
int check(const Changes& changes, const std::string& where, std::vector<Checked>& checked,
          std::map<const Field*, std::string>& given) {
  for (const Change& change : changes.list) {
    const std::string at = where + (change.line == 0 ? "" : "line " + std::to_string(change.line) + ": ");
    const std::string name = savedata::shownSafely(change.name);
    const Field* field = savedata::fieldNamed(change.name);
    if (field == nullptr) return refuse(kRefused, at + name + ": no field has this name (--show lists them)");
    const savedata::Parsed parsed = savedata::parse(*field, change.value);
    if (!parsed.value) return refuse(kRefused, at + parsed.refusal);
    const auto [before, fresh] = given.emplace(field, at.empty() ? "--set" : at.substr(0, at.size() - 2));
    if (!fresh) return refuse(kRefused, at + name + ": set twice (first by " + before->second + ")");
    checked.push_back({field, *parsed.value});
  }
  return 0;
}

}  // namespace

int showCommand(const std::string& saveFolder, const std::vector<std::string>& names, bool json) {
  const std::span<const Field> fields = savedata::fields();
  std::vector<bool> chosen(fields.size(), names.empty());
  for (const std::string& name : names) {
    bool any = false;
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fits(name, fields[i].name())) chosen[i] = any = true;
    if (!any) return refuse(kRefused, savedata::shownSafely(name) + ": no field has this name (--show lists them)");
  }
  savedata::Session session;
  if (const int status = loadSave(session, saveFolder); status != 0) return status;
  std::string text = json ? "{" : "";
  bool first = true;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!chosen[i]) continue;
    const Field& field = fields[i];
    const savedata::Value value = savedata::read(field, session.saveSet);
    if (json) {
      text += std::string(first ? "\n" : ",\n") + "  " + json::quoted(field.name()) + ": {\"value\": " +
              jsonValue(field, value) + ", \"record\": " + json::quoted(recordOf(field)) + "}";
    } else {
      text += field.name() + " = " + lineValue(field, value) + "\n";
    }
    first = false;
  }
  if (json) text += "\n}\n";
  return print(text);
}

int changeCommand(const std::string& saveFolder, const std::vector<std::string>& settings,
                  const std::optional<std::string>& changesFile, bool dryRun) {
  std::vector<Checked> checked;
  std::map<const Field*, std::string> given;
  for (const std::string& setting : settings) {
    const Changes change = changeOfSetting(setting);
    if (!change.error.empty()) return refuse(kRefused, "--set " + change.error);
    if (const int status = check(change, "", checked, given); status != 0) return status;
  }
  if (changesFile) {
    const std::string where = (*changesFile == "-" ? std::string("the standard input") : savedata::shownSafely(*changesFile)) + ", ";
    const platform::UserFile file = platform::readUserFile(*changesFile, kLargestChangesFile);
    if (!file.error.empty()) return refuse(kUnreadable, where + "cannot be read: " + file.error);
    const Changes changes = changesOfFile(file.bytes);
    if (!changes.error.empty()) return refuse(kRefused, where + changes.error);
    if (const int status = check(changes, where, checked, given); status != 0) return status;
  }

  savedata::Session session;
  if (const int status = loadSave(session, saveFolder); status != 0) return status;
  savedata::SaveSet after = session.saveSet;
  for (const Checked& change : checked) savedata::write(*change.field, change.value, after);
  if (after == session.saveSet) {
    platform::consoleLine("The save holds these values already; nothing was written.");
    return 0;
  }
  const std::vector<savedata::Difference> differences = savedata::differences(session.saveSet, after);
  if (dryRun) {
    std::string text;
    for (const savedata::Difference& difference : differences)
      text += savedata::describe(difference, session.saveSet) + "\n";
    return print(text);
  }
  {
    // All of them one change, as a press of the window's makes one, through the screens' path.
    const savedata::Press press(session);
    for (const Checked& change : checked) savedata::change(session, *change.field, change.value);
  }
  if (writeKeepingBackup(session, ChangesKept::Nowhere) != SaveOutcome::Written) return kUnreadable;
  platform::consoleLine("Changed " + savedata::summary(differences) + ".");
  return 0;
}

}  // namespace shell
