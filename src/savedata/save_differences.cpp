/*
 * Compares two images of the save through the catalogue's fields and puts the outcome into words.
 * One pass decodes each field from both images and keeps the pairs that differ; a second counts
 * the differing bytes which that pass cannot report. The resulting list, with that count, is then
 * folded into one short phrase, or each entry is written out as its own line. Nothing is kept
 * between calls.
 */
#include "savedata/save_differences.hpp"

#include <set>

#include "savedata/save_set.hpp"
#include "savedata/shown_safely.hpp"

namespace savedata {

std::string shownInLine(const Field& field, const Value& value) {
  if (field.coding == Coding::Text) return "\"" + shownSafely(value.text) + "\"";
  return shown(field, value);
}

namespace {

// "3 soldiers", or "soldier 4" when there is one.
std::string counted(const std::set<int>& numbers, const std::string& one, const std::string& many) {
  // Callers pass a set that is not empty; an empty one would read "0 soldiers".
  if (numbers.size() == 1) return one + " " + std::to_string(*numbers.begin());
  return std::to_string(numbers.size()) + " " + many;
}

}  // namespace

std::vector<Difference> differences(SaveImage before, SaveImage after) {
  std::vector<Difference> found;
  // Bound by reference because the result keeps the field's address; a copy would leave that
  // pointer dangling.
  for (const Field& field : fields()) {
    Value was = read(field, before), is = read(field, after);
    if (was != is) found.push_back({&field, std::move(was), std::move(is)});
  }
  return found;
}

std::size_t otherDifferingBytes(SaveImage before, SaveImage after) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < kSaveSetBytes && offset < before.size() && offset < after.size(); ++offset) {
    if (before[offset] == after[offset]) continue;
    const Field* field = fieldAt(offset);
    // A byte inside a field whose value changed is already covered by that field's entry. With
    // "AB", NUL, "x" against "AB", NUL, "y", both texts read "AB", so the last byte counts here.
    if (!field || read(*field, before) == read(*field, after)) ++count;
  }
  return count;
}

std::string describe(const Difference& difference, SaveImage names) {
  const Field& field = *difference.field;
  return personName(field, names) + ": " + shownInLine(field, difference.before) + " → " +
         shownInLine(field, difference.after);
}

std::string summary(std::span<const Difference> found, std::size_t otherBytes) {
  // Sets, so that several changed fields of one soldier count once, and the bases come out in
  // ascending order.
  std::set<int> bases, soldiers, craft;
  bool facilityTypes = false, funding = false, saveName = false, secret = false;
  for (const Difference& difference : found) {
    const Record& record = difference.field->record;
    switch (record.kind) {
      case RecordKind::Base:
      case RecordKind::Square:
      case RecordKind::StoreLine:
        bases.insert(record.number);
        break;
      case RecordKind::FacilityType:
        facilityTypes = true;
        break;
      case RecordKind::Country:
        funding = true;
        break;
      case RecordKind::Soldier:
        soldiers.insert(record.number);
        break;
      case RecordKind::Craft:
        craft.insert(record.number);
        break;
      case RecordKind::SaveInfo:
        (difference.field->coding == Coding::Text ? saveName : secret) = true;
        break;
      case RecordKind::Iglob:
      case RecordKind::Liglob:
        secret = true;
        break;
    }
  }
  std::vector<std::string> parts;
  if (!bases.empty()) {
    std::string part = bases.size() == 1 ? "base" : "bases";
    // Only the bare word ends in a letter, so the first number follows a space and later ones a
    // comma: 1 and 3 give "bases 1, 3".
    for (const int b : bases) part += (part.back() == 'e' || part.back() == 's' ? " " : ", ") + std::to_string(b);
    parts.push_back(part);
  }
  if (facilityTypes) parts.emplace_back("facility types");
  if (funding) parts.emplace_back("funding");
  if (!soldiers.empty()) parts.push_back(counted(soldiers, "soldier", "soldiers"));
  if (!craft.empty()) parts.push_back(counted(craft, "craft", "craft"));
  if (saveName) parts.emplace_back("the save's name");
  if (secret) parts.emplace_back("secret area values");
  if (otherBytes == 1) parts.emplace_back("1 other byte");
  if (otherBytes > 1) parts.push_back(std::to_string(otherBytes) + " other bytes");
  if (parts.empty()) return std::string(kSameAsNow);
  std::string words;
  for (const std::string& part : parts) words += (words.empty() ? "" : ", ") + part;
  return words;
}

}  // namespace savedata
