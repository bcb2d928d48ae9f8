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

// The old driver's rule: where the screen mask is 0 the pixel starts from black, where the
// cursor mask is 1 it is then inverted. Inverting true colour rather than a palette index makes
// the arrow white; a one-pixel black rim around whatever the masks change keeps it plain on
// light pictures too.
void drawCursor(std::span<std::uint32_t, video::kFramePixels> frame) {
  const mouse::Cursor cursor = mouse::cursor();
  if (!cursor.visible) return;
  // The shape's 16 × 16 cells and a rim of one cell all round.
  constexpr int kSide = 18;
  std::array<bool, kSide * kSide> changed{};
  const auto bitAt = [&](int mask, int row, int column) {
    return (cursor.masks[static_cast<std::size_t>(16 * mask + row)] & (0x8000u >> column)) != 0;
  };
  for (int row = 0; row < 16; ++row)
    for (int column = 0; column < 16; ++column)
      changed[static_cast<std::size_t>((row + 1) * kSide + column + 1)] = !bitAt(0, row, column) || bitAt(1, row, column);
  const auto changedAt = [&](int row, int column) {
    return row >= 0 && row < kSide && column >= 0 && column < kSide && changed[static_cast<std::size_t>(row * kSide + column)];
  };
  for (int row = 0; row < kSide; ++row) {
    const int y = cursor.y - cursor.hotY + row - 1;
    if (y < 0 || y >= kScreenHeight) continue;
    for (int column = 0; column < kSide; ++column) {
      const int x = cursor.x - cursor.hotX + column - 1;
      if (x < 0 || x >= kScreenWidth) continue;
      std::uint32_t& pixel = frame[static_cast<std::size_t>(y) * kScreenWidth + x];
      if (changedAt(row, column)) {
        if (!bitAt(0, row - 1, column - 1)) pixel = 0;
        if (bitAt(1, row - 1, column - 1)) pixel ^= 0xFFFFFFu;
        continue;
      }
      bool rim = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) rim = rim || changedAt(row + dy, column + dx);
      if (rim) pixel = 0;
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
