/*
 * Turns a script's text into the list of commands the runner plays. parseScript() cuts the text
 * into lines, skips blank and comment lines, and gives each other line to a LineParser, which
 * checks the words and appends commands to the shared ParseResult. One line may become several
 * commands, each carrying the line's number for later messages. A line's words are checked before
 * its first command is added. The first bad line empties the list and leaves its number and
 * reason, so a script is accepted whole or not at all.
 */
#include "script.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/platform.hpp"
#include "savedata/save_set.hpp"

namespace replay {

namespace {

// The line's words, split at runs of spaces and tabs.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// The whole word must be a plain decimal number no greater than `most`. With 319, "319" passes,
// while "320", "12a", "-1", "+5" and an empty word give nothing, as does a number too big for 32
// bits.
std::optional<std::uint32_t> numberIn(std::string_view word, std::uint32_t most) {
  std::uint32_t value = 0;
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (status != std::errc{} || end != word.data() + word.size() || value > most) return std::nullopt;
  return value;
}

std::optional<int> buttonIn(std::string_view word) {
  if (word == "left") return 0;
  if (word == "right") return 1;
  return std::nullopt;
}

// The text after the leading words, each followed by exactly one space: what comes after is
// taken verbatim, spaces and all.
std::optional<std::string_view> restAfter(std::string_view line, const std::vector<std::string_view>& words,
                                          std::size_t count) {
  // The prefix is rebuilt with single spaces and must open the line exactly. "type  hi" therefore
  // types " hi", the second space belonging to the text, while an indented line or two spaces
  // between the leading words is refused, and so is an empty text.
  if (words.size() < count) return std::nullopt;
  std::string prefix;
  for (std::size_t i = 0; i < count; ++i) prefix.append(words[i]).push_back(' ');
  if (!line.starts_with(prefix) || line.size() == prefix.size()) return std::nullopt;
  return line.substr(prefix.size());
}

// The keys a script can name, as the keyboard enters them.
struct NamedKey {
  std::string_view name;
  std::uint16_t keystroke;
};
constexpr NamedKey kNamedKeys[] = {
    {"escape", 0x1B},
    {"ctrl+q", 0x11},
    {"ctrl+z", platform::kUndoKey},
    {"ctrl+y", platform::kRedoKey},
    {"ctrl+shift+z", platform::kRedoKey},
    {"home", platform::kHomeKey},
    {"end", platform::kEndKey},
    {"pageup", platform::kPageUpKey},
    {"pagedown", platform::kPageDownKey},
    {"f2", platform::kChangesKey},
};

class LineParser {
 public:
  LineParser(ParseResult& result, int number, std::string_view line)
      : result_(result), number_(number), line_(line) {}

  // False when the line is bad; the result then says why.
  bool parse() {
    const std::vector<std::string_view> words = wordsOf(line_);
    // front() needs at least one word, which holds because parseScript() skips blank lines; bad()
    // relies on this too.
    const std::string_view name = words.front();
    const std::size_t args = words.size() - 1;
    if (name == "move" || name == "click" || name == "rclick") {
      if (args != 2) return bad("wants X and Y");
      const auto x = numberIn(words[1], 319), y = numberIn(words[2], 199);
      if (!x || !y) return bad("X must be 0-319 and Y 0-199");
      // Filled in before the next add(), which may reallocate the list and leave this reference
      // dangling.
      Command& move = add(Op::Move);
      move.x = static_cast<int>(*x);
      move.y = static_cast<int>(*y);
      if (name == "move") return true;
      const int button = name == "click" ? 0 : 1;
      // The waits keep the button down for one tick and then up for one; without them press and
      // release would fall due together. A click thus takes two ticks of script time.
      add(Op::Press).button = button;
      add(Op::Wait).ticks = 1;
      add(Op::Release).button = button;
      add(Op::Wait).ticks = 1;
      return true;
    }
    if (name == "press" || name == "release") {
      const auto button = args == 1 ? buttonIn(words[1]) : std::nullopt;
      if (!button) return bad("wants left or right");
      add(name == "press" ? Op::Press : Op::Release).button = *button;
      return true;
    }
    if (name == "wait") {
      const auto ticks = args == 1 ? numberIn(words[1], kMaxWait) : std::nullopt;
      if (!ticks) return bad("wants a count of ticks, 0-" + std::to_string(kMaxWait));
      add(Op::Wait).ticks = *ticks;
      return true;
    }
    if (name == "type") {
      const auto text = restAfter(line_, words, 1);
      if (!text) return bad("wants one space, then the text to type");
      add(Op::Type).text = *text;
      return true;
    }
    if (name == "key") {
      // Testing args inside the match keeps words[1] from being read when it is absent; no key
      // then matches and the error lists the names.
      const auto named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                      [&](const NamedKey& key) { return args == 1 && key.name == words[1]; });
      if (named == std::end(kNamedKeys)) {
        std::string names;
        for (const NamedKey& key : kNamedKeys) names.append(names.empty() ? "" : ", ").append(key.name);
        return bad("wants one of " + names);
      }
      add(Op::Key).x = named->keystroke;
      return true;
    }
    if (name == "wheel") {
      int steps = 0;
      // numberIn() takes no minus sign, so the signed count is read here. With a wrong number of
      // words the view is empty and the check below refuses the line.
      const std::string_view word = args == 1 ? words[1] : std::string_view();
      const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), steps);
      if (args != 1 || status != std::errc{} || end != word.data() + word.size() || steps < -99 || steps > 99)
        return bad("wants a count of steps, -99-99");
      add(Op::Wheel).x = steps;
      return true;
    }
    if (name == "close" || name == "changes") {
      if (args != 0) return bad("takes nothing after it");
      add(name == "close" ? Op::Close : Op::Changes);
      return true;
    }
    if (name == "shot") {
      if (args != 1 || words[1].find('/') != std::string_view::npos || words[1] == "." || words[1] == "..")
        return bad("wants one file name without a folder");
      add(Op::Shot).text = words[1];
      return true;
    }
    if (name == "expect-text") {
      // "expect-text 8 16 Funds  9" gives X 8, Y 16 and the text "Funds  9" with both its spaces.
      // args may exceed 2 because the text can hold several words.
      const auto x = args >= 2 ? numberIn(words[1], 319) : std::nullopt;
      const auto y = args >= 2 ? numberIn(words[2], 199) : std::nullopt;
      const auto text = restAfter(line_, words, 3);
      if (!x || !y || !text)
        return bad("wants X (0-319), Y (0-199) and the text, one space apart");
      Command& expect = add(Op::ExpectText);
      expect.x = static_cast<int>(*x);
      expect.y = static_cast<int>(*y);
      expect.text = *text;
      return true;
    }
    if (name == "expect-title") {
      const auto text = restAfter(line_, words, 1);
      if (!text) return bad("wants one space, then the title");
      add(Op::ExpectTitle).text = *text;
      return true;
    }
    if (name == "expect-message") {
      const auto text = restAfter(line_, words, 1);
      if (!text) return bad("wants one space, then the line");
      add(Op::ExpectMessage).text = *text;
      return true;
    }
    // The test of args comes before words[1], as this runs for every line that got this far, even
    // a lone word. The name must match an entry of the save's table exactly; resize, remove and
    // poke refuse anything else.
    const auto named = [&](const savedata::SaveFile& file) { return args >= 1 && file.name == words[1]; };
    const bool aSaveFile = std::any_of(savedata::kSaveFiles.begin(), savedata::kSaveFiles.end(), named);
    if (name == "resize") {
      // The limit of 16777215 bytes keeps the length within the int it is cast to.
      const auto length = args == 2 ? numberIn(words[2], 0xFFFFFF) : std::nullopt;
      if (!aSaveFile || !length) return bad("wants one of the save's file names and a length in bytes");
      Command& resize = add(Op::Resize);
      resize.text = words[1];
      resize.x = static_cast<int>(*length);
      return true;
    }
    if (name == "remove") {
      if (args != 1 || !aSaveFile) return bad("wants one of the save's file names");
      add(Op::Remove).text = words[1];
      return true;
    }
    if (name == "poke") {
      const bool saveFile = args == 3 && std::any_of(savedata::kSaveFiles.begin(), savedata::kSaveFiles.end(), named);
      const auto at = args == 3 ? numberIn(words[2], 0xFFFF) : std::nullopt;
      const auto value = args == 3 ? numberIn(words[3], 0xFF) : std::nullopt;
      if (!saveFile || !at || !value)
        return bad("wants one of the save's file names, a byte's place and its value (0-255)");
      Command& poke = add(Op::Poke);
      poke.text = words[1];
      poke.x = static_cast<int>(*at);
      poke.y = static_cast<int>(*value);
      return true;
    }
    return bad("is not a command");
  }

 private:
  Command& add(Op op) {
    Command& command = result_.commands.emplace_back();
    command.line = number_;
    command.op = op;
    return command;
  }

  // The result is false every time, so parse() can return it directly. A line "jump 3" is reported
  // as "jump 3": jump is not a command.
  bool bad(const std::string& why) {
    result_.errorLine = number_;
    result_.error = "\"" + std::string(line_) + "\": " + std::string(wordsOf(line_).front()) + " " + why;
    return false;
  }

  ParseResult& result_;
  int number_;
  std::string_view line_;
};

}  // namespace

ParseResult parseScript(std::string_view text) {
  ParseResult result;
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // After a last line with no newline this is one beyond the size, which still ends the loop.
    at = end + 1;
    // Counted before blank and comment lines are skipped, so the numbers match the script as an
    // editor shows it.
    ++number;
    // A script saved with CR LF endings reads the same.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    // '#' marks a comment only as the first character after any indent; "type #1" types it.
    if (first == std::string_view::npos || line[first] == '#') continue;
    if (!LineParser(result, number, line).parse()) {
      result.commands.clear();
      return result;
    }
  }
  return result;
}

}  // namespace replay
