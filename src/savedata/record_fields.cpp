#include "savedata/record_fields.hpp"

#include <cstdlib>
#include <optional>

#include "savedata/field_kinds.hpp"

namespace savedata {

PartOf partNamed(RecordKind kind, std::string_view part) {
  // Every record of a kind has the same parts, the first store line's standing for every line's.
  const kinds::Counts& counts = kinds::countsOf(kind);
  for (std::size_t place = 0; place < counts.fieldsOfOne; ++place)
    if (kinds::partOf(counts.firstKind + place) == part) return {kind, place};
  // A screen that names a field the catalogue lacks is wrong on every run: the first test finds it.
  std::abort();
}

const Field& fieldOf(const Record& record, PartOf part) {
  const std::optional<std::size_t> first = kinds::firstFieldOf(record);
  if (record.kind != part.kind || !first || part.place >= kinds::countsOf(record.kind).fieldsOfOne) std::abort();
  return kinds::kFields[*first + part.place];
}

const Field& fieldOf(const Record& record, std::string_view part) {
  return fieldOf(record, part.empty() ? PartOf{record.kind, 0} : partNamed(record.kind, part));
}

}  // namespace savedata
