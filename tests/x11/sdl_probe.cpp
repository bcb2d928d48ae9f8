// qm-sdl-probe SCALE [aspect]: opens the real window on the windowed backend and prints, a line
// each, what its mouse driver and keyboard report as they change, until the window is closed.
// The X tests move the real pointer and read these lines back.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/platform.hpp"
#include "platform/sdl/window_settings.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qm-sdl-probe SCALE [aspect]\n");
    return 2;
  }
  platform::sdl::windowSettings.scale = std::atoi(argv[1]);
  platform::sdl::windowSettings.aspect = argc > 2 && std::string_view(argv[2]) == "aspect";
  if (!platform::vgaPresent()) return 10;
  if (!platform::mouseReset()) return 11;
  platform::setVideoMode(platform::VideoMode::Graphics);
  std::array<std::uint8_t, 768> grey{};
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>(i / 3 % 64);
  platform::uploadDac(grey);
  auto video = platform::videoMemory();
  for (std::size_t i = 0; i < 64000; ++i) video[i] = static_cast<std::uint8_t>(i % 320 / 5);
  platform::mouseShowCursor();
  std::printf("ready\n");
  std::fflush(stdout);

  platform::MouseState last{0xFFFF, 0xFFFF, 0xFFFF};
  for (;;) {
    const platform::MouseState now = platform::mousePosition();
    if (now.x != last.x || now.y != last.y || now.buttons != last.buttons)
      std::printf("at %d %d buttons %d\n", now.x / 2, now.y, now.buttons);
    last = now;
    for (int button = 0; button < 2; ++button)
      if (const auto count = platform::mouseReleaseCount(button)) std::printf("released %d x%d\n", button, count);
    while (platform::keyWaiting()) std::printf("key %d\n", platform::keyTake());
    if (platform::takeCloseRequest()) {
      std::printf("close\n");
      std::fflush(stdout);
      platform::terminate(0);
    }
    std::fflush(stdout);
  }
}
