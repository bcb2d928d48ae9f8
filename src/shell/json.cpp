/*
 * Reads JSON by recursive descent and quotes strings for writing it. The parse function runs one
 * Reader over the text: valueAt picks the kind by the first character, and object and array call
 * it again one level deeper. Each step leaves at_ just behind what it took, and the next step
 * relies on that. The first fault is thrown as a Failure, which parse turns into an error with the
 * position where at_ stopped.
 */
#include "shell/json.hpp"

#include <cstdint>

#include "platform/common/shown_text.hpp"

namespace shell::json {

namespace {

// Deeper than any file of changes goes, and shallow enough that no text can exhaust the stack.
constexpr int kDeepest = 32;

// Carries no position: the Reader outlives the throw, and its at_ still tells where reading
// stopped.
struct Failure {
  std::string what;
};

// Serves for one pass over one text, and holds only a view of it, so the text must outlive the
// reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Value document() {
    Value value = valueAt(0);
    skipSpace();
    if (at_ < text_.size()) fail("more after the end of the JSON value");
    return value;
  }

  std::string where() const {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
        ++column;  // a column is a character, not a byte
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

 private:
  [[noreturn]] void fail(const std::string& what) { throw Failure{what}; }

  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      // Counting here is enough: a raw newline inside a string is refused, so one can be passed
      // only as space between tokens.
      if (text_[at_] == '\n') ++line_;
      ++at_;
    }
  }

  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  Value valueAt(int depth) {
    // The outermost value has depth 0, so a value at depth 32 is still read and one at 33 is
    // refused.
    if (depth > kDeepest) fail("nested more than " + std::to_string(kDeepest) + " deep");
    skipSpace();
    if (at_ == text_.size()) fail("a value is missing");
    Value value;
    // Taken after the space is skipped, so that it is the value's own line and not that of the
    // comma or colon before it.
    value.line = line_;
    const char c = text_[at_];
    if (c == '{') {
      object(value, depth);
    } else if (c == '[') {
      array(value, depth);
    } else if (c == '"') {
      value.kind = Value::Kind::String;
      value.text = string();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      value.kind = Value::Kind::Number;
      // Kept as written, so a number of any size passes here without rounding or overflow.
      value.text = number();
    } else if (word("true")) {
      value.kind = Value::Kind::Boolean;
      value.text = "true";
    } else if (word("false")) {
      value.kind = Value::Kind::Boolean;
      value.text = "false";
    } else if (word("null")) {
      value.kind = Value::Kind::Null;
    } else {
      fail("no JSON value starts with '" + std::string(1, c) + "'");
    }
    return value;
  }

  // Takes nothing on a mismatch. What follows the word is not looked at: of truex, true is taken
  // and the x is refused by whichever step reads next.
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  void object(Value& value, int depth) {
    value.kind = Value::Kind::Object;
    ++at_;
    skipSpace();
    if (take('}')) return;
    for (;;) {
      skipSpace();
      if (at_ == text_.size() || text_[at_] != '"') fail("a key in quotes is missing");
      std::string key = string();
      for (const auto& member : value.members)
        if (member.key == key) fail("the key \"" + key + "\" is given twice");
      skipSpace();
      if (!take(':')) fail("':' is missing after the key");
      value.members.push_back({std::move(key), valueAt(depth + 1)});
      skipSpace();
      // After a comma the loop demands another key, which is how a trailing comma is refused.
      if (take('}')) return;
      if (!take(',')) fail("',' or '}' is missing");
    }
  }

  void array(Value& value, int depth) {
    value.kind = Value::Kind::Array;
    ++at_;
    skipSpace();
    if (take(']')) return;
    for (;;) {
      // In [1,] the second call meets the bracket, with which no value starts, and fails there.
      value.items.push_back(valueAt(depth + 1));
      skipSpace();
      if (take(']')) return;
      if (!take(',')) fail("',' or ']' is missing");
    }
  }

  std::string number() {
    const std::size_t start = at_;
    take('-');
    // A leading 0 is the whole integer part: of 012 only the 0 is taken, and the 12 left over is
    // refused by the caller's next step.
    if (take('0')) {
    } else if (!digits()) {
      fail("a number needs a digit");
    }
    if (take('.') && !digits()) fail("a number needs a digit after its '.'");
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) fail("a number needs a digit in its exponent");
    }
    return std::string(text_.substr(start, at_ - start));
  }

  bool digits() {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > start;
  }

  std::uint32_t hex4() {
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i, ++at_) {
      if (at_ == text_.size()) fail("\\u needs four hex digits");
      const char c = text_[at_];
      const int digit = c >= '0' && c <= '9' ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) fail("\\u needs four hex digits");
      code = code << 4 | static_cast<std::uint32_t>(digit);
    }
    return code;
  }

  std::string string() {
    ++at_;  // the opening quote
    std::string out;
    for (;;) {
      if (at_ == text_.size()) fail("the string has no closing quote");
      const char c = text_[at_];
      if (c == '"') {
        ++at_;
        return out;
      }
      if (static_cast<unsigned char>(c) < 0x20) fail("a control character in a string must be written as \\u00XX");
      if (c != '\\') {
        // A whole character is checked and copied at a time, so the result holds no broken UTF-8.
        const platform::text::Character character = platform::text::characterAt(text_.substr(at_));
        if (character.length == 0) fail("the text is not UTF-8 here");
        out.append(text_.substr(at_, character.length));
        at_ += character.length;
        continue;
      }
      ++at_;
      if (at_ == text_.size()) fail("the string has no closing quote");
      // Steps past the escape's letter too, so that hex4 starts at the first digit.
      const char escaped = text_[at_++];
      switch (escaped) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          std::uint32_t code = hex4();
          if (code >= 0xDC00 && code <= 0xDFFF) fail("a \\u escape is half of a pair without its first half");
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (!word("\\u")) fail("a \\u escape is half of a pair without its second half");
            const std::uint32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail("a \\u escape is half of a pair without its second half");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          platform::text::appendCharacter(out, code);
          break;
        }
        default: fail("\\" + std::string(1, escaped) + " is no escape of JSON's");
      }
    }
  }

  std::string_view text_;
  // Never passes text_.size(); the end is tested before a character is read, and substr relies on
  // it.
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

// On failure the value is a default one, of kind Null, which a text of null gives as well; only
// the error tells them apart.
Parsed parse(std::string_view text) {
  Reader reader(text);
  try {
    return {reader.document(), {}};
  } catch (const Failure& failure) {
    return {{}, reader.where() + ": " + failure.what};
  }
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      platform::text::appendHex(out, byte, 2);
    } else {
      // Bytes from 0x80 up are copied as they are, which keeps characters of several bytes whole.
      out.push_back(c);
    }
  }
  return out + "\"";
}

}  // namespace shell::json
