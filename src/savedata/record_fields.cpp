#include "savedata/record_fields.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace savedata {

namespace {

constexpr std::size_t kKinds = static_cast<std::size_t>(RecordKind::Liglob) + 1;
constexpr std::uint32_t kNone = UINT32_MAX;

// The records of one kind, each found by arithmetic on its numbers: where each one's fields
// begin in the catalogue, and the last parts of the names of one record's fields, which every
// record of the kind shares (but the store lines, one field each, named for their items).
struct Kind {
  std::uint32_t numbers = 0, rows = 0, columns = 0, lines = 0;  // one past the largest of each
  std::vector<std::uint32_t> first;
  std::vector<std::string_view> parts;

  std::size_t placeOfPart(std::string_view part) const {
    const auto found = std::find(parts.begin(), parts.end(), part);
    // A screen that names a field the catalogue lacks is wrong on every run: the first test finds it.
    if (found == parts.end()) std::abort();
    return static_cast<std::size_t>(found - parts.begin());
  }

  std::size_t placeOf(const Record& record) const {
    if (record.number >= numbers || record.row >= rows || record.column >= columns || record.line >= lines)
      return first.size();
    return ((std::size_t{record.number} * rows + record.row) * columns + record.column) * lines + record.line;
  }
};

// The last part of the field's name, after its record's numbers: "rank", "original.bravery";
// in a block of its own, after the block's name: "0" of "iglob.0".
std::string_view partOf(const Field& field) {
  const std::string_view pattern = field.pattern;
  const std::size_t numbers = pattern.rfind('>');
  return pattern.substr(numbers == std::string_view::npos ? pattern.find('.') + 1 : numbers + 2);
}

struct Index {
  std::array<Kind, kKinds> kinds;
  std::span<const Field> all;

  Index() : all(fields()) {
    for (const Field& field : all) {
      Kind& kind = kinds[static_cast<std::size_t>(field.record.kind)];
      kind.numbers = std::max<std::uint32_t>(kind.numbers, field.record.number + 1u);
      kind.rows = std::max<std::uint32_t>(kind.rows, field.record.row + 1u);
      kind.columns = std::max<std::uint32_t>(kind.columns, field.record.column + 1u);
      kind.lines = std::max<std::uint32_t>(kind.lines, field.record.line + 1u);
    }
    for (Kind& kind : kinds) kind.first.assign(std::size_t{kind.numbers} * kind.rows * kind.columns * kind.lines, kNone);
    for (std::size_t i = 0; i < all.size(); ++i) {
      Kind& kind = kinds[static_cast<std::size_t>(all[i].record.kind)];
      std::uint32_t& first = kind.first[kind.placeOf(all[i].record)];
      if (first == kNone) first = static_cast<std::uint32_t>(i);
    }
    // The kind's first record in the catalogue names the parts for all.
    for (Kind& kind : kinds) {
      const auto lowest = std::min_element(kind.first.begin(), kind.first.end());
      if (lowest == kind.first.end() || *lowest == kNone) continue;
      for (std::size_t i = *lowest; i < all.size() && all[i].record == all[*lowest].record; ++i)
        kind.parts.push_back(partOf(all[i]));
    }
  }
};

const Index& index() {
  static const Index made;
  return made;
}

}  // namespace

PartOf partNamed(RecordKind kind, std::string_view part) {
  return {kind, index().kinds[static_cast<std::size_t>(kind)].placeOfPart(part)};
}

const Field& fieldOf(const Record& record, PartOf part) {
  const Index& made = index();
  const Kind& kind = made.kinds[static_cast<std::size_t>(record.kind)];
  const std::size_t place = kind.placeOf(record);
  if (record.kind != part.kind || place >= kind.first.size() || kind.first[place] == kNone) std::abort();
  return made.all[kind.first[place] + part.place];
}

const Field& fieldOf(const Record& record, std::string_view part) {
  return fieldOf(record, part.empty() ? PartOf{record.kind, 0} : partNamed(record.kind, part));
}

}  // namespace savedata
