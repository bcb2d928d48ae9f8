#include "display/screen.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/platform.hpp"

namespace display {

namespace {

// The one scratch screen, which every showPicture and restoreRect decodes its picture into.
std::array<std::uint8_t, kBufferBytes> offscreen{};

constexpr std::size_t kPictureDataStart = 128;  // the header is never looked at
constexpr std::uint16_t kPicturePixels = 64000;
constexpr std::size_t kLiteralSpan = 32;  // bytes looked at, and copied, in one step

// How many of the 32 bytes at `p` come before the first run code: 32 when there is none.
int leadingLiterals(const std::uint8_t* p) {
#if defined(__SSE2__)
  // A run code is a byte whose value is at least 0xC0, that is one that max(b, 0xC0) leaves.
  const __m128i codeFloor = _mm_set1_epi8(static_cast<char>(0xC0));
  const auto codes = [&](std::size_t at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, codeFloor), v)));
  };
  const std::uint32_t mask = codes(0) | codes(16) << 16;
  return mask == 0 ? 32 : std::countr_zero(mask);
#else
  // Eight bytes at a time, the first byte lowest: a run code has both top bits set.
  static_assert(std::endian::native == std::endian::little);
  for (int k = 0; k < 4; ++k) {
    std::uint64_t eight;
    std::memcpy(&eight, p + 8 * k, 8);
    const std::uint64_t codes = eight & (eight << 1) & 0x8080808080808080u;
    if (codes != 0) return 8 * k + std::countr_zero(codes) / 8;
  }
  return 32;
#endif
}

// A decode starts at the target's first byte and overshoots its pixels by at most one run.
static_assert(kPicturePixels + 63 <= kBufferBytes);

// Copies count bytes from `at` on to the same offsets, going on at byte 0 past the end.
void copyWrapped(ScreenBuffer from, ScreenBuffer to, std::uint16_t at, std::size_t count) {
  const std::size_t first = std::min<std::size_t>(count, kBufferBytes - at);
  std::memcpy(to.data() + at, from.data() + at, first);
  std::memcpy(to.data(), from.data(), count - first);
}

}  // namespace

ScreenBuffer frameBuffer() { return platform::videoMemory(); }
// The picture that the scratch screen holds whole, decoded there by restoreRect: an area put back
// from the same picture again (a figure that steps at every tick) copies it without a new decode.
// Anyone given the buffer may write into it, and the next restoreRect decodes afresh.
std::optional<PictureId> offscreenHolds;

ScreenBuffer offscreenBuffer() {
  offscreenHolds.reset();
  return offscreen;
}

void setGraphicsMode() { platform::setVideoMode(platform::VideoMode::Graphics); }
void uploadPalette() { platform::uploadDac(resources::palette()); }
void setTextMode() { platform::setVideoMode(platform::VideoMode::Text); }

void decodePicture(std::span<const std::uint8_t> pcx, ScreenBuffer target) {
  const std::uint8_t* data = pcx.data();
  std::uint8_t* out = target.data();
  const std::size_t end = pcx.size();
  std::size_t read = kPictureDataStart;
  std::uint16_t wanted = kPicturePixels;
  std::size_t write = 0;
  // The fast part, while no run can end the decode and no read can pass the data's end (the
  // write position is then 64,000 − wanted, so no store passes the buffer's end either). Stores
  // are wider than what they stand for, 32 literals or 64 pixels of a run at once; the bytes past
  // the true end are written again by the pixels that follow, at least 64 of them. (Only data
  // cut short, which no stored picture is, can leave some of them behind its last pixel.)
  while (wanted >= 127 && read + kLiteralSpan <= end) {
    const int literals = leadingLiterals(data + read);
    if (literals != 0) {
      std::memcpy(out + write, data + read, kLiteralSpan);
      read += literals;
      write += literals;
      wanted = static_cast<std::uint16_t>(wanted - literals);
      continue;
    }
    const std::uint16_t length = data[read] & 0x3F;
    std::uint8_t colour[16];
    std::memset(colour, data[read + 1], sizeof colour);
    for (std::size_t i = 0; i < 64; i += sizeof colour) std::memcpy(out + write + i, colour, sizeof colour);
    read += 2;
    write += length;
    wanted = static_cast<std::uint16_t>(wanted - length);
  }
  // The rest, exactly: a run is written whole, and the decode stops after the run that passes
  // the last wanted pixel.
  while (read < end) {
    const std::uint8_t code = data[read++];
    if (code < 0xC0) {
      out[write++] = code;
      if (wanted == 0) return;
      --wanted;
      continue;
    }
    // A run: the count from the low six bits (0 writes nothing), then the colour. Data cut
    // short before its colour ends the picture there instead of reading past it.
    if (read == end) return;
    const std::uint16_t length = code & 0x3F;
    std::memset(out + write, data[read++], length);
    write += length;
    if (length > wanted) return;
    wanted = static_cast<std::uint16_t>(wanted - length);
  }
}

void decodePicture(PictureId picture, ScreenBuffer target) {
  decodePicture(resources::picture(picture), target);
}

void showPicture(PictureId picture) {
  platform::mouseHideCursor();
  decodePicture(picture, frameBuffer());
  platform::mouseShowCursor();
}

void restoreRect(PictureId picture, std::uint16_t width, std::uint16_t height,
                 ScreenOffset offset) {
  if (offscreenHolds != picture) {
    decodePicture(picture, offscreen);
    offscreenHolds = picture;
  }
  std::uint16_t row = offset;
  for (std::uint16_t k = 0; k < height; ++k) {
    copyWrapped(offscreen, frameBuffer(), row, width);
    row = static_cast<std::uint16_t>(row + 320);
  }
}

}  // namespace display
