// The note in the margin: where it goes for each shape of window, how it breaks into lines, and
// that it is drawn in the margin alone, never over the picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/common/document.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/margin_note.hpp"
#include "platform/sdl/window_frame.hpp"

namespace {

namespace marginNote = platform::sdl::marginNote;

// Place gives x, y, scale, cells per line and lines. The expected figures count a cell as 6 by 8
// pixels times the scale, so each row also pins the arithmetic between picture and margin.
TEST(MarginNote, GoesBelowThePictureElseBesideItElseNowhere) {
  struct Case {
    const char* what;
    int width, height;
    bool aspect;
    marginNote::Place place;
  };
  // At 1400 by 600 the picture leaves 220 pixels on each side: 18 cells of 12 pixels take 216, and
  // the 4 left over centre the note at x 2. At 960 by 640 the 20 rows below start at 620, and one
  // 16-pixel line centred there starts at 622. With 630 rows only 15 remain, too few for that
  // line.
  const Case cases[] = {
      {"a window of the picture's shape", 960, 600, false, {}},
      {"a window a little wider", 1000, 600, false, {}},
      {"a window much wider: beside the picture", 1400, 600, false, {2, 0, 2, 18, 8}},
      {"a window a little taller: too little room", 960, 630, false, {}},
      {"a window taller: one line below", 960, 640, false, {0, 622, 2, 80, 1}},
      {"a small window taller: smaller glyphs", 640, 420, false, {0, 411, 1, 106, 1}},
      {"fullscreen on a large display: larger glyphs, two lines", 1920, 1080, false, {160, 1043, 2, 133, 2}},
      {"fullscreen at 4:3", 1920, 1080, true, {320, 1033, 2, 106, 2}},
      {"at 4:3 with room below for one line", 1280, 1000, true, {0, 982, 2, 106, 1}},
  };
  for (const Case& c : cases) {
    // The picture comes from the window's own placement code, so a change to that placement shifts
    // the figures expected here as well.
    const SDL_Rect picture = platform::sdl::windowFrame::placeIn(c.width, c.height, c.aspect);
    const marginNote::Place place = marginNote::placeIn(c.height, picture);
    EXPECT_EQ(place.scale, c.place.scale) << c.what;
    // Scale 0 means there is no room for a note; the other members are then not compared.
    if (place.scale == 0) continue;
    EXPECT_EQ(place.x, c.place.x) << c.what;
    EXPECT_EQ(place.y, c.place.y) << c.what;
    EXPECT_EQ(place.cells, c.place.cells) << c.what;
    EXPECT_EQ(place.lines, c.place.lines) << c.what;
  }
}

TEST(MarginNote, LinesBreakAtSpacesAndEndInTheCutMark) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(marginNote::linesOf("* unsaved changes", 40, 1), Lines{"* unsaved changes"});
  // "SAVE failed: SOLDIER.DAT:" would take 25 cells, so the line breaks after 12. "Permission" no
  // longer fits on the second and last line, which ends in the mark \xFF.
  EXPECT_EQ(marginNote::linesOf("SAVE failed: SOLDIER.DAT: Permission denied", 20, 2),
            (Lines{"SAVE failed:", "SOLDIER.DAT:\xFF"}));
  // A word longer than the line is split at the width, and the mark takes up one of the 10 cells,
  // replacing the "r" that would have stood there.
  EXPECT_EQ(marginNote::linesOf("averyveryverylongword and more", 10, 2), (Lines{"averyveryv", "erylongwo\xFF"}));
}

// One glyph for each character, as the font holds it; '?' only where it holds none.
TEST(MarginNote, EachCharacterIsOneGlyph) {
  struct Case {
    const char* what;
    std::string_view text;
    std::string glyphs;
  };
  // Input is UTF-8 and output is one byte per glyph. A sequence of several bytes that has no
  // glyph, or is cut short, gives a single '?', not one for each byte.
  const Case cases[] = {
      {"ASCII as it is", "saved 14:02 ~", "saved 14:02 ~"},
      {"the arrow of a change: the font's own", "redone: 00320 \xE2\x86\x92 00348", "redone: 00320 \x1A 00348"},
      {"accented letters", "Caf\xC3\xA9 \xC3\x85", "Caf\x82 \x8F"},
      {"a character the font lacks, and a control", "a\xE2\x82\xAC\tb\xF0\x9F\x98\x80", "a??b?"},
      {"a character cut short, and a stray byte", "x\xE2\x86 y\x92z", "x? y?z"},
  };
  for (const Case& c : cases) EXPECT_EQ(marginNote::linesOf(c.text, 40, 1), std::vector<std::string>{c.glyphs}) << c.what;
}

// However long the note, what is cut off is the note's end: the mark of unsaved changes leads.
TEST(MarginNote, TheUnsavedMarkComesBeforeALongNote) {
  using Lines = std::vector<std::string>;
  platform::setDocumentNote("the save had changed on disk since it was loaded; that version is kept as a backup");
  platform::setUnsavedQuery([] { return true; });
  // The mark, three spaces and "the save" fill 28 of 30 cells; "had" would not fit, so the cut
  // mark follows as the 29th.
  EXPECT_EQ(marginNote::linesOf(marginNote::text(), 30, 1), Lines{"* unsaved changes   the save\xFF"});
  platform::setUnsavedQuery([] { return false; });
  EXPECT_EQ(marginNote::linesOf(marginNote::text(), 30, 1), Lines{"the save had changed on disk\xFF"});
  // The note is shared by the whole process, so it must be cleared or later tests would see it.
  // The last query answers false, so no unsaved mark hides a note left behind.
  platform::document::clear();
  EXPECT_EQ(marginNote::text(), "");
}

TEST(MarginNote, IsDrawnInTheMarginAloneThroughTheColourTable) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, 0);
  // A font of solid cells in colour 1, which the colour table makes white.
  const std::vector<std::uint8_t> font(320 * 64, 1);
  // Three bytes per colour: colour 1 sits at bytes 3 to 5, and 63 is the top of the 6-bit range,
  // which must come out as 0xFF.
  std::array<std::uint8_t, 768> dac{};
  dac[3] = dac[4] = dac[5] = 63;
  const SDL_Rect picture = platform::sdl::windowFrame::placeIn(960, 640, false);
  marginNote::draw(surface, picture, "* unsaved changes", font, dac);
  int inPicture = 0, inMargin = 0;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      // The pitch is in bytes, hence the division by 4 to index 32-bit pixels.
      const auto pixel = static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
      const bool onPicture = x >= picture.x && x < picture.x + picture.w && y >= picture.y && y < picture.y + picture.h;
      if (pixel == 0) continue;
      ++(onPicture ? inPicture : inMargin);
      EXPECT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu);
    }
  EXPECT_EQ(inPicture, 0);
  // The two spaces count too, because every cell of this font is solid: 17 cells of 48 pixels,
  // times 4, make 3264.
  EXPECT_EQ(inMargin, 17 * 6 * 8 * 4);  // 17 solid cells, at twice the size
  SDL_FreeSurface(surface);
}

}  // namespace
