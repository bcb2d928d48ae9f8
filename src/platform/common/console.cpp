#include <cerrno>
#include <cstdio>
#include <cstring>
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

std::string consoleText(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return {};
  const int number = errno != 0 ? errno : EIO;
  // What could not go out is dropped, so that nothing tries it again at exit.
  std::clearerr(stdout);
  return std::strerror(number);
}

UserFile readUserFile(const std::string& path, std::size_t limit) {
  const bool standardInput = path == "-";
  std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {{}, std::strerror(errno)};
  UserFile read;
  char buffer[65536];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    read.bytes.append(buffer, got);
    if (read.bytes.size() > limit) {
      read = {{}, "longer than " + std::to_string(limit) + " bytes"};
      break;
    }
    if (got < sizeof buffer) {
      if (std::ferror(file)) read = {{}, std::strerror(errno != 0 ? errno : EIO)};
      break;
    }
  }
  if (!standardInput) std::fclose(file);
  return read;
}
void errorLine(std::string_view text) { putLine(stderr, "quartermaster: ", text); }

}  // namespace platform
