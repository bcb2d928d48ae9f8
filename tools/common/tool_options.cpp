/*
 * Answers the words that the tools have in common and words their refusals alike. Nothing here
 * ends the process: each function hands a status back, and the caller returns it from main or, on
 * nullopt, goes on with the word itself.
 */
#include "tool_options.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace tool {

namespace {

// Text that cannot be written out (a full disk, a closed pipe) is a failure, not a success.
int print(std::string_view tool, const std::string& text, const char* what) {
  // The flush belongs to the test, because fputs may only fill a buffer and a full disk shows up
  // when that is written out.
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "%.*s: cannot write the %s: %s\n", static_cast<int>(tool.size()), tool.data(), what,
               std::strerror(errno));
  return 1;
}

}  // namespace

std::optional<int> helpOrVersion(std::string_view tool, std::string_view help, std::string_view word) {
  if (word == "--help" || word == "-h") return print(tool, std::string(help), "help");
  if (word == "--version") return print(tool, std::string(tool) + " " + QM_VERSION + "\n", "version");
  return std::nullopt;
}

bool isOption(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

int refuse(std::string_view tool, std::string_view why, std::string_view usage) {
  std::fprintf(stderr, "%.*s: %.*s\n%.*s", static_cast<int>(tool.size()), tool.data(), static_cast<int>(why.size()),
               why.data(), static_cast<int>(usage.size()), usage.data());
  return 2;
}

}  // namespace tool
