// UNFINISHED: stand-in until the main screen lands.
#include "shell/shell.hpp"
namespace shell {
std::uint16_t currentBase = 0;
std::uint16_t currentBaseOffset = 0;
std::uint8_t savedFlag = 1;
void paintMainScreen() {}
void runMainScreen() { exitToSystem(); }
void repaintMainScreen() {}
}  // namespace shell
