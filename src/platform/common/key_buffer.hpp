// The keyboard buffer, shared by every backend: at most 15 keystrokes wait to be read, in the
// order they were typed; a key typed into a full buffer is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::keys {

constexpr std::size_t kCapacity = 15;

void clear();
void put(std::uint16_t keystroke);  // dropped when the buffer is full
bool waiting();
std::uint16_t take();  // the oldest keystroke; only when waiting()
// The oldest keystroke equal to `keystroke` taken out, the others keeping their order; true when
// there was one.
bool takeOut(std::uint16_t keystroke);
// The same for the oldest keystroke that is one of `keystrokes` (none of them 0): which it was, or
// 0 when none waits.
std::uint16_t takeOutFirstOf(std::span<const std::uint16_t> keystrokes);

}  // namespace platform::keys
