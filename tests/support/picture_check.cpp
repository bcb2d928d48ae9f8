/*
 * Compares pictures with tables of rectangles and reports faults as text, an empty string meaning
 * none. checkArea decodes the picture afresh, then tests one rectangle by its kind: against a
 * sprite of a shared sheet, a fixed pattern, or rules on the colours it uses. checkSpacing works
 * instead on the drawn canvas, which can tell label pixels from the rest, and looks at how the
 * whole layout fits together. checkArea stops at its first fault, while checkSpacing goes on and
 * prints the first six.
 */
#include "support/picture_check.hpp"

#include "artwork.hpp"
#include "display/screen.hpp"

#include <algorithm>
#include <set>
#include <sstream>

namespace qmtest {

namespace {

constexpr int kWidth = 320;
constexpr std::size_t kPixels = 64000;

// The top-left byte of a sprite in a 320-wide sheet.
struct Sprite {
  std::span<const std::uint8_t> sheet;
  int x, y, width, height;
};

// The default serves Ground: 31 * 20 - 558 is 62, so the tile's corner is at (62, 62). Sizes here
// must agree with those the Area helpers set, since checkArea tests bounds with the Area's size
// but compares the sprite's.
Sprite spriteFor(AreaKind kind) {
  switch (kind) {
    case AreaKind::ArrowUp: return {resources::controlSheet(), 0, 40, 10, 7};
    case AreaKind::ArrowDown: return {resources::controlSheet(), 20, 40, 10, 7};
    case AreaKind::Ok: return {resources::controlSheet(), 0, 28, 45, 12};
    case AreaKind::Menu: return {resources::controlSheet(), 0, 0, 128, 12};
    default: return {resources::tileSheet(), 31 * 20 - 558, 62, 31, 31};
  }
}

std::string where(const Area& a) {
  std::ostringstream s;
  s << "picture " << static_cast<int>(a.picture) << ", " << a.what << " at (" << a.x << ", " << a.y << ")";
  return s.str();
}

}  // namespace

Area arrowArea(resources::PictureId p, bool down, int x, int y, const char* what) {
  return {p, down ? AreaKind::ArrowDown : AreaKind::ArrowUp, x, y, 10, 7, what};
}
Area okArea(resources::PictureId p, int x, int y, const char* what) { return {p, AreaKind::Ok, x, y, 45, 12, what}; }
Area menuArea(resources::PictureId p, int x, int y, const char* what) { return {p, AreaKind::Menu, x, y, 128, 12, what}; }
Area miniMapArea(resources::PictureId p, int x, int y, const char* what) { return {p, AreaKind::MiniMap, x, y, 12, 12, what}; }
Area groundArea(resources::PictureId p, int x, int y, const char* what) { return {p, AreaKind::Ground, x, y, 31, 31, what}; }

std::vector<std::uint8_t> decodePixels(resources::PictureId picture) {
  // The decoder gets a buffer of the full kBufferBytes; the callers see just the first 64000
  // bytes, 320 × 200.
  std::vector<std::uint8_t> target(display::kBufferBytes, 0);
  display::decodePicture(picture, display::ScreenBuffer(target.data(), display::kBufferBytes));
  target.resize(kPixels);
  return target;
}

std::string checkArea(const Area& a) {
  // This must come before a pixel is read, as px does no bounds check of its own; x + width may
  // equal 320, the right edge.
  if (a.x < 0 || a.y < 0 || a.x + a.width > kWidth || a.y + a.height > 200) return where(a) + ": off the picture";
  const std::vector<std::uint8_t> pixels = decodePixels(a.picture);
  const auto px = [&](int i, int j) { return pixels[static_cast<std::size_t>((a.y + j) * kWidth + a.x + i)]; };
  std::ostringstream problem;
  switch (a.kind) {
    case AreaKind::ArrowUp:
    case AreaKind::ArrowDown:
    case AreaKind::Ok:
    case AreaKind::Menu:
    case AreaKind::Ground: {
      const Sprite s = spriteFor(a.kind);
      for (int j = 0; j < s.height; ++j)
        for (int i = 0; i < s.width; ++i) {
          const std::uint8_t want = s.sheet[static_cast<std::size_t>((s.y + j) * kWidth + s.x + i)];
          if (px(i, j) != want) {
            problem << where(a) << ": pixel (" << i << ", " << j << ") is " << int(px(i, j)) << ", the face has " << int(want);
            return problem.str();
          }
        }
      return {};
    }
    case AreaKind::Face: {
      std::set<std::uint8_t> colours;
      for (int j = 0; j < a.height; ++j)
        for (int i = 0; i < a.width; ++i) colours.insert(px(i, j));
      if (colours.count(0) != 0) return where(a) + ": the face has pixels of colour 0";
      if (colours.size() < 3) return where(a) + ": no face, only " + std::to_string(colours.size()) + " colours";
      return {};
    }
    case AreaKind::Field: {
      const std::uint8_t ground = px(0, 0);
      for (int j = 0; j < a.height; ++j)
        for (int i = 0; i < a.width; ++i)
          if (px(i, j) != ground) {
            problem << where(a) << ": not plain, pixel (" << i << ", " << j << ") is " << int(px(i, j))
                    << " on ground " << int(ground);
            return problem.str();
          }
      const auto palette = resources::palette();
      // Each colour has three palette entries, so ground 5 reads 15, 16 and 17; one above 24 is
      // enough to fail.
      for (std::size_t k = 0; k < 3; ++k)
        if (palette[3 * ground + k] > 24) return where(a) + ": its ground " + std::to_string(ground) + " is too light for the font";
      return {};
    }
    case AreaKind::MiniMap: {
      // Rows and columns are taken modulo 2: pixel (3, 2) must be 164, and (1, 1) must be 165.
      static constexpr std::uint8_t kCell[2][2] = {{163, 164}, {164, 165}};
      for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i)
          if (px(i, j) != kCell[j % 2][i % 2]) {
            problem << where(a) << ": pixel (" << i << ", " << j << ") is " << int(px(i, j)) << ", not the empty pattern";
            return problem.str();
          }
      return {};
    }
  }
  return {};
}

namespace {
bool isField(const Area& a) { return a.kind == AreaKind::Field; }
// The right and bottom edges are exclusive; with x 10, width 10 and margin 1, columns 9 to 20
// count as held.
bool holds(const Area& a, int x, int y, int margin) {
  return x >= a.x - margin && x < a.x + a.width + margin && y >= a.y - margin && y < a.y + a.height + margin;
}
// Rectangles that only share an edge do not overlap: one at x 0 with width 10 is clear of one
// starting at 10.
bool overlap(const Area& a, const Area& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

std::string checkSpacing(resources::PictureId picture, std::span<const Area> layout) {
  std::ostringstream problems;
  int count = 0;
  const auto note = [&](const std::string& what) {
    // Faults past the sixth are counted but not printed: nine give six lines, then "and 3 more".
    if (count++ < 6) problems << what << "\n";
  };
  for (const Area& field : layout)
    for (const Area& control : layout)
      if (isField(field) && !isField(control) && overlap(field, control))
        note(where(field) + " lies under " + where(control));
  const art::Canvas canvas = art::makePicture(picture);
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      if (!canvas.isLabel(x, y)) continue;
      // A label pixel inside a control is that control's lettering, and is passed over before the
      // wider margin is tried; otherwise a button's own caption would be reported.
      const auto own = [&](const Area& a) { return !isField(a) && holds(a, x, y, 0); };
      if (std::any_of(layout.begin(), layout.end(), own)) continue;
      for (const Area& a : layout)
        if (holds(a, x, y, 1)) {
          note("label pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") touches " + where(a));
          // One pixel counts once, even when it is near two areas.
          break;
        }
    }
  if (count > 6) problems << "and " << count - 6 << " more\n";
  return problems.str();
}

}  // namespace qmtest
