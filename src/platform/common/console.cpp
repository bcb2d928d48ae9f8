#include <cstdio>
#include <string>

#include "platform/platform.hpp"

namespace platform {

namespace {
// Each line goes out at once, so that it stands in order with what the other stream shows.
void putLine(std::FILE* stream, std::string_view prefix, std::string_view text) {
  std::string line;
  line.reserve(prefix.size() + text.size() + 1);
  line.append(prefix).append(text).push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}
}  // namespace

void consoleLine(std::string_view text) { putLine(stdout, "", text); }
void errorLine(std::string_view text) { putLine(stderr, "quartermaster: ", text); }

}  // namespace platform
