#include "platform/sdl/margin_note.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/common/document.hpp"
#include "platform/common/font_characters.hpp"
#include "platform/common/shown_text.hpp"
#include "platform/common/video.hpp"
#include "platform/common/wrap_text.hpp"
#include "platform/platform.hpp"

namespace platform::sdl::marginNote {

namespace {

constexpr int kGlyphWidth = 6, kGlyphHeight = 8;
constexpr int kLineStep = 9;  // a pixel between lines, in glyph pixels
constexpr std::size_t kMostLines = 2;
constexpr std::size_t kSheetWidth = 320;
constexpr char kCutMark = font::kCutMark;
constexpr char kNoGlyph = '?';
constexpr std::size_t kFewestCells = 12;  // a margin narrower than this many glyphs takes no text

}  // namespace

std::string text() {
  // The mark comes first: a long note is cut at the margin's end, and must never cut it off.
  std::string shown = document::unsaved() ? "* unsaved changes" : "";
  if (const std::string& note = document::note(); !note.empty()) shown += shown.empty() ? note : "   " + note;
  return shown;
}

Place placeIn(int height, const SDL_Rect& picture) {
  // Small beside the picture, but not smaller than two thirds of its own letters.
  const int scale = picture.w >= 3 * kScreenWidth ? 2 : 1;
  const int glyphW = kGlyphWidth * scale, step = kLineStep * scale;
  const int below = height - (picture.y + picture.h);
  if (below >= step + scale && picture.w >= glyphW * static_cast<int>(kFewestCells)) {
    const auto lines = std::min<std::size_t>(kMostLines, static_cast<std::size_t>(below / step));
    // The last line needs no gap under it: with 40 pixels below at scale 2, two lines of step 18
    // stand 34 tall and start 3 pixels under the picture.
    const int tall = static_cast<int>(lines) * step - scale;
    return {picture.x, picture.y + picture.h + (below - tall) / 2, scale, static_cast<std::size_t>(picture.w / glyphW),
            lines};
  }
  // One glyph pixel stays free on each side of the text, so it touches neither the window's edge
  // nor the picture.
  const int left = picture.x - 2 * scale;
  if (left >= glyphW * static_cast<int>(kFewestCells) && picture.h >= step)
    return {scale, picture.y, scale, static_cast<std::size_t>(left / glyphW),
            std::min<std::size_t>(kMostLines * 4, static_cast<std::size_t>(picture.h / step))};
  return {};
}

std::vector<std::string> linesOf(std::string_view text, std::size_t cells, std::size_t lines) {
  // One glyph for each character: the notes say "00320 → 00348", and a folder's name may have
  // any letter in it.
  std::string glyphs;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = text.substr(at);
    const text::Character character = text::characterAt(rest);
    if (character.length == 0) {
      // No character starts here: the lead byte and whatever continues it are one '?'.
      glyphs.push_back(kNoGlyph);
      for (++at; at < text.size() && (static_cast<std::uint8_t>(text[at]) & 0xC0u) == 0x80u;) ++at;
      continue;
    }
    const auto glyph = text::printableLength(rest) == 0 ? std::nullopt : font::glyphOf(character.code);
    glyphs.push_back(glyph ? static_cast<char>(*glyph) : kNoGlyph);
    at += character.length;
  }
  return text::wrapped(glyphs, cells, lines, kCutMark);
}

void draw(SDL_Surface* surface, const SDL_Rect& picture, std::string_view text, std::span<const std::uint8_t> font,
          std::span<const std::uint8_t, 768> dac) {
  // Eight rows of 32 glyphs cover all 256 codes, so past this check no byte can index outside the
  // sheet.
  if (text.empty() || font.size() < kSheetWidth * kGlyphHeight * 8) return;
  const Place place = placeIn(surface->h, picture);
  if (place.scale == 0) return;
  const std::vector<std::string> lines = linesOf(text, place.cells, place.lines);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    for (std::size_t i = 0; i < lines[l].size(); ++i) {
      // Without the cast a signed char would make the cut mark negative; as 255 it lies at x 186,
      // y 56.
      const auto code = static_cast<std::uint8_t>(lines[l][i]);
      const std::size_t sheetX = kGlyphWidth * (code % 32u), sheetY = kGlyphHeight * (code / 32u);
      for (int r = 0; r < kGlyphHeight; ++r)
        for (int c = 0; c < kGlyphWidth; ++c) {
          const std::uint8_t colour = font[(sheetY + static_cast<std::size_t>(r)) * kSheetWidth + sheetX + static_cast<std::size_t>(c)];
          if (colour == 0) continue;  // the glyph's ground: the margin stays black
          const SDL_Rect pixel{place.x + (static_cast<int>(i) * kGlyphWidth + c) * place.scale,
                               place.y + (static_cast<int>(l) * kLineStep + r) * place.scale, place.scale, place.scale};
          SDL_FillRect(surface, &pixel,
                       SDL_MapRGB(surface->format, static_cast<Uint8>(video::widen(dac[3u * colour])),
                                  static_cast<Uint8>(video::widen(dac[3u * colour + 1])),
                                  static_cast<Uint8>(video::widen(dac[3u * colour + 2]))));
        }
    }
  }
}

}  // namespace platform::sdl::marginNote
