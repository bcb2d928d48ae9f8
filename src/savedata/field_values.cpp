// A field's values: read from a byte image, shown as the screens show them, read back from what a
// person types, written into an image, and stepped as the screens' arrows step them.
#include <algorithm>
#include <charconv>
#include <vector>

#include "resources/text_tables.hpp"
#include "savedata/catalogue.hpp"
#include "savedata/save_set.hpp"
#include "savedata/shown_safely.hpp"

namespace savedata {

namespace {

constexpr std::uint8_t kEmptySquare = 255, kNoWeapon = 255, kLastFacility = 19, kLastWeapon = 5;
constexpr std::uint8_t kLastBravery = 11;

std::string digits(std::uint32_t value, int count) {
  std::string text = std::to_string(value);
  if (text.size() < static_cast<std::size_t>(count)) text.insert(0, static_cast<std::size_t>(count) - text.size(), '0');
  return text;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

bool isNamed(Coding coding) {
  return coding == Coding::Facility || coding == Coding::Rank || coding == Coding::Armour ||
         coding == Coding::CraftType || coding == Coding::Weapon;
}

// The values a named field's arrows reach, in the order they step up.
std::vector<std::uint32_t> namedValues(Coding coding) {
  std::vector<std::uint32_t> values;
  const auto upTo = [&](std::uint32_t last) {
    for (std::uint32_t v = 0; v <= last; ++v) values.push_back(v);
  };
  switch (coding) {
    case Coding::Facility:
      upTo(kLastFacility);
      values.push_back(kEmptySquare);
      break;
    case Coding::Rank:
      upTo(4);
      break;
    case Coding::Armour:
      upTo(3);
      break;
    case Coding::CraftType:
      upTo(4);
      break;
    case Coding::Weapon:
      upTo(kLastWeapon);
      values.push_back(kNoWeapon);
      break;
    default:
      break;
  }
  return values;
}

std::string tableName(Coding coding, std::uint32_t value) {
  const auto byte = static_cast<std::uint8_t>(value);
  switch (coding) {
    case Coding::Facility:
      return trimmed(resources::facilityName(byte));
    case Coding::Rank:
      return trimmed(resources::rankName(static_cast<std::uint16_t>(value)));
    case Coding::Armour:
      return trimmed(resources::armourName(byte));
    case Coding::CraftType:
      return trimmed(resources::craftTypeName(byte));
    case Coding::Weapon:
      return trimmed(resources::weaponName(byte));
    default:
      return {};
  }
}

// A name for matching: its letters and digits alone, in lower case, so that "Flying Suit",
// "flying-suit" and "FLYING_SUIT" are one.
std::string folded(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z')
      out += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      out += c;
  }
  return out;
}

std::uint32_t largest(const Field& field) {
  if (field.width >= 4) return 0xFFFFFFFFu;
  return (1u << (8 * field.width)) - 1;
}

Parsed refused(const Field& field, std::string_view text) {
  return {std::nullopt, field.name() + " takes " + range(field) + ", not '" + shownSafely(text) + "'"};
}

std::string_view withoutSpaceAround(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<std::uint64_t> number(std::string_view text) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A value that the arrows never reach, or that no table names, as it is shown with its code at
// the end ("UNKNOWN 023", "UNK00099", "NONE (6)"): so every value printed of a save reads back
// as itself, and can be given back to it.
std::optional<std::uint32_t> shownWithItsCode(const Field& field, std::string_view text) {
  std::string_view code = text;
  if (code.ends_with(')')) code.remove_suffix(1);
  const std::optional<std::uint64_t> n = number(code.substr(code.find_last_not_of("0123456789") + 1));
  if (!n || *n > largest(field)) return std::nullopt;
  const auto value = static_cast<std::uint32_t>(*n);
  if (shown(field, {value, {}}) != text) return std::nullopt;
  return value;
}

std::uint32_t wrapped(const Field& field, std::int64_t value) {
  const std::int64_t modulus = std::int64_t{largest(field)} + 1;
  return static_cast<std::uint32_t>(((value % modulus) + modulus) % modulus);
}

}  // namespace

Value read(const Field& field, SaveImage image) {
  Value value;
  if (field.coding == Coding::Text) {
    value.text = std::string(textIn(image, field.offset, field.width));
    return value;
  }
  for (std::size_t k = field.width; k > 0; --k) value.number = (value.number << 8) | image[field.offset + k - 1];
  return value;
}

std::string shown(const Field& field, const Value& value) {
  const std::uint32_t v = value.number;
  switch (field.coding) {
    case Coding::Byte:
      return digits(v, 3);
    case Coding::Word:
      return digits(v, 5);
    case Coding::Long:
      return std::to_string(v);
    case Coding::Text:
      return value.text;
    case Coding::BraveryOriginal:
    case Coding::BraveryAdded:
      if (v > kLastBravery) return "UNKNOWN " + digits(v, 3);
      return digits(field.coding == Coding::BraveryOriginal ? 110 - 10 * v : 10 * v, 3);
    default:
      break;
  }
  // A value that reads as one before it in the arrows' order (the hangars 17-19 as 16, the
  // weapon 6 as 255) gets its code, so that no two values read alike.
  const std::string name = tableName(field.coding, v);
  const std::vector<std::uint32_t> values = namedValues(field.coding);
  const auto place = std::find(values.begin(), values.end(), v);
  for (auto other = values.begin(); other != values.end(); ++other)
    if (*other != v && tableName(field.coding, *other) == name && (place == values.end() || other < place))
      return name + " (" + std::to_string(v) + ")";
  return name;
}

std::string range(const Field& field) {
  switch (field.coding) {
    case Coding::Byte:
      return "000-255";
    case Coding::Word:
      return "00000-65535";
    case Coding::Long:
      return "0-4294967295";
    case Coding::Text:
      return "a text of up to " + std::to_string(field.width) + " characters";
    case Coding::BraveryOriginal:
    case Coding::BraveryAdded:
      return "000-110 in tens";
    default:
      break;
  }
  std::string names;
  for (const std::uint32_t v : namedValues(field.coding)) names += (names.empty() ? "" : ", ") + shown(field, {v, {}});
  return names;
}

Parsed parse(const Field& field, std::string_view given) {
  if (field.coding == Coding::Text) {
    // Any byte but the NUL that ends it: a name in the save may hold any, and what reaches here
    // is the game's bytes, with the command line's quotes and escapes undone.
    if (given.size() > field.width || given.find('\0') != std::string_view::npos) return refused(field, given);
    return {Value{0, std::string(given)}, {}};
  }
  const std::string_view text = withoutSpaceAround(given);
  if (isNamed(field.coding)) {
    const std::string asked = folded(text);
    for (const std::uint32_t v : namedValues(field.coding))
      if (!asked.empty() && folded(shown(field, {v, {}})) == asked) return {Value{v, {}}, {}};
    if (const std::optional<std::uint32_t> v = shownWithItsCode(field, text)) return {Value{*v, {}}, {}};
    return refused(field, given);
  }
  const std::optional<std::uint64_t> n = number(text);
  if (field.coding == Coding::BraveryOriginal || field.coding == Coding::BraveryAdded) {
    if (const std::optional<std::uint32_t> v = shownWithItsCode(field, text)) return {Value{*v, {}}, {}};
    if (!n || *n > 110 || *n % 10 != 0) return refused(field, given);
    const auto tens = static_cast<std::uint32_t>(*n / 10);
    return {Value{field.coding == Coding::BraveryOriginal ? kLastBravery - tens : tens, {}}, {}};
  }
  if (!n || *n > largest(field)) return refused(field, given);
  return {Value{static_cast<std::uint32_t>(*n), {}}, {}};
}

void write(const Field& field, const Value& value, WritableSaveImage image) {
  if (field.coding == Coding::Text) {
    const std::size_t length = std::min<std::size_t>(value.text.size(), field.width);
    std::copy_n(value.text.begin(), length, image.begin() + field.offset);
    if (length < field.width) image[field.offset + length] = 0;
    return;
  }
  for (std::size_t k = 0; k < field.width; ++k) image[field.offset + k] = static_cast<std::uint8_t>(value.number >> (8 * k));
}

Value stepped(const Field& field, const Value& value, int delta) {
  const std::uint32_t v = value.number;
  const bool up = delta > 0;
  Value next = value;
  switch (field.rule) {
    case Rule::Fixed:
      break;
    case Rule::Wrap:
      next.number = wrapped(field, std::int64_t{v} + delta);
      break;
    case Rule::FacilityCycle:
      // Up: 19 goes to empty and empty to 0; a stray code goes to empty (254 to 0). Down: 0 goes
      // to empty and empty to 19; a stray code goes down by one until it reaches 19.
      if (up) {
        std::uint8_t t = static_cast<std::uint8_t>(v + 1);
        if (t == kEmptySquare) t = 0;
        next.number = t > kLastFacility ? kEmptySquare : t;
      } else {
        const auto t = static_cast<std::uint8_t>(v - 1);
        next.number = t == kEmptySquare - 1 ? kLastFacility : t;
      }
      break;
    case Rule::Round: {
      // BRAVERY ORIGINAL counts down: up on the screen is down in its byte.
      const bool byteUp = field.coding == Coding::BraveryOriginal ? !up : up;
      if (byteUp)
        next.number = v >= field.last ? 0 : v + 1;
      else
        next.number = v == 0 ? field.last : v - 1;
      break;
    }
    case Rule::ShipType:
      if (up)
        next.number = v == 4 ? 0 : static_cast<std::uint8_t>(v + 1);
      else
        next.number = v == 0 ? 4 : v - 1;
      break;
    case Rule::WeaponRing:
      if (up)
        next.number = v < kLastWeapon ? v + 1 : v == kNoWeapon ? 0 : kNoWeapon;
      else
        next.number = v == kNoWeapon ? kLastWeapon : static_cast<std::uint8_t>(v - 1);
      break;
  }
  return next;
}

}  // namespace savedata
