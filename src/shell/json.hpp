// JSON as the command line reads and writes it: a small, strict reader for files of changes
// (what --show --json printed, perhaps edited by hand), and the one escape its writer needs.
// Strict, because a file of changes that means something else than it says must be refused, not
// guessed at: no comments, no trailing commas, no key twice in one object, valid UTF-8 only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shell::json {

struct Member;

struct Value {
  enum class Kind { Null, Boolean, Number, String, Array, Object };
  Kind kind = Kind::Null;
  // A string's characters (UTF-8), a number as written ("12", "-3.5e2"), "true" or "false".
  std::string text;
  std::vector<Value> items;                           // an array's
  std::vector<Member> members;  // an object's, in the order written
  std::size_t line = 0;         // where it starts, from 1
};

struct Member {
  std::string key;
  Value value;
};

struct Parsed {
  Value value;
  std::string error;  // "" when the text is one JSON value; else "line L, column C: what"
};
Parsed parse(std::string_view text);

// The text as a JSON string, in quotes: the characters that must be escaped are, every control
// as \u00XX. The text must be UTF-8.
std::string quoted(std::string_view text);

}  // namespace shell::json
