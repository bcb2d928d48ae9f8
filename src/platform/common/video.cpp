#include "platform/common/video.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/common/mouse_driver.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {

std::array<std::uint8_t, kVideoBytes> memory{};
std::array<std::uint8_t, 768> components{};
std::array<std::uint32_t, 256> colours{};  // the table as 0xRRGGBB
std::uint32_t uploads = 0;

// The old driver's rule, and nothing beside it: where the screen mask is 0 the pixel starts from
// black, where the cursor mask is 1 it is then inverted; every other pixel shows the picture.
// Inverting true colour rather than a palette index makes the arrow white.
void drawCursor(std::span<std::uint32_t, video::kFramePixels> frame) {
  const mouse::Cursor cursor = mouse::cursor();
  if (!cursor.visible) return;
  for (int row = 0; row < 16; ++row) {
    const int y = cursor.y - cursor.hotY + row;
    if (y < 0 || y >= kScreenHeight) continue;
    const std::uint16_t screen = cursor.masks[static_cast<std::size_t>(row)];
    const std::uint16_t shape = cursor.masks[static_cast<std::size_t>(16 + row)];
    for (int column = 0; column < 16; ++column) {
      const int x = cursor.x - cursor.hotX + column;
      if (x < 0 || x >= kScreenWidth) continue;
      const auto bit = static_cast<std::uint16_t>(0x8000u >> column);
      std::uint32_t& pixel = frame[static_cast<std::size_t>(y) * kScreenWidth + x];
      if ((screen & bit) == 0) pixel = 0;
      if ((shape & bit) != 0) pixel ^= 0xFFFFFFu;
    }
  }
}

}  // namespace

std::span<std::uint8_t, kVideoBytes> videoMemory() { return memory; }

void uploadDac(std::span<const std::uint8_t, 768> table) {
  std::copy(table.begin(), table.end(), components.begin());
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = video::widen(components[3 * i]) << 16 | video::widen(components[3 * i + 1]) << 8 | video::widen(components[3 * i + 2]);
  ++uploads;
}

namespace video {

void clear() { memory.fill(0); }

std::span<const std::uint8_t, 768> dac() { return components; }

void composeFrame(std::span<std::uint32_t, kFramePixels> frame) {
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = colours[memory[i]];
  drawCursor(frame);
}

bool ShownFrame::stale() const {
  const mouse::Cursor cursor = mouse::cursor();
  return lost_ || uploads != dac_ || cursor.visible != cursorVisible_ || (cursor.visible && mouse::revision() != cursor_) ||
         std::memcmp(memory.data(), screen_.data(), screen_.size()) != 0;
}

void ShownFrame::record() {
  std::memcpy(screen_.data(), memory.data(), screen_.size());
  dac_ = uploads;
  cursorVisible_ = mouse::cursor().visible;
  cursor_ = mouse::revision();
  lost_ = false;
}

}  // namespace video

}  // namespace platform
