// The catalogue of the save's fields: every field that the main screen, the six editors and the
// hidden screen read or write, in one table made from the files' layouts. Each field says where
// it lies in the SaveSet, how it is coded, which record it belongs to, how the screens step it,
// a machine name for the command line (lower case, dot-separated, numbered from 1 as a person
// counts: `soldier.4.rank`, `country.6.funding`, `base.2.square.3.4.facility`,
// `base.2.stores.stingray-launcher`) and a name a person reads ("Soldier 4 (Name): rank").
//
// The values of a field are read from, and written into, any byte image of the save: the
// SaveSet itself, a copy of it, the files of another save or of a backup put together the same
// way. `write` is the one place that changes a field's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace savedata {

// A byte image of the save: the eight files back to back as in the SaveSet, kSaveSetBytes long.
using SaveImage = std::span<const std::uint8_t>;
using WritableSaveImage = std::span<std::uint8_t>;

// How a field's bytes hold its value, and so how it is shown.
enum class Coding : std::uint8_t {
  Byte,             // 0-255, shown in three digits
  Word,             // 0-65535, low byte first, shown in five digits
  Long,             // 4 bytes, low byte first, shown as a plain number
  Text,             // characters up to the first NUL within a fixed room
  Facility,         // a byte: facility type 0-19, 255 for an empty square; shown by name
  Rank,             // a word: 0-4, shown by name
  Armour,           // a byte: 0-3, shown by name
  CraftType,        // a byte: 0-4, shown by name
  Weapon,           // a byte: 0-5, 255 for none; shown by name
  BraveryOriginal,  // a byte: 0-11, shown as 110 − 10 × byte
  BraveryAdded,     // a byte: 0-11, shown as 10 × byte
};

// How the screens' arrows step a field (see stepped).
enum class Rule : std::uint8_t {
  Fixed,          // no arrow steps it: only read, or set to fixed values by the hidden screen
  Wrap,           // ±1 (and ±1000 on a word) wrapping within its 8 or 16 bits
  FacilityCycle,  // 0, 1, …, 19, 255, 0 up and back down
  Round,          // 0 to `last` and round again, up from `last` or beyond it to 0
  ShipType,       // as Round to 4, but a value beyond 4 goes on by one
  WeaponRing,     // 0, 1, …, 5, 255, 0 up and back down
};

enum class RecordKind : std::uint8_t {
  Base,          // base `number`, 1-8: its name and vacancy word
  Square,        // a square of base `number`: `row` and `column` 1-6, from the top left
  StoreLine,     // a line of base `number`'s staff and stores: `line` 1-85, as the list runs
  FacilityType,  // 1-17
  Country,       // 1-16, as the funding screen's rows run from the top
  Soldier,       // 1-250
  Craft,         // 1-50
  SaveInfo,
  Iglob,
  Liglob,
};

struct Record {
  RecordKind kind = RecordKind::Base;
  std::uint16_t number = 0;  // 0 for the three blocks
  std::uint8_t row = 0, column = 0, line = 0;
  bool operator==(const Record&) const = default;
};

// A field is a small value, made with the catalogue when the program is built: its names are
// made from its kind and its record's numbers when they are asked for.
struct Field {
  std::uint16_t offset;     // in the SaveSet
  std::uint8_t width;       // bytes; a text's room
  Coding coding;
  Rule rule;
  std::uint8_t last;        // Round: the last value of the ring
  bool changedByScreens;    // false: shown or looked at, never changed by any screen
  std::uint8_t kind;        // its kind of field, which every record of its kind shares
  Record record;

  std::string name() const;          // machine name: `soldier.4.rank`
  std::string_view label() const;    // what it is in its record, for a person: "rank", "days left"
  std::string_view pattern() const;  // its name with the record's numbers as ranges: `soldier.<1-250>.rank`
  std::string_view file() const;     // "SOLDIER.DAT"
  std::size_t offsetInFile() const;
};

// --- lookups ------------------------------------------------------------------------------------

// Every field, in catalogue order: the files in SaveSet order and their records in order; a
// base's name and vacancy word, then its squares row by row (facility, then days left), then its
// store lines as the list runs; every other record's fields by offset.
std::span<const Field> fields();
// The field of this machine name; none for a name the catalogue does not know.
const Field* fieldNamed(std::string_view name);
// The fields of a record, with, for a base, those of its squares and store lines; empty for a
// record the catalogue does not hold.
std::span<const Field> fieldsOf(const Record& record);
// The field that holds the SaveSet byte at `offset`; none for a byte no field holds.
const Field* fieldAt(std::size_t offset);

// One line per kind of field, for the manual: the pattern of its names, what it is, and its range.
struct FieldKind {
  std::string_view pattern;
  std::string label;   // as a person reads it: "Soldier N: rank"
  std::string range;
  bool changedByScreens;
};
std::vector<FieldKind> fieldKinds();

// --- values -------------------------------------------------------------------------------------

struct Value {
  std::uint32_t number = 0;  // the stored number, for every coding but Text
  std::string text;          // for Text: the characters up to the NUL
  bool operator==(const Value&) const = default;
};

Value read(const Field& field, SaveImage image);
// As the screens show it: "01600", "007", "SERGEANT", "Access Lift", "110"; a value that the
// screen's table lacks as the screen names it ("UNKNOWN 023"). A stored value that shares its
// name with another gets its code too ("Hangar (17)"), so that no two values read alike.
std::string shown(const Field& field, const Value& value);
// What values the field takes, in the form parse reads: "000-255", "ROOKIE, SQUADDIE, …".
std::string range(const Field& field);

struct Parsed {
  std::optional<Value> value;
  std::string refusal;  // when there is no value: one line that says why
};
// A value as a person gives it: a number with or without leading zeros, a name in any case with
// spaces, dashes or underscores alike ("flying-suit"), a text. Refused when it is not of the
// field's kind or outside its range.
Parsed parse(const Field& field, std::string_view text);

// Puts the value into the field's bytes of `image`, and touches no other byte. A text is written
// with one NUL after it when there is room; the bytes of the room after that stay as they were.
void write(const Field& field, const Value& value, WritableSaveImage image);

// The value after one step of the screens' arrows: `delta` 1 or -1 by the field's rule (up raises
// what the screen shows, so BRAVERY ORIGINAL's byte goes down), ±1000 on a word by wrap-around.
Value stepped(const Field& field, const Value& value, int delta);

// How a person names the field: "Soldier 4 (Name): rank", "Funding of country 6",
// "Base 2 (Name), row 3 column 4: facility". The names in parentheses are read from `image`,
// shown safely for a terminal; without an image, they are left out.
std::string personName(const Field& field, SaveImage image = {});

}  // namespace savedata
