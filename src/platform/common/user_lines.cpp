/*
 * Collects lines in one list shared by the whole process, in order of adding; taking them empties
 * it.
 */
#include "platform/common/user_lines.hpp"

#include <utility>

namespace platform::userLines {

namespace {
std::vector<std::string> waiting;
}  // namespace

void add(std::string_view line) { waiting.emplace_back(line); }
std::vector<std::string> take() { return std::exchange(waiting, {}); }
void clear() { waiting.clear(); }

}  // namespace platform::userLines
