// The catalogue's table, made from the kinds of field when the program is built, and its lookups.
#include "savedata/catalogue.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "resources/text_tables.hpp"
#include "savedata/field_kinds.hpp"
#include "savedata/save_set.hpp"
#include "savedata/shown_safely.hpp"

namespace savedata {

namespace {

using kinds::kBases, kinds::kKinds, kinds::kLines, kinds::kSquares;


// The kind of record whose names a kind of field's begin with.
RecordKind recordOfKind(std::size_t kind) {
  auto record = RecordKind::Base;
  while (record < RecordKind::Liglob && kinds::countsOf(kinds::nextKind(record)).firstKind <= kind) record = kinds::nextKind(record);
  return record;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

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

// The numbers that `name` has where `prefix` has its ranges ("base.<1-8>.square.<1-6>.<1-6>."),
// each within its range and written as a person writes it, and what follows the prefix; none when
// the name does not begin as the prefix does.
struct Matched {
  std::array<int, 3> numbers{};
  std::string_view rest;
};
std::optional<Matched> matched(std::string_view prefix, std::string_view name) {
  Matched found;
  std::size_t count = 0;
  while (!prefix.empty()) {
    if (prefix.front() != '<') {
      if (name.empty() || name.front() != prefix.front()) return std::nullopt;
      prefix.remove_prefix(1);
      name.remove_prefix(1);
      continue;
    }
    const std::size_t close = prefix.find('>');
    int last = 0;
    for (const char c : prefix.substr(3, close - 3)) last = last * 10 + (c - '0');
    prefix.remove_prefix(close + 1);
    int n = 0;
    std::size_t digits = 0;
    while (digits < name.size() && digits < 4 && name[digits] >= '0' && name[digits] <= '9')
      n = n * 10 + (name[digits++] - '0');
    if (digits == 0 || name.front() == '0' || n > last) return std::nullopt;
    found.numbers[count++] = n;
    name.remove_prefix(digits);
  }
  found.rest = name;
  return found;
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
             named(kSoldierFile + kSoldierRecordBytes * index + kinds::kSoldierName.at, kinds::kSoldierName.room);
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
    std::string label(field.label());
    label[0] = static_cast<char>(label[0] - 'a' + 'A');
    return label + " of " + title;
  }
  return title + ": " + std::string(field.label());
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

std::span<const Field> fields() { return kinds::kFields; }

namespace kinds {

std::string_view storeLinePart(std::size_t kind) {
  // Made once, at the first look by name: the command line's and the hidden screen's.
  static const auto lines = [] {
    std::array<std::string, kLines> names;
    for (int r = 0; r < kLines; ++r) names[static_cast<std::size_t>(r)] = lineName(trimmed(resources::itemName(r)));
    return names;
  }();
  return lines[kind - kinds::kFirstLine];
}

std::string_view labelOf(std::size_t kind) {
  return isStoreLine(kind) ? trimmed(resources::itemName(static_cast<int>(kind - kinds::kFirstLine))) : kKinds[kind].label;
}

}  // namespace kinds

std::string Field::name() const {
  const std::array<int, 3> numbers{record.number, record.row, record.column};
  std::string made;
  std::size_t count = 0;
  for (std::string_view prefix = kinds::shapeOf(record.kind).prefix; !prefix.empty();) {
    if (prefix.front() == '<') {
      made += std::to_string(numbers[count++]);
      prefix.remove_prefix(prefix.find('>') + 1);
    } else {
      made += prefix.front();
      prefix.remove_prefix(1);
    }
  }
  return made += kinds::partOf(kind);
}

std::string_view Field::label() const { return kinds::labelOf(kind); }

std::string_view Field::pattern() const {
  static const auto patterns = [] {
    std::array<std::string, kinds::kKindCount> made;
    for (std::size_t k = 0; k < made.size(); ++k) made[k] = std::string(kinds::shapeOf(recordOfKind(k)).prefix) += kinds::partOf(k);
    return made;
  }();
  return patterns[kind];
}

const Field* fieldNamed(std::string_view name) {
  // The name's beginning gives its kind of record and the record's numbers, the rest its kind of
  // field; the place of the field follows from them.
  for (auto kind = RecordKind::Base; kind <= RecordKind::Liglob; kind = kinds::nextKind(kind)) {
    const std::optional<Matched> found = matched(kinds::shapeOf(kind).prefix, name);
    if (!found) continue;
    const bool lines = kind == RecordKind::StoreLine;
    const kinds::Counts& counts = kinds::countsOf(kind);
    for (std::size_t part = 0; part < counts.kinds; ++part) {
      if (kinds::partOf(counts.firstKind + part) != found->rest) continue;
      Record record{kind, static_cast<std::uint16_t>(found->numbers[0])};
      if (kind == RecordKind::Square) {
        record.row = static_cast<std::uint8_t>(found->numbers[1]);
        record.column = static_cast<std::uint8_t>(found->numbers[2]);
      }
      if (lines) record.line = static_cast<std::uint8_t>(part + 1);
      return &kinds::kFields[*kinds::firstFieldOf(record) + (lines ? 0 : part)];
    }
  }
  return nullptr;
}

std::span<const Field> fieldsOf(const Record& record) {
  const std::optional<std::size_t> first = kinds::firstFieldOf(record);
  if (!first) return {};
  return fields().subspan(*first, record.kind == RecordKind::Base ? kinds::kBaseFields : kinds::countsOf(record.kind).fieldsOfOne);
}

const Field* fieldAt(std::size_t offset) {
  // Made at the first look by offset, which the differences between two images take and no
  // screen does.
  static const auto owners = [] {
    std::array<std::int16_t, kSaveSetBytes> at;
    at.fill(-1);
    for (std::size_t i = 0; i < kinds::kFields.size(); ++i)
      for (std::size_t k = 0; k < kinds::kFields[i].width; ++k) at[kinds::kFields[i].offset + k] = static_cast<std::int16_t>(i);
    return at;
  }();
  if (offset >= kSaveSetBytes || owners[offset] < 0) return nullptr;
  return &kinds::kFields[static_cast<std::size_t>(owners[offset])];
}

std::vector<FieldKind> fieldKinds() {
  std::vector<FieldKind> found;
  std::array<bool, kinds::kKindCount> seen{};
  for (const Field& field : fields()) {
    if (std::exchange(seen[field.kind], true)) continue;
    found.push_back({field.pattern(), nameOf(field, {}, true), range(field), field.changedByScreens});
  }
  return found;
}

}  // namespace savedata
