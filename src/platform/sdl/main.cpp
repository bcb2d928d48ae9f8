// quartermaster: the editor in a real window.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/folders.hpp"
#include "platform/common/process_guard.hpp"
#include "platform/common/video.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/window_settings.hpp"
#include "resources/artwork.hpp"
#include "shell/backup_commands.hpp"
#include "shell/command_line.hpp"
#include "shell/shell.hpp"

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
    case shell::CommandLine::Action::Backups:
    case shell::CommandLine::Action::Restore:
      break;
  }
  platform::sdl::windowSettings = {line.scale, line.fullscreen, line.aspect, iconPixels(), resources::kIconSide};
  // A folder dropped on the menu entry, which asks for the chooser, opens at once; refused, the
  // chooser says why, for a start from the desktop has no terminal to say it on.
  if (line.choose && line.folder && line.action == shell::CommandLine::Action::Run) {
    platform::catchHangup();
    shell::startChooserOn(*line.folder);
  }
  // The save is whatever folder the program runs in: change into the one named first.
  if (std::string why; line.folder && !platform::folders::enter(*line.folder, why)) {
    platform::errorLine(why);
    return 1;
  }
  if (line.action == shell::CommandLine::Action::Backups) return shell::listBackupsCommand();
  if (line.action == shell::CommandLine::Action::Restore) return shell::restoreCommand(line.restoreTime);
  platform::catchHangup();
  if (line.folder) {
    platform::setDocumentName(*line.folder);
    shell::startProgram(shell::StartFrom::NamedFolder);
  }
  if (line.choose) shell::startProgram(shell::StartFrom::Chooser);
  // Started in the save's folder, the user named it by going there.
  const std::string here = platform::folders::current();
  platform::setDocumentName(here.empty() ? "." : here);
  shell::startProgram(shell::StartFrom::CurrentFolder);
}
