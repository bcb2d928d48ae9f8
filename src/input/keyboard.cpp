/*
 * Serves keystrokes from the platform's key buffer, keeping no state here.
 */
#include "input/input.hpp"

#include "platform/platform.hpp"

namespace input {

bool keyAvailable() { return platform::keyWaiting(); }
// The cast drops the high byte, and any scan code with it.
std::uint8_t readKey() { return static_cast<std::uint8_t>(readKeystroke()); }
std::uint16_t readKeystroke() { return platform::keyTake(); }

EditKey takeEditKey() {
  constexpr std::uint16_t kEditKeys[] = {platform::kUndoKey, platform::kRedoKey};
  // One search for both keys keeps undo and redo in typed order.
  switch (platform::keyTakeOutFirstOf(kEditKeys)) {
    case platform::kUndoKey: return EditKey::Undo;
    case platform::kRedoKey: return EditKey::Redo;
    default: return EditKey::None;
  }
}

}  // namespace input
