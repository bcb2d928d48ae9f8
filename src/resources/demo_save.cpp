/*
 * Builds a whole save in memory as one byte array, with each part of the save at its fixed offset.
 * makeDemoSave starts from all zeros and passes the array to one builder after another: bases,
 * facility types, countries, soldiers, craft and a few single values. The builders read the
 * constant tables beside them and write through putWord and putText or byte by byte, so a byte
 * that no builder touches stays zero. Some lists rely on that, because a zero field in the record
 * after the last one ends them. Nothing is random, so each call gives the same bytes.
 */
#include "resources/demo_save.hpp"

#include <cstring>
#include <string_view>

namespace demo {

namespace {

using Bytes = std::array<std::uint8_t, savedata::kSaveSetBytes>;

// Stores the low byte first, whatever the host's byte order: 760 is 0x02F8 and becomes F8 02.
void putWord(Bytes& b, std::size_t at, std::uint16_t value) {
  b[at] = static_cast<std::uint8_t>(value & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Writes the text and one NUL after it, and leaves the rest of the field as it was. There is no
// length check, so the caller picks texts that fit their field with the NUL included.
void putText(Bytes& b, std::size_t at, std::string_view text) {
  std::memcpy(b.data() + at, text.data(), text.size());
  b[at + text.size()] = 0;
}

// A base's layout as six rows of six letters, one per square: '.' is bare ground, an upper-case
// letter a finished facility, the same letter in lower case one still being built, and the digits
// 1 2 over 3 4 the four quarters of a hangar.
struct BaseLayout {
  std::string_view name;
  // Each row must have six characters, because makeBases indexes all six without checking.
  std::string_view rows[6];
  std::uint8_t scientists, engineers;
};

// L lift, Q quarters, B laboratory, W workshop, D small radar, R large radar, M missiles,
// G stores, A containment, Z laser, P plasma, F fusion, S grav shield, N mind shield, Y psi lab,
// H hyper wave decoder: in the order of the facility types.
constexpr std::string_view kFacilityLetters = "LQBWDRMGAZPFSNYH1234";

// The place of the letter in kFacilityLetters is the type number: 'w' is raised to 'W' and gives
// 3, and the hangar quarters '1' to '4' give 16 to 19. A character not in the list, such as '.',
// gives 255, the empty square.
std::uint8_t facilityFor(char square) {
  const char upper = (square >= 'a' && square <= 'z') ? static_cast<char>(square - 'a' + 'A') : square;
  const std::size_t type = kFacilityLetters.find(upper);
  return type == std::string_view::npos ? 255 : static_cast<std::uint8_t>(type);
}

// Digits never count as lower case, so a hangar written with them is always a finished one.
bool underConstruction(char square) { return square >= 'a' && square <= 'z'; }

// The position here is the base's record number, and makeBases gives the two stock lists to
// records 0 and 1. Reordering the bases would therefore hand the stock to another base. The third
// base gets no stock beyond its staff.
constexpr BaseLayout kBases[] = {
    {"Northwatch", {"12GQQ.", "34LBBW", "12QBWD", "34GAM.", "..Z.R.", "......"}, 38, 42},
    {"Coral Point", {"..12..", "..34..", "QQLGD.", ".bw...", "......", "......"}, 12, 10},
    {"Highveld Station", {"......", "..L...", "..q12.", "...34.", "......", "......"}, 0, 4},
};

// Row-to-slot places of a few stock figures (offset from the BaseRecord's +94).
struct Stock {
  // Counted in bytes, not in words, and the same number that the inventory's row-to-slot table
  // uses: slot 2 is the word at offset 96 of the record.
  std::size_t slot;
  std::uint16_t amount;
};
constexpr Stock kNorthwatchStock[] = {{2, 2}, {14, 24}, {18, 40}, {32, 12}, {34, 60}, {36, 14},
                                      {38, 90}, {40, 4},  {42, 30}, {70, 48}, {72, 10}, {80, 8},
                                      {64, 6},  {66, 8},  {132, 3}, {178, 22}, {122, 150}};
constexpr Stock kCoralStock[] = {{32, 8}, {34, 40}, {36, 8}, {38, 50}, {70, 20}, {80, 4}, {2, 1}, {14, 6}};

// Works in two passes: all eight records are first made vacant, then the bases of kBases are
// written over the first of them. The second pass must come later, since it clears the vacancy
// mark again.
void makeBases(Bytes& b) {
  for (std::size_t base = 0; base < 8; ++base) {
    const std::size_t record = savedata::kBaseFile + base * savedata::kBaseRecordBytes;
    // Zero would not do for bare ground, because 0 is the number of a facility type, the lift.
    for (std::size_t s = 0; s < 36; ++s) b[record + savedata::kBaseGrid + s] = 255;
    putWord(b, record + savedata::kBaseVacancy, 1);
  }
  for (std::size_t base = 0; base < std::size(kBases); ++base) {
    const BaseLayout& layout = kBases[base];
    const std::size_t record = savedata::kBaseFile + base * savedata::kBaseRecordBytes;
    putText(b, record + savedata::kBaseName, layout.name);
    for (std::size_t r = 0; r < 6; ++r) {
      for (std::size_t c = 0; c < 6; ++c) {
        const char square = layout.rows[r][c];
        b[record + savedata::kBaseGrid + 6 * r + c] = facilityFor(square);
        // Days left are made up from the square's place, so that they differ: the 'b' in row 3,
        // column 1 of the second base gets 6 + 5 + 3 = 14. The largest possible value is 36, and a
        // finished facility gets 0.
        b[record + savedata::kBaseDaysLeft + 6 * r + c] =
            underConstruction(square) ? static_cast<std::uint8_t>(6 + 5 * c + r) : 0;
      }
    }
    // The engineers come first in the record, the other way round from BaseLayout. These two are
    // single bytes, whereas the stock from slot 2 on is written as words.
    b[record + 94] = layout.engineers;
    b[record + 95] = layout.scientists;
    putWord(b, record + savedata::kBaseVacancy, 0);
  }
  // The address has no base term because this list belongs to record 0; the next loop adds one
  // record length for record 1.
  for (const Stock& s : kNorthwatchStock) putWord(b, savedata::kBaseFile + 94 + s.slot, s.amount);
  for (const Stock& s : kCoralStock)
    putWord(b, savedata::kBaseFile + savedata::kBaseRecordBytes + 94 + s.slot, s.amount);
}

// Record t describes the type that facilityFor numbers t. There are 17 records for 20 letters,
// because the four hangar quarters share the record of type 16.
void makeFacilityTypes(Bytes& b) {
  // cost (thousands), days to build, upkeep (thousands), defence, accuracy
  struct Figures {
    std::uint16_t cost;
    std::uint8_t days, upkeep;
    std::uint16_t defence;
    std::uint8_t accuracy;
  };
  // Only types 6, 9, 10 and 11, the missile, laser, plasma and fusion defences, have a defence and
  // an accuracy other than zero.
  constexpr Figures kTypes[17] = {
      {300, 1, 4, 0, 0},    {400, 16, 10, 0, 0},  {750, 26, 30, 0, 0},  {800, 32, 35, 0, 0},
      {500, 12, 10, 0, 0},  {800, 25, 15, 0, 0},  {200, 16, 5, 500, 50}, {150, 10, 5, 0, 0},
      {400, 18, 15, 0, 0},  {500, 24, 15, 600, 60}, {600, 28, 15, 900, 70}, {800, 34, 20, 1200, 80},
      {800, 38, 15, 0, 0},  {1300, 33, 50, 0, 0}, {750, 24, 16, 0, 0}, {1400, 26, 30, 0, 0},
      {200, 25, 25, 0, 0}};
  for (std::size_t t = 0; t < 17; ++t) {
    const std::size_t record = savedata::kFacilFile + t * savedata::kFacilityTypeRecordBytes;
    // Type 16, the hangar, is the one facility that covers two squares by two.
    b[record] = static_cast<std::uint8_t>(t == 16 ? 2 : 1);  // squares wide
    putWord(b, record + 2, kTypes[t].cost);
    b[record + 4] = kTypes[t].days;
    b[record + 5] = kTypes[t].upkeep;
    putWord(b, record + 8, kTypes[t].defence);
    b[record + 10] = kTypes[t].accuracy;
  }
}

// Entry c of both arrays belongs to country record c, so the two must stay in step. The funding is
// a word, since most figures exceed 255, while the change is a single byte.
void makeCountries(Bytes& b) {
  constexpr std::uint16_t kFunding[16] = {600, 450, 320, 300, 380, 240, 200, 410,
                                          390, 160, 210, 180, 90,  120, 80,  260};
  constexpr std::uint8_t kChange[16] = {5, 2, 0, 3, 4, 1, 0, 7, 6, 2, 3, 1, 0, 2, 1, 4};
  for (std::size_t c = 0; c < 16; ++c) {
    const std::size_t record = savedata::kDiplomFile + c * savedata::kCountryRecordBytes;
    putWord(b, record + 4, kFunding[c]);
    b[record + 28] = kChange[c];
  }
}

struct SoldierRecruit {
  std::string_view name;
  std::uint8_t rank, armour;
  std::uint16_t missions, kills;
  std::uint8_t timeUnits, health, stamina, reactions, strength, firing, throwing, bravery;
};

// The order here is the order of the records. The entries use each rank from 0 to 4 and each
// armour from 0 to 3.
constexpr SoldierRecruit kSoldiers[] = {
    {"Ilse Marrow", 4, 2, 38, 61, 68, 52, 71, 66, 44, 88, 70, 3},
    {"Tomas Vey", 3, 1, 27, 34, 64, 45, 66, 58, 40, 79, 62, 4},
    {"Anneke Drost", 3, 1, 25, 29, 61, 47, 63, 61, 35, 74, 68, 5},
    {"Rafael Quintero", 2, 1, 19, 20, 60, 41, 59, 55, 38, 70, 57, 5},
    {"Mei Lanford", 2, 1, 18, 17, 63, 39, 58, 63, 31, 72, 64, 6},
    {"Oskar Brennholt", 2, 0, 15, 14, 57, 44, 60, 49, 42, 65, 55, 4},
    {"Yusuf Adeyemi", 1, 1, 12, 9, 58, 40, 55, 52, 33, 66, 58, 6},
    {"Clara Nyberg", 1, 0, 11, 8, 55, 38, 54, 57, 29, 63, 61, 7},
    {"Dmitri Saltykov", 1, 0, 10, 11, 59, 43, 57, 50, 37, 61, 52, 5},
    {"Hana Okabe", 1, 0, 9, 6, 62, 35, 52, 60, 27, 68, 66, 7},
    {"Lucien Farrow", 1, 0, 8, 5, 54, 37, 53, 48, 34, 59, 50, 8},
    {"Priya Raman", 1, 0, 8, 7, 56, 36, 51, 55, 30, 64, 59, 6},
    {"Magnus Hale", 0, 0, 5, 2, 53, 42, 56, 46, 39, 55, 48, 7},
    {"Sofia Brandt", 0, 0, 4, 3, 57, 34, 50, 53, 28, 58, 57, 8},
    {"Kwame Asante", 0, 0, 3, 1, 52, 39, 54, 47, 36, 54, 51, 9},
    {"Elena Voss", 0, 0, 3, 0, 55, 33, 49, 51, 26, 57, 60, 8},
    {"Jonah Pike", 0, 0, 2, 1, 50, 38, 52, 45, 35, 52, 47, 9},
    {"Ayla Demir", 0, 0, 2, 0, 54, 32, 48, 50, 25, 56, 55, 10},
    {"Niko Laine", 0, 0, 1, 0, 51, 36, 50, 44, 33, 50, 46, 9},
    {"Rosa Ibarra", 0, 0, 1, 0, 53, 31, 47, 49, 24, 53, 54, 10},
    {"Felix Aubert", 0, 0, 0, 0, 50, 35, 49, 43, 32, 49, 45, 10},
    {"Ines Carvalho", 0, 0, 0, 0, 52, 30, 46, 48, 23, 51, 52, 11},
    {"Viktor Lang", 0, 0, 0, 0, 49, 34, 48, 42, 31, 48, 44, 11},
    {"Noor Haddad", 0, 3, 0, 0, 51, 29, 45, 47, 22, 50, 51, 11},
};

void makeSoldiers(Bytes& b) {
  for (std::size_t i = 0; i < std::size(kSoldiers); ++i) {
    const SoldierRecruit& s = kSoldiers[i];
    const std::size_t record = savedata::kSoldierFile + i * savedata::kSoldierRecordBytes;
    putWord(b, record + 0, s.rank);
    // Soldiers alternate between values 1 and 2. A zero would end the list at this record and hide
    // all the soldiers after it.
    putWord(b, record + 4, static_cast<std::uint16_t>(1 + i % 2));  // which base: non-zero
    putWord(b, record + 8, s.missions);
    putWord(b, record + 10, s.kills);
    putText(b, record + 16, s.name);
    // Nine bytes go to offsets 42 to 50; the last two have no figure in the table and are written
    // as zero.
    const std::uint8_t original[9] = {s.timeUnits, s.health, s.stamina, s.reactions, s.strength,
                                      s.firing,    s.throwing, 0,       0};
    for (std::size_t k = 0; k < 9; ++k) b[record + 42 + k] = original[k];
    b[record + 52] = s.bravery;
    // What the missions added: more for the veterans.
    const auto added = static_cast<std::uint8_t>(s.missions / 4);
    // The first soldier has 38 missions, so added is 9 and the seven bytes become 9, 10, 11, 9,
    // 10, 11, 9.
    for (std::size_t k = 0; k < 7; ++k) b[record + 53 + k] = static_cast<std::uint8_t>(added + k % 3);
    b[record + 61] = static_cast<std::uint8_t>(s.missions / 10);
    b[record + 62] = s.armour;
  }
  // The record after the last soldier has 0 at +4, which ends the list.
}

// Writes one record per entry, in order. The zeros after the last record end the list, as its word
// at +8 is not 65535.
void makeCraft(Bytes& b) {
  struct CraftFigures {
    std::uint8_t type, weapon1, ammo1, weapon2, ammo2, damage;
    std::uint16_t speed, fuel;
  };
  // A weapon of 255 means an empty mount, and its ammunition is then 0.
  constexpr CraftFigures kCraft[] = {
      {0, 255, 0, 255, 0, 0, 760, 1500},
      {3, 0, 6, 2, 200, 12, 2100, 1000},
      {3, 1, 3, 1, 3, 0, 2100, 850},
      {1, 4, 50, 255, 0, 35, 3100, 30},
  };
  for (std::size_t i = 0; i < std::size(kCraft); ++i) {
    const CraftFigures& c = kCraft[i];
    const std::size_t record = savedata::kCraftFile + i * savedata::kCraftRecordBytes;
    b[record + 0] = c.type;
    b[record + 1] = c.weapon1;
    b[record + 2] = c.ammo1;
    b[record + 5] = c.weapon2;
    b[record + 6] = c.ammo2;
    // Every craft after the first has 65535 here; the first record that does not ends the list.
    putWord(b, record + 8, i == 0 ? 0 : 0xFFFF);
    b[record + 10] = c.damage;
    putWord(b, record + 14, c.speed);
    putWord(b, record + 24, c.fuel);
  }
}

// The same four numbers, 14, 3, 2 and 12, go into two parts of the save, two bytes apart in one
// and four bytes apart in the other. A change to one set needs the same change in the other.
void makeBlocks(Bytes& b) {
  putText(b, savedata::kSaveInfoFile + 2, "Demo campaign");
  b[savedata::kSaveInfoFile + 30] = 14;
  b[savedata::kSaveInfoFile + 32] = 3;
  b[savedata::kSaveInfoFile + 34] = 2;
  b[savedata::kSaveInfoFile + 36] = 12;
  b[savedata::kIglobFile + 0] = 14;
  b[savedata::kIglobFile + 4] = 3;
  b[savedata::kIglobFile + 8] = 2;
  b[savedata::kIglobFile + 12] = 12;
  // Fits a word only when read as unsigned, because 52000 is above 32767.
  putWord(b, savedata::kLiglobFile, 52000);
}

}  // namespace

// The braces zero the whole array first, which the list ends depend on. Each builder writes to its
// own part of the save, so their order is free.
std::array<std::uint8_t, savedata::kSaveSetBytes> makeDemoSave() {
  Bytes b{};
  makeBases(b);
  makeFacilityTypes(b);
  makeCountries(b);
  makeSoldiers(b);
  makeCraft(b);
  makeBlocks(b);
  return b;
}

}  // namespace demo
