// A field of one record of the catalogue, found at once (by arithmetic on the record's numbers),
// for the screens, which look one up for every figure they draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "savedata/catalogue.hpp"

namespace savedata {

// The record's field whose name ends in `part` after the record's numbers ("rank" of a soldier,
// "original.bravery", "days-left" of a square), or, with no part, its first. The record holds it:
// the screens name only fields that the catalogue has.
const Field& fieldOf(const Record& record, std::string_view part = {});
// The same part of every record of a kind, named once: for a screen that walks a list of records.
struct PartOf {
  RecordKind kind;
  std::size_t place;  // among the fields of each record of the kind
};
PartOf partNamed(RecordKind kind, std::string_view part);
const Field& fieldOf(const Record& record, PartOf part);

// The number a field (of any coding but a text) holds in the image, as `read` gives it, without
// making a Value: a screen reads hundreds of them at one draw.
inline std::uint32_t numberIn(const Field& field, SaveImage image) {
  std::uint32_t number = 0;
  for (std::size_t k = field.width; k > 0; --k) number = number << 8 | image[field.offset + k - 1];
  return number;
}

}  // namespace savedata
