// UNFINISHED: stand-ins until the headless backend lands.
#include <array>
#include <cstdlib>
#include "platform/platform.hpp"
#include "platform/headless/headless.hpp"
namespace platform {
namespace { std::array<std::uint8_t, kVideoBytes> video{}; std::string error; }
// One static array for the whole run, zero at the start; setVideoMode() does not clear it here.
std::span<std::uint8_t, kVideoBytes> videoMemory() { return video; }
void setVideoMode(VideoMode) {}
void uploadDac(std::span<const std::uint8_t, 768>) {}
bool vgaPresent() { return true; }
bool colourMonitor() { return true; }
bool mouseReset() { return true; }
void mouseShowCursor() {}
void mouseHideCursor() {}
MouseState mousePosition() { return {}; }
// Each ask gives 1 for either button, so a loop that waits for a release ends at its first ask,
// though mousePosition() shows no button held.
std::uint16_t mouseReleaseCount(int) { return 1; }
void mouseSetGraphicsCursor(int, int, std::span<const std::uint16_t, 32>) {}
void mouseSetRatio(int, int) {}
std::uint16_t biosTicks() { return 0; }
bool keyWaiting() { return false; }
std::uint8_t keyTake() { return 0; }
bool takeCloseRequest() { return false; }
// Opening fails for every name, and reading, writing and closing fail for any handle, while
// fileError() stays empty as nothing assigns it.
int openExisting(std::string_view) { return -1; }
long readFile(int, std::span<std::uint8_t>) { return -1; }
long writeFile(int, std::span<const std::uint8_t>) { return -1; }
bool closeFile(int) { return false; }
const std::string& fileError() { return error; }
void consoleLine(std::string_view) {}
void errorLine(std::string_view) {}
void terminate(int code) { throw headless::Terminated(code); }
}  // namespace platform
