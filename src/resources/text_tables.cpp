#include "resources/text_tables.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace resources {

namespace {

// A table as the program carries it: entry i at i × Width, its text filled with spaces to
// Width − 1 characters, then a NUL.
template <std::size_t Width, std::size_t Entries>
struct Table {
  std::array<char, Width * Entries> bytes{};
  // The view leaves the NUL out but keeps the padding: with Width 12, entry 2 is bytes 24 to 34,
  // and the NUL sits at 35. The index is not checked, so callers bound it first.
  constexpr std::string_view operator[](std::size_t i) const {
    return {bytes.data() + i * Width, Width - 1};
  }
};

template <std::size_t Width, std::size_t Entries>
constexpr Table<Width, Entries> makeTable(const std::array<std::string_view, Entries>& texts) {
  Table<Width, Entries> table;
  for (std::size_t i = 0; i < Entries; ++i) {
    // The tables are constexpr, so reaching this throw stops the build instead of raising anything
    // at run time. A text may have at most Width − 1 characters, which leaves room for the NUL.
    if (texts[i].size() >= Width) throw "a text longer than its table's width";
    std::size_t c = 0;
    for (; c < texts[i].size(); ++c) table.bytes[i * Width + c] = texts[i][c];
    // Pads short texts such as "PISTOL"; an entry given no text at all becomes a row of spaces.
    for (; c < Width - 1; ++c) table.bytes[i * Width + c] = ' ';
    table.bytes[i * Width + c] = '\0';
  }
  return table;
}

// Position is the stored facility type, so the order must not change. The four equal Hangar
// entries keep types 16 to 19 each on a name, and entry 20 is reached only through the stored 255.
constexpr auto kFacilityNames = makeTable<kFacilityNameWidth, 21>({
    "Access Lift       ", "Living Quarters   ", "Laboratory        ", "Workshop          ",
    "Small Radar       ", "Large Radar       ", "Missile Defenses  ", "General Stores    ",
    "Alien Containment ", "Laser Defenses    ", "Plasma Defenses   ", "Fusion Defenses   ",
    "Grav Shield       ", "Mind Shield       ", "Psi Lab           ", "Hyper Wave Decoder",
    "Hangar            ", "Hangar            ", "Hangar            ", "Hangar            ",
    "Empty             ",
});

constexpr auto kMenuLabels = makeTable<kMenuLabelWidth, 6>({
    "    EDIT BASE    ", " EDIT INVENTORY  ", "    SOLDIERS     ", "  MODIFY CRAFT   ",
    "MODIFY FACILITIES", "  MODIFY FUNDING ",
});

constexpr auto kArmourNames = makeTable<kArmourWidth, 4>({
    "NONE           ", "PERSONAL ARMOUR", "POWER SUIT     ", "FLYING SUIT    ",
});

constexpr auto kRankNames = makeTable<kRankWidth, 5>({
    "ROOKIE  ", "SQUADDIE", "SERGEANT", "CAPTAIN ", "COLONEL ",
});

constexpr auto kCraftTypeNames = makeTable<kCraftTypeWidth, 5>({
    "SKYRANGER  ", "LIGHTNING  ", "AVENGER    ", "INTERCEPTOR", "FIRESTORM  ",
});

constexpr auto kWeaponNames = makeTable<kWeaponWidth, 7>({
    "STINGRAY     ", "AVALANCHE    ", "CANNON       ", "FUSION BALL  ", "LASER CANNON ",
    "PLASMA CANNON", "NONE         ",
});

// Indexed by inventory row, not by the slot number that inventorySlot returns for that row.
constexpr auto kItemNames = makeTable<kItemNameWidth, kInventoryRows>({
    "SCIENTISTS", "ENGINEERS", "STINGRAY LAUNCHER", "AVALANCHE LAUNCHER", "CANNON",
    "FUSION BALL LAUNCHER", "LASER CANNON", "PLASMA CANNON", "STINGRAY MISSILES",
    "AVALANCHE MISSILES", "CANNON ROUNDS (x50)", "FUSION BALLS", "TANK/CANNON",
    "HWP CANNON AMMO", "TANK/ROCKET LAUNCHER", "HWP ROCKETS", "TANK/LASER", "HOVERTANK/PLASMA",
    "HOVERTANK/LAUNCHER", "HWP FUSION BOMBS", "PISTOL", "PISTOL CLIP", "RIFLE", "RIFLE CLIP",
    "HEAVY CANNON", "HC-AP AMMO", "HC-HE AMMO", "HC-I AMMO", "AUTO CANNON", "AC-AP AMMO",
    "AC-HE AMMO", "AC-I AMMO", "ROCKET LAUNCHER", "SMALL ROCKET", "LARGE ROCKET",
    "INCENDIARY ROCKET", "LASER PISTOL", "LASER RIFLE", "HEAVY LASER", "GRENADE",
    "SMOKE GRENADE", "PROXIMITY GRENADE", "HIGH EXPLOSIVES", "MOTION SCANNER", "MEDI-KIT",
    "PSI-AMP", "STUN ROD", "ELECTRO-FLARE", "ELERIUM-115", "HEAVY PLASMA", "HEAVY PLASMA CLIP",
    "PLASMA RIFLE", "PLASMA RIFLE CLIP", "PLASMA PISTOL", "PLASMA PISTOL CLIP",
    "BLASTER LAUNCHER", "BLASTER BOMB", "SMALL LAUNCHER", "STUN BOMB", "ALIEN GRENADE",
    "MIND PROBE", "SECTOID CORPSE", "SNAKEMAN CORPSE", "ETHEREAL CORPSE", "MUTON CORPSE",
    "FLOATER CORPSE", "CELATID CORPSE", "SILACOID CORPSE", "CHRYSSALID CORPSE",
    "REAPER CORPSE", "SECTOPOD CORPSE", "CYBERDISC CORPSE", "UFO POWER SOURCE",
    "UFO NAVIGATION", "UFO CONSTRUCTION", "ALIEN FOOD", "ALIEN REPRODUCTION",
    "ALIEN ENTERTAINMENT", "ALIEN SURGERY", "EXAMINATION ROOM", "ALIEN ALLOYS",
    "ALIEN HABITAT", "PERSONAL ARMOR", "POWER SUIT", "FLYING SUIT",
});

// Names for values that no table holds, such as a save written elsewhere can carry: the value
// after a fixed word, filled to the table's width. Each value has a slot of its own, filled
// when first asked for, so every view handed out stays valid and unchanged.
template <std::size_t Width, std::size_t Values>
struct UnknownNames {
  std::array<char, Width * Values> bytes{};
  // The word and the digits together must fit in Width − 1 characters, and value must be below
  // Values; neither is checked here. A repeated call writes the same bytes again, so earlier views
  // still read the same.
  std::string_view name(std::size_t value, std::string_view word, int digits) {
    char* slot = bytes.data() + value * Width;
    std::size_t c = 0;
    for (const char w : word) slot[c++] = w;
    // Digits are written from the last to the first, with leading zeros: 37 in three digits gives
    // 7, 3, 0 from the right, so "037".
    for (int d = digits - 1, rest = static_cast<int>(value); d >= 0; --d, rest /= 10)
      slot[c + static_cast<std::size_t>(d)] = static_cast<char>('0' + rest % 10);
    c += static_cast<std::size_t>(digits);
    // Stops before the slot's last byte, which stays the NUL it was initialized to.
    for (; c < Width - 1; ++c) slot[c] = ' ';
    return {slot, Width - 1};
  }
};

UnknownNames<kFacilityNameWidth, 256> unknownFacilities;
UnknownNames<kArmourWidth, 256> unknownArmours;
// One slot for each 16-bit value, so no rank can index past the end.
UnknownNames<kRankWidth, 65536> unknownRanks;
UnknownNames<kCraftTypeWidth, 256> unknownCraftTypes;
UnknownNames<kWeaponWidth, 256> unknownWeapons;

// Eight characters with the space; three digits make 11, exactly the length of "INTERCEPTOR", so
// the text just fits the width that the craft table needs.
constexpr std::string_view kUnknownWord = "UNKNOWN ";
constexpr std::uint8_t kStoredEmptySquare = 255, kStoredNoWeapon = 255;

}  // namespace

std::string_view facilityName(std::uint8_t type) {
  // Tested before the range check below, which would otherwise turn 255 into "UNKNOWN 255".
  if (type == kStoredEmptySquare) return kFacilityNames[20];
  // Entry 20 names the stored 255; a square that holds 20 itself holds no facility type.
  if (type >= 20) return unknownFacilities.name(type, kUnknownWord, 3);
  return kFacilityNames[type];
}

// A slot of -1 gives the first label and 9 the last; the upper bound must follow the table's size.
std::string_view menuLabel(int slot) { return kMenuLabels[std::clamp(slot, 0, 5)]; }

std::string_view armourName(std::uint8_t armour) {
  if (armour > 3) return unknownArmours.name(armour, kUnknownWord, 3);
  return kArmourNames[armour];
}

// Eight characters leave room for the five digits of a word only after a short word.
std::string_view rankName(std::uint16_t rank) {
  if (rank > 4) return unknownRanks.name(rank, "UNK", 5);
  return kRankNames[rank];
}

std::string_view craftTypeName(std::uint8_t type) {
  if (type > 4) return unknownCraftTypes.name(type, kUnknownWord, 3);
  return kCraftTypeNames[type];
}

std::string_view weaponName(std::uint8_t weapon) {
  // The stored 255 and a stored 6 both read as NONE; 7 to 254 get an unknown name.
  if (weapon == kStoredNoWeapon) return kWeaponNames[6];
  if (weapon > 6) return unknownWeapons.name(weapon, kUnknownWord, 3);
  return kWeaponNames[weapon];
}

std::string_view itemName(int row) { return kItemNames[std::clamp(row, 0, kInventoryRows - 1)]; }

// Clamps the row just as itemName does, so the name and the slot for one row number always belong
// together.
std::uint8_t inventorySlot(int row) {
  return kInventorySlots[std::clamp(row, 0, kInventoryRows - 1)];
}

}  // namespace resources
