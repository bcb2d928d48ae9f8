// qm-artwork: makes all of the program's artwork; its help (below, in main) lists the commands.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "artwork.hpp"
#include "icon.hpp"
#include "platform/common/png.hpp"
#include "resources/artwork.hpp"
#include "tool_options.hpp"

namespace {

constexpr const char* kPictureNames[resources::kPictureCount] = {
    "main", "base_layout", "facility_type", "funding", "soldier", "craft", "inventory", "hidden", "chooser"};

struct Artwork {
  art::Palette palette;
  std::vector<std::uint8_t> pictures[resources::kPictureCount];
  std::vector<std::uint8_t> font, tiles, controls;
};

std::vector<std::uint8_t> sheetBytes(const art::Canvas& canvas, int rows) {
  if (canvas.width != 320 || canvas.height != rows) {
    std::cerr << "qm-artwork: a sheet is " << canvas.width << " x " << canvas.height
              << ", not 320 x " << rows << "\n";
    std::exit(1);
  }
  return canvas.pixels;
}

Artwork makeAll() {
  Artwork a;
  a.palette = art::makePalette();
  for (std::size_t i = 0; i < resources::kPictureCount; ++i)
    a.pictures[i] = art::encodePcx(art::makePicture(static_cast<resources::PictureId>(i)), a.palette);
  a.font = sheetBytes(art::makeFontSheet(), 64);
  // Row 64 of the font sheet starts with the cursor masks, little-endian words.
  for (std::uint16_t word : art::kCursorMasks) {
    a.font.push_back(static_cast<std::uint8_t>(word & 0xFF));
    a.font.push_back(static_cast<std::uint8_t>(word >> 8));
  }
  a.tiles = sheetBytes(art::makeTileSheet(), 149);
  a.controls = sheetBytes(art::makeControlSheet(), 74);
  return a;
}

void writeArray(std::ostream& out, const char* name, const std::uint8_t* bytes, std::size_t size) {
  out << "alignas(16) const std::uint8_t " << name << "[" << size << "] = {";
  for (std::size_t i = 0; i < size; ++i) {
    if (i % 24 == 0) out << "\n";
    out << static_cast<int>(bytes[i]) << ",";
  }
  out << "\n};\n";
}

int embed(const std::string& path) {
  const Artwork a = makeAll();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path);
  out << "// Made by qm-artwork; do not edit.\n#include \"resources/artwork.hpp\"\n\n"
         "namespace resources {\nnamespace {\n";
  writeArray(out, "kPalette", a.palette.data(), a.palette.size());
  for (std::size_t i = 0; i < resources::kPictureCount; ++i)
    writeArray(out, (std::string("kPicture_") + kPictureNames[i]).c_str(), a.pictures[i].data(),
               a.pictures[i].size());
  writeArray(out, "kFont", a.font.data(), a.font.size());
  writeArray(out, "kTiles", a.tiles.data(), a.tiles.size());
  writeArray(out, "kControls", a.controls.data(), a.controls.size());
  const art::Canvas icon = art::makeIcon(art::makeTileSheet());
  writeArray(out, "kIcon", icon.pixels.data(), icon.pixels.size());
  out << "const std::span<const std::uint8_t> kPictures[] = {";
  for (const char* name : kPictureNames) out << "kPicture_" << name << ", ";
  out << "};\n}  // namespace\n\n"
         "std::span<const std::uint8_t, 768> palette() { return std::span<const std::uint8_t, 768>(kPalette); }\n"
         "std::span<const std::uint8_t> picture(PictureId id) { return kPictures[static_cast<std::size_t>(id)]; }\n"
         "std::span<const std::uint8_t, kFontSheetBytes> fontSheet() { return std::span<const std::uint8_t, kFontSheetBytes>(kFont); }\n"
         "std::span<const std::uint8_t, kTileSheetBytes> tileSheet() { return std::span<const std::uint8_t, kTileSheetBytes>(kTiles); }\n"
         "std::span<const std::uint8_t, kControlSheetBytes> controlSheet() { return std::span<const std::uint8_t, kControlSheetBytes>(kControls); }\n"
         "std::span<const std::uint8_t, kIconBytes> icon() { return std::span<const std::uint8_t, kIconBytes>(kIcon); }\n"
         "}  // namespace resources\n";
  return out.good() ? 0 : 1;
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

int writeFiles(const std::string& dir) {
  const Artwork a = makeAll();
  std::filesystem::create_directories(dir);
  bool ok = true;
  for (std::size_t i = 0; i < resources::kPictureCount; ++i)
    ok &= writeFile(std::filesystem::path(dir) / (std::string(kPictureNames[i]) + ".pcx"), a.pictures[i]);
  ok &= writeFile(std::filesystem::path(dir) / "font.bin", a.font);
  ok &= writeFile(std::filesystem::path(dir) / "tiles.bin", a.tiles);
  ok &= writeFile(std::filesystem::path(dir) / "controls.bin", a.controls);
  ok &= writeFile(std::filesystem::path(dir) / "palette.bin",
                  std::vector<std::uint8_t>(a.palette.begin(), a.palette.end()));
  return ok ? 0 : 1;
}

// Each image at twice its size through the palette, as the window shows it.
bool writeDoubledPng(const std::filesystem::path& path, const art::Canvas& canvas, const art::Palette& palette) {
  const int w = canvas.width * 2, h = canvas.height * 2;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t colour = canvas.at(x / 2, y / 2);
      for (std::size_t k = 0; k < 3; ++k) {
        const int six = palette[3 * colour + k];
        rgb[(static_cast<std::size_t>(y) * w + x) * 3 + k] = static_cast<std::uint8_t>(six * 255 / 63);
      }
    }
  return platform::writePng(path.string(), w, h, rgb);
}

int writeContactSheet(const std::string& dir) {
  const art::Palette palette = art::makePalette();
  std::filesystem::create_directories(dir);
  const std::filesystem::path base(dir);
  bool ok = true;
  for (std::size_t i = 0; i < resources::kPictureCount; ++i)
    ok &= writeDoubledPng(base / (std::string(kPictureNames[i]) + ".png"),
                          art::makePicture(static_cast<resources::PictureId>(i)), palette);
  ok &= writeDoubledPng(base / "font_sheet.png", art::makeFontSheet(), palette);
  ok &= writeDoubledPng(base / "tile_sheet.png", art::makeTileSheet(), palette);
  ok &= writeDoubledPng(base / "control_sheet.png", art::makeControlSheet(), palette);
  // The palette itself: sixteen ramps as sixteen rows of swatches.
  art::Canvas swatches(256, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) swatches.at(x, y) = static_cast<std::uint8_t>(y / 8 * 16 + x / 16);
  ok &= writeDoubledPng(base / "palette.png", swatches, palette);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kName = "qm-artwork";
  constexpr std::string_view kUsage = "usage: qm-artwork --embed FILE.cpp | --write DIR | --icons DIR | --contact-sheet DIR\n";
  const std::string help = std::string(kUsage) +
                           "\n"
                           "Makes all of the program's artwork:\n"
                           "  --embed FILE.cpp       the C++ source that the program is built with\n"
                           "  --write DIR            the pictures as .pcx files and the sheets as raw .bin files\n"
                           "  --icons DIR            the desktop icon, DIR/NxN/apps/quartermaster.png\n"
                           "  --contact-sheet DIR    every picture and sheet as a PNG at twice the size\n";
  const auto isCommand = [](std::string_view word) {
    return word == "--embed" || word == "--write" || word == "--icons" || word == "--contact-sheet";
  };
  for (int i = 1; i < argc; ++i) {
    if (const auto status = tool::helpOrVersion(kName, help, argv[i])) return *status;
    if (tool::isOption(argv[i]) && !(i == 1 && isCommand(argv[i])))
      return tool::refuse(kName, "unknown option '" + std::string(argv[i]) + "'", kUsage);
  }
  if (argc < 2 || !isCommand(argv[1])) return tool::refuse(kName, "no command given", kUsage);
  const std::string_view command = argv[1];
  if (argc != 3) return tool::refuse(kName, std::string(command) + " needs one file or folder", kUsage);
  if (command == "--embed") return embed(argv[2]);
  if (command == "--write") return writeFiles(argv[2]);
  if (command == "--icons") return art::writeIcons(argv[2], art::makeTileSheet(), art::makePalette()) ? 0 : 1;
  return writeContactSheet(argv[2]);
}
