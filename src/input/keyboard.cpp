/*
 * Hands keyboard polls to the platform layer; readKey keeps the low byte of readKeystroke's word.
 */
#include "input/input.hpp"

#include "platform/platform.hpp"

namespace input {

bool keyAvailable() { return platform::keyWaiting(); }
std::uint8_t readKey() { return static_cast<std::uint8_t>(readKeystroke()); }
std::uint16_t readKeystroke() { return platform::keyTake(); }

}  // namespace input
