// The name tables: every entry's text and width, the inventory's rows and slots, and the names
// given to values that no table holds; the words of a recovered save.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <string_view>

#include "resources/text_tables.hpp"

namespace {

using namespace resources;

// Walks each table through its look-up function, checking texts and also where each entry lies in
// memory. The look-ups hand out views into one block of fixed-width, NUL-ended entries, so moving
// an entry or changing its padding fails here even if the words stay right.
TEST(TextTables, EveryEntryInItsOrderAndWidth) {
  struct Case {
    // A plain function pointer lets tables with different parameter types share one loop: the
    // lambdas capture nothing, so they convert to it, and each narrows the int to the type its
    // table takes.
    std::string_view (*lookUp)(int);
    // Counts the closing NUL: a facility name shows 18 characters, so its width is 19.
    int width;
    std::vector<std::string_view> entries;
  };
  // The position in each list is the value looked up. Trailing spaces are part of the expected
  // text, because the views keep their padding.
  const Case cases[] = {
      // Entry 20 is what the stored 255, an empty square, reads.
      {[](int v) { return facilityName(static_cast<std::uint8_t>(v == 20 ? 255 : v)); }, kFacilityNameWidth,
       {"Access Lift       ", "Living Quarters   ", "Laboratory        ", "Workshop          ",
        "Small Radar       ", "Large Radar       ", "Missile Defenses  ", "General Stores    ",
        "Alien Containment ", "Laser Defenses    ", "Plasma Defenses   ", "Fusion Defenses   ",
        "Grav Shield       ", "Mind Shield       ", "Psi Lab           ", "Hyper Wave Decoder",
        "Hangar            ", "Hangar            ", "Hangar            ", "Hangar            ",
        "Empty             "}},
      {menuLabel, kMenuLabelWidth,
       {"    EDIT BASE    ", " EDIT INVENTORY  ", "    SOLDIERS     ", "  MODIFY CRAFT   ",
        "MODIFY FACILITIES", "  MODIFY FUNDING "}},
      {[](int v) { return armourName(static_cast<std::uint8_t>(v)); }, kArmourWidth,
       {"NONE           ", "PERSONAL ARMOUR", "POWER SUIT     ", "FLYING SUIT    "}},
      {[](int v) { return rankName(static_cast<std::uint16_t>(v)); }, kRankWidth,
       {"ROOKIE  ", "SQUADDIE", "SERGEANT", "CAPTAIN ", "COLONEL "}},
      {[](int v) { return craftTypeName(static_cast<std::uint8_t>(v)); }, kCraftTypeWidth,
       {"SKYRANGER  ", "LIGHTNING  ", "AVENGER    ", "INTERCEPTOR", "FIRESTORM  "}},
      {[](int v) { return weaponName(static_cast<std::uint8_t>(v)); }, kWeaponWidth,
       {"STINGRAY     ", "AVALANCHE    ", "CANNON       ", "FUSION BALL  ", "LASER CANNON ",
        "PLASMA CANNON", "NONE         "}},
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      SCOPED_TRACE(c.entries[i]);
      const std::string_view name = c.lookUp(static_cast<int>(i));
      EXPECT_EQ(name, c.entries[i]);
      EXPECT_EQ(name.size() + 1, static_cast<std::size_t>(c.width));
      // Reads one place past the view's end. A string_view promises nothing there; it is valid
      // because the width just checked leaves room for the NUL inside the entry.
      EXPECT_EQ(name.data()[name.size()], '\0');  // entries lie back to back, NUL-ended
      // The distance between neighbours shows that they are separate entries of one table, which
      // the text alone cannot show for the four Hangar entries, 16 to 19. For facilities the last
      // step goes from value 19 to value 255, so "Empty" must lie directly after the last Hangar.
      if (i > 0) {
        EXPECT_EQ(name.data() - c.lookUp(static_cast<int>(i - 1)).data(), c.width);
      }
    }
  }
  // The stored values for an empty square and for no weapon.
  EXPECT_EQ(facilityName(255), "Empty             ");
  // For weapons both 6 and 255 read NONE. The loop above reached only 6, so the stored 255 needs
  // its own check.
  EXPECT_EQ(weaponName(255), "NONE         ");
}

// Each inventory row: its name (shown filled to 20 characters) and its slot from +94.
// The words after a start that undid an interrupted SAVE, which the scenario tests take from here:
// the line on the terminal or in the box, and the title's note, as the README quotes them.
TEST(TextTables, TheRecoveredSaveIsToldInTheseWords) {
  EXPECT_EQ(kRecoveredText, "The last SAVE was interrupted; the save is as it was before it.");
  EXPECT_EQ(kRecoveredNote, "the last SAVE was interrupted and undone");
}

// Each inventory row: its name (shown filled to 20 characters) and its slot from +94.
TEST(TextTables, InventoryRowsNamesAndSlots) {
  struct Row {
    std::string_view name;
    // Cannot be worked out from the row: HWP CANNON AMMO has slot 188 yet stands between slots 22
    // and 24, and the first two rows have slots 1 and 0.
    int slot;
  };
  // Sized by the screen's own row count: with too many rows here this does not compile, and with
  // too few the remaining rows have empty names, which fail against the real ones.
  const Row rows[kInventoryRows] = {
      {"SCIENTISTS", 1}, {"ENGINEERS", 0}, {"STINGRAY LAUNCHER", 2},
      {"AVALANCHE LAUNCHER", 4}, {"CANNON", 6}, {"FUSION BALL LAUNCHER", 8},
      {"LASER CANNON", 10}, {"PLASMA CANNON", 12}, {"STINGRAY MISSILES", 14},
      {"AVALANCHE MISSILES", 16}, {"CANNON ROUNDS (x50)", 18}, {"FUSION BALLS", 20},
      {"TANK/CANNON", 22}, {"HWP CANNON AMMO", 188}, {"TANK/ROCKET LAUNCHER", 24},
      {"HWP ROCKETS", 190}, {"TANK/LASER", 26}, {"HOVERTANK/PLASMA", 28},
      {"HOVERTANK/LAUNCHER", 30}, {"HWP FUSION BOMBS", 192}, {"PISTOL", 32},
      {"PISTOL CLIP", 34}, {"RIFLE", 36}, {"RIFLE CLIP", 38}, {"HEAVY CANNON", 40},
      {"HC-AP AMMO", 42}, {"HC-HE AMMO", 44}, {"HC-I AMMO", 46}, {"AUTO CANNON", 48},
      {"AC-AP AMMO", 50}, {"AC-HE AMMO", 52}, {"AC-I AMMO", 54}, {"ROCKET LAUNCHER", 56},
      {"SMALL ROCKET", 58}, {"LARGE ROCKET", 60}, {"INCENDIARY ROCKET", 62},
      {"LASER PISTOL", 64}, {"LASER RIFLE", 66}, {"HEAVY LASER", 68}, {"GRENADE", 70},
      {"SMOKE GRENADE", 72}, {"PROXIMITY GRENADE", 74}, {"HIGH EXPLOSIVES", 76},
      {"MOTION SCANNER", 78}, {"MEDI-KIT", 80}, {"PSI-AMP", 82}, {"STUN ROD", 84},
      {"ELECTRO-FLARE", 86}, {"ELERIUM-115", 122}, {"HEAVY PLASMA", 100},
      {"HEAVY PLASMA CLIP", 102}, {"PLASMA RIFLE", 104}, {"PLASMA RIFLE CLIP", 106},
      {"PLASMA PISTOL", 108}, {"PLASMA PISTOL CLIP", 110}, {"BLASTER LAUNCHER", 112},
      {"BLASTER BOMB", 114}, {"SMALL LAUNCHER", 116}, {"STUN BOMB", 118},
      {"ALIEN GRENADE", 120}, {"MIND PROBE", 124}, {"SECTOID CORPSE", 132},
      {"SNAKEMAN CORPSE", 134}, {"ETHEREAL CORPSE", 136}, {"MUTON CORPSE", 138},
      {"FLOATER CORPSE", 140}, {"CELATID CORPSE", 142}, {"SILACOID CORPSE", 144},
      {"CHRYSSALID CORPSE", 146}, {"REAPER CORPSE", 148}, {"SECTOPOD CORPSE", 150},
      {"CYBERDISC CORPSE", 152}, {"UFO POWER SOURCE", 162}, {"UFO NAVIGATION", 164},
      {"UFO CONSTRUCTION", 166}, {"ALIEN FOOD", 168}, {"ALIEN REPRODUCTION", 170},
      {"ALIEN ENTERTAINMENT", 172}, {"ALIEN SURGERY", 174}, {"EXAMINATION ROOM", 176},
      {"ALIEN ALLOYS", 178}, {"ALIEN HABITAT", 180}, {"PERSONAL ARMOR", 182},
      {"POWER SUIT", 184}, {"FLYING SUIT", 186},
  };
  for (int r = 0; r < kInventoryRows; ++r) {
    SCOPED_TRACE(r);
    std::string filled(rows[r].name);
    // The width again includes the NUL, leaving 20 characters. "PISTOL" gains 14 spaces, while
    // "TANK/ROCKET LAUNCHER" fills the 20 exactly and gains none.
    filled.resize(kItemNameWidth - 1, ' ');
    EXPECT_EQ(itemName(r), filled);
    EXPECT_EQ(inventorySlot(r), rows[r].slot);
  }
}

// A value that no table holds gets a name saying so, with the value, in the table's width; each
// view stays as it was after other look-ups.
TEST(TextTables, ValuesNoTableHoldsAreNamedWithinTheWidth) {
  struct Case {
    std::string_view (*lookUp)(int);
    // Both ends are included. The counter over them is an int, so it can step past 65535 and end
    // the loop, where a 16-bit one would wrap to 0.
    int width, first, last;
  };
  // Each range starts just after the table's last entry and runs to the top of the stored type.
  // Facilities and weapons stop at 254 because their 255 has a name of its own.
  const Case cases[] = {
      {[](int v) { return facilityName(static_cast<std::uint8_t>(v)); }, kFacilityNameWidth, 20,
       254},
      {[](int v) { return armourName(static_cast<std::uint8_t>(v)); }, kArmourWidth, 4, 255},
      {[](int v) { return rankName(static_cast<std::uint16_t>(v)); }, kRankWidth, 5, 65535},
      {[](int v) { return craftTypeName(static_cast<std::uint8_t>(v)); }, kCraftTypeWidth, 5, 255},
      {[](int v) { return weaponName(static_cast<std::uint8_t>(v)); }, kWeaponWidth, 7, 254},
  };
  for (const auto& c : cases) {
    for (int v = c.first; v <= c.last; ++v) {
      const std::string_view name = c.lookUp(v);
      // ASSERT ends the test at the first wrong value; the rank range alone has 65,531 values, and
      // a mistake in the format would otherwise be reported for each of them.
      ASSERT_EQ(name.size() + 1, static_cast<std::size_t>(c.width)) << name;
      ASSERT_EQ(name.substr(0, 3), "UNK") << name;
      // Looks for the number without leading zeros, so 20 is found inside "020". The exact padding
      // is pinned by the samples below.
      ASSERT_NE(name.find(std::to_string(v)), std::string_view::npos) << name;
    }
  }
  EXPECT_EQ(facilityName(200), "UNKNOWN 200       ");
  EXPECT_EQ(armourName(4), "UNKNOWN 004    ");
  // Ranks have room for 8 characters, too few for "UNKNOWN" and five digits, so the word shrinks
  // to "UNK" and the number fills the other five.
  EXPECT_EQ(rankName(65535), "UNK65535");
  EXPECT_EQ(craftTypeName(5), "UNKNOWN 005");
  EXPECT_EQ(weaponName(7), "UNKNOWN 007  ");
  // Holds the view for 6 across a look-up of 7. If both were written into one shared buffer, the
  // kept view would now read "UNK00007".
  const std::string_view kept = rankName(6);
  rankName(7);
  EXPECT_EQ(kept, "UNK00006");
  // Rows and menu slots come from the screens' own counts; beyond them the nearest is named.
  EXPECT_EQ(menuLabel(6), menuLabel(5));
  // Below the first row the answer is row 0; past the end it is the last row, 84, FLYING SUIT with
  // slot 186.
  EXPECT_EQ(itemName(-1), itemName(0));
  EXPECT_EQ(inventorySlot(85), inventorySlot(84));
}

}  // namespace
