// --diff and --fields: the save's fields on the terminal, without a window.
#pragma once

#include <string>

namespace shell {

// Every field that differs between the save in folder `a` and that in `b`, one line each with
// both values; `b` is a save folder, or else the name of one of a's backups as --backups lists
// it. The status is that of diff: 0 when they are equal, 1 when they differ, 2 when one of them
// cannot be read, with a line on stderr saying why.
int diffCommand(const std::string& a, const std::string& b);

// The names of the save's fields, a line for each kind with the values it takes.
int listFieldsCommand();

}  // namespace shell
