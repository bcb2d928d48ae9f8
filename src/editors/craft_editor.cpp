// UNFINISHED: stand-in until this editor lands.
#include "editors/editors.hpp"
namespace editors {
void runCraftEditor() {}
}  // namespace editors
