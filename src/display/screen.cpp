#include "display/screen.hpp"

#include <algorithm>
#include <cstring>

#include "input/input.hpp"
#include "platform/platform.hpp"

namespace display {

namespace {

// The one scratch screen: the loader's staging area at start-up, then restoreRect's target.
std::array<std::uint8_t, kBufferBytes> offscreen{};

constexpr std::size_t kPictureDataStart = 128;  // the header is never looked at
constexpr std::uint16_t kPicturePixels = 64000;

// Fills count bytes from `at` on, going on at byte 0 past the buffer's end as the window does.
void fillWrapped(ScreenBuffer target, std::uint16_t at, std::size_t count, std::uint8_t colour) {
  const std::size_t first = std::min<std::size_t>(count, kBufferBytes - at);
  std::memset(target.data() + at, colour, first);
  std::memset(target.data(), colour, count - first);
}

void copyWrapped(ScreenBuffer from, ScreenBuffer to, std::uint16_t at, std::size_t count) {
  const std::size_t first = std::min<std::size_t>(count, kBufferBytes - at);
  std::memcpy(to.data() + at, from.data() + at, first);
  std::memcpy(to.data(), from.data(), count - first);
}

// True when none of the eight bytes of `bytes` has both top bits set: eight literal pixels.
bool allLiterals(std::uint64_t bytes) {
  return (bytes & (bytes << 1) & 0x8080808080808080u) == 0;
}

}  // namespace

ScreenBuffer frameBuffer() { return platform::videoMemory(); }
ScreenBuffer offscreenBuffer() { return offscreen; }

void setGraphicsMode() { platform::setVideoMode(platform::VideoMode::Graphics); }
void uploadPalette() { platform::uploadDac(resources::palette()); }
void setTextMode() { platform::setVideoMode(platform::VideoMode::Text); }

void decodePicture(std::span<const std::uint8_t> pcx, ScreenBuffer target) {
  const std::uint8_t* data = pcx.data();
  const std::size_t end = pcx.size();
  std::size_t read = kPictureDataStart;
  std::uint16_t wanted = kPicturePixels;
  std::uint16_t write = 0;
  while (read < end) {
    // Stored pictures are mostly literal pixels: while at least eight are still wanted, take
    // eight at a time (their count cannot pass the end, so the stop rule is unaffected).
    if (wanted >= 8 && end - read >= 8 && write <= kBufferBytes - 8) {
      std::uint64_t eight;
      std::memcpy(&eight, data + read, 8);
      if (allLiterals(eight)) {
        std::memcpy(target.data() + write, &eight, 8);
        read += 8;
        write = static_cast<std::uint16_t>(write + 8);
        wanted = static_cast<std::uint16_t>(wanted - 8);
        continue;
      }
    }
    const std::uint8_t code = data[read++];
    if (code < 0xC0) {
      target[write++] = code;
      if (wanted == 0) return;
      --wanted;
      continue;
    }
    // A run: the count from the low six bits (0 writes nothing), then the colour. Data cut
    // short before its colour ends the picture there instead of reading past it.
    if (read == end) return;
    const std::uint16_t length = code & 0x3F;
    fillWrapped(target, write, length, data[read++]);
    write = static_cast<std::uint16_t>(write + length);
    if (length > wanted) return;
    wanted = static_cast<std::uint16_t>(wanted - length);
  }
}

void decodePicture(PictureId picture, ScreenBuffer target) {
  decodePicture(resources::picture(picture), target);
}

void showPicture(PictureId picture) {
  input::mouseHide();
  decodePicture(picture, frameBuffer());
  input::mouseShow();
}

void restoreRect(PictureId picture, std::uint16_t width, std::uint16_t height, ScreenOffset offset) {
  decodePicture(picture, offscreenBuffer());
  std::uint16_t row = offset;
  for (std::uint16_t k = 0; k < height; ++k) {
    copyWrapped(offscreenBuffer(), frameBuffer(), row, width);
    row = static_cast<std::uint16_t>(row + 320);
  }
}

}  // namespace display
