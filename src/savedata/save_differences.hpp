// What differs between two byte images of the save, field by field, in words: for `--diff`, the
// list of changes not yet saved, and what a backup would bring back.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savedata/catalogue.hpp"

namespace savedata {

struct Difference {
  const Field* field;
  Value before, after;
};

// The fields whose values differ, in catalogue order.
std::vector<Difference> differences(SaveImage before, SaveImage after);
// The bytes that differ where no field's value does: bytes that no field holds, and those of a
// text's room past its NUL.
std::size_t otherDifferingBytes(SaveImage before, SaveImage after);

// A value as a line of words shows it: as the screens show it, a text in double quotes with every
// byte that would not show as itself written \xNN, as a text from disk may hold anything.
std::string shownInLine(const Field& field, const Value& value);
// One line: "Funding of country 6: 01600 → 00600", the record's names read from `names`.
std::string describe(const Difference& difference, SaveImage names = {});
// A few words for all of them: "base 2, funding, 3 soldiers"; kSameAsNow for none.
inline constexpr std::string_view kSameAsNow = "same as now";
std::string summary(std::span<const Difference> differences, std::size_t otherBytes = 0);

}  // namespace savedata
