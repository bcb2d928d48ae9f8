// The picture decoder on hand-made run-length data and on the stored pictures, and the
// rectangle restore that wipes fields from a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "display/screen.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t kUntouched = 0xEE;

struct Target {
  std::array<std::uint8_t, display::kBufferBytes> bytes;
  explicit Target(std::uint8_t fill = kUntouched) { bytes.fill(fill); }
  display::ScreenBuffer span() { return bytes; }
};

// A picture file: a header of zeros (never read) and the given run-length data.
Bytes pictureOf(const Bytes& data) {
  Bytes pcx(128, 0);
  pcx.insert(pcx.end(), data.begin(), data.end());
  return pcx;
}
void appendRun(Bytes& data, int length, std::uint8_t colour) {
  data.push_back(static_cast<std::uint8_t>(0xC0 | length));
  data.push_back(colour);
}
// Runs of colour 7 that make exactly `pixels` pixels.
Bytes runsOf(int pixels) {
  Bytes data;
  for (; pixels >= 63; pixels -= 63) appendRun(data, 63, 7);
  if (pixels > 0) appendRun(data, pixels, 7);
  return data;
}

struct DecodeCase {
  const char* name;
  Bytes data;
  std::size_t from;   // the bytes of the target from here on ...
  Bytes expected;     // ... must read these, and the next byte must be untouched
};

Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Decode, HandMadeRuns) {
  const std::vector<DecodeCase> cases = {
      {"literals", {1, 2, 0xBF}, 0, {1, 2, 0xBF}},
      {"a run of 1 carries a colour with both top bits set", {0xC1, 0xC7, 3}, 0, {0xC7, 3}},
      {"a run of 63", {0xFF, 5}, 0, Bytes(63, 5)},
      {"a run of 0 writes nothing and takes its colour", {0xC0, 9, 4}, 0, {4}},
      {"a run ending on the last pixel does not stop the decode",
       concat(runsOf(64000), {0xC3, 9, 0xC2, 8}), 63998, {7, 7, 9, 9, 9}},
      {"the run that passes the last pixel is written whole, then the decode stops",
       concat(runsOf(63990), {0xC0 | 20, 6, 0xC2, 8}), 63989, concat({7}, Bytes(20, 6))},
      {"a literal after the last pixel is one pixel more",
       concat(runsOf(64000), {0x0C, 1, 2}), 63999, {7, 0x0C}},
      {"data cut short before a run's colour ends there", {1, 0xC5}, 0, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Target target;
    const Bytes pcx = pictureOf(c.data);  // sized exactly, so a read past it is caught
    display::decodePicture(pcx, target.span());
    ASSERT_TRUE(std::equal(c.expected.begin(), c.expected.end(), target.bytes.begin() + c.from));
    EXPECT_EQ(target.bytes[c.from + c.expected.size()], kUntouched);
  }
}

TEST(Decode, ANoHeaderFileWritesNothing) {
  Target target;
  display::decodePicture(Bytes(100, 0xC5), target.span());
  EXPECT_TRUE(std::all_of(target.bytes.begin(), target.bytes.end(),
                          [](std::uint8_t b) { return b == kUntouched; }));
}

// Spans of 1 to 40 literals and runs of every length over the whole picture, against the rule
// written out one pixel at a time.
TEST(Decode, AWholePictureOfMixedRunsFollowsTheRule) {
  std::mt19937 random(7);
  Bytes data;
  int pixels = 0;
  while (pixels <= 64000) {
    const int kind = static_cast<int>(random() % 3);
    const auto colour = static_cast<std::uint8_t>(random());
    if (kind == 0) {
      const int span = 1 + static_cast<int>(random() % 40);
      for (int i = 0; i < span; ++i) data.push_back(static_cast<std::uint8_t>(random() % 0xC0));
      pixels += span;
    } else {
      const int length = static_cast<int>(random() % 64);
      appendRun(data, length, colour);
      pixels += length;
    }
  }
  data.push_back(0x0C);
  Target expected;
  std::size_t write = 0;
  int wanted = 64000;
  for (std::size_t read = 0;;) {
    const std::uint8_t code = data[read++];
    const int length = code >= 0xC0 ? code & 0x3F : 1;
    const std::uint8_t colour = code >= 0xC0 ? data[read++] : code;
    for (int i = 0; i < length; ++i) expected.bytes[write++] = colour;
    if (length > wanted) break;
    wanted -= length;
  }
  Target target;
  display::decodePicture(pictureOf(data), target.span());
  EXPECT_EQ(target.bytes, expected.bytes);
}

TEST(Decode, EveryStoredPictureWritesItsPixelsAndFiveBlackOnes) {
  for (std::size_t id = 0; id < resources::kPictureCount; ++id) {
    SCOPED_TRACE(id);
    // Decoded over two different fillings, a byte that the decode writes reads the same in both.
    Target target, other(0x11);
    display::decodePicture(static_cast<display::PictureId>(id), target.span());
    display::decodePicture(static_cast<display::PictureId>(id), other.span());
    EXPECT_TRUE(
        std::equal(target.bytes.begin(), target.bytes.begin() + 64005, other.bytes.begin()));
    EXPECT_TRUE(std::all_of(target.bytes.begin() + 64000, target.bytes.begin() + 64005,
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(target.bytes[64005], kUntouched);
    EXPECT_EQ(other.bytes[64005], 0x11);
  }
}

// What restoreRect must leave on the screen: the decoded picture inside the rectangle (rows
// 320 apart, wrapping modulo 65,536), the screen as it was everywhere else.
void expectRestored(display::PictureId picture, std::uint16_t width, std::uint16_t height,
                    display::ScreenOffset offset) {
  Target decoded;
  display::decodePicture(picture, decoded.span());
  auto screen = display::frameBuffer();
  std::fill(screen.begin(), screen.end(), kUntouched);
  display::restoreRect(picture, width, height, offset);
  // Behind the picture's 64,005 bytes the scratch buffer holds whatever it held before.
  const auto scratch = display::offscreenBuffer();
  ASSERT_TRUE(std::equal(decoded.bytes.begin(), decoded.bytes.begin() + 64005, scratch.begin()));
  Target expected;
  for (int k = 0; k < height; ++k)
    for (int i = 0; i < width; ++i) {
      const auto at = static_cast<std::uint16_t>(offset + 320 * k + i);
      expected.bytes[at] = scratch[at];
    }
  EXPECT_TRUE(std::equal(screen.begin(), screen.end(), expected.bytes.begin()));
}

TEST(RestoreRect, CopiesTheRectangleFromThePictureAndNothingElse) {
  struct Case {
    const char* name;
    std::uint16_t width, height;
    display::ScreenOffset offset;
  };
  const Case cases[] = {
      {"a number field", 30, 8, display::at(264, 40)},
      {"height 0 copies nothing", 30, 0, display::at(264, 40)},
      {"past column 319 it goes on at the left of the next row", 20, 3, display::at(310, 5)},
      {"past the buffer's end it goes on at the top", 40, 3, 65520},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRestored(display::PictureId::InventoryPicture, c.width, c.height, c.offset);
  }
}

// The scratch screen is shared: whatever else was decoded or written into it between two
// restores, each puts back its own picture. (Only the screen is looked at: asking for the scratch
// buffer is itself a sign that it may be written.)
TEST(RestoreRect, PutsBackItsOwnPictureWhateverTheScratchScreenHeldMeanwhile) {
  using display::PictureId;
  const auto restored = [](PictureId picture, const char* after) {
    SCOPED_TRACE(after);
    Target decoded;
    display::decodePicture(picture, decoded.span());
    auto screen = display::frameBuffer();
    std::fill(screen.begin(), screen.end(), kUntouched);
    display::restoreRect(picture, 30, 8, display::at(264, 40));
    for (int k = 0; k < 8; ++k)
      for (int i = 0; i < 30; ++i) {
        const auto at = display::at(264 + i, 40 + k);
        ASSERT_EQ(screen[at], decoded.bytes[at]) << "at " << at;
      }
  };
  restored(PictureId::InventoryPicture, "the first restore");
  restored(PictureId::SoldierPicture, "another picture");
  restored(PictureId::InventoryPicture, "the first picture again");
  restored(PictureId::InventoryPicture, "the same picture twice");
  const auto scratch = display::offscreenBuffer();
  std::fill(scratch.begin(), scratch.end(), std::uint8_t{0x5A});
  restored(PictureId::InventoryPicture, "the scratch screen written");
  display::decodePicture(PictureId::CraftPicture, display::offscreenBuffer());
  restored(PictureId::InventoryPicture, "another picture decoded into the scratch screen");
}

TEST(RestoreRect, OverABlackPartWipesToBlack) {
  auto screen = display::frameBuffer();
  std::fill(screen.begin(), screen.end(), kUntouched);
  display::restoreRect(display::PictureId::BaseLayoutPicture, 60, 40, display::at(200, 100));
  for (int y = 100; y < 140; ++y)
    for (int x = 200; x < 260; ++x) ASSERT_EQ(screen[display::at(x, y)], 0) << x << "," << y;
  EXPECT_EQ(screen[display::at(260, 100)], kUntouched);
}

}  // namespace
