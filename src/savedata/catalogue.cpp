// The catalogue's table, made once from the layouts of the eight files, and its lookups.
#include "savedata/catalogue.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <unordered_map>

#include "resources/text_tables.hpp"
#include "savedata/save_set.hpp"
#include "savedata/shown_safely.hpp"

namespace savedata {

namespace {

constexpr int kBases = 8, kFacilityTypes = 17, kCountries = 16, kSoldiers = 250, kCraft = 50;

// A kind of field within its record: where it lies, how it is coded and stepped.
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

constexpr std::array<Layout, 24> kSoldierLayout{{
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

constexpr const Layout& kSoldierName = kSoldierLayout[4];

constexpr std::array<Layout, 9> kCraftLayout{{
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

constexpr std::array<Layout, 5> kFacilityTypeLayout{{
    {"construction-cost", "construction cost", 2, Coding::Word},
    {"construction-time", "construction time", 4, Coding::Byte},
    {"maintenance-cost", "maintenance cost", 5, Coding::Byte},
    {"defense-rating", "defense rating", 8, Coding::Word},
    {"accuracy-rating", "accuracy rating", 10, Coding::Byte},
}};

constexpr std::array<Layout, 2> kCountryLayout{{
    {"funding", "funding", 4, Coding::Word},
    {"change", "change", 28, Coding::Byte},
}};

// The blocks that only the hidden screen writes, each to fixed values.
constexpr std::array<Layout, 5> kSaveInfoLayout{{
    {"name", "the save's name", kSaveInfoName, Coding::Text, Rule::Fixed, 0, true, kSaveInfoNameBytes},
    {"30", "secret area value at byte 30", 30, Coding::Byte, Rule::Fixed},
    {"32", "secret area value at byte 32", 32, Coding::Byte, Rule::Fixed},
    {"34", "secret area value at byte 34", 34, Coding::Byte, Rule::Fixed},
    {"36", "secret area value at byte 36", 36, Coding::Byte, Rule::Fixed},
}};
constexpr std::array<Layout, 6> kIglobLayout{{
    {"0", "secret area value at byte 0", 0, Coding::Byte, Rule::Fixed},
    {"4", "secret area value at byte 4", 4, Coding::Byte, Rule::Fixed},
    {"8", "secret area value at byte 8", 8, Coding::Byte, Rule::Fixed},
    {"12", "secret area value at byte 12", 12, Coding::Byte, Rule::Fixed},
    {"16", "secret area value at byte 16", 16, Coding::Byte, Rule::Fixed},
    {"20", "secret area value at byte 20", 20, Coding::Byte, Rule::Fixed},
}};
constexpr std::array<Layout, 1> kLiglobLayout{{
    {"0", "secret area value at bytes 0-3", 0, Coding::Long, Rule::Fixed},
}};

constexpr Layout kBaseNameLayout{"name", "name", kBaseName, Coding::Text, Rule::Fixed, 0, false, kBaseNameBytes};
constexpr Layout kBaseVacancyLayout{"vacancy", "vacancy word", kBaseVacancy, Coding::Word, Rule::Fixed, 0, false};
constexpr Layout kSquareFacility{"facility", "facility", kBaseGrid, Coding::Facility, Rule::FacilityCycle};
constexpr Layout kSquareDaysLeft{"days-left", "days left", kBaseDaysLeft, Coding::Byte};

// How many fields the table holds: each base's name and vacancy word, two for each of its 36
// squares and one for each store line; then the records of the other files, and the blocks.
constexpr std::size_t kFieldCount =
    kBases * (2 + 2 * 36 + std::size_t{resources::kInventoryRows}) + kFacilityTypes * kFacilityTypeLayout.size() +
    kCountries * kCountryLayout.size() + kSoldiers * kSoldierLayout.size() + kCraft * kCraftLayout.size() +
    kSaveInfoLayout.size() + kIglobLayout.size() + kLiglobLayout.size();

// A store line's name: its item's, in lower case with a dash for every run of other characters.
std::string lineName(std::string_view item) {
  std::string name;
  for (const char c : item) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (letter || (c >= 'A' && c <= 'Z'))
      name += static_cast<char>(letter ? c : c - 'A' + 'a');
    else if (!name.empty() && name.back() != '-')
      name += '-';
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string numbered(std::string_view what, int count) {
  return std::string(what) + ".<1-" + std::to_string(count) + ">.";
}

struct Catalogue {
  std::vector<Field> fields;
  std::set<std::string, std::less<>> patterns;  // the fields' views point in here
  std::array<std::int16_t, kSaveSetBytes> at{};

  std::string_view pattern(std::string text) { return *patterns.insert(std::move(text)).first; }

  void add(std::string prefix, std::string_view patternPrefix, std::size_t recordStart, const Layout& layout,
           Record record) {
    Field field{prefix + std::string(layout.name),
                layout.label,
                pattern(std::string(patternPrefix) + std::string(layout.name)),
                static_cast<std::uint16_t>(recordStart + layout.at),
                widthOf(layout.coding, layout.room),
                layout.coding,
                layout.rule,
                layout.last,
                layout.changed,
                record};
    fields.push_back(std::move(field));
  }

  template <std::size_t N>
  void addAll(const std::string& prefix, std::string_view patternPrefix, std::size_t recordStart,
              const std::array<Layout, N>& layouts, Record record) {
    for (const Layout& layout : layouts) add(prefix, patternPrefix, recordStart, layout, record);
  }

  // The `count` records of one file, each laid out alike: `word.N.` names record N's fields.
  template <std::size_t N>
  void addRecords(std::string_view word, int count, std::size_t file, std::size_t recordBytes,
                  const std::array<Layout, N>& layouts, RecordKind kind) {
    for (int i = 0; i < count; ++i) {
      const auto n = static_cast<std::uint16_t>(i + 1);
      addAll(std::string(word) + "." + std::to_string(n) + ".", numbered(word, count),
             file + recordBytes * static_cast<std::size_t>(i), layouts, {kind, n});
    }
  }

  void addBase(int b) {
    const std::size_t start = kBaseFile + kBaseRecordBytes * static_cast<std::size_t>(b);
    const auto n = static_cast<std::uint16_t>(b + 1);
    const std::string prefix = "base." + std::to_string(n) + ".";
    const std::string bases = numbered("base", kBases);
    add(prefix, bases, start, kBaseNameLayout, {RecordKind::Base, n});
    add(prefix, bases, start, kBaseVacancyLayout, {RecordKind::Base, n});
    for (int s = 0; s < 36; ++s) {
      const auto row = static_cast<std::uint8_t>(s / 6 + 1), column = static_cast<std::uint8_t>(s % 6 + 1);
      const std::string square = prefix + "square." + std::to_string(row) + "." + std::to_string(column) + ".";
      const Record record{RecordKind::Square, n, row, column};
      for (Layout layout : {kSquareFacility, kSquareDaysLeft}) {
        layout.at = static_cast<std::uint16_t>(layout.at + s);
        add(square, bases + "square.<1-6>.<1-6>.", start, layout, record);
      }
    }
    for (int r = 0; r < resources::kInventoryRows; ++r) {
      const std::string_view item = trimmed(resources::itemName(r));
      const std::string name = lineName(item);
      const Layout layout{name, item, static_cast<std::uint16_t>(kBaseStock + resources::inventorySlot(r)),
                          r < 2 ? Coding::Byte : Coding::Word};
      const Record record{RecordKind::StoreLine, n, 0, 0, static_cast<std::uint8_t>(r + 1)};
      add(prefix + "stores.", bases + "stores.", start, layout, record);
    }
  }

  Catalogue() {
    // Made once, at the first look, which is the main screen's first drawing: room for every field
    // from the start, so that the table is not copied as it grows.
    fields.reserve(kFieldCount);
    for (int b = 0; b < kBases; ++b) addBase(b);
    addRecords("facility", kFacilityTypes, kFacilFile, kFacilityTypeRecordBytes, kFacilityTypeLayout,
               RecordKind::FacilityType);
    addRecords("country", kCountries, kDiplomFile, kCountryRecordBytes, kCountryLayout, RecordKind::Country);
    addRecords("soldier", kSoldiers, kSoldierFile, kSoldierRecordBytes, kSoldierLayout, RecordKind::Soldier);
    addRecords("craft", kCraft, kCraftFile, kCraftRecordBytes, kCraftLayout, RecordKind::Craft);
    addAll("saveinfo.", "saveinfo.", kSaveInfoFile, kSaveInfoLayout, {RecordKind::SaveInfo});
    addAll("iglob.", "iglob.", kIglobFile, kIglobLayout, {RecordKind::Iglob});
    addAll("liglob.", "liglob.", kLiglobFile, kLiglobLayout, {RecordKind::Liglob});

    at.fill(-1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      for (std::size_t k = 0; k < fields[i].width; ++k) at[fields[i].offset + k] = static_cast<std::int16_t>(i);
    }
  }
};

const Catalogue& catalogue() {
  static const Catalogue table;
  return table;
}

// Whether a field belongs to the record, a base holding its squares and store lines.
bool within(const Record& field, const Record& record) {
  if (record.kind == RecordKind::Base)
    return field.number == record.number &&
           (field.kind == RecordKind::Base || field.kind == RecordKind::Square || field.kind == RecordKind::StoreLine);
  return field == record;
}

// The record as a person names it; `letters` puts N, R and C for its numbers, as the manual's list
// of kinds does. The names in parentheses come from `image` when one is given.
std::string recordTitle(const Record& record, SaveImage image, bool letters) {
  const auto number = [&](int n, const char* letter) { return letters ? std::string(letter) : std::to_string(n); };
  const auto named = [&](std::size_t offset, std::size_t room) {
    if (image.size() < kSaveSetBytes) return std::string();
    const std::string_view name = textIn(image, offset, room);
    return name.empty() ? std::string() : " (" + shownSafely(name) + ")";
  };
  const std::size_t index = record.number > 0 ? record.number - 1u : 0u;
  switch (record.kind) {
    case RecordKind::Base:
    case RecordKind::StoreLine:
      return "Base " + number(record.number, "N") + named(kBaseFile + kBaseRecordBytes * index + kBaseName, kBaseNameBytes);
    case RecordKind::Square:
      return recordTitle({RecordKind::Base, record.number}, image, letters) + ", row " + number(record.row, "R") +
             " column " + number(record.column, "C");
    case RecordKind::FacilityType:
      return "Facility type " + number(record.number, "N") +
             (letters ? "" : " (" + std::string(trimmed(resources::facilityName(static_cast<std::uint8_t>(index)))) + ")");
    case RecordKind::Country:
      return "country " + number(record.number, "N");
    case RecordKind::Soldier:
      return "Soldier " + number(record.number, "N") +
             named(kSoldierFile + kSoldierRecordBytes * index + kSoldierName.at, kSoldierName.room);
    case RecordKind::Craft:
      return "Craft " + number(record.number, "N");
    case RecordKind::SaveInfo:
      return "SAVEINFO.DAT";
    case RecordKind::Iglob:
      return "IGLOB.DAT";
    case RecordKind::Liglob:
      return "LIGLOB.DAT";
  }
  return {};
}

std::string nameOf(const Field& field, SaveImage image, bool letters) {
  const std::string title = recordTitle(field.record, image, letters);
  // A country has only its two figures: "Funding of country 6".
  if (field.record.kind == RecordKind::Country) {
    std::string label(field.label);
    label[0] = static_cast<char>(label[0] - 'a' + 'A');
    return label + " of " + title;
  }
  return title + ": " + std::string(field.label);
}

}  // namespace

std::string personName(const Field& field, SaveImage image) { return nameOf(field, image, false); }

std::string_view Field::file() const {
  for (const SaveFile& saveFile : kSaveFiles)
    if (offset >= saveFile.offset && offset < saveFile.offset + saveFile.size) return saveFile.name;
  return {};
}

std::size_t Field::offsetInFile() const {
  for (const SaveFile& saveFile : kSaveFiles)
    if (offset >= saveFile.offset && offset < saveFile.offset + saveFile.size) return offset - saveFile.offset;
  return offset;
}

std::span<const Field> fields() { return catalogue().fields; }

const Field* fieldNamed(std::string_view name) {
  const Catalogue& table = catalogue();
  // The index of names is made at the first look by name, which the screens never need: the
  // command line's and the hidden screen's.
  static const auto byName = [&table] {
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(table.fields.size());
    for (std::size_t i = 0; i < table.fields.size(); ++i) index.emplace(table.fields[i].name, i);
    return index;
  }();
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : &table.fields[found->second];
}

std::span<const Field> fieldsOf(const Record& record) {
  const std::span<const Field> all = fields();
  const auto first = std::find_if(all.begin(), all.end(), [&](const Field& f) { return within(f.record, record); });
  const auto end = std::find_if(first, all.end(), [&](const Field& f) { return !within(f.record, record); });
  return {first, end};
}

const Field* fieldAt(std::size_t offset) {
  const Catalogue& table = catalogue();
  if (offset >= kSaveSetBytes || table.at[offset] < 0) return nullptr;
  return &table.fields[static_cast<std::size_t>(table.at[offset])];
}

std::vector<FieldKind> fieldKinds() {
  std::vector<FieldKind> kinds;
  std::map<std::string_view, bool> seen;
  for (const Field& field : fields()) {
    if (seen[field.pattern]) continue;
    seen[field.pattern] = true;
    kinds.push_back({field.pattern, nameOf(field, {}, true), range(field), field.changedByScreens});
  }
  return kinds;
}

}  // namespace savedata
