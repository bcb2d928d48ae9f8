// The artwork that the program carries: the palette, the pictures as PCX files and the
// three raw sprite sheets. The bytes are made by the artwork generator (tools/artwork) at build
// time and compiled into the program; nothing is read from disk at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace resources {

enum class PictureId : std::uint8_t {
  MainPicture,
  BaseLayoutPicture,
  FacilityTypePicture,
  FundingPicture,
  SoldierPicture,
  CraftPicture,
  InventoryPicture,
  HiddenPicture,
  ChooserPicture,  // the save chooser, shown before any save is open
};
constexpr std::size_t kPictureCount = 9;

constexpr std::size_t kSheetWidth = 320;
constexpr std::size_t kFontSheetBytes = 20544;     // 64 rows of glyphs and the cursor's 64 bytes
constexpr std::size_t kTileSheetBytes = 47680;     // 149 rows
constexpr std::size_t kControlSheetBytes = 23680;  // 74 rows
constexpr std::size_t kCursorOffset = 64 * kSheetWidth;  // the cursor masks start row 64

std::span<const std::uint8_t, 768> palette();  // 256 colours of three 6-bit components
std::span<const std::uint8_t> picture(PictureId id);  // the whole PCX file
std::span<const std::uint8_t, kFontSheetBytes> fontSheet();
std::span<const std::uint8_t, kTileSheetBytes> tileSheet();
std::span<const std::uint8_t, kControlSheetBytes> controlSheet();
// The program's icon for its window: kIconSide × kIconSide palette indices, row by row.
constexpr int kIconSide = 64;
constexpr std::size_t kIconBytes = kIconSide * kIconSide;
std::span<const std::uint8_t, kIconBytes> icon();

}  // namespace resources
