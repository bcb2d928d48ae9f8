// --show, --set and --apply: the save's fields printed and set by name from the terminal, as the
// catalogue names them. Each returns the exit status: 0 when done; 1 when the save could not be
// read or written, or its results printed; 2 when a name or a value is refused, with one line
// on stderr naming the field and what is wrong. A change is written as SAVE writes: through the
// save's lock, after a backup, in one journaled transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// The fields that `names` select (each a name or a pattern with *, all fields for none), one
// "NAME = VALUE" line each in catalogue order, or as one JSON object.
int showCommand(const std::string& saveFolder, const std::vector<std::string>& names, bool json);

// The changes of every NAME=VALUE in `settings` and of the file (- for the standard input),
// checked all before the save is loaded. With `dryRun`, or when they change nothing, nothing is
// written and no backup kept; a dry run prints the changes, one line each.
int changeCommand(const std::string& saveFolder, const std::vector<std::string>& settings,
                  const std::optional<std::string>& changesFile, bool dryRun);

}  // namespace shell
