/*
 * Keeps waiting keystrokes in a ring: put writes behind the newest, take frees the oldest slot.
 */
#include "platform/common/key_buffer.hpp"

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
  // With first 13 and count 4, the slot is 17 % 15 = 2.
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

}  // namespace platform::keys
