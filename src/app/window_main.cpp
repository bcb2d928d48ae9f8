// quartermaster: the editor in a real window. The command line is read here, then the one start.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/process_guard.hpp"
#include "platform/common/video.hpp"
#include "platform/platform.hpp"
#include "platform/storage.hpp"
#include "platform/sdl/window_settings.hpp"
#include "resources/artwork.hpp"
#include "shell/command_line.hpp"
#include "shell/shell.hpp"
#include "shell/terminal_commands.hpp"

namespace {

// The icon through the program's own colours.
std::vector<std::uint32_t> iconPixels() {
  const auto colours = resources::palette();
  std::vector<std::uint32_t> pixels;
  pixels.reserve(resources::kIconBytes);
  for (const std::uint8_t i : resources::icon())
    pixels.push_back(platform::video::widen(colours[3 * i]) << 16 | platform::video::widen(colours[3 * i + 1]) << 8 |
                     platform::video::widen(colours[3 * i + 2]));
  return pixels;
}

// Text that cannot be written out (a full disk, a closed pipe) is a failure, not a success.
int print(const std::string& text, const char* what) {
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "quartermaster: cannot write the %s: %s\n", what, std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  platform::guardStandardStreams();
  const shell::CommandLine line = shell::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case shell::CommandLine::Action::Help:
      return print(shell::helpText(), "help");
    case shell::CommandLine::Action::Version:
      return print(shell::versionText(), "version");
    case shell::CommandLine::Action::Error:
      std::fprintf(stderr, "quartermaster: %s\n%s\n", line.error.c_str(), shell::kUsageLine);
      return 2;
    case shell::CommandLine::Action::Run:
      break;
    case shell::CommandLine::Action::Backups:
    case shell::CommandLine::Action::Restore:
    case shell::CommandLine::Action::Diff:
    case shell::CommandLine::Action::Fields:
    case shell::CommandLine::Action::Show:
    case shell::CommandLine::Action::Change:
      return shell::runTerminalCommand(line);
  }
  platform::sdl::windowSettings = {line.scale, line.fullscreen, line.aspect, iconPixels(), resources::kIconSide,
                                   resources::fontSheet()};
  platform::catchHangup();
  // A folder given with the chooser (one dropped on the menu entry) opens at once; refused, the
  // chooser says why, for a start from the desktop has no terminal to say it on. The chooser
  // names in the title the save it opens; any other start names it by its folder as the user
  // named it: the one given, or the one the user started the program in.
  shell::StartRequest request{line.folder, line.choose, {}};
  if (!line.choose && line.folder) request.title = *line.folder;
  if (!line.choose && !line.folder) {
    const std::string here = platform::storage::absolutePath(".");
    request.title = here.empty() ? "." : here;
  }
  savedata::Session session;
  shell::start(request, session);
}
