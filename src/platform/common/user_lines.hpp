// The lines the user must see (a refusal, a SAVE that failed and why, a SAVE undone, no backup
// kept), kept until the backend shows them where the user looks: the window in a message box
// over it when no terminal shows the program's stderr, the runner to a script's expect-message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::userLines {

void add(std::string_view line);
// The lines not yet shown, oldest first; none wait after.
std::vector<std::string> take();
void clear();

}  // namespace platform::userLines
