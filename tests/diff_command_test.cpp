// quartermaster --diff: every field that differs between two saves, or between a save and one of
// its backups, one a line in words, with the status of diff.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/scenario.hpp"

#ifdef QM_PROGRAM
namespace {

namespace fs = std::filesystem;
using qmtest::SaveFixture;

constexpr std::size_t kCountry = savedata::kDiplomFile, kSoldier = savedata::kSoldierFile;
// Countries count from 1 and their records are 36 bytes long with the funding word at byte 4, so
// country 6 has its word at 36 * 5 + 4 = 184 bytes into the file.
constexpr std::size_t funding(int c) { return kCountry + 36 * static_cast<std::size_t>(c - 1) + 4; }
// Gives the start of a record, counted from 1: soldier 4 begins 68 * 3 = 204 bytes in. Callers add
// the field's own offset, such as 10 for kills.
constexpr std::size_t soldier(int n) { return kSoldier + 68 * static_cast<std::size_t>(n - 1); }

// The second save is a plain string because it may be a directory or the name of a backup. The
// state directory passed along is that of `a`, so backups are looked up for the first save.
qmtest::RunResult diff(const SaveFixture& a, const std::string& b) {
  return qmtest::runIn(a.dir(), QM_PROGRAM, {"--diff", a.dir().string(), b},
                       {"XDG_STATE_HOME=" + a.stateHome().string()});
}

// Both saves start alike: the fields the cases change hold known values, the rest is random.
void setUp(SaveFixture& save) {
  for (int c = 1; c <= 16; ++c) save.setWord(funding(c), static_cast<std::uint16_t>(100 * c));
  save.setText(soldier(4) + 16, "Ann Example");
  save.setWord(soldier(4), 2);              // SERGEANT
  save.setWord(soldier(4) + 10, 7);         // kills
  save.setByte(soldier(4) + 62, 1);         // PERSONAL ARMOUR
}

TEST(Diff, SaysEveryFieldThatDiffersWithTheStatusOfDiff) {
  std::string everyFunding;
  // Lines are expected in country order, from 00100 → 00101 up to 01600 → 01601.
  for (int c = 1; c <= 16; ++c)
    everyFunding += "Funding of country " + std::to_string(c) + ": " + qmtest::digits(100u * c, 5) + " → " +
                    qmtest::digits(100u * c + 1, 5) + "\n";
  // Only the second save is changed, so the values from setUp stand left of each arrow. The last
  // case flips one bit, which makes the byte differ whatever random value it held.
  const struct {
    const char* what;
    std::function<void(SaveFixture&)> change;
    std::string out;
  } cases[] = {
      {"equal", [](SaveFixture&) {}, ""},
      {"one field", [](SaveFixture& b) { b.setWord(funding(6), 65535); }, "Funding of country 6: 00600 → 65535\n"},
      {"a soldier's several fields",
       [](SaveFixture& b) {
         b.setWord(soldier(4), 4);
         b.setWord(soldier(4) + 10, 1007);
         b.setByte(soldier(4) + 62, 3);
       },
       "Soldier 4 (Ann Example): rank: SERGEANT → COLONEL\n"
       "Soldier 4 (Ann Example): kills: 00007 → 01007\n"
       "Soldier 4 (Ann Example): armour: PERSONAL ARMOUR → FLYING SUIT\n"},
      {"every country's funding",
       [](SaveFixture& b) {
         for (int c = 1; c <= 16; ++c) b.setWord(funding(c), static_cast<std::uint16_t>(100 * c + 1));
       },
       everyFunding},
      {"a byte that no field holds", [](SaveFixture& b) { b.setByte(soldier(4) + 51, b.bytes()[soldier(4) + 51] ^ 1); },
       "1 byte that no field holds differs\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same seed fills both saves with the same random bytes; with two seeds even the equal
    // case would report differences.
    SaveFixture a(41), b(41);
    setUp(a);
    setUp(b);
    c.change(b);
    a.write();
    b.write();
    const qmtest::RunResult result = diff(a, b.dir().string());
    // An empty expected output doubles as the mark for status 0; any difference gives 1.
    EXPECT_EQ(result.status, c.out.empty() ? 0 : 1) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST(Diff, ComparesASaveWithOneOfItsBackupsAndRefusesWhatItCannotRead) {
  SaveFixture save(42);
  setUp(save);
  save.write();
  // Funding of country 1 up by one, then SAVE: the save as loaded is kept as a backup.
  ASSERT_EQ(qmtest::runScript(save.dir(), "click 260 128\nclick 120 42\nclick 160 175\n" +
                                              std::string(qmtest::kSaveAndExit))
                .status,
            0);
  // There must be exactly one backup, since the shortened name further down has to fit no other.
  const std::vector<fs::path> backups = qmtest::backupsOf(save);
  ASSERT_EQ(backups.size(), 1u);
  const std::string name = backups[0].filename().string();
  // The save now holds 101 and comes first, so the newer value stands on the left.
  qmtest::RunResult result = diff(save, name);
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.out, "Funding of country 1: 00101 → 00100\n");
  // Its start is enough when only one backup fits.
  EXPECT_EQ(diff(save, name.substr(0, 10)).out, result.out);

  const struct {
    std::vector<std::string> arguments;
    std::string said;
  } refusals[] = {
      {{"--diff", save.dir().string(), "no-such"}, "this save has no backup of no-such (--backups lists them)"},
      {{"--diff", (save.dir() / "nothing").string(), save.dir().string()}, "No such file or directory"},
      {{"--diff", save.dir().string()}, "--diff needs two saves"},
  };
  for (const auto& refusal : refusals) {
    // Run directly, because diff() could not leave out the second save.
    result = qmtest::runIn(save.dir(), QM_PROGRAM, refusal.arguments, {"XDG_STATE_HOME=" + save.stateHome().string()});
    EXPECT_EQ(result.status, 2) << refusal.said;
    // The message need only contain the expected words, but nothing may reach the standard output.
    EXPECT_NE(result.err.find(refusal.said), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
#endif
