#include "platform/common/video.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>
#include <utility>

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
void drawCursorRow(const mouse::Cursor& cursor, int y, std::uint32_t* row) {
  const int maskRow = y - (cursor.y - cursor.hotY);
  if (!cursor.visible || maskRow < 0 || maskRow >= 16) return;
  const std::uint16_t screen = cursor.masks[static_cast<std::size_t>(maskRow)];
  const std::uint16_t shape = cursor.masks[static_cast<std::size_t>(16 + maskRow)];
  for (int column = 0; column < 16; ++column) {
    const int x = cursor.x - cursor.hotX + column;
    if (x < 0 || x >= kScreenWidth) continue;
    const auto bit = static_cast<std::uint16_t>(0x8000u >> column);
    std::uint32_t& pixel = row[x];
    if ((screen & bit) == 0) pixel = 0;
    if ((shape & bit) != 0) pixel ^= 0xFFFFFFu;
  }
}

// Row y of a screen through a colour table, with the cursor's part of it over it.
void composeRow(const std::uint8_t* screen, const std::array<std::uint32_t, 256>& table, const mouse::Cursor& cursor, int y,
                std::uint32_t* row) {
  const std::uint8_t* from = screen + static_cast<std::size_t>(y) * kScreenWidth;
  for (int x = 0; x < kScreenWidth; ++x) row[x] = table[from[x]];
  drawCursorRow(cursor, y, row);
}

// Whether rows first to first + count − 1 of two screens differ.
bool rowsDiffer(const std::uint8_t* a, const std::uint8_t* b, int first, int count = 1) {
  const std::size_t at = static_cast<std::size_t>(first) * kScreenWidth;
  return std::memcmp(a + at, b + at, static_cast<std::size_t>(count) * kScreenWidth) != 0;
}

// The first and last rows in which two screens differ (first > last when none do), looked for
// eight rows at a time, a whole block in one compare, and row by row only in the block that
// holds the change.
std::pair<int, int> differingRows(const std::uint8_t* a, const std::uint8_t* b) {
  constexpr int kBlock = 8;
  static_assert(kScreenHeight % kBlock == 0);
  int first = 0, last = kScreenHeight - 1;
  while (first < kScreenHeight && !rowsDiffer(a, b, first, kBlock)) first += kBlock;
  if (first == kScreenHeight) return {kScreenHeight, -1};
  while (!rowsDiffer(a, b, first)) ++first;
  while (!rowsDiffer(a, b, last - kBlock + 1, kBlock)) last -= kBlock;
  while (!rowsDiffer(a, b, last)) --last;
  return {first, last};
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
  const mouse::Cursor cursor = mouse::cursor();
  for (int y = 0; y < kScreenHeight; ++y)
    composeRow(memory.data(), colours, cursor, y, frame.data() + static_cast<std::size_t>(y) * kScreenWidth);
}

bool ComposedFrame::stale() const {
  const mouse::Cursor cursor = mouse::cursor();
  return !composed_ || uploads != dac_ || cursor.visible != cursor_.visible || (cursor.visible && mouse::revision() != cursorRevision_) ||
         std::memcmp(memory.data(), screen_.data(), screen_.size()) != 0;
}

ComposedFrame::Rows ComposedFrame::update() {
  const mouse::Cursor cursor = mouse::cursor();
  // The rows to compare: every one for a new colour table; else those whose bytes changed, and
  // the cursor's rows where it was and where it is when it changed.
  int first = 0, last = kScreenHeight - 1;
  if (composed_ && uploads == dac_) {
    std::tie(first, last) = differingRows(memory.data(), screen_.data());
    if (cursor.visible != cursor_.visible || (cursor.visible && mouse::revision() != cursorRevision_)) {
      const auto cover = [&](const mouse::Cursor& at) {
        const int top = at.y - at.hotY;
        first = std::min(first, std::max(0, top));
        last = std::max(last, std::min(kScreenHeight - 1, top + 15));
      };
      if (cursor_.visible) cover(cursor_);
      if (cursor.visible) cover(cursor);
    }
  }
  // Each row as it was shown against the row as it is now, before the new bytes are taken in: a
  // table of the same colours, or bytes changed to indices of the same colours, draw nothing.
  Rows changed{kScreenHeight, -1};
  std::array<std::uint32_t, kScreenWidth> was{}, now{};
  for (int y = first; y <= last; ++y) {
    composeRow(memory.data(), colours, cursor, y, now.data());
    if (composed_) {
      composeRow(screen_.data(), colours_, cursor_, y, was.data());
      if (was == now) continue;
    }
    changed.first = std::min(changed.first, y);
    changed.last = y;
  }
  if (first <= last) {
    const std::size_t from = static_cast<std::size_t>(first) * kScreenWidth;
    std::memcpy(screen_.data() + from, memory.data() + from, static_cast<std::size_t>(last - first + 1) * kScreenWidth);
  }
  colours_ = colours;
  cursor_ = cursor;
  dac_ = uploads;
  cursorRevision_ = mouse::revision();
  composed_ = true;
  return changed;
}

void ComposedFrame::row(int y, std::span<std::uint32_t, kScreenWidth> out) const {
  composeRow(screen_.data(), colours_, cursor_, y, out.data());
}

}  // namespace video

}  // namespace platform
