// The artwork the program carries: the palette, the eight stored pictures, the sheets, the
// cursor and the font, and each picture against its screen's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "artwork.hpp"
#include "display/screen.hpp"
#include "display/screen_reader.hpp"
#include "display/text.hpp"
#include "resources/artwork.hpp"
#include "support/picture_check.hpp"

namespace {

using resources::PictureId;
using Bytes = std::vector<std::uint8_t>;

constexpr PictureId kPictures[] = {
    PictureId::MainPicture,  PictureId::BaseLayoutPicture, PictureId::FacilityTypePicture,
    PictureId::FundingPicture, PictureId::SoldierPicture, PictureId::CraftPicture,
    PictureId::InventoryPicture, PictureId::HiddenPicture, PictureId::ChooserPicture};
constexpr const char* kPictureFiles[] = {"main", "base_layout", "facility_type", "funding",
                                         "soldier", "craft", "inventory", "hidden", "chooser"};

std::array<int, 3> colour(int index) {
  const auto p = resources::palette();
  return {p[3 * index], p[3 * index + 1], p[3 * index + 2]};
}

int word(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint8_t sheetAt(std::span<const std::uint8_t> sheet, int x, int y) {
  return sheet[static_cast<std::size_t>(y * 320 + x)];
}

// The colours found in a rectangle of a sheet.
std::set<std::uint8_t> coloursIn(std::span<const std::uint8_t> sheet, int x, int y, int w, int h) {
  std::set<std::uint8_t> found;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) found.insert(sheetAt(sheet, i, j));
  return found;
}

TEST(Palette, FixedColoursAndRampEnds) {
  struct Fixed {
    int index, r, g, b;
  };
  constexpr Fixed kFixed[] = {
      {0, 0, 0, 0},       {1, 63, 63, 63},    {14, 3, 3, 3},      {15, 18, 0, 0},     {16, 63, 52, 0},
      {31, 18, 0, 0},     {32, 63, 30, 30},   {33, 60, 26, 26},   {35, 54, 20, 20},   {37, 48, 15, 15},
      {47, 18, 0, 0},     {48, 52, 57, 24},   {49, 46, 53, 21},   {51, 36, 46, 15},   {52, 31, 42, 12},
      {63, 0, 3, 0},      {64, 59, 59, 62},   {79, 11, 9, 15},    {80, 62, 62, 62},   {95, 11, 7, 6},
      {96, 60, 49, 18},   {111, 14, 0, 0},    {112, 50, 46, 43},  {127, 14, 2, 12},   {128, 42, 52, 60},
      {143, 0, 4, 24},    {144, 63, 63, 30},  {159, 21, 5, 0},    {160, 46, 40, 22},  {163, 37, 28, 14},
      {164, 34, 24, 11},  {165, 31, 20, 9},   {175, 3, 0, 0},     {176, 62, 55, 53},  {191, 12, 0, 10},
      {192, 25, 16, 23},  {207, 5, 5, 9},     {208, 62, 55, 53},  {209, 58, 58, 58},  {213, 11, 11, 11},
      {214, 54, 54, 33},  {215, 44, 42, 25},  {216, 35, 30, 18},  {217, 25, 20, 12},  {218, 16, 11, 7},
      {219, 33, 44, 55},  {223, 0, 4, 15},    {224, 21, 11, 32},  {239, 0, 3, 7},     {240, 0, 0, 0},
      {241, 0, 0, 0},     {242, 59, 50, 48},  {246, 19, 4, 15},   {247, 45, 37, 58},  {251, 8, 2, 10},
      {252, 63, 63, 41},  {255, 41, 48, 26}};
  for (const Fixed& f : kFixed) EXPECT_EQ(colour(f.index), (std::array<int, 3>{f.r, f.g, f.b})) << "colour " << f.index;
  for (const std::uint8_t component : resources::palette()) EXPECT_LE(component, 63);
}

TEST(Palette, EveryRampRunsLightToDark) {
  constexpr std::array<int, 2> kRamps[] = {{1, 14},    {16, 31},   {32, 47},   {48, 63},   {64, 79},
                                           {80, 95},   {96, 111},  {112, 127}, {128, 143}, {144, 159},
                                           {160, 175}, {176, 191}, {192, 207}, {209, 213}, {214, 218},
                                           {219, 223}, {224, 239}, {242, 246}, {247, 251}, {252, 255}};
  const auto brightness = [](int i) {
    const auto c = colour(i);
    return 30 * c[0] + 59 * c[1] + 11 * c[2];
  };
  for (const auto& [first, last] : kRamps)
    for (int i = first; i < last; ++i) {
      EXPECT_GT(brightness(i), brightness(i + 1)) << "ramp " << first << "-" << last << " at " << i;
      // Smooth: no component jumps by more than a fifth of its range in one step.
      for (std::size_t k = 0; k < 3; ++k) EXPECT_LE(std::abs(colour(i)[k] - colour(i + 1)[k]), 12) << i;
    }
}

TEST(Pictures, StoredFormHeaderDataAndTrailer) {
  const auto palette = resources::palette();
  for (const PictureId id : kPictures) {
    SCOPED_TRACE(static_cast<int>(id));
    const auto pcx = resources::picture(id);
    ASSERT_GT(pcx.size(), 128u + 2 + 1 + 768);
    EXPECT_EQ(pcx[0], 10);
    EXPECT_EQ(pcx[1], 5);
    EXPECT_EQ(pcx[2], 1);
    EXPECT_EQ(pcx[3], 8);
    EXPECT_EQ(word(pcx, 4), 0);
    EXPECT_EQ(word(pcx, 6), 0);
    EXPECT_EQ(word(pcx, 8), 319);
    EXPECT_EQ(word(pcx, 10), 199);
    EXPECT_EQ(word(pcx, 12), 320);
    EXPECT_EQ(word(pcx, 14), 200);
    for (std::size_t i = 0; i < 48; ++i) EXPECT_EQ(pcx[16 + i], palette[i] * 4) << "header palette " << i;
    EXPECT_EQ(pcx[64], 0);
    EXPECT_EQ(pcx[65], 1);
    EXPECT_EQ(word(pcx, 66), 320);
    for (std::size_t i = 68; i < 128; ++i) EXPECT_EQ(pcx[i], 0) << "header byte " << i;
    // Walk the runs: exactly 64,000 pixels, never a run of 0, no run across a row's end.
    std::size_t at = 128, pixels = 0;
    while (pixels < 64000) {
      ASSERT_LT(at + 1, pcx.size());
      std::size_t run = 1;
      if (pcx[at] >= 0xC0) {
        run = pcx[at] & 0x3F;
        ++at;
      }
      ++at;
      ASSERT_GT(run, 0u) << "at byte " << at;
      ASSERT_LE(pixels % 320 + run, 320u) << "a run crosses the end of row " << pixels / 320;
      pixels += run;
    }
    EXPECT_EQ(pixels, 64000u);
    ASSERT_EQ(pcx.size(), at + 2 + 1 + 768) << "bytes after the 64,000 pixels";
    EXPECT_EQ(pcx[at], 0xC5);
    EXPECT_EQ(pcx[at + 1], 0x00);
    EXPECT_EQ(pcx[at + 2], 0x0C);
    for (std::size_t i = 0; i < 768; ++i) ASSERT_EQ(pcx[at + 3 + i], palette[i] * 4) << "trailing palette " << i;
  }
}

// A colour from 192 up can only be stored as a run, two bytes and a decoder step for each
// pixel; the pictures do without those colours, and so do the control faces they share.
TEST(Pictures, PicturesAndTheirControlFacesUseNoColourFrom192Up) {
  const auto singleByte = [](std::span<const std::uint8_t> pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t v) { return v < 192; });
  };
  for (const PictureId id : kPictures)
    EXPECT_TRUE(singleByte(qmtest::decodePixels(id))) << "picture " << static_cast<int>(id);
  EXPECT_TRUE(singleByte(resources::controlSheet()));
}

TEST(Pictures, BaseLayoutCarriesArtworkOnlyInItsLeft128Columns) {
  const Bytes pixels = qmtest::decodePixels(PictureId::BaseLayoutPicture);
  ASSERT_EQ(pixels.size(), 64000u);
  std::size_t inked = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t v = pixels[static_cast<std::size_t>(y * 320 + x)];
      if (x >= 128) ASSERT_EQ(v, 0) << "(" << x << ", " << y << ")";
      else inked += v != 0;
    }
  EXPECT_GT(inked, 128u * 200u * 3 / 4) << "the panel is mostly black";
}

// What the build carries is what the generator makes, the generator makes the same bytes on
// every run, and ImageMagick reads each picture to the same pixels as we do.
TEST(Pictures, GeneratorOutputIsCarriedReproducibleAndReadByImageMagick) {
  const auto dir = std::filesystem::temp_directory_path() / ("qm-artwork-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  for (const char* run : {"a", "b"}) {
    const std::string command = std::string(QM_ARTWORK_TOOL) + " --write " + (dir / run).string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  const bool haveConvert = std::system("command -v convert >/dev/null 2>&1") == 0;
  for (std::size_t i = 0; i < std::size(kPictures); ++i) {
    SCOPED_TRACE(kPictureFiles[i]);
    const auto file = std::string(kPictureFiles[i]) + ".pcx";
    const Bytes a = readFile(dir / "a" / file), b = readFile(dir / "b" / file);
    const auto carried = resources::picture(kPictures[i]);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, Bytes(carried.begin(), carried.end()));
    if (!haveConvert) continue;
    // Compared through ImageMagick's own colour map: the stored pictures put one more run
    // before the palette's 0x0C mark, and ImageMagick takes its palette from two bytes early.
    const auto pcxPath = (dir / "a" / file).string(), rgbPath = (dir / (file + ".rgb")).string(),
               mapPath = (dir / (file + ".map")).string();
    ASSERT_EQ(std::system(("convert " + pcxPath + " -depth 8 rgb:" + rgbPath).c_str()), 0);
    ASSERT_EQ(std::system(("identify -verbose " + pcxPath + " > " + mapPath).c_str()), 0);
    std::array<std::array<int, 3>, 256> map{};
    std::ifstream in(mapPath);
    bool inMap = false;
    int entries = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.find("Colormap:") != std::string::npos) {
        inMap = true;
        continue;
      }
      int index = 0, red = 0, green = 0, blue = 0;
      if (inMap && std::sscanf(line.c_str(), " %d: (%d,%d,%d)", &index, &red, &green, &blue) == 4 && index >= 0 && index < 256) {
        map[static_cast<std::size_t>(index)] = {red, green, blue};
        ++entries;
      } else if (inMap) {
        break;
      }
    }
    ASSERT_EQ(entries, 256);
    const Bytes rgb = readFile(rgbPath), ours = qmtest::decodePixels(kPictures[i]);
    ASSERT_EQ(rgb.size(), 3u * 64000);
    ASSERT_EQ(ours.size(), 64000u);
    for (std::size_t p = 0; p < 64000; ++p)
      for (std::size_t k = 0; k < 3; ++k)
        ASSERT_EQ(rgb[3 * p + k], map[ours[p]][k]) << "pixel " << p % 320 << ", " << p / 320;
  }
  for (const char* sheet : {"font.bin", "tiles.bin", "controls.bin", "palette.bin"})
    EXPECT_EQ(readFile(dir / "a" / sheet), readFile(dir / "b" / sheet)) << sheet;
  // The contact sheet: every picture and sheet at twice its size.
  ASSERT_EQ(std::system((std::string(QM_ARTWORK_TOOL) + " --contact-sheet " + (dir / "sheet").string()).c_str()), 0);
  for (const char* name : kPictureFiles) EXPECT_TRUE(std::filesystem::exists(dir / "sheet" / (std::string(name) + ".png"))) << name;
  for (const char* name : {"font_sheet.png", "tile_sheet.png", "control_sheet.png", "palette.png"})
    EXPECT_TRUE(std::filesystem::exists(dir / "sheet" / name)) << name;
  const Bytes font = readFile(dir / "a" / "font.bin");
  EXPECT_EQ(font, Bytes(resources::fontSheet().begin(), resources::fontSheet().end()));
  std::filesystem::remove_all(dir);
}

TEST(Sheets, CursorMasksStartRow64OfTheFontSheet) {
  constexpr std::uint16_t kMasks[32] = {
      0x7FFF, 0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x0FFF, 0x1FFF,
      0x3FFF, 0x7FFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x8000, 0xC000, 0xE000, 0xF000, 0xF800, 0xFC00,
      0xFE00, 0xFF00, 0xFF80, 0xF000, 0xE000, 0xC000, 0x8000, 0x0000, 0x0000, 0x0000};
  const auto font = resources::fontSheet();
  ASSERT_EQ(font.size(), 64u * 320 + 64);
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(word(font, resources::kCursorOffset + 2 * i), kMasks[i]) << i;
}

TEST(Sheets, ColourZeroOnlyWhereTheSpriteIsSeeThrough) {
  const std::span<const std::uint8_t> tiles = resources::tileSheet(), controls = resources::controlSheet();
  // Opaque sprites: the 21 facility tiles and the five rank badges have no colour 0.
  for (int t = 0; t <= 20; ++t) {
    const int u = 31 * t, x = u < 279 ? u : u < 558 ? u - 279 : u - 558, y = u < 279 ? 0 : u < 558 ? 31 : 62;
    EXPECT_EQ(coloursIn(tiles, x, y, 31, 31).count(0), 0u) << "tile " << t;
  }
  for (int k = 0; k < 5; ++k) EXPECT_EQ(coloursIn(tiles, 26 * k, 93, 26, 23).count(0), 0u) << "badge " << k;
  // Skip-0 craft pictures: a ship standing on see-through ground.
  for (int k = 0; k < 5; ++k) {
    const auto found = coloursIn(tiles, 33 * k, 116, 33, 33);
    EXPECT_EQ(found.count(0), 1u) << "craft " << k << " has no see-through pixels";
    EXPECT_GE(found.size(), 4u) << "craft " << k << " is barely drawn";
  }
  // Out-of-range indexes land on colour 0: right of tile 20, of badge 4 and of craft 4.
  EXPECT_EQ(coloursIn(tiles, 93, 62, 320 - 93, 31), std::set<std::uint8_t>{0});
  EXPECT_EQ(coloursIn(tiles, 130, 93, 320 - 130, 23), std::set<std::uint8_t>{0});
  EXPECT_EQ(coloursIn(tiles, 165, 116, 320 - 165, 33), std::set<std::uint8_t>{0});
  // The control faces are solid, so nothing of the picture shows through a pressed face.
  struct Face {
    const char* what;
    int x, y, w, h;
  };
  constexpr Face kFaces[] = {{"menu face", 0, 0, 128, 12},  {"pressed menu face", 128, 0, 128, 12},
                             {"OK", 0, 28, 45, 12},         {"pressed OK", 45, 28, 45, 12},
                             {"arrow 0", 0, 40, 10, 7},     {"arrow 1", 10, 40, 10, 7},
                             {"arrow 2", 20, 40, 10, 7},    {"arrow 3", 30, 40, 10, 7}};
  for (const Face& f : kFaces) {
    const auto found = coloursIn(controls, f.x, f.y, f.w, f.h);
    EXPECT_EQ(found.count(0), 0u) << f.what;
    EXPECT_GE(found.size(), 4u) << f.what;
  }
  // The selector frames: a one-pixel frame of 1 (lit) or 15 (unlit) round a see-through inside.
  for (const auto& [x, frame] : {std::pair{0, std::uint8_t{1}}, std::pair{16, std::uint8_t{15}}}) {
    EXPECT_EQ(coloursIn(controls, x + 1, 13, 14, 14), std::set<std::uint8_t>{0});
    for (int k = 0; k < 16; ++k) {
      EXPECT_EQ(sheetAt(controls, x + k, 12), frame);
      EXPECT_EQ(sheetAt(controls, x + k, 27), frame);
      EXPECT_EQ(sheetAt(controls, x, 12 + k), frame);
      EXPECT_EQ(sheetAt(controls, x + 15, 12 + k), frame);
    }
  }
  // The opaque unsaved-changes box: black at its four corners and at two pixels inside its left
  // end, and nowhere else.
  std::set<std::pair<int, int>> black;
  for (int j = 0; j < 27; ++j)
    for (int i = 0; i < 196; ++i)
      if (sheetAt(controls, i, 47 + j) == 0) black.insert({i, j});
  EXPECT_EQ(black, (std::set<std::pair<int, int>>{{0, 0}, {195, 0}, {0, 26}, {195, 26}, {4, 6}, {4, 20}}));
  // The answers' faces stand where the main screen looks for YES and NO.
  for (const int x : {186, 215}) {
    const auto found = coloursIn(controls, x - 50, 47 + 74 - 66, 27, 12);
    EXPECT_EQ(found.count(0), 0u);
    EXPECT_GE(found.size(), 4u);
  }
}

TEST(Font, GlyphColoursCellsAndDistinctness) {
  const auto font = resources::fontSheet();
  const std::set<std::uint8_t> allowed{0, 214, 215, 216, 217, 218};
  std::set<std::vector<std::uint8_t>> printable;
  for (int code = 0; code < 256; ++code) {
    const int x = 6 * (code % 32), y = 8 * (code / 32);
    const auto found = coloursIn(font, x, y, 6, 8);
    for (const std::uint8_t v : found) EXPECT_TRUE(allowed.count(v)) << "glyph " << code << " has colour " << int(v);
    // 255, blank in the PC's set, is the program's cut mark.
    if (code == 0 || code == 32) {
      EXPECT_EQ(found, std::set<std::uint8_t>{0}) << "glyph " << code;
    } else {
      EXPECT_TRUE(found.count(214) || found.count(215)) << "glyph " << code << " has no strokes";
      EXPECT_TRUE(found.count(217) || found.count(218) || code == 219) << "glyph " << code << " has no outline";
    }
    // Every outline pixel borders a stroke along an edge: one that met it only at a corner
    // would stand alone as a speck beside the glyph.
    const auto isStroke = [&](int i, int j) {
      if (i < 0 || j < 0 || i >= 6 || j >= 8) return false;
      const std::uint8_t v = sheetAt(font, x + i, y + j);
      return v == 214 || v == 215;
    };
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 6; ++i) {
        const std::uint8_t v = sheetAt(font, x + i, y + j);
        if (v < 216) continue;
        EXPECT_TRUE(isStroke(i - 1, j) || isStroke(i + 1, j) || isStroke(i, j - 1) || isStroke(i, j + 1))
            << "glyph " << code << " has a lone outline pixel at (" << i << ", " << j << ")";
      }
    if (code > 32 && code < 127) {
      std::vector<std::uint8_t> cell;
      for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 6; ++i) cell.push_back(sheetAt(font, x + i, y + j));
      EXPECT_TRUE(printable.insert(cell).second) << "glyph " << code << " repeats another";
    }
  }
  EXPECT_EQ(coloursIn(font, 192, 0, 128, 64), std::set<std::uint8_t>{0});
}

// Small letters are drawn as small letters, so that "save1" and "SAVE1" read apart: none is its
// capital's shape moved down, their bodies stand on rows 3-6, the tall ones rise to row 1 and the
// tails reach row 7, where no capital goes.
TEST(Font, SmallLettersAreNotSmallCapitals) {
  const auto font = resources::fontSheet();
  // The rows a glyph's strokes are on, and its strokes row by row from its top one down.
  const auto strokes = [&](unsigned char code) {
    std::vector<std::string> rows;
    int top = -1, bottom = -1;
    for (int j = 0; j < 8; ++j) {
      std::string row;
      for (int i = 0; i < 6; ++i) {
        const std::uint8_t v = sheetAt(font, 6 * (code % 32) + i, 8 * (code / 32) + j);
        row.push_back(v == 214 || v == 215 ? '#' : '.');
      }
      if (row.find('#') != std::string::npos) {
        if (top < 0) top = j;
        bottom = j;
      }
      rows.push_back(row);
    }
    return std::tuple(top, bottom, std::vector<std::string>(rows.begin() + top, rows.begin() + bottom + 1));
  };
  const std::string_view tall = "bdfhklt", tailed = "gjpqy", dotted = "ij";
  for (char small = 'a'; small <= 'z'; ++small) {
    SCOPED_TRACE(std::string(1, small));
    const auto [top, bottom, shape] = strokes(static_cast<unsigned char>(small));
    const auto [capitalTop, capitalBottom, capitalShape] = strokes(static_cast<unsigned char>(small - 'a' + 'A'));
    EXPECT_NE(shape, capitalShape);
    EXPECT_EQ(top, tall.find(small) != std::string_view::npos || dotted.find(small) != std::string_view::npos ? 1 : 3);
    EXPECT_EQ(bottom, tailed.find(small) != std::string_view::npos ? 7 : 6);
    EXPECT_EQ(capitalBottom, 6);
  }
}

// The screen text reader tells every printable character apart, drawn by the program's own
// drawText (colour 0 skipped) on black and across the textured grid of the main picture.
TEST(Font, ScreenTextReaderReadsEveryPrintableCharacter) {
  std::string all;
  for (int c = 33; c < 127; ++c) all.push_back(static_cast<char>(c));
  const display::ScreenBuffer screen = display::frameBuffer();
  for (const bool onPicture : {false, true}) {
    std::fill(screen.begin(), screen.end(), std::uint8_t{0});
    if (onPicture) display::decodePicture(PictureId::MainPicture, screen);
    display::drawText(all.substr(0, 47), display::at(2, 20));
    display::drawText(all.substr(47), display::at(2, 30));
    const std::string read = display::readScreenText(screen, 2, 20, 47) + display::readScreenText(screen, 2, 30, 47);
    EXPECT_EQ(read, all) << (onPicture ? "on the main picture" : "on black");
  }
}

// The controls and fields of the main, base layout, facility type and hidden screens, each in
// its picture's own coordinates.
std::vector<qmtest::Area> shellLayouts() {
  using qmtest::Area;
  using qmtest::AreaKind;
  constexpr auto M = PictureId::MainPicture, B = PictureId::BaseLayoutPicture,
                 F = PictureId::FacilityTypePicture, H = PictureId::HiddenPicture,
                 C = PictureId::ChooserPicture;
  constexpr int kPanel = 192;  // the base layout panel is shown 192 columns right of its picture
  std::vector<Area> areas = {
      {M, AreaKind::Field, 0, 0, 118, 8, "facility name line"},
      {M, AreaKind::Field, 192, 7, 128, 10, "base name with its air"},
      {M, AreaKind::Face, 194, 137, 48, 12, "EXIT"},
      {M, AreaKind::Face, 270, 137, 48, 12, "SAVE"},
      qmtest::arrowArea(B, false, 236 - kPanel, 85, "facility up"),
      qmtest::arrowArea(B, true, 254 - kPanel, 85, "facility down"),
      qmtest::arrowArea(B, false, 279 - kPanel, 122, "days left up"),
      qmtest::arrowArea(B, true, 291 - kPanel, 122, "days left down"),
      qmtest::okArea(B, 230 - kPanel, 151, "OK"),
      {B, AreaKind::Face, 235 - kPanel, 38, 31, 31, "tile box"},
      {B, AreaKind::Field, 197 - kPanel, 97, 118, 8, "facility name"},
      {B, AreaKind::Field, 259 - kPanel, 121, 18, 8, "days left"},
      qmtest::okArea(F, 5, 5, "OK"),
      {F, AreaKind::Field, 6, 24, 118, 8, "facility name"},
      {F, AreaKind::Field, 99, 35, 18, 8, "construction time"},
      {F, AreaKind::Field, 99, 46, 30, 8, "construction cost"},
      {F, AreaKind::Field, 99, 57, 18, 8, "maintenance cost"},
      {F, AreaKind::Field, 88, 68, 30, 8, "defense rating"},
      {F, AreaKind::Field, 88, 79, 18, 8, "accuracy rating"},
      {F, AreaKind::Face, 248, 33, 31, 31, "tile square"},
      {H, AreaKind::Field, 0, 0, 84, 8, "the line written when the word is typed"},
      {C, AreaKind::Field, 195, 22, 122, 8, "browsed folder"},
      qmtest::menuArea(C, 192, 32, "parent folder"),
      qmtest::arrowArea(C, false, 195, 150, "previous page"),
      qmtest::arrowArea(C, true, 307, 150, "next page"),
      {C, AreaKind::Field, 219, 149, 84, 8, "page"},
      {C, AreaKind::Field, 195, 160, 122, 36, "message"},
  };
  for (int k = 0; k < 10; ++k) areas.push_back({C, AreaKind::Field, 18, 22 + 17 * k, 168, 16, "recent save"});
  for (int k = 0; k < 6; ++k) areas.push_back({C, AreaKind::Field, 195, 46 + 17 * k, 122, 16, "subfolder"});
  for (int i = 0; i < 6; ++i) areas.push_back(qmtest::menuArea(M, 192, 58 + 13 * i, "menu face"));
  for (int b = 0; b < 8; ++b) {
    areas.push_back({M, AreaKind::Face, 193 + 16 * b, 42, 14, 14, "base button"});
    areas.push_back(qmtest::miniMapArea(M, 194 + 16 * b, 43, "mini-map"));
  }
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) areas.push_back(qmtest::groundArea(M, 32 * c, 9 + 32 * r, "grid square"));
  for (int k = 0; k < 6; ++k) {
    areas.push_back(qmtest::arrowArea(F, false, 142, 25 + 11 * k, "up arrow"));
    areas.push_back(qmtest::arrowArea(F, true, 154, 25 + 11 * k, "down arrow"));
  }
  return areas;
}

// Every control's face where its screen draws it or looks for it, and every field the screen
// wipes and writes into a plain dark ground.
TEST(Pictures, ControlsAndFieldsWhereTheScreensPutThem) {
  for (const qmtest::Area& area : shellLayouts()) EXPECT_EQ(qmtest::checkArea(area), "");
}

// A label or title keeps a pixel of air from every field and control, and no field lies under
// a control.
TEST(Pictures, LabelsKeepClearOfFieldsAndControls) {
  const std::vector<qmtest::Area> all = shellLayouts();
  for (const PictureId id : kPictures) {
    std::vector<qmtest::Area> layout;
    std::copy_if(all.begin(), all.end(), std::back_inserter(layout), [&](const qmtest::Area& a) { return a.picture == id; });
    if (layout.empty()) continue;
    EXPECT_EQ(qmtest::checkSpacing(id, layout), "");
  }
}

}  // namespace
