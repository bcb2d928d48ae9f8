// The fields of one record of the catalogue, found at once, for the screens, which look one up
// for every figure they draw: a base's own (its name and vacancy word, not its squares' nor its
// store lines'), a square's, a store line's, a soldier's and so on.
#pragma once

#include <span>
#include <string_view>

#include "savedata/catalogue.hpp"

namespace savedata {

// The record's own fields, in catalogue order; none for a record the catalogue does not hold.
std::span<const Field> fieldsIn(const Record& record);
// The record's field whose machine name ends in `.part` ("rank" of a soldier, "days-left" of a
// square), or, with no part, its first. The record holds it: the screens name only fields that
// the catalogue has.
const Field& fieldOf(const Record& record, std::string_view part = {});

}  // namespace savedata
