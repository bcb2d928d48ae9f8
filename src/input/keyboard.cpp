#include "input/input.hpp"

#include "platform/platform.hpp"

namespace input {

bool keyAvailable() { return platform::keyWaiting(); }
std::uint8_t readKey() { return platform::keyTake(); }

}  // namespace input
