// The soldier, craft, inventory and funding pictures against their screens' layouts: a face
// under every arrow and OK button where the editor draws and looks for it, and a plain dark
// ground under every field the editor wipes and writes into.
#include <gtest/gtest.h>

#include <vector>

#include "support/picture_check.hpp"

namespace {

using qmtest::Area;
using qmtest::AreaKind;
using resources::PictureId;

constexpr auto kSoldier = PictureId::SoldierPicture, kCraft = PictureId::CraftPicture,
               kInventory = PictureId::InventoryPicture, kFunding = PictureId::FundingPicture;

void arrowPair(std::vector<Area>& areas, PictureId picture, int upX, int downX, int y, const char* what) {
  areas.push_back(qmtest::arrowArea(picture, false, upX, y, what));
  areas.push_back(qmtest::arrowArea(picture, true, downX, y, what));
}

std::vector<Area> soldierLayout() {
  std::vector<Area> areas = {
      qmtest::okArea(kSoldier, 29, 34, "OK"),
      qmtest::arrowArea(kSoldier, false, 14, 37, "next soldier"),
      qmtest::arrowArea(kSoldier, true, 78, 37, "previous soldier"),
      {kSoldier, AreaKind::Field, 37, 9, 150, 8, "name"},
      {kSoldier, AreaKind::Field, 29, 48, 48, 8, "rank name"},
      {kSoldier, AreaKind::Field, 185, 36, 90, 8, "armour name"},
      {kSoldier, AreaKind::Field, 178, 48, 30, 8, "missions"},
      {kSoldier, AreaKind::Field, 261, 48, 30, 8, "kills"},
  };
  arrowPair(areas, kSoldier, 77, 87, 49, "rank");
  arrowPair(areas, kSoldier, 279, 289, 37, "armour");
  arrowPair(areas, kSoldier, 208, 218, 49, "missions");
  arrowPair(areas, kSoldier, 295, 305, 49, "kills");
  for (int row = 0; row < 10; ++row) {
    const int y = 82 + 12 * row;
    areas.push_back({kSoldier, AreaKind::Field, 130, y, 18, 8, "ORIGINAL figure"});
    arrowPair(areas, kSoldier, 154, 164, y, "ORIGINAL arrows");
    if (row < 8) {
      areas.push_back({kSoldier, AreaKind::Field, 191, y, 18, 8, "ADDED figure"});
      arrowPair(areas, kSoldier, 215, 225, y, "ADDED arrows");
    }
  }
  return areas;
}

std::vector<Area> craftLayout() {
  std::vector<Area> areas = {
      qmtest::okArea(kCraft, 136, 174, "OK"),
      {kCraft, AreaKind::Field, 158, 9, 18, 8, "craft number"},
      {kCraft, AreaKind::Field, 59, 24, 18, 8, "damage"},
      {kCraft, AreaKind::Field, 140, 24, 30, 8, "speed"},
      {kCraft, AreaKind::Field, 232, 24, 30, 8, "fuel"},
      {kCraft, AreaKind::Field, 48, 57, 84, 8, "weapon 1"},
      {kCraft, AreaKind::Field, 161, 57, 84, 8, "weapon 2"},
      {kCraft, AreaKind::Field, 83, 65, 18, 8, "ammo 1"},
      {kCraft, AreaKind::Field, 217, 65, 18, 8, "ammo 2"},
      {kCraft, AreaKind::Field, 135, 115, 72, 8, "ship type"},
      {kCraft, AreaKind::Field, 144, 133, 33, 34, "craft box"},
  };
  arrowPair(areas, kCraft, 181, 191, 10, "craft selector");
  arrowPair(areas, kCraft, 82, 92, 25, "damage");
  arrowPair(areas, kCraft, 180, 190, 25, "speed");
  arrowPair(areas, kCraft, 272, 282, 25, "fuel");
  arrowPair(areas, kCraft, 139, 149, 58, "weapon 1");
  arrowPair(areas, kCraft, 252, 262, 58, "weapon 2");
  arrowPair(areas, kCraft, 103, 113, 66, "ammo 1");
  arrowPair(areas, kCraft, 238, 248, 66, "ammo 2");
  arrowPair(areas, kCraft, 228, 238, 116, "ship type");
  return areas;
}

std::vector<Area> inventoryLayout() {
  std::vector<Area> areas = {
      qmtest::okArea(kInventory, 136, 176, "OK"),
      qmtest::arrowArea(kInventory, false, 291, 21, "scroll up"),
      qmtest::arrowArea(kInventory, true, 291, 171, "scroll down"),
      {kInventory, AreaKind::Field, 26, 40, 126, 128, "name column"},
      {kInventory, AreaKind::Field, 264, 40, 30, 128, "figure column"},
  };
  for (int line = 0; line < 16; ++line) arrowPair(areas, kInventory, 234, 246, 40 + 8 * line, "line arrows");
  return areas;
}

std::vector<Area> fundingLayout() {
  std::vector<Area> areas = {qmtest::okArea(kFunding, 137, 171, "OK")};
  for (int row = 0; row < 16; ++row) {
    areas.push_back({kFunding, AreaKind::Field, 146, 40 + 8 * row, 30, 8, "funding figure"});
    // The Change figure's wipe is 30 wide and takes the K beside the digits with it; the
    // digits' part of it is plain.
    areas.push_back({kFunding, AreaKind::Field, 240, 40 + 8 * row, 18, 8, "change figure"});
    arrowPair(areas, kFunding, 118, 131, 41 + 8 * row, "funding arrows");
    arrowPair(areas, kFunding, 217, 230, 41 + 8 * row, "change arrows");
  }
  return areas;
}

TEST(EditorPictures, ControlsAndFieldsWhereTheEditorsPutThem) {
  for (const auto& layout : {soldierLayout(), craftLayout(), inventoryLayout(), fundingLayout()})
    for (const Area& area : layout) EXPECT_EQ(qmtest::checkArea(area), "");
}

// A label or title keeps a pixel of air from every field and control, and no field lies under
// a control.
TEST(EditorPictures, LabelsKeepClearOfFieldsAndControls) {
  for (const auto& layout : {soldierLayout(), craftLayout(), inventoryLayout(), fundingLayout()})
    EXPECT_EQ(qmtest::checkSpacing(layout.front().picture, layout), "");
}

// Only the first eight statistic rows have an ADDED column; the psionic rows must not show
// arrows that answer nothing.
TEST(EditorPictures, PsionicRowsHaveNoAddedArrows) {
  for (const int y : {178, 190}) {
    EXPECT_NE(qmtest::checkArea(qmtest::arrowArea(kSoldier, false, 215, y, "ADDED up")), "");
    EXPECT_NE(qmtest::checkArea(qmtest::arrowArea(kSoldier, true, 225, y, "ADDED down")), "");
  }
}

// The K after each Change figure lies inside the area the editor wipes, so the wipe restores it;
// the K after each Funding figure lies outside, so the figure's wipe leaves it alone.
TEST(EditorPictures, FundingKMarksAgainstTheWipes) {
  const std::vector<std::uint8_t> pixels = qmtest::decodePixels(kFunding);
  ASSERT_EQ(pixels.size(), 64000u);
  const auto marked = [&](int x0, int x1, int y) {
    const std::uint8_t ground = pixels[static_cast<std::size_t>(y) * 320 + x0 - 1];
    for (int j = y; j < y + 8; ++j)
      for (int x = x0; x <= x1; ++x)
        if (pixels[static_cast<std::size_t>(j) * 320 + x] != ground) return true;
    return false;
  };
  for (int row = 0; row < 16; ++row) {
    const int y = 40 + 8 * row;
    EXPECT_TRUE(marked(258, 269, y)) << "no K inside the Change wipe on row " << row;
    EXPECT_TRUE(marked(176, 183, y)) << "no K after the Funding figure on row " << row;
  }
}

}  // namespace
