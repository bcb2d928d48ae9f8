#include "platform/sdl/window_frame.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/platform.hpp"

namespace platform::sdl::windowFrame {

namespace {

// Puts rows into the place: each frame row composed and widened by whole pixels, once however
// many window rows show it.
class RowWriter {
 public:
  RowWriter(SDL_Surface* surface, const SDL_Rect& place, const video::ComposedFrame& frame)
      : surface_(surface), place_(place), frame_(frame), times_(place.w / kScreenWidth),
        direct_(surface->format->format == SDL_PIXELFORMAT_RGB888),
        widened_(direct_ ? 0 : static_cast<std::size_t>(place.w)), widenRow_(widenerFor(times_)) {}

  // Window row y (from the place's top) shows frame row `row`.
  void plain(int y, int row) {
    if (direct_) {
      // The display's format is the frame's own: the row is widened straight into the window,
      // and the window rows that repeat it are copies of the first.
      auto* to = reinterpret_cast<std::uint32_t*>(at(y));
      if (row == widenedRow_) {
        std::memcpy(to, at(widenedY_), static_cast<std::size_t>(place_.w) * 4);
      } else {
        widen(composed(row), to);
        widenedRow_ = row;
        widenedY_ = y;
      }
      return;
    }
    if (row != widenedRow_) widen(composed(row), widened_.data());
    widenedRow_ = row;
    put(y);
  }

  // Window row y shows frame rows a and b mixed, b by weight/256.
  void mixed(int y, int a, int b, int weight) {
    if (a == b || weight == 0) return plain(y, a);
    const std::uint32_t* first = composed(a);
    const std::uint32_t* second = composed(b);
    for (int x = 0; x < kScreenWidth; ++x) {
      std::uint32_t pixel = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int p = static_cast<int>(first[x] >> shift & 0xFF), q = static_cast<int>(second[x] >> shift & 0xFF);
        pixel |= static_cast<std::uint32_t>(p + (q - p) * weight / 256) << shift;
      }
      mix_[static_cast<std::size_t>(x)] = pixel;
    }
    widenedRow_ = -1;
    if (direct_) return widen(mix_.data(), reinterpret_cast<std::uint32_t*>(at(y)));
    widen(mix_.data(), widened_.data());
    put(y);
  }

 private:
  // Frame row `row`, composed into one of two buffers: a mixed window row needs two frame rows
  // at once, and the window rows that follow it mostly show the same two again.
  const std::uint32_t* composed(int row) {
    for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
      if (rowIn_[slot] == row) {
        lastSlot_ = slot;
        return rows_[slot].data();
      }
    }
    lastSlot_ = 1 - lastSlot_;
    rowIn_[lastSlot_] = row;
    frame_.row(row, rows_[lastSlot_]);
    return rows_[lastSlot_].data();
  }

  void widen(const std::uint32_t* row, std::uint32_t* to) const { widenRow_(row, to, times_); }

  // At the common scales a row is widened four pixels at a time, each group of four put into
  // its times × 4 window pixels by whole-register shuffles and stores, about a sixth of the
  // instructions of a fill per pixel: a held arrow widens a few rows at every tick.
  using Widen = void (*)(const std::uint32_t*, std::uint32_t*, int);
  using Four = std::uint32_t __attribute__((vector_size(16)));
  template <int kTimes, int kPart, std::size_t... kLane>
  static Four part(Four pixels, std::index_sequence<kLane...>) {
    return __builtin_shufflevector(pixels, pixels, (kPart * 4 + static_cast<int>(kLane)) / kTimes...);
  }
  template <int kTimes, std::size_t... kPart>
  static void widenFour(const std::uint32_t* row, std::uint32_t* to, std::index_sequence<kPart...>) {
    Four pixels;
    std::memcpy(&pixels, row, sizeof pixels);
    (..., [&] {
      const Four wide = part<kTimes, static_cast<int>(kPart)>(pixels, std::make_index_sequence<4>{});
      std::memcpy(to + kPart * 4, &wide, sizeof wide);
    }());
  }
  template <int kTimes>
  static void widenBy(const std::uint32_t* row, std::uint32_t* to, int) {
    static_assert(kScreenWidth % 4 == 0);
    for (int x = 0; x < kScreenWidth; x += 4) widenFour<kTimes>(row + x, to + x * kTimes, std::make_index_sequence<kTimes>{});
  }
  static void widenByAny(const std::uint32_t* row, std::uint32_t* to, int times) {
    for (int x = 0; x < kScreenWidth; ++x) std::fill_n(to + static_cast<std::ptrdiff_t>(x) * times, times, row[x]);
  }
  static Widen widenerFor(int times) {
    static constexpr std::array<Widen, 9> kBy{widenByAny,  widenBy<1>, widenBy<2>, widenBy<3>, widenBy<4>,
                                             widenBy<5>, widenBy<6>, widenBy<7>, widenBy<8>};
    return times >= 1 && times < static_cast<int>(kBy.size()) ? kBy[static_cast<std::size_t>(times)] : widenByAny;
  }

  // Where window row y of the place begins in the surface.
  std::uint8_t* at(int y) const {
    return static_cast<std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(place_.y + y) * surface_->pitch +
           static_cast<std::ptrdiff_t>(place_.x) * surface_->format->BytesPerPixel;
  }

  // Any other display format is converted on the way.
  void put(int y) {
    SDL_ConvertPixels(place_.w, 1, SDL_PIXELFORMAT_RGB888, widened_.data(), place_.w * 4, surface_->format->format,
                      at(y), surface_->pitch);
  }

  SDL_Surface* surface_;
  SDL_Rect place_;
  const video::ComposedFrame& frame_;
  std::array<std::array<std::uint32_t, kScreenWidth>, 2> rows_{};  // composed frame rows
  std::array<int, 2> rowIn_{-1, -1};                              // which row each buffer holds
  std::size_t lastSlot_ = 0;                                      // the buffer last handed out
  int times_;
  bool direct_;
  std::vector<std::uint32_t> widened_;  // the widened row on its way to another format
  std::array<std::uint32_t, kScreenWidth> mix_{};
  int widenedRow_ = -1;  // the frame row last widened, and the window row it went to
  int widenedY_ = -1;
  Widen widenRow_;
};

}  // namespace

SDL_Rect placeIn(int width, int height, bool aspect) {
  const int rows = aspect ? 240 : kScreenHeight;
  const int times = std::max(1, std::min(width / kScreenWidth, height / rows));
  const int w = kScreenWidth * times, h = rows * times;
  return {(width - w) / 2, (height - h) / 2, w, h};
}

SDL_Rect draw(SDL_Surface* surface, bool aspect, const video::ComposedFrame& frame, int firstRow, int lastRow, bool clear) {
  const SDL_Rect place = placeIn(surface->w, surface->h, aspect);
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (clear && (place.x < 0 || place.y < 0)) {
    SDL_FillRect(surface, nullptr, black);
  } else if (clear) {
    // Only the bars: the picture covers the rest, and where it fills the window there is none.
    const SDL_Rect bars[] = {{0, 0, surface->w, place.y},
                             {0, place.y + place.h, surface->w, surface->h - place.y - place.h},
                             {0, place.y, place.x, place.h},
                             {place.x + place.w, place.y, surface->w - place.x - place.w, place.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
  // The window is never made smaller than the screen; a display that is gets nothing drawn.
  if (place.x < 0 || place.y < 0) return {0, 0, 0, 0};
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {0, 0, 0, 0};
  RowWriter writer(surface, place, frame);
  int top = place.h, bottom = -1;
  if (!aspect) {
    const int times = place.h / kScreenHeight;
    for (int row = firstRow; row <= lastRow; ++row)
      for (int i = 0; i < times; ++i) writer.plain(row * times + i, row);
    top = firstRow * times;
    bottom = (lastRow + 1) * times - 1;
  } else {
    // Each row is first repeated a whole number of times, into a picture at least as tall as
    // the place, and only that is smoothed down to the place's height: the picture stays sharp
    // but for one small soft step between rows.
    const int repeat = (place.h + kScreenHeight - 1) / kScreenHeight;
    const long tall = static_cast<long>(kScreenHeight) * repeat;
    for (int y = 0; y < place.h; ++y) {
      // The middle of window row y in the tall picture, in 256ths of a row.
      const long at = std::max(0L, ((2L * y + 1) * tall * 256) / (2L * place.h) - 128);
      const long upper = at / 256;
      const int a = static_cast<int>(upper / repeat);
      const int b = static_cast<int>(std::min(upper + 1, tall - 1) / repeat);
      if (b < firstRow || a > lastRow) continue;
      writer.mixed(y, a, b, static_cast<int>(at % 256));
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (bottom < top) return {0, 0, 0, 0};
  return {place.x, place.y + top, place.w, bottom - top + 1};
}

}  // namespace platform::sdl::windowFrame
