// What every tool does with a command line, as the program does with its own: --help (or -h)
// prints the usage on stdout and --version the tool's name and version, both ending with status 0; a word
// that starts with '-' and that the tool does not know is refused with status 2.
#pragma once

#include <optional>
#include <string_view>

namespace tool {

// The status to end with after --help, -h or --version, printed (1 when stdout cannot take it);
// nothing for any other word.
std::optional<int> helpOrVersion(std::string_view tool, std::string_view help, std::string_view word);
// A word that is an option rather than a name: '-' and at least one character more.
bool isOption(std::string_view word);
// The refusal of a command line: "TOOL: WHY" and the usage on stderr. The status to end with, 2.
int refuse(std::string_view tool, std::string_view why, std::string_view usage);

}  // namespace tool
