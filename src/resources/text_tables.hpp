// The TextTables: the fixed-width name tables and the program's other fixed texts. Each table
// entry is its text filled with spaces to the table's width less one; the look-ups return that
// text without the NUL. A coded value outside its table (from a save written elsewhere) gets a
// name that says so, of the same width, so no look-up ever reads past its table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace resources {

// Table widths, counting the NUL that ends each entry.
constexpr int kFacilityNameWidth = 19;  // 21 entries
constexpr int kMenuLabelWidth = 18;     // 6
constexpr int kArmourWidth = 16;        // 4
constexpr int kRankWidth = 9;           // 5
constexpr int kCraftTypeWidth = 12;     // 5
constexpr int kWeaponWidth = 14;        // 7
constexpr int kItemNameWidth = 21;      // 85
constexpr int kInventoryRows = 85;

// Every returned view stays valid for the whole run. Values outside a table read
// "UNKNOWN nnn" filled to its width; a rank, a word, reads "UNKnnnnn".
std::string_view facilityName(std::uint8_t type);  // 0-20; 255 is entry 20, "Empty"
std::string_view menuLabel(int slot);              // 0-5
std::string_view armourName(std::uint8_t armour);  // 0-3
std::string_view rankName(std::uint16_t rank);     // 0-4
std::string_view craftTypeName(std::uint8_t type); // 0-4
std::string_view weaponName(std::uint8_t weapon);  // 0-6; 255 is entry 6, "NONE"
std::string_view itemName(int row);                // 0-84
// The inventory's row-to-slot table: row r's figure is at BaseRecord offset 94 + slot. Known
// when the program is built, so that the catalogue of the save's fields is made then too.
inline constexpr std::array<std::uint8_t, kInventoryRows> kInventorySlots{
    1,   0,   2,   4,   6,   8,   10,  12,  14,  16,  18,  20,  22,  188, 24,  190, 26,
    28,  30,  192, 32,  34,  36,  38,  40,  42,  44,  46,  48,  50,  52,  54,  56,  58,
    60,  62,  64,  66,  68,  70,  72,  74,  76,  78,  80,  82,  84,  86,  122, 100, 102,
    104, 106, 108, 110, 112, 114, 116, 118, 120, 124, 132, 134, 136, 138, 140, 142, 144,
    146, 148, 150, 152, 162, 164, 166, 168, 170, 172, 174, 176, 178, 180, 182, 184, 186,
};
std::uint8_t inventorySlot(int row);

// The other fixed texts.
inline constexpr std::string_view kLoadingText = "Loading Data Files";
inline constexpr std::string_view kNotFoundText = ".DAT file not found... exiting";
// After a load that found a SAVE cut off and put its files back.
inline constexpr std::string_view kRecoveredText = "The last SAVE was interrupted; the save is as it was before it.";
// The same, for the window's title.
inline constexpr std::string_view kRecoveredNote = "the last SAVE was interrupted and undone";
inline constexpr std::string_view kNoBackupNote = "no backup was kept";
// After a SAVE that wrote nothing over files another program had written meanwhile.
inline constexpr std::string_view kHeldBackNote = "the save changed on disk; nothing was written, SAVE again to write over it";
// The title's note after a journal that the save's files did not match was set aside.
inline constexpr std::string_view kSetAsideNote = "a journal not of this save was set aside";
// The same for a journal that cannot be read, and for either where the files may be mixed.
inline constexpr std::string_view kUnreadJournalNote = "a journal that cannot be read was set aside";
inline constexpr std::string_view kMayBeMixedNote = "the save may be mixed; a journal was set aside";
inline constexpr std::string_view kNoStateFolderNote = "no backups: the state folder cannot be reached";
// Before the file and the reason, in the title after a SAVE that failed.
inline constexpr std::string_view kSaveFailedNote = "the last SAVE failed: ";
inline constexpr std::string_view kNoVgaText = "VGA not detected... exiting";
inline constexpr std::string_view kNoColourText = "No color monitor detected... exiting";
inline constexpr std::string_view kNoMouseText = "No mouse or driver not installed... exiting";
inline constexpr std::string_view kSecretAreaText = "Secret Area!";
inline constexpr std::string_view kSaveFailedText = "SAVE FAILED!";
// 14 characters and the NUL: the 15 bytes that the hidden screen copies into the save.
inline constexpr char kRocksText[15] = "QUILLO ROCKS!!";

}  // namespace resources
