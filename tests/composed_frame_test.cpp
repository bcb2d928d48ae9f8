// The window's frame, composed again only where something changed: after any change it must
// equal the frame composed whole, and it must name the rows that came out different.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/common/machine.hpp"
#include "platform/common/mouse_driver.hpp"
#include "platform/common/video.hpp"
#include "platform/platform.hpp"

namespace {

namespace video = platform::video;
using Rows = video::ComposedFrame::Rows;

class ComposedFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::machine::reset();
    std::array<std::uint8_t, 768> dac{};
    for (std::size_t i = 0; i < dac.size(); ++i) dac[i] = static_cast<std::uint8_t>(i * 7 % 64);
    platform::uploadDac(dac);
    for (std::size_t i = 0; i < video::kFramePixels; ++i) platform::videoMemory()[i] = static_cast<std::uint8_t>(i * 13);
    frame.update();
  }
  void TearDown() override { platform::machine::reset(); }

  // The frame as it stands, composed whole.
  static std::vector<std::uint32_t> whole() {
    std::vector<std::uint32_t> pixels(video::kFramePixels);
    video::composeFrame(std::span<std::uint32_t, video::kFramePixels>(pixels));
    return pixels;
  }
  void expectWhole(const char* after) {
    const auto expected = whole();
    std::array<std::uint32_t, 320> row{};
    for (int y = 0; y < 200; ++y) {
      frame.row(y, row);
      EXPECT_TRUE(std::equal(row.begin(), row.end(), expected.begin() + y * 320)) << after << ", row " << y;
    }
  }
  static void expectRows(Rows rows, int first, int last, const char* after) {
    EXPECT_EQ(rows.first, first) << after;
    EXPECT_EQ(rows.last, last) << after;
  }

  video::ComposedFrame frame;
};

TEST_F(ComposedFrame, OnlyTheRowsThatChangedAreNamedAndTheFrameStaysWhole) {
  EXPECT_FALSE(frame.stale());
  expectRows(frame.update(), 200, -1, "nothing changed");

  platform::videoMemory()[50 * 320 + 7] ^= 1;
  platform::videoMemory()[52 * 320 + 300] ^= 1;
  EXPECT_TRUE(frame.stale());
  expectRows(frame.update(), 50, 52, "two rows written");
  expectWhole("two rows written");
  EXPECT_FALSE(frame.stale());

  // Past the visible screen is memory no one sees.
  platform::videoMemory()[64100] ^= 1;
  EXPECT_FALSE(frame.stale());

  // A byte written back to what it was changes nothing to be seen.
  const std::uint8_t was = platform::videoMemory()[10 * 320];
  platform::videoMemory()[10 * 320] = static_cast<std::uint8_t>(was + 1);
  frame.update();
  platform::videoMemory()[10 * 320] = was;
  EXPECT_TRUE(frame.stale());
  expectRows(frame.update(), 10, 10, "a byte put back");
  expectWhole("a byte put back");
}

TEST_F(ComposedFrame, TheCursorIsDrawnWhereItIsAndTakenAwayWhereItWas) {
  platform::mouseReset();
  platform::mouseShowCursor();
  platform::mouse::moveTo(100, 40);
  const int top = platform::mouse::cursor().y - platform::mouse::cursor().hotY;
  EXPECT_TRUE(frame.stale());
  expectRows(frame.update(), top, top + 15, "the cursor shown");
  expectWhole("the cursor shown");

  platform::mouse::moveTo(100, 120);
  expectRows(frame.update(), top, top + 15 + 80, "the cursor moved down");
  expectWhole("the cursor moved down");

  // A change under the cursor composes its rows again with the cursor over them.
  platform::videoMemory()[(top + 80 + 3) * 320 + 101] ^= 0x55;
  frame.update();
  expectWhole("the picture under the cursor changed");

  // Off the bottom edge, only the rows on the screen count.
  platform::mouse::moveTo(319, 199);
  const Rows rows = frame.update();
  EXPECT_LE(rows.last, 199);
  expectWhole("the cursor at the corner");

  platform::mouseHideCursor();
  frame.update();
  expectWhole("the cursor hidden");
}

TEST_F(ComposedFrame, ANewColourTableComposesEverythingAndNamesOnlyWhatLooksDifferent) {
  std::array<std::uint8_t, 768> same{};
  const auto dac = video::dac();
  std::copy(dac.begin(), dac.end(), same.begin());
  platform::uploadDac(same);
  EXPECT_TRUE(frame.stale());
  expectRows(frame.update(), 200, -1, "the same colours again");

  // The bytes run through all 256 values in any 256 pixels, so every row shows colour 5.
  same[15] = static_cast<std::uint8_t>((same[15] + 1) % 64);
  platform::uploadDac(same);
  expectRows(frame.update(), 0, 199, "colour 5 changed");
  expectWhole("colour 5 changed");
}

TEST_F(ComposedFrame, BytesChangedToIndicesOfTheSameColourDrawNothingButAreTakenIn) {
  // Colours 1 and 2 the same; a pixel of row 30 changed from one to the other.
  std::array<std::uint8_t, 768> table{};
  const auto dac = video::dac();
  std::copy(dac.begin(), dac.end(), table.begin());
  std::copy_n(table.begin() + 3, 3, table.begin() + 6);
  platform::uploadDac(table);
  platform::videoMemory()[30 * 320 + 9] = 1;
  frame.update();
  platform::videoMemory()[30 * 320 + 9] = 2;
  EXPECT_TRUE(frame.stale());
  expectRows(frame.update(), 200, -1, "an index of the same colour");
  EXPECT_FALSE(frame.stale());
  expectWhole("an index of the same colour");

  // Colour 2 made different later shows where the byte now is 2.
  table[6] = static_cast<std::uint8_t>((table[6] + 1) % 64);
  platform::uploadDac(table);
  frame.update();
  expectWhole("colour 2 made different");
}

}  // namespace
