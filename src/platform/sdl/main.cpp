// quartermaster: the editor in a real window.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/common/video.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/window_settings.hpp"
#include "resources/artwork.hpp"
#include "shell/command_line.hpp"
#include "shell/shell.hpp"

namespace {

// Started in the save's folder, the user named it by going there.
std::string currentFolder() {
  std::error_code unknown;
  const std::filesystem::path here = std::filesystem::current_path(unknown);
  return unknown ? std::string(".") : here.string();
}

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

}  // namespace

int main(int argc, char** argv) {
  const shell::CommandLine line = shell::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case shell::CommandLine::Action::Help:
      std::fputs(shell::helpText().c_str(), stdout);
      return 0;
    case shell::CommandLine::Action::Version:
      std::fputs(shell::versionText().c_str(), stdout);
      return 0;
    case shell::CommandLine::Action::Error:
      std::fprintf(stderr, "quartermaster: %s\n%s\n", line.error.c_str(), shell::kUsageLine);
      return 2;
    case shell::CommandLine::Action::Run:
      break;
  }
  // The save is whatever folder the program runs in: change into the one named first.
  if (line.folder && chdir(line.folder->c_str()) != 0) {
    std::fprintf(stderr, "quartermaster: %s: %s\n", line.folder->c_str(), std::strerror(errno));
    return 1;
  }
  platform::sdl::windowSettings = {line.scale, line.fullscreen, line.aspect, iconPixels(), resources::kIconSide};
  platform::setDocumentName(line.folder ? *line.folder : currentFolder());
  shell::startProgram();
}
