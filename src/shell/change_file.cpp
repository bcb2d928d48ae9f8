#include "shell/change_file.hpp"

#include "savedata/shown_safely.hpp"
#include "shell/field_text.hpp"
#include "shell/json.hpp"

namespace shell {

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string lineNumbered(std::size_t line) { return line == 0 ? std::string() : "line " + std::to_string(line) + ": "; }

// NAME=VALUE, the spaces around either taken away. False with `error` set when there is no '='.
bool takeSetting(std::string_view setting, std::size_t line, Changes& changes) {
  const std::size_t equals = setting.find('=');
  const std::string_view name = trimmed(setting.substr(0, equals == std::string_view::npos ? 0 : equals));
  if (equals == std::string_view::npos || name.empty()) {
    // A --set takes its setting in one word; a file's line may space it out, as --show prints it.
    changes.error = lineNumbered(line) + (line == 0 ? "NAME=VALUE" : "NAME = VALUE") + " is expected, not \"" +
                    savedata::shownSafely(setting) + "\"";
    return false;
  }
  const SaveText value = saveTextOfWritten(trimmed(setting.substr(equals + 1)));
  if (!value.error.empty()) {
    changes.error = lineNumbered(line) + savedata::shownSafely(name) + ": " + value.error;
    return false;
  }
  changes.list.push_back({std::string(name), value.bytes, line});
  return true;
}

Changes ofLines(std::string_view text) {
  Changes changes;
  std::size_t line = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(start, end - start);
    if (row.ends_with('\r')) row.remove_suffix(1);
    ++line;
    start = end + 1;
    const std::string_view content = trimmed(row);
    if (content.empty() || content.starts_with('#')) continue;
    if (!takeSetting(content, line, changes)) return changes;
  }
  return changes;
}

// A member of the object: the value itself, or an object as --show --json gives each field,
// whose "value" is taken and whose "record" says only where the field belongs.
Changes ofJson(std::string_view text) {
  Changes changes;
  const json::Parsed parsed = json::parse(text);
  if (!parsed.error.empty()) {
    changes.error = parsed.error;
    return changes;
  }
  if (parsed.value.kind != json::Value::Kind::Object) {
    changes.error = "line 1: the JSON is to be one object of NAME: VALUE";
    return changes;
  }
  for (const auto& [name, member] : parsed.value.members) {
    const std::string where = lineNumbered(member.line) + savedata::shownSafely(name) + ": ";
    const json::Value* value = &member;
    if (member.kind == json::Value::Kind::Object) {
      value = nullptr;
      for (const auto& [key, part] : member.members) {
        if (key == "value") {
          value = &part;
        } else if (key != "record") {
          changes.error = where + "a field's object holds \"value\" and \"record\", not \"" +
                          savedata::shownSafely(key) + "\"";
          return changes;
        }
      }
      if (value == nullptr) {
        changes.error = where + "the field's object has no \"value\"";
        return changes;
      }
    }
    if (value->kind == json::Value::Kind::Number) {
      changes.list.push_back({name, value->text, value->line});
    } else if (value->kind == json::Value::Kind::String) {
      const SaveText bytes = saveTextOfUtf8(value->text);
      if (!bytes.error.empty()) {
        changes.error = where + bytes.error;
        return changes;
      }
      changes.list.push_back({name, bytes.bytes, value->line});
    } else {
      changes.error = where + "a value is a number or a text in quotes";
      return changes;
    }
  }
  return changes;
}

}  // namespace

Changes changeOfSetting(std::string_view setting) {
  Changes changes;
  takeSetting(setting, 0, changes);
  return changes;
}

Changes changesOfFile(std::string_view text) {
  // The mark some editors put before UTF-8 text says nothing of the changes.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && (text[first] == '{' || text[first] == '[') ? ofJson(text) : ofLines(text);
}

}  // namespace shell
