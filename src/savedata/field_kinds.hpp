// The kinds of field that the catalogue holds, 141 of them, and where each record's fields stand
// in the catalogue's order, by arithmetic on the record's numbers. The catalogue's table is made
// from these when the program is built; its names, labels and patterns come from here when they
// are asked for, so that nothing of them is made for the screens. Only the catalogue's own files
// include this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "resources/text_tables.hpp"
#include "savedata/catalogue.hpp"
#include "savedata/save_set.hpp"

namespace savedata::kinds {

constexpr int kBases = 8, kSquares = 36, kLines = resources::kInventoryRows;

// A kind of field within its record: where it lies, how it is coded and stepped, and what it is
// called. A store line's name and label are its item's, which the text tables give at run time.
struct Layout {
  std::string_view name;  // the last part of the machine name
  std::string_view label;
  std::uint16_t at;       // offset in the record
  Coding coding;
  Rule rule = Rule::Wrap;
  std::uint8_t last = 0;
  bool changed = true;
  std::uint8_t room = 0;  // a text's
};

constexpr std::uint8_t widthOf(Coding coding, std::uint8_t room) {
  switch (coding) {
    case Coding::Word:
    case Coding::Rank:
      return 2;
    case Coding::Long:
      return 4;
    case Coding::Text:
      return room;
    default:
      return 1;
  }
}

inline constexpr std::array<Layout, 2> kBaseLayout{{
    {"name", "name", kBaseName, Coding::Text, Rule::Fixed, 0, false, kBaseNameBytes},
    {"vacancy", "vacancy word", kBaseVacancy, Coding::Word, Rule::Fixed, 0, false},
}};

// A square's: `at` is the first square's, the square's place (row by row from the top left) added.
inline constexpr std::array<Layout, 2> kSquareLayout{{
    {"facility", "facility", kBaseGrid, Coding::Facility, Rule::FacilityCycle},
    {"days-left", "days left", kBaseDaysLeft, Coding::Byte},
}};

inline constexpr std::array<Layout, 5> kFacilityTypeLayout{{
    {"construction-cost", "construction cost", 2, Coding::Word},
    {"construction-time", "construction time", 4, Coding::Byte},
    {"maintenance-cost", "maintenance cost", 5, Coding::Byte},
    {"defense-rating", "defense rating", 8, Coding::Word},
    {"accuracy-rating", "accuracy rating", 10, Coding::Byte},
}};

inline constexpr std::array<Layout, 2> kCountryLayout{{
    {"funding", "funding", 4, Coding::Word},
    {"change", "change", 28, Coding::Byte},
}};

inline constexpr std::array<Layout, 24> kSoldierLayout{{
    {"rank", "rank", 0, Coding::Rank, Rule::Round, 4},
    {"list-mark", "list mark", 4, Coding::Word, Rule::Fixed, 0, false},
    {"missions", "missions", 8, Coding::Word},
    {"kills", "kills", 10, Coding::Word},
    {"name", "name", 16, Coding::Text, Rule::Fixed, 0, false, 26},
    {"original.time-units", "time units (original)", 42, Coding::Byte},
    {"original.health", "health (original)", 43, Coding::Byte},
    {"original.stamina", "stamina (original)", 44, Coding::Byte},
    {"original.reactions", "reactions (original)", 45, Coding::Byte},
    {"original.strength", "strength (original)", 46, Coding::Byte},
    {"original.firing-accuracy", "firing accuracy (original)", 47, Coding::Byte},
    {"original.throwing-accuracy", "throwing accuracy (original)", 48, Coding::Byte},
    {"original.psionic-strength", "psionic strength (original)", 49, Coding::Byte},
    {"original.psionic-skill", "psionic skill (original)", 50, Coding::Byte},
    {"original.bravery", "bravery (original)", 52, Coding::BraveryOriginal, Rule::Round, 11},
    {"added.time-units", "time units (added)", 53, Coding::Byte},
    {"added.health", "health (added)", 54, Coding::Byte},
    {"added.stamina", "stamina (added)", 55, Coding::Byte},
    {"added.reactions", "reactions (added)", 56, Coding::Byte},
    {"added.strength", "strength (added)", 57, Coding::Byte},
    {"added.firing-accuracy", "firing accuracy (added)", 58, Coding::Byte},
    {"added.throwing-accuracy", "throwing accuracy (added)", 59, Coding::Byte},
    {"added.bravery", "bravery (added)", 61, Coding::BraveryAdded, Rule::Round, 11},
    {"armour", "armour", 62, Coding::Armour, Rule::Round, 3},
}};

inline constexpr const Layout& kSoldierName = kSoldierLayout[4];

inline constexpr std::array<Layout, 9> kCraftLayout{{
    {"type", "ship type", 0, Coding::CraftType, Rule::ShipType},
    {"weapon-1", "weapon 1", 1, Coding::Weapon, Rule::WeaponRing},
    {"ammo-1", "ammunition of weapon 1", 2, Coding::Byte},
    {"weapon-2", "weapon 2", 5, Coding::Weapon, Rule::WeaponRing},
    {"ammo-2", "ammunition of weapon 2", 6, Coding::Byte},
    {"list-mark", "list mark", 8, Coding::Word, Rule::Fixed, 0, false},
    {"damage", "damage", 10, Coding::Byte},
    {"speed", "speed", 14, Coding::Word},
    {"fuel", "fuel", 24, Coding::Word},
}};

// The blocks that only the hidden screen writes, each to fixed values.
inline constexpr std::array<Layout, 5> kSaveInfoLayout{{
    {"name", "the save's name", kSaveInfoName, Coding::Text, Rule::Fixed, 0, true, kSaveInfoNameBytes},
    {"30", "secret area value at byte 30", 30, Coding::Byte, Rule::Fixed},
    {"32", "secret area value at byte 32", 32, Coding::Byte, Rule::Fixed},
    {"34", "secret area value at byte 34", 34, Coding::Byte, Rule::Fixed},
    {"36", "secret area value at byte 36", 36, Coding::Byte, Rule::Fixed},
}};
inline constexpr std::array<Layout, 6> kIglobLayout{{
    {"0", "secret area value at byte 0", 0, Coding::Byte, Rule::Fixed},
    {"4", "secret area value at byte 4", 4, Coding::Byte, Rule::Fixed},
    {"8", "secret area value at byte 8", 8, Coding::Byte, Rule::Fixed},
    {"12", "secret area value at byte 12", 12, Coding::Byte, Rule::Fixed},
    {"16", "secret area value at byte 16", 16, Coding::Byte, Rule::Fixed},
    {"20", "secret area value at byte 20", 20, Coding::Byte, Rule::Fixed},
}};
inline constexpr std::array<Layout, 1> kLiglobLayout{{
    {"0", "secret area value at bytes 0-3", 0, Coding::Long, Rule::Fixed},
}};

// The records of one kind of record: the beginning of their fields' names, with the record's
// numbers as ranges (the base's, then the square's row and column), and their kinds of field,
// which a store line has none of in this table: each line is a kind of its own, its item's.
struct Shape {
  std::string_view prefix;  // "soldier.<1-250>.", "base.<1-8>.square.<1-6>.<1-6>."
  std::span<const Layout> layouts;
  std::size_t file = 0, recordBytes = 0;  // where a record of one of the other files begins
};

// In the order of RecordKind, which is the catalogue's.
inline constexpr std::array<Shape, 10> kShapes{{
    {"base.<1-8>.", kBaseLayout},
    {"base.<1-8>.square.<1-6>.<1-6>.", kSquareLayout},
    {"base.<1-8>.stores.", {}},
    {"facility.<1-17>.", kFacilityTypeLayout, kFacilFile, kFacilityTypeRecordBytes},
    {"country.<1-16>.", kCountryLayout, kDiplomFile, kCountryRecordBytes},
    {"soldier.<1-250>.", kSoldierLayout, kSoldierFile, kSoldierRecordBytes},
    {"craft.<1-50>.", kCraftLayout, kCraftFile, kCraftRecordBytes},
    {"saveinfo.", kSaveInfoLayout, kSaveInfoFile},
    {"iglob.", kIglobLayout, kIglobFile},
    {"liglob.", kLiglobLayout, kLiglobFile},
}};

constexpr const Shape& shapeOf(RecordKind kind) { return kShapes[static_cast<std::size_t>(kind)]; }
constexpr RecordKind nextKind(RecordKind kind) { return static_cast<RecordKind>(static_cast<int>(kind) + 1); }

// The fields of one record of the kind: a store line has one.
constexpr std::size_t fieldsOfOne(RecordKind kind) {
  return kind == RecordKind::StoreLine ? 1 : shapeOf(kind).layouts.size();
}
// The kinds of field that the records of the kind have between them: the store lines have 85.
constexpr std::size_t kindsOf(RecordKind kind) {
  return kind == RecordKind::StoreLine ? static_cast<std::size_t>(kLines) : shapeOf(kind).layouts.size();
}
// The place of the kind's first kind of field among all of them.
constexpr std::size_t firstKindOf(RecordKind kind) {
  if (kind == RecordKind::Base) return 0;
  const auto before = static_cast<RecordKind>(static_cast<int>(kind) - 1);
  return firstKindOf(before) + kindsOf(before);
}
constexpr std::size_t kKindCount = firstKindOf(RecordKind::Liglob) + kindsOf(RecordKind::Liglob);

// A block of its own (SAVEINFO.DAT, IGLOB.DAT, LIGLOB.DAT): one record, numbered 0.
constexpr bool isBlock(RecordKind kind) { return shapeOf(kind).prefix.find('<') == std::string_view::npos; }

// How many records of the kind there are: the last of the first range in its names, or one
// block of its own.
constexpr int recordsOf(RecordKind kind) {
  const std::string_view prefix = shapeOf(kind).prefix;
  const std::size_t from = prefix.find("<1-");
  if (from == std::string_view::npos) return 1;
  int count = 0;
  for (std::size_t i = from + 3; prefix[i] != '>'; ++i) count = count * 10 + (prefix[i] - '0');
  return count;
}

// Every kind of field, in catalogue order; a store line's offset is its slot's.
inline constexpr std::array<Layout, kKindCount> kKinds = [] {
  std::array<Layout, kKindCount> all{};
  std::size_t next = 0;
  for (auto kind = RecordKind::Base; kind <= RecordKind::Liglob; kind = nextKind(kind)) {
    for (const Layout& layout : shapeOf(kind).layouts) all[next++] = layout;
    if (kind == RecordKind::StoreLine)
      for (int r = 0; r < kLines; ++r)
        all[next++] = {{}, {}, static_cast<std::uint16_t>(kBaseStock + resources::kInventorySlots[r]),
                       r < 2 ? Coding::Byte : Coding::Word};
  }
  return all;
}();

constexpr std::size_t kBaseFields = kBaseLayout.size() + kSquares * kSquareLayout.size() + kLines;

// Where the catalogue's fields of a kind of record begin: the bases', their squares' and their
// store lines' together first, then the other files' and the blocks' in the order of RecordKind.
constexpr std::size_t firstFieldOfKind(RecordKind kind) {
  if (kind <= RecordKind::StoreLine) return 0;
  const auto before = static_cast<RecordKind>(static_cast<int>(kind) - 1);
  return firstFieldOfKind(before) +
         (before == RecordKind::StoreLine ? kBases * kBaseFields : fieldsOfOne(before) * recordsOf(before));
}
constexpr std::size_t kFieldCount = firstFieldOfKind(RecordKind::Liglob) + fieldsOfOne(RecordKind::Liglob);

// What a screen's look-up of a field needs of its kind of record, worked out when the program is
// built: a screen looks up hundreds of fields at one draw.
struct Counts {
  std::size_t firstField;  // in the catalogue
  std::size_t fieldsOfOne;
  std::size_t firstKind, kinds;  // in kKinds
  int records;             // numbered from 1; a block's one is numbered 0
  bool block;
};
inline constexpr std::array<Counts, kShapes.size()> kCounts = [] {
  std::array<Counts, kShapes.size()> counts{};
  for (auto kind = RecordKind::Base; kind <= RecordKind::Liglob; kind = nextKind(kind))
    counts[static_cast<std::size_t>(kind)] = {firstFieldOfKind(kind), fieldsOfOne(kind), firstKindOf(kind), kindsOf(kind),
                                             recordsOf(kind), isBlock(kind)};
  return counts;
}();
constexpr const Counts& countsOf(RecordKind kind) { return kCounts[static_cast<std::size_t>(kind)]; }

// The record's first field's place in the catalogue; none for a record that it does not hold.
constexpr std::optional<std::size_t> firstFieldOf(const Record& record) {
  const Counts& counts = countsOf(record.kind);
  const auto within = [](int n, int count) { return n >= 1 && n <= count; };
  if (counts.block ? record.number != 0 : !within(record.number, counts.records)) return std::nullopt;
  const bool square = record.kind == RecordKind::Square, line = record.kind == RecordKind::StoreLine;
  if (square ? !within(record.row, 6) || !within(record.column, 6) : record.row != 0 || record.column != 0)
    return std::nullopt;
  if (line ? !within(record.line, kLines) : record.line != 0) return std::nullopt;
  const std::size_t n = counts.block ? 0 : record.number - 1u;
  switch (record.kind) {
    case RecordKind::Base:
      return n * kBaseFields;
    case RecordKind::Square:
      return n * kBaseFields + kBaseLayout.size() + kSquareLayout.size() * ((record.row - 1u) * 6 + (record.column - 1u));
    case RecordKind::StoreLine:
      return n * kBaseFields + kBaseLayout.size() + kSquareLayout.size() * kSquares + (record.line - 1u);
    default:
      return counts.firstField + n * counts.fieldsOfOne;
  }
}

// Every field in catalogue order: a base's name and vacancy word, its squares row by row
// (facility, then days left), its store lines as the list runs; then the records of the other
// files and the blocks, each record's fields in the order of its kinds. A constant of the
// program, so that no start of it pays for the table and only the pages looked at are read in.
inline constexpr std::array<Field, kFieldCount> kFields = [] {
  std::array<Field, kFieldCount> table{};
  std::size_t next = 0;
  const auto add = [&](std::size_t kind, std::size_t recordStart, const Record& record) {
    const Layout& layout = kKinds[kind];
    table[next++] = {static_cast<std::uint16_t>(recordStart + layout.at), widthOf(layout.coding, layout.room),
                     layout.coding, layout.rule, layout.last, layout.changed, static_cast<std::uint8_t>(kind), record};
  };
  const auto addOne = [&](RecordKind kind, std::size_t recordStart, const Record& record) {
    for (std::size_t k = 0; k < fieldsOfOne(kind); ++k) add(firstKindOf(kind) + k, recordStart, record);
  };
  for (int b = 0; b < kBases; ++b) {
    const std::size_t start = kBaseFile + kBaseRecordBytes * static_cast<std::size_t>(b);
    const auto n = static_cast<std::uint16_t>(b + 1);
    addOne(RecordKind::Base, start, {RecordKind::Base, n});
    for (int s = 0; s < kSquares; ++s) {
      const Record square{RecordKind::Square, n, static_cast<std::uint8_t>(s / 6 + 1), static_cast<std::uint8_t>(s % 6 + 1)};
      addOne(RecordKind::Square, start + static_cast<std::size_t>(s), square);
    }
    for (int r = 0; r < kLines; ++r)
      add(firstKindOf(RecordKind::StoreLine) + static_cast<std::size_t>(r), start,
          {RecordKind::StoreLine, n, 0, 0, static_cast<std::uint8_t>(r + 1)});
  }
  for (auto kind = RecordKind::FacilityType; kind <= RecordKind::Liglob; kind = nextKind(kind)) {
    const Shape& shape = shapeOf(kind);
    for (int i = 0; i < recordsOf(kind); ++i)
      addOne(kind, shape.file + shape.recordBytes * static_cast<std::size_t>(i),
             {kind, static_cast<std::uint16_t>(isBlock(kind) ? 0 : i + 1)});
  }
  return table;
}();
static_assert(sizeof(Field) <= 16, "a field stays a small value: the catalogue holds 7,851 of them");

// What the kind of field is called: the last part of its machine name ("rank",
// "original.bravery", a store line's "stingray-launcher"), and its label for a person.
constexpr std::size_t kFirstLine = firstKindOf(RecordKind::StoreLine);
constexpr bool isStoreLine(std::size_t kind) { return kind >= kFirstLine && kind < kFirstLine + kLines; }
std::string_view storeLinePart(std::size_t kind);
inline std::string_view partOf(std::size_t kind) { return isStoreLine(kind) ? storeLinePart(kind) : kKinds[kind].name; }
std::string_view labelOf(std::size_t kind);

}  // namespace savedata::kinds
