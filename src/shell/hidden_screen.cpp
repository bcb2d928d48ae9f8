// UNFINISHED: stand-in until the hidden screen lands.
#include "shell/shell.hpp"
namespace shell {
void runHiddenScreen() {}
}  // namespace shell
