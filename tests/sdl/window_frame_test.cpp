// The frame put into the window's pixels: at every scale, in the display's own format and in
// another, each window pixel shows the frame pixel over it, and only the rows asked for change.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/video.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/window_frame.hpp"

namespace {

namespace windowFrame = platform::sdl::windowFrame;
using platform::kScreenHeight;
using platform::kScreenWidth;

// A frame in which neighbouring pixels all differ, so that a pixel put one place off shows: the
// screen's bytes step by 7 along a row and by 13 down a column, through 256 distinct colours.
std::vector<std::uint32_t> patterned(platform::video::ComposedFrame& frame) {
  std::array<std::uint8_t, 768> dac{};
  for (std::size_t i = 0; i < 256; ++i) {
    dac[3 * i] = static_cast<std::uint8_t>(i % 64);
    dac[3 * i + 1] = static_cast<std::uint8_t>(i / 64 * 21);
    dac[3 * i + 2] = static_cast<std::uint8_t>(63 - i % 64);
  }
  platform::uploadDac(dac);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) platform::videoMemory()[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(x * 7 + y * 13);
  frame.update();
  std::vector<std::uint32_t> pixels(platform::video::kFramePixels);
  platform::video::composeFrame(std::span<std::uint32_t, platform::video::kFramePixels>(pixels));
  platform::video::clear();  // the frame keeps what it was composed from, not the screen
  return pixels;
}

std::uint32_t windowPixel(SDL_Surface* surface, int x, int y) {
  std::uint32_t value = 0;
  const auto* at = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
  std::memcpy(&value, at + static_cast<std::ptrdiff_t>(x) * 4, 4);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
}

TEST(WindowFrame, EveryScaleAndFormatShowsEachFramePixelOverItsWindowPixels) {
  platform::video::ComposedFrame frame;
  const std::vector<std::uint32_t> pixels = patterned(frame);
  for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888}) {
    for (int times = 1; times <= 10; ++times) {
      const std::string what = std::string(SDL_GetPixelFormatName(format)) + " at scale " + std::to_string(times);
      // A bar of 7 pixels each side and 5 above and below, so that the place is not the window.
      const int width = kScreenWidth * times + 14, height = kScreenHeight * times + 10;
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
      ASSERT_NE(surface, nullptr) << SDL_GetError();
      constexpr std::uint32_t kUntouched = 0x123456;
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
      // Rows 3 to 196 only: the rows outside them stay as they were.
      const SDL_Rect drawn = windowFrame::draw(surface, false, frame, 3, 196, false);
      EXPECT_EQ(drawn.x, 7) << what;
      EXPECT_EQ(drawn.y, 5 + 3 * times) << what;
      EXPECT_EQ(drawn.w, kScreenWidth * times) << what;
      EXPECT_EQ(drawn.h, 194 * times) << what;
      int wrong = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const int row = (y - 5) / times, column = (x - 7) / times;
          const bool inside = y >= 5 + 3 * times && y < 5 + 197 * times && x >= 7 && x < 7 + kScreenWidth * times;
          const std::uint32_t wanted = inside ? pixels[static_cast<std::size_t>(row * kScreenWidth + column)] : kUntouched;
          if (windowPixel(surface, x, y) != wanted && ++wrong <= 3)
            ADD_FAILURE() << what << ": window pixel (" << x << ", " << y << ") is " << std::hex << windowPixel(surface, x, y)
                          << ", not " << wanted;
        }
      }
      EXPECT_EQ(wrong, 0) << what;
      SDL_FreeSurface(surface);
    }
  }
}

}  // namespace
