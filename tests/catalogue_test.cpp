// The catalogue of the save's fields: where each field lies, how its values read, parse, write
// and step, and what two images of the save differ in.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "savedata/catalogue.hpp"
#include "savedata/save_differences.hpp"
#include "savedata/save_set.hpp"

namespace {

using savedata::Field;
using savedata::kSaveSetBytes;
using Image = std::array<std::uint8_t, kSaveSetBytes>;

// An unknown name throws with the name in its message, so a misspelt entry in a case table fails
// its test there, and callers may use the reference unchecked. The reference is to the object
// fieldNamed itself points to, not to a copy, which lets tests compare addresses.
const Field& named(const std::string& name) {
  const Field* field = savedata::fieldNamed(name);
  if (field == nullptr) throw std::runtime_error("no field " + name);
  return *field;
}

// The expected offsets are spelled out as the file's start, plus the record's size times its
// number less one, plus the place within the record. For soldier.4.rank that is 3184 + 68 * 3 =
// 3388. For base.2.square.3.4.facility it is 292 + 22 for the second base's grid, then 6 * 2 + 3
// for row 3 and column 4 of a grid six wide, which gives 329.
TEST(Catalogue, NamesLeadToTheBytesOfTheFilesLayouts) {
  struct Case {
    const char* name;
    std::size_t offset, width;
    const char* file;
  };
  const Case cases[] = {
      {"base.1.name", 0, 22, "BASE.DAT"},
      {"base.2.square.3.4.facility", 292 + 22 + 6 * 2 + 3, 1, "BASE.DAT"},
      {"base.2.square.3.4.days-left", 292 + 58 + 6 * 2 + 3, 1, "BASE.DAT"},
      {"base.1.stores.scientists", 95, 1, "BASE.DAT"},
      {"base.1.stores.engineers", 94, 1, "BASE.DAT"},
      {"base.8.stores.hwp-cannon-ammo", 7 * 292 + 282, 2, "BASE.DAT"},
      {"base.2.stores.cannon-rounds-x50", 292 + 112, 2, "BASE.DAT"},
      {"base.3.vacancy", 2 * 292 + 288, 2, "BASE.DAT"},
      {"facility.17.accuracy-rating", 2336 + 16 * 16 + 10, 1, "FACIL.DAT"},
      {"facility.1.construction-cost", 2336 + 2, 2, "FACIL.DAT"},
      {"country.6.funding", 2608 + 36 * 5 + 4, 2, "DIPLOM.DAT"},
      {"country.16.change", 2608 + 36 * 15 + 28, 1, "DIPLOM.DAT"},
      {"soldier.4.rank", 3184 + 68 * 3, 2, "SOLDIER.DAT"},
      {"soldier.250.armour", 3184 + 68 * 249 + 62, 1, "SOLDIER.DAT"},
      {"soldier.1.original.bravery", 3184 + 52, 1, "SOLDIER.DAT"},
      {"soldier.1.added.throwing-accuracy", 3184 + 59, 1, "SOLDIER.DAT"},
      {"soldier.1.name", 3184 + 16, 26, "SOLDIER.DAT"},
      {"craft.50.fuel", 20184 + 104 * 49 + 24, 2, "CRAFT.DAT"},
      {"craft.1.weapon-2", 20184 + 5, 1, "CRAFT.DAT"},
      {"saveinfo.name", 25384 + 2, 28, "SAVEINFO.DAT"},
      {"saveinfo.36", 25384 + 36, 1, "SAVEINFO.DAT"},
      {"iglob.20", 25424 + 20, 1, "IGLOB.DAT"},
      {"liglob.0", 25484, 4, "LIGLOB.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Field& field = named(c.name);
    EXPECT_EQ(field.offset, c.offset);
    EXPECT_EQ(field.width, c.width);
    EXPECT_EQ(field.file(), c.file);
    // The lookup by offset must lead back from each byte of the field, not just its first, and to
    // the same object that the lookup by name gave, since the addresses are compared.
    for (std::size_t k = 0; k < c.width; ++k) EXPECT_EQ(savedata::fieldAt(c.offset + k), &field);
  }
  // These lie just outside the ranges (soldier 0 and 251, base 9, row 7), differ by a capital, or
  // lack their last part. The answer must be a null pointer, not a nearest match.
  for (const char* unknown : {"soldier.0.rank", "soldier.251.rank", "Soldier.4.rank", "base.9.name",
                              "base.1.square.7.1.facility", "base.1.stores.", "country.6", ""})
    EXPECT_EQ(savedata::fieldNamed(unknown), nullptr) << unknown;
}

// A name is found by its parts, not looked up whole: each number as a person writes it and
// within its range, every part there, nothing after the last.
TEST(Catalogue, ANameLeadsToItsFieldOnlyWhenWholeAndAsWritten) {
  // Some of these begin with a good name or number and go wrong after it: 2500 begins with 250,
  // the highest soldier, and "craft.50.fuel\n" has one character too many. A parser that stopped
  // at the first fit would let them through. A leading zero is refused too, so that a field has
  // one spelling.
  for (const char* unknown : {"soldier.04.rank", "soldier.2500.rank", "soldier.-1.rank", "soldier.4", "soldier.4.",
                              "soldier.4.rank.", "soldier.4.rankx", "soldier..rank", "base.1.square.1.1",
                              "base.1.square.1.07.facility", "base.1.square.0.1.facility", "base.1.stores.scientists-",
                              "base.1.stores.scientists.", "base.1.name.", "saveinfo.name.", "saveinfo.4.name",
                              "iglob.4x", "liglob.1", "facility.18.construction-cost", "country.6.funding ",
                              " country.6.funding", "craft.50.fuel\n"})
    EXPECT_EQ(savedata::fieldNamed(unknown), nullptr) << unknown;
  // A record is its kind, then number, row, column and line; parts that a kind does not use stay
  // zero.
  EXPECT_EQ(named("base.8.square.6.6.days-left").record, (savedata::Record{savedata::RecordKind::Square, 8, 6, 6}));
  EXPECT_EQ(named("base.8.stores.hwp-cannon-ammo").record.line, 14);
  EXPECT_EQ(named("base.8.stores.flying-suit").record.line, 85);
  EXPECT_EQ(named("soldier.250.armour").record.number, 250);
}

// A record with numbers of the wrong kind for it, or beyond its kind's, has no fields.
TEST(Catalogue, ARecordOutsideTheFilesHasNoFields) {
  using savedata::RecordKind;
  // Each of these breaks one rule: a part its kind does not take (a soldier with a row, the save's
  // information with a number, a country with a line), a part left at zero where one is needed, or
  // a number past the end. The result is an empty range, so callers can go through it without a
  // check of their own.
  for (const savedata::Record record : {savedata::Record{RecordKind::Soldier, 4, 1}, savedata::Record{RecordKind::Soldier, 0},
                                        savedata::Record{RecordKind::Square, 2, 7, 1}, savedata::Record{RecordKind::Square, 2},
                                        savedata::Record{RecordKind::StoreLine, 1, 0, 0, 86}, savedata::Record{RecordKind::Base, 9},
                                        savedata::Record{RecordKind::SaveInfo, 1}, savedata::Record{RecordKind::Country, 6, 0, 0, 1}})
    EXPECT_TRUE(savedata::fieldsOf(record).empty()) << static_cast<int>(record.kind) << " " << record.number;
  // The kind without a number is the proper form here, the counterpart of the refused SaveInfo
  // record with number 1 above.
  EXPECT_EQ(savedata::fieldsOf({RecordKind::SaveInfo}).size(), 5u);
  EXPECT_EQ(savedata::fieldsOf({RecordKind::StoreLine, 8, 0, 0, 85}).front().name(), "base.8.stores.flying-suit");
}

// The first loop claims bytes for each field and the second compares fieldAt with those claims, so
// the second needs the first to have run over the whole catalogue.
TEST(Catalogue, EveryFieldHasBytesOfItsOwnInsideItsFileAndANameOfItsOwn) {
  // One entry for each byte of the save: the field that claimed it, or null while no field has.
  std::vector<const Field*> owner(kSaveSetBytes, nullptr);
  std::set<std::string> names;
  for (const Field& field : savedata::fields()) {
    EXPECT_TRUE(names.insert(field.name()).second) << field.name();
    EXPECT_EQ(savedata::fieldNamed(field.name()), &field);
    EXPECT_FALSE(field.file().empty()) << field.name();
    // The end of the field is one past its last byte, so it may equal the file's size. A field
    // that ran over into the next file would still lie inside the save as a whole, and this is
    // what would catch it.
    EXPECT_LE(field.offsetInFile() + field.width,
              std::find_if(savedata::kSaveFiles.begin(), savedata::kSaveFiles.end(),
                           [&](const auto& file) { return file.name == field.file(); })->size)
        << field.name();
    // The entry must still be null before it is claimed. Were two fields to overlap, the later one
    // in the catalogue would be reported, once for each byte they share.
    for (std::size_t k = 0; k < field.width; ++k) {
      EXPECT_EQ(owner[field.offset + k], nullptr) << field.name() << " shares a byte";
      owner[field.offset + k] = &field;
    }
    // Names keep to small letters, digits, dots and hyphens; the dot parts a name's pieces and the
    // hyphen joins words within one.
    for (const char c : field.name()) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-') << field.name();
  }
  // This holds in both directions: a claimed byte must lead to its owner, and an unclaimed one to
  // null.
  for (std::size_t offset = 0; offset < kSaveSetBytes; ++offset) EXPECT_EQ(savedata::fieldAt(offset), owner[offset]);
  // Bytes that no screen shows: the inventory's gaps, the soldier's 51, 60 and 63, a craft's 3-4.
  for (const std::size_t offset : {std::size_t{182}, std::size_t{193}, std::size_t{220}, std::size_t{255},
                                   std::size_t{3184 + 51}, std::size_t{3184 + 60}, std::size_t{3184 + 63},
                                   std::size_t{20184 + 3}, std::size_t{2336 + 0}, std::size_t{25384 + 31}})
    EXPECT_EQ(savedata::fieldAt(offset), nullptr) << offset;
}

// A record's fields are one unbroken run of the catalogue, and a base's run takes in its squares
// and stores as well as its own fields.
TEST(Catalogue, ARecordsFieldsComeTogether) {
  using savedata::RecordKind;
  EXPECT_EQ(savedata::fieldsOf({RecordKind::Soldier, 4}).size(), 24u);
  // The name and the vacancy make 2, the 36 squares with a facility and days left each make 72,
  // and the store lines make 85: 159 in all.
  EXPECT_EQ(savedata::fieldsOf({RecordKind::Base, 2}).size(), 2u + 72u + 85u);
  EXPECT_EQ(savedata::fieldsOf({RecordKind::Square, 2, 3, 4}).size(), 2u);
  EXPECT_EQ(savedata::fieldsOf({RecordKind::Country, 6}).front().name(), "country.6.funding");
  // Fifty craft of 104 bytes start at 20184 and end where SAVEINFO.DAT begins: 20184 + 50 * 104 =
  // 25384. A fifty-first would lie in the next file.
  EXPECT_EQ(savedata::fieldsOf({RecordKind::Craft, 51}).size(), 0u);
  // The dot at the end of the prefix matters: without it, fields of soldier 40 would pass as
  // soldier 4's.
  for (const Field& field : savedata::fieldsOf({RecordKind::Soldier, 4})) EXPECT_TRUE(field.name().starts_with("soldier.4."));
}

// Values are stored low byte first: 0x40, 0x06 is 0x0640, or 1600. Numbers are padded to the
// digits of their width's largest value, five for two bytes and three for one. Original bravery is
// shown as 110 less ten times the byte, so 0 reads 110 and 11 reads 000, while added bravery is
// ten times the byte. Values that share a name carry their number in brackets, all but one of
// them, and values without a name read as UNKNOWN or UNK with the number.
TEST(Catalogue, ValuesReadAsTheScreensShowThem) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"country.6.funding", {0x40, 0x06}, "01600"},
      {"country.6.change", {7}, "007"},
      {"soldier.4.rank", {2, 0}, "SERGEANT"},
      {"soldier.4.rank", {7, 0}, "UNK00007"},
      {"soldier.4.armour", {3}, "FLYING SUIT"},
      {"soldier.4.original.bravery", {0}, "110"},
      {"soldier.4.original.bravery", {11}, "000"},
      {"soldier.4.added.bravery", {11}, "110"},
      {"soldier.4.added.bravery", {12}, "UNKNOWN 012"},
      {"base.1.square.1.1.facility", {0}, "Access Lift"},
      {"base.1.square.1.1.facility", {16}, "Hangar"},
      {"base.1.square.1.1.facility", {17}, "Hangar (17)"},
      {"base.1.square.1.1.facility", {255}, "Empty"},
      {"base.1.square.1.1.facility", {23}, "UNKNOWN 023"},
      {"craft.1.type", {4}, "FIRESTORM"},
      {"craft.1.weapon-1", {255}, "NONE"},
      {"craft.1.weapon-1", {6}, "NONE (6)"},
      {"craft.1.weapon-1", {5}, "PLASMA CANNON"},
      {"liglob.0", {0xFF, 0xFF, 0xFF, 0x7F}, "2147483647"},
      {"saveinfo.name", {'A', 'B', 0, 'C'}, "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.shown);
    const Field& field = named(c.name);
    // The image starts as zeros, so a case need list only the bytes that matter. In the name's
    // case the 'C' after the NUL is there to show that reading stops at the NUL.
    Image image{};
    std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + field.offset);
    EXPECT_EQ(savedata::shown(field, savedata::read(field, image)), c.shown);
  }
}

// Numbers may have spaces around them and zeros before them, but must fit the field's width. Names
// are matched without regard to case, and a space, hyphen or underscore count alike.
TEST(Catalogue, TextIsParsedAndCheckedAgainstItsField) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<std::uint32_t> number;  // none: refused
  };
  // Where several values share a name, the bare name gives one of them: "hangar" is 16 and "none"
  // is 255, and the rest need their number in brackets. The unknown form is taken just for values
  // that have no name, so "UNKNOWN 019" is refused because 19 is a hangar, and "UNK00002" because
  // 2 is a sergeant. Bravery of 35 is no multiple of ten, and 120 is past the top of 110.
  const Case cases[] = {
      {"country.6.funding", "600", 600},
      {"country.6.funding", "00600", 600},
      {"country.6.funding", " 65535 ", 65535},
      {"country.6.funding", "65536", std::nullopt},
      {"country.6.funding", "-1", std::nullopt},
      {"country.6.funding", "1e3", std::nullopt},
      {"country.6.funding", "", std::nullopt},
      {"country.6.change", "256", std::nullopt},
      {"soldier.4.rank", "sergeant", 2},
      {"soldier.4.rank", "SERGEANT", 2},
      {"soldier.4.rank", "general", std::nullopt},
      {"soldier.4.rank", "2", std::nullopt},
      {"soldier.4.armour", "flying-suit", 3},
      {"soldier.4.armour", "Personal_Armour", 1},
      {"soldier.4.original.bravery", "30", 8},
      {"soldier.4.added.bravery", "030", 3},
      {"soldier.4.added.bravery", "35", std::nullopt},
      {"soldier.4.added.bravery", "120", std::nullopt},
      {"base.1.square.1.1.facility", "living quarters", 1},
      {"base.1.square.1.1.facility", "hangar", 16},
      {"base.1.square.1.1.facility", "Hangar (18)", 18},
      {"base.1.square.1.1.facility", "empty", 255},
      {"base.1.square.1.1.facility", "UNKNOWN 023", 23},
      {"base.1.square.1.1.facility", "UNKNOWN 019", std::nullopt},
      {"base.1.square.1.1.facility", "UNKNOWN 256", std::nullopt},
      {"soldier.4.added.bravery", "UNKNOWN 012", 12},
      {"soldier.4.rank", "UNK00099", 99},
      {"soldier.4.rank", "UNK00002", std::nullopt},
      {"craft.1.weapon-1", "NONE (6)", 6},
      {"craft.1.weapon-1", "NONE (7)", std::nullopt},
      {"craft.1.weapon-1", "none", 255},
      {"craft.1.type", "avenger", 2},
      {"liglob.0", "4294967295", 4294967295u},
      {"liglob.0", "4294967296", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " '" + c.text + "'");
    const savedata::Parsed parsed = savedata::parse(named(c.name), c.text);
    // This has to stop the test on a mismatch, since the next line reads the number out of the
    // optional.
    ASSERT_EQ(parsed.value.has_value(), c.number.has_value()) << parsed.refusal;
    // A refusal must name the field, so that a message read on its own still tells which change
    // was meant.
    if (c.number) EXPECT_EQ(parsed.value->number, *c.number);
    else EXPECT_NE(parsed.refusal.find(c.name), std::string::npos) << parsed.refusal;
  }
  const Field& name = named("saveinfo.name");
  EXPECT_EQ(savedata::parse(name, "QUILLO ROCKS!!").value->text, "QUILLO ROCKS!!");
  // The field has room for 28 bytes, and a longer text is refused rather than cut.
  EXPECT_FALSE(savedata::parse(name, std::string(29, 'x')).value);
  // Any byte of the game's but the NUL that would end the text.
  EXPECT_EQ(savedata::parse(name, "tab\there \x81\xff").value->text, "tab\there \x81\xff");
  // The length is passed explicitly because a string built from the bare literal would end at the
  // NUL, and "a" alone would be accepted.
  EXPECT_FALSE(savedata::parse(name, std::string("a\0b", 3)).value);
}

// What shown gives, parse takes back, for every value in a field's range and every value stored
// outside it (an unknown name), so that whatever a save holds can be given back to it.
TEST(Catalogue, EveryValueReadsBackAsItself) {
  using savedata::Coding;
  // One field stands for its pattern, so soldier 1's rank is tried and the other 249 are passed
  // over. Text fields are left out because their value is not a number.
  std::set<std::string_view> seen;
  for (const Field& field : savedata::fields()) {
    if (!seen.insert(field.pattern()).second || field.coding == Coding::Text) continue;
    // Four bytes are handled apart because shifting a 32-bit value by 32 is undefined. One byte
    // gives (1 << 8) - 1 = 255 and two give 65535.
    const std::uint32_t top = field.width == 4 ? 0xFFFFFFFFu : (1u << (8 * field.width)) - 1;
    // For a one-byte field, the two top values and the loop from 0 to 254 cover all 256 values.
    // Wider fields are sampled: 0 to 299 and the two highest.
    std::vector<std::uint32_t> values{top - 1, top};
    for (std::uint32_t v = 0; v < 300 && v < top; ++v) values.push_back(v);
    for (const std::uint32_t v : values) {
      const std::string text = savedata::shown(field, {v, {}});
      const savedata::Parsed back = savedata::parse(field, text);
      ASSERT_TRUE(back.value) << field.name() << " '" << text << "': " << back.refusal;
      EXPECT_EQ(back.value->number, v) << field.name() << " '" << text << "'";
    }
  }
}

// The whole image is compared, not just the field, so a stray write anywhere would show.
TEST(Catalogue, AWriteChangesTheFieldsBytesAndNoOther) {
  struct Case {
    const char* name;
    const char* value;
    std::vector<std::uint8_t> bytes;
  };
  // A text is followed by one NUL, and what lies after that keeps its old bytes. The 0xAA at the
  // end of both name cases checks this: an empty name changes a single byte.
  const Case cases[] = {
      {"country.6.funding", "1600", {0x40, 0x06}},
      {"soldier.4.rank", "colonel", {4, 0}},
      {"soldier.4.original.bravery", "110", {0}},
      {"liglob.0", "2147483647", {0xFF, 0xFF, 0xFF, 0x7F}},
      {"saveinfo.name", "QUILLO ROCKS!!", {'Q', 'U', 'I', 'L', 'L', 'O', ' ', 'R', 'O', 'C', 'K', 'S', '!', '!', 0, 0xAA}},
      {"saveinfo.name", "", {0, 0xAA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Field& field = named(c.name);
    Image image;
    // The fill is neither zero nor a byte that the cases write, so a field padded with zeros would
    // be noticed.
    image.fill(0xAA);
    Image expected = image;
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + field.offset);
    savedata::write(field, *savedata::parse(field, c.value).value, image);
    EXPECT_EQ(image, expected);
  }
  // A text that fills its room has no NUL after it.
  const Field& name = named("saveinfo.name");
  Image image;
  image.fill(0xAA);
  savedata::write(name, {0, std::string(28, 'x')}, image);
  EXPECT_EQ(image[name.offset + 27], 'x');
  // The name takes all 28 bytes, so this is the first byte past the field; a NUL written here
  // would damage whatever lies behind it.
  EXPECT_EQ(image[name.offset + 28], 0xAA);
}

// Plain numbers wrap at their width: 0 less 1000 in two bytes is 65536 - 1000 = 64536, and 65535
// plus 1000 is 999. Named values go round their list, so a rank of 4 steps up to 0, and a facility
// passes from 19 to 255 and then to 0. From a value outside the list, a step down goes to the
// number below, as 23 to 22, and a step up returns to the list.
TEST(Catalogue, StepsFollowTheScreensRules) {
  struct Case {
    const char* name;
    std::uint32_t from;
    int delta;
    std::uint32_t to;
  };
  // Original bravery is stored upside down and steps by what is shown: going up from 0, shown as
  // 110, wraps to 11, shown as 000. The last two cases are fields that a step leaves as they are.
  const Case cases[] = {
      {"base.1.square.1.1.days-left", 255, 1, 0},
      {"base.1.square.1.1.days-left", 0, -1, 255},
      {"base.1.square.1.1.facility", 19, 1, 255},
      {"base.1.square.1.1.facility", 255, 1, 0},
      {"base.1.square.1.1.facility", 0, -1, 255},
      {"base.1.square.1.1.facility", 255, -1, 19},
      {"base.1.square.1.1.facility", 23, 1, 255},
      {"base.1.square.1.1.facility", 254, 1, 0},
      {"base.1.square.1.1.facility", 23, -1, 22},
      {"base.1.stores.stingray-launcher", 65535, 1, 0},
      {"base.1.stores.stingray-launcher", 0, -1000, 64536},
      {"base.1.stores.stingray-launcher", 65535, 1000, 999},
      {"soldier.1.rank", 4, 1, 0},
      {"soldier.1.rank", 0, -1, 4},
      {"soldier.1.rank", 65535, 1, 0},
      {"soldier.1.rank", 65535, -1, 65534},
      {"soldier.1.armour", 3, 1, 0},
      {"soldier.1.armour", 0, -1, 3},
      {"soldier.1.original.bravery", 0, 1, 11},
      {"soldier.1.original.bravery", 11, -1, 0},
      {"soldier.1.added.bravery", 11, 1, 0},
      {"soldier.1.added.bravery", 0, -1, 11},
      {"soldier.1.original.health", 255, 1, 0},
      {"craft.1.type", 4, 1, 0},
      {"craft.1.type", 0, -1, 4},
      {"craft.1.type", 255, 1, 0},
      {"craft.1.type", 255, -1, 254},
      {"craft.1.weapon-1", 5, 1, 255},
      {"craft.1.weapon-1", 255, 1, 0},
      {"craft.1.weapon-1", 0, -1, 255},
      {"craft.1.weapon-1", 255, -1, 5},
      {"craft.1.weapon-1", 6, 1, 255},
      {"craft.1.weapon-1", 6, -1, 5},
      {"country.1.funding", 400, -1000, 64936},
      {"soldier.1.name", 0, 1, 0},
      {"iglob.0", 3, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.from) + " " + std::to_string(c.delta));
    EXPECT_EQ(savedata::stepped(named(c.name), {c.from, {}}, c.delta).number, c.to);
  }
}

// The image is optional. With it, the record's own name from the save is put in brackets; without
// it, the number has to do.
TEST(Catalogue, APersonReadsTheFieldAndItsRecordsName) {
  Image image{};
  const std::string soldierName = "Ann Example";
  // Just the letters are copied, and the zeros already in the image supply the NUL that ends the
  // name.
  std::copy(soldierName.begin(), soldierName.end(), image.begin() + named("soldier.4.name").offset);
  const std::string baseName = "North";
  std::copy(baseName.begin(), baseName.end(), image.begin() + 292);
  EXPECT_EQ(savedata::personName(named("soldier.4.rank"), image), "Soldier 4 (Ann Example): rank");
  EXPECT_EQ(savedata::personName(named("soldier.4.rank")), "Soldier 4: rank");
  EXPECT_EQ(savedata::personName(named("country.6.funding"), image), "Funding of country 6");
  EXPECT_EQ(savedata::personName(named("base.2.square.3.4.days-left"), image), "Base 2 (North), row 3 column 4: days left");
  EXPECT_EQ(savedata::personName(named("base.2.stores.stingray-launcher"), image), "Base 2 (North): STINGRAY LAUNCHER");
  // The facility's type name appears though no image is given, so it does not come from the save.
  EXPECT_EQ(savedata::personName(named("facility.3.construction-cost")), "Facility type 3 (Laboratory): construction cost");
  // Base 1 has an empty name in this image, and no empty brackets are printed for it.
  EXPECT_EQ(savedata::personName(named("base.1.name"), image), "Base 1: name");
}

// A kind stands for all fields of one pattern, with the numbers' range written into the pattern
// and N in place of the number in the label.
TEST(Catalogue, KindsListEveryPatternOnceWithItsRange) {
  const std::vector<savedata::FieldKind> kinds = savedata::fieldKinds();
  std::set<std::string_view> patterns;
  for (const auto& kind : kinds) EXPECT_TRUE(patterns.insert(kind.pattern).second) << kind.pattern;
  for (const Field& field : savedata::fields()) EXPECT_TRUE(patterns.contains(field.pattern())) << field.name();
  const auto rank = std::find_if(kinds.begin(), kinds.end(), [](const auto& k) { return k.pattern == "soldier.<1-250>.rank"; });
  ASSERT_NE(rank, kinds.end());
  EXPECT_EQ(rank->label, "Soldier N: rank");
  // The names are in the order of their values, ROOKIE for 0 up to COLONEL for 4.
  EXPECT_EQ(rank->range, "ROOKIE, SQUADDIE, SERGEANT, CAPTAIN, COLONEL");
}

// --- differences -----------------------------------------------------------------------------

Image demoLike() {
  // Each byte is seven times its offset, cut to eight bits: offset 37 gives 259, stored as 3.
  // Neighbouring bytes always differ, so no two in a row are zero.
  Image image{};
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
  return image;
}

// The value must be one that parse accepts for this field, because the result is used without a
// check.
void set(Image& image, const std::string& name, const std::string& value) {
  const Field& field = named(name);
  savedata::write(field, *savedata::parse(field, value).value, image);
}

TEST(Catalogue, DifferencesListEachFieldWithBothValues) {
  const Image before = demoLike();
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> sets;
    std::vector<std::string> fields;
    std::string summary;
  };
  std::vector<std::pair<std::string, std::string>> allFunding;
  std::vector<std::string> allFundingNames;
  for (int c = 1; c <= 16; ++c) {
    // Zero is sure to be a change for each country, because demoLike leaves no two neighbouring
    // bytes both zero.
    allFunding.emplace_back("country." + std::to_string(c) + ".funding", "00000");
    allFundingNames.push_back("country." + std::to_string(c) + ".funding");
  }
  // The fields are listed in the catalogue's order, not the order they were set in: soldier 9 is
  // changed first and comes last. The summary names a lone record, numbers two bases, but only
  // counts three soldiers; a change of every country's funding is just "funding".
  const Case cases[] = {
      {"equal", {}, {}, "same as now"},
      {"one field", {{"craft.2.fuel", "12345"}}, {"craft.2.fuel"}, "craft 2"},
      {"a soldier's several fields",
       {{"soldier.4.rank", "colonel"}, {"soldier.4.kills", "99"}, {"soldier.4.added.bravery", "110"}},
       {"soldier.4.rank", "soldier.4.kills", "soldier.4.added.bravery"},
       "soldier 4"},
      {"every country's funding", allFunding, allFundingNames, "funding"},
      {"three soldiers and two bases",
       {{"soldier.9.kills", "1"}, {"soldier.1.kills", "2"}, {"soldier.2.kills", "3"},
        {"base.5.square.1.1.days-left", "9"}, {"base.2.stores.pistol", "9"}},
       {"base.2.stores.pistol", "base.5.square.1.1.days-left", "soldier.1.kills", "soldier.2.kills", "soldier.9.kills"},
       "bases 2, 5, 3 soldiers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image after = before;
    for (const auto& [name, value] : c.sets) set(after, name, value);
    const std::vector<savedata::Difference> found = savedata::differences(before, after);
    std::vector<std::string> names;
    for (const auto& d : found) {
      names.push_back(d.field->name());
      EXPECT_EQ(d.before, savedata::read(*d.field, before));
      EXPECT_EQ(d.after, savedata::read(*d.field, after));
    }
    EXPECT_EQ(names, c.fields);
    EXPECT_EQ(savedata::summary(found), c.summary);
    // Each changed byte belongs to a listed field's value, so nothing is left over to count.
    EXPECT_EQ(savedata::otherDifferingBytes(before, after), 0u);
  }
}

TEST(Catalogue, ADifferenceReadsAsOneLineAndBytesNoFieldHoldsAreCounted) {
  Image before{}, after{};
  set(before, "country.6.funding", "1600");
  set(after, "country.6.funding", "600");
  after[182] = 1;                                     // an inventory gap
  // The byte lies inside the field, yet both names still read as empty, so it makes no listed
  // difference and is counted among the other bytes instead.
  after[named("saveinfo.name").offset + 5] = 'x';     // past the name's NUL
  const auto found = savedata::differences(before, after);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(savedata::describe(found[0], after), "Funding of country 6: 01600 → 00600");
  EXPECT_EQ(savedata::otherDifferingBytes(before, after), 2u);
  // The count of other bytes is handed in by the caller, as the list of differences cannot show
  // it.
  EXPECT_EQ(savedata::summary(found, 2), "funding, 2 other bytes");
  EXPECT_EQ(savedata::summary({}, 1), "1 other byte");
  // The text holds an escape character, which the description must print as \x1b so that it cannot
  // act on a terminal. The name lies behind the countries in the save, so its difference is the
  // last.
  savedata::write(named("saveinfo.name"), {0, "NEW \x1b[2J"}, after);
  EXPECT_EQ(savedata::describe(savedata::differences(before, after).back()),
            "SAVEINFO.DAT: the save's name: \"\" → \"NEW \\x1b[2J\"");
}

}  // namespace
