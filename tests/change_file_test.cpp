// The command line's files of changes: the strict JSON reader, the texts of the save as they are
// quoted and read back, and both forms of --apply's file, each refusal naming its line.
#include <gtest/gtest.h>

#include <random>

#include "shell/change_file.hpp"
#include "shell/field_text.hpp"
#include "shell/json.hpp"

namespace {

using shell::json::Value;

TEST(Json, ReadsWhatItShouldAndKeepsLines) {
  const auto parsed = shell::json::parse(
      "{\n  \"a\": 12,\n  \"b\": {\"value\": \"M\\u00fcller \\ud83d\\ude00\\n\", \"x\": [true, false, null, -1.5e3]}\n}\n");
  ASSERT_EQ(parsed.error, "");
  const Value& top = parsed.value;
  ASSERT_EQ(top.kind, Value::Kind::Object);
  ASSERT_EQ(top.members.size(), 2u);
  EXPECT_EQ(top.members[0].key, "a");
  EXPECT_EQ(top.members[0].value.text, "12");
  EXPECT_EQ(top.members[0].value.line, 2u);
  const Value& b = top.members[1].value;
  EXPECT_EQ(b.line, 3u);
  EXPECT_EQ(b.members[0].value.text, "M\xc3\xbcller \xf0\x9f\x98\x80\n");
  const Value& x = b.members[1].value;
  ASSERT_EQ(x.items.size(), 4u);
  EXPECT_EQ(x.items[0].text, "true");
  EXPECT_EQ(x.items[1].text, "false");
  EXPECT_EQ(x.items[2].kind, Value::Kind::Null);
  EXPECT_EQ(x.items[3].text, "-1.5e3");
}

TEST(Json, RefusesWhatIsNotStrictlyJson) {
  // The expected text need be only a part of the message. Columns count from 1, so in the second
  // case the closing brace after the comma is column 9. In "01" the 0 is already a whole number,
  // so the 1 counts as something after the end. The bytes C0 80 are an overlong form of NUL, which
  // UTF-8 forbids.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "line 1, column 1: a value is missing"},
      {"{\"a\": 1,}", "line 1, column 9: a key in quotes is missing"},
      {"{\"a\": 1, \"a\": 2}", "the key \"a\" is given twice"},
      {"{\"a\" 1}", "':' is missing"},
      {"{\"a\": 1\n\"b\": 2}", "line 2, column 1: ',' or '}' is missing"},
      {"[1 2]", "',' or ']' is missing"},
      {"// note\n{}", "no JSON value starts with '/'"},
      {"{} {}", "more after the end"},
      {"01", "more after the end"},
      {"-", "a number needs a digit"},
      {"1.", "a digit after its '.'"},
      {"1e", "a digit in its exponent"},
      {"\"a", "no closing quote"},
      {"\"a\tb\"", "a control character in a string"},
      {"\"\\x41\"", "\\x is no escape"},
      {"\"\\u12\"", "four hex digits"},
      {"\"\\udc00\"", "without its first half"},
      {"\"\\ud800x\"", "without its second half"},
      {"\"\xff\"", "not UTF-8"},
      {"\"\xc0\x80\"", "not UTF-8"},
      {"tru", "no JSON value starts with 't'"},
      {std::string(40, '[') + std::string(40, ']'), "nested more than 32 deep"},
  };
  for (const auto& c : cases) {
    const auto parsed = shell::json::parse(c.text);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << " gave: " << parsed.error;
  }
}

// The quote, the backslash and control characters, 0x7f among them, are escaped; the slash and
// letters beyond ASCII are left as they are.
TEST(Json, QuotedReadsBackToTheSameText) {
  const std::string text = "a\"b\\c/\x01\x1f\x7f \xc3\xa9";
  const std::string quoted = shell::json::quoted(text);
  EXPECT_EQ(quoted, "\"a\\\"b\\\\c/\\u0001\\u001f\\u007f \xc3\xa9\"");
  EXPECT_EQ(shell::json::parse(quoted).value.text, text);
}

// Every byte of the game's texts comes back from both printed forms; what is printed shows no
// control byte and no byte that is not UTF-8.
TEST(FieldText, EveryByteComesBackFromBothForms) {
  // The seed is fixed, so each run tries the same texts and a failure can be repeated.
  std::mt19937 random(7);
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  // The first round holds each byte from 1 to 255 once; the other 49 hold 25 random bytes each.
  // Zero is left out, as 1 + random() % 255 gives 1 to 255.
  for (int round = 0; round < 50; ++round) {
    std::string bytes = round == 0 ? all : std::string();
    for (int i = 0; round > 0 && i < 25; ++i) bytes.push_back(static_cast<char>(1 + random() % 255));
    const std::string quoted = shell::quotedSaveText(bytes);
    // The cast is needed where char is signed: a byte of 0x80 or more would be negative there, and
    // would be taken for a control character.
    for (const char c : quoted) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << quoted;
    const shell::SaveText back = shell::saveTextOfWritten(quoted);
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.bytes, bytes);
    // The second way round goes through JSON: the game's bytes to UTF-8, quoted, parsed, and back
    // to the game's bytes.
    const std::string json = shell::json::quoted(shell::utf8OfSaveText(bytes));
    const auto parsed = shell::json::parse(json);
    ASSERT_EQ(parsed.error, "") << json;
    EXPECT_EQ(shell::saveTextOfUtf8(parsed.value.text).bytes, bytes);
  }
  // The game's byte 0x81 is printed as the two bytes of its letter in UTF-8, while 0xFF is printed
  // as an escape.
  EXPECT_EQ(shell::quotedSaveText("M\x81ller \"7\"\xff"), "\"M\xc3\xbcller \\\"7\\\"\\xFF\"");
}

TEST(FieldText, WrittenValues) {
  // Without quotes the text stands for itself. Within quotes, spaces at the end are kept, and
  // blanks after the closing quote are dropped. An escape there is \x with two hex digits, or a
  // backslash before a quote or another backslash; \n is refused.
  const struct {
    std::string written;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"Captain", "Captain", ""},
      {"M\xc3\xbcller", "M\x81ller", ""},
      {"\"two  words \"  ", "two  words ", ""},
      {"\"\\x00\\x7f\\\\\"", std::string("\0\x7f\\", 3), ""},
      {"\"\"", "", ""},
      {"", "", ""},
      {"caf\xc3\xa9\xe2\x82\xac", "", "the game's letters have no '\xe2\x82\xac'"},
      {"a\tb", "", "a control character must be written as \\xNN in quotes"},
      {"\xff", "", "not UTF-8"},
      {"\"open", "", "the closing quote is missing"},
      {"\"a\" b", "", "more after the closing quote"},
      {"\"\\n\"", "", "a backslash goes before"},
      {"\"\\x4\"", "", "a backslash goes before"},
  };
  for (const auto& c : cases) {
    const shell::SaveText text = shell::saveTextOfWritten(c.written);
    // An empty error marks a case that must succeed, and the bytes are compared just for those.
    if (c.error.empty()) {
      EXPECT_EQ(text.error, "") << c.written;
      EXPECT_EQ(text.bytes, c.bytes) << c.written;
    } else {
      EXPECT_NE(text.error.find(c.error), std::string::npos) << c.written << " gave: " << text.error;
    }
  }
}

TEST(ChangeFile, BothFormsGiveTheChangesWithTheirLines) {
  const std::string lines =
      "# from --show\n\n  soldier.1.rank = Captain\r\nsoldier.1.name = \"Ann \\\"Ace\\\" Lee\"\ncountry.6.funding=1200\n";
  const shell::Changes fromLines = shell::changesOfFile(lines);
  ASSERT_EQ(fromLines.error, "");
  ASSERT_EQ(fromLines.list.size(), 3u);
  EXPECT_EQ(fromLines.list[0].name, "soldier.1.rank");
  EXPECT_EQ(fromLines.list[0].value, "Captain");
  EXPECT_EQ(fromLines.list[0].line, 3u);
  EXPECT_EQ(fromLines.list[1].value, "Ann \"Ace\" Lee");
  EXPECT_EQ(fromLines.list[2].name, "country.6.funding");
  EXPECT_EQ(fromLines.list[2].value, "1200");
  EXPECT_EQ(fromLines.list[2].line, 5u);

  // The same function reads both forms, and a blank line before the brace does not mislead it. A
  // value may stand alone or in an object, where "record" has no effect on the change, and the
  // number 1200 arrives as text just as it does from a line.
  const std::string json =
      "\n{\"soldier.1.rank\": {\"record\": \"Soldier 1\", \"value\": \"Captain\"},\n"
      " \"soldier.1.name\": \"M\\u00fcller\",\n \"country.6.funding\": {\"value\": 1200}}";
  const shell::Changes fromJson = shell::changesOfFile(json);
  // As some editors save them, with the mark of UTF-8 first.
  EXPECT_EQ(shell::changesOfFile("\xEF\xBB\xBF" + lines).list.size(), 3u);
  EXPECT_EQ(shell::changesOfFile("\xEF\xBB\xBF" + json).list.size(), 3u);
  ASSERT_EQ(fromJson.error, "");
  ASSERT_EQ(fromJson.list.size(), 3u);
  EXPECT_EQ(fromJson.list[0].value, "Captain");
  EXPECT_EQ(fromJson.list[0].line, 2u);
  EXPECT_EQ(fromJson.list[1].value, "M\x81ller");
  EXPECT_EQ(fromJson.list[2].value, "1200");
  EXPECT_EQ(fromJson.list[2].line, 4u);
}

TEST(ChangeFile, AMalformedLineIsNamedByItsNumber) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"a = 1\nno equals sign\n", "line 2: NAME = VALUE is expected, not \"no equals sign\""},
      {"a = 1\n\n = 3\n", "line 3: NAME = VALUE is expected"},
      {"a = 1\nb = \"open\n", "line 2: b: the closing quote is missing"},
      {"a = \x1b[2J\n", "line 1: a: a control character"},
      {"x\x1b = 1\nb", "line 2: NAME = VALUE is expected, not \"b\""},
      {"{\"a\": 1,\n \"b\": true}", "line 2: b: a value is a number or a text in quotes"},
      {"{\"a\": {\"value\": 1, \"other\": 2}}", "line 1: a: a field's object holds \"value\" and \"record\", not \"other\""},
      {"{\"a\": {\"record\": \"r\"}}", "line 1: a: the field's object has no \"value\""},
      {"{\"a\": \"\\u20ac\"}", "line 1: a: the game's letters have no"},
      {"{\"a\": 1\n\"b\": 2}", "line 2, column 1: ',' or '}' is missing"},
      {"[1]", "the JSON is to be one object"},
  };
  for (const auto& c : cases) {
    const shell::Changes changes = shell::changesOfFile(c.text);
    EXPECT_NE(changes.error.find(c.error), std::string::npos) << c.text << " gave: " << changes.error;
  }
}

// A setting comes from no file, so its line is 0. The value may hold spaces without quotes, and an
// empty name is refused just like a missing equals sign.
TEST(ChangeFile, ASetting) {
  const shell::Changes set = shell::changeOfSetting("soldier.1.name=Ann Lee");
  ASSERT_EQ(set.error, "");
  EXPECT_EQ(set.list.at(0).name, "soldier.1.name");
  EXPECT_EQ(set.list.at(0).value, "Ann Lee");
  EXPECT_EQ(set.list.at(0).line, 0u);
  EXPECT_EQ(shell::changeOfSetting("soldier.1.name").error, "NAME=VALUE is expected, not \"soldier.1.name\"");
  EXPECT_EQ(shell::changeOfSetting("=1").error, "NAME=VALUE is expected, not \"=1\"");
}

}  // namespace
