// The changes the command line is given: NAME=VALUE after --set, and the file of --apply, which
// is either lines as --show prints them (NAME = VALUE; blank lines and lines starting with #
// are skipped) or the JSON object of --show --json. Only the form is read here; whether a name
// is a field and its value fits is the catalogue's to say.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct Change {
  std::string name;
  std::string value;     // the game's bytes: quotes and escapes are undone
  std::size_t line = 0;  // in the file, from 1; 0 for a --set
};

struct Changes {
  std::vector<Change> list;
  std::string error;  // "" when all of it could be read; else one line saying where and what
};

// "NAME=VALUE", as after --set.
Changes changeOfSetting(std::string_view setting);
// A whole file of changes, in either form: JSON when it starts with { (or [, to be refused as
// JSON that is no object).
Changes changesOfFile(std::string_view text);

}  // namespace shell
