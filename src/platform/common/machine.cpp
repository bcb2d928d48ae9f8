#include "platform/common/machine.hpp"

#include <array>
#include <cstdint>

#include "platform/common/document.hpp"
#include "platform/common/key_buffer.hpp"
#include "platform/common/mouse_driver.hpp"
#include "platform/common/polling.hpp"
#include "platform/common/user_lines.hpp"
#include "platform/common/video.hpp"
#include "platform/platform.hpp"

namespace platform::machine {

void reset() {
  video::clear();
  uploadDac(std::array<std::uint8_t, 768>{});
  // A reset keeps a held button held, so the buttons are let go first.
  mouse::setButton(0, false);
  mouse::setButton(1, false);
  mouse::reset();
  keys::clear();
  document::clear();
  polling::reset();
  userLines::clear();
}

}  // namespace platform::machine
