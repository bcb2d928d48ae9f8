// The keyboard buffer, shared by every backend: at most 15 keystrokes wait to be read, in the
// order they were typed; a key typed into a full buffer is lost.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::keys {

constexpr std::size_t kCapacity = 15;

void clear();
void put(std::uint16_t keystroke);  // dropped when the buffer is full
bool waiting();
std::uint16_t take();  // the oldest keystroke; only when waiting()
// The oldest keystroke equal to `keystroke` taken out, the others keeping their order; true when
// there was one.
bool takeOut(std::uint16_t keystroke);

}  // namespace platform::keys
