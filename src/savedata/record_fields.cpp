#include "savedata/record_fields.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace savedata {

namespace {

std::uint64_t keyOf(const Record& record) {
  return std::uint64_t{static_cast<std::uint8_t>(record.kind)} << 40 | std::uint64_t{record.number} << 24 |
         std::uint64_t{record.row} << 16 | std::uint64_t{record.column} << 8 | record.line;
}

// Each record's fields lie together in the catalogue: where they begin and end.
const std::unordered_map<std::uint64_t, std::pair<std::size_t, std::size_t>>& index() {
  static const auto table = [] {
    std::unordered_map<std::uint64_t, std::pair<std::size_t, std::size_t>> made;
    const std::span<const Field> all = fields();
    for (std::size_t i = 0; i < all.size(); ++i) {
      auto [place, fresh] = made.try_emplace(keyOf(all[i].record), i, i + 1);
      if (!fresh) place->second.second = i + 1;
    }
    return made;
  }();
  return table;
}

}  // namespace

std::span<const Field> fieldsIn(const Record& record) {
  const auto found = index().find(keyOf(record));
  if (found == index().end()) return {};
  return fields().subspan(found->second.first, found->second.second - found->second.first);
}

const Field& fieldOf(const Record& record, std::string_view part) {
  const std::span<const Field> own = fieldsIn(record);
  const auto found = std::find_if(own.begin(), own.end(), [&](const Field& field) {
    const std::string_view name = field.name;
    return part.empty() || (name.size() > part.size() && name.ends_with(part) && name[name.size() - part.size() - 1] == '.');
  });
  // A screen that names a field the catalogue lacks is wrong on every run: the first test finds it.
  if (found == own.end()) std::abort();
  return *found;
}

}  // namespace savedata
