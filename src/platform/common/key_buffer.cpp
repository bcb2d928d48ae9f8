/*
 * Keeps the waiting keystrokes in a fixed ring, the i-th oldest at (first + i) % kCapacity, so
 * that taking the oldest moves only `first` and `count`.
 */
#include "platform/common/key_buffer.hpp"

#include <algorithm>
#include <array>

namespace platform::keys {

namespace {
std::array<std::uint16_t, kCapacity> ring{};
std::size_t first = 0;
std::size_t count = 0;
}  // namespace

void clear() { first = count = 0; }

void put(std::uint16_t keystroke) {
  if (count == kCapacity) return;
  ring[(first + count) % kCapacity] = keystroke;
  ++count;
}

bool waiting() { return count > 0; }

std::uint16_t take() {
  if (count == 0) return 0;
  const std::uint16_t code = ring[first];
  first = (first + 1) % kCapacity;
  --count;
  return code;
}

std::uint16_t takeOutFirstOf(std::span<const std::uint16_t> keystrokes) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t found = ring[(first + i) % kCapacity];
    if (std::find(keystrokes.begin(), keystrokes.end(), found) == keystrokes.end()) continue;
    // Closes the gap by moving each later keystroke one place towards the oldest, across the
    // ring's end too: with first 13, count 4 and i 1, slot 0 goes to 14, then 1 to 0.
    for (std::size_t j = i; j + 1 < count; ++j) ring[(first + j) % kCapacity] = ring[(first + j + 1) % kCapacity];
    --count;
    return found;
  }
  return 0;
}

bool takeOut(std::uint16_t keystroke) { return takeOutFirstOf(std::span(&keystroke, 1)) != 0; }

}  // namespace platform::keys
