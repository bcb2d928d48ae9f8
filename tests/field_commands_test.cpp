// --show, --set and --apply as a user runs them on a save folder made by the test: the program's
// terminal command on the headless machine (the replay runner after --, whose faults and kills
// then strike it), then a look at the exit status, both streams, the files and the backups.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "savedata/catalogue.hpp"
#include "savedata/save_differences.hpp"
#include "shell/field_text.hpp"
#include "savedata/journal_file.hpp"
#include "support/scenario.hpp"

namespace {

namespace fs = std::filesystem;
using qmtest::SaveBytes;
using qmtest::SaveFixture;

using Cli = qmtest::RunResult;

// `program` in the save's folder, on the arguments, its standard input `input`; the save's state
// folder beside it.
Cli runProgram(const SaveFixture& save, const std::string& program, const std::vector<std::string>& arguments,
               const std::string& input = {}) {
  return qmtest::runIn(save.dir(), program, arguments, {"XDG_STATE_HOME=" + save.stateHome().string()}, input);
}

// The terminal command through the runner, the machine's faults (--crash-at-op ...) first.
Cli run(const SaveFixture& save, std::vector<std::string> arguments, const std::vector<std::string>& faults = {},
        const std::string& input = {}) {
  std::vector<std::string> all = faults;
  all.push_back("--");
  all.insert(all.end(), arguments.begin(), arguments.end());
  return runProgram(save, QM_REPLAY, all, input);
}

std::string fileOf(const SaveFixture& save, const std::string& name, const std::string& text) {
  const fs::path path = save.dir().string() + "." + name;
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

savedata::Value valueOf(const savedata::Field& field, std::uint64_t number, std::mt19937& random) {
  if (field.coding != savedata::Coding::Text) return {static_cast<std::uint32_t>(number), {}};
  std::string text;
  for (std::size_t i = 0; i < std::min<std::uint64_t>(number, field.width); ++i)
    text.push_back(static_cast<char>(1 + random() % 255));
  return {0, text};
}

// A random save whose fields take, in turn, 0, the largest value of their width (a text of its
// full room), and random values; two of its bases are vacant.
void withEdgeValues(SaveFixture& save, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::size_t i = 0;
  for (const savedata::Field& field : savedata::fields()) {
    const std::uint64_t largest = field.coding == savedata::Coding::Text ? field.width : (1ull << (8 * field.width)) - 1;
    const std::uint64_t number = i % 3 == 0 ? 0 : i % 3 == 1 ? largest : random() % (largest + 1);
    savedata::write(field, valueOf(field, number, random), save.bytes());
    ++i;
  }
  for (const int base : {2, 7}) save.setWord(base * savedata::kBaseRecordBytes + savedata::kBaseVacancy, 1);
}

// The save's files made a year old, so that any write to them shows.
const fs::file_time_type kLongAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
void ageFiles(const SaveFixture& save) {
  for (const std::string_view name : savedata::kSaveFileNames) fs::last_write_time(save.path(name), kLongAgo);
}
void expectUnwritten(const SaveFixture& save) {
  for (const std::string_view name : savedata::kSaveFileNames)
    EXPECT_EQ(fs::last_write_time(save.path(name)), kLongAgo) << name << " was written";
}

// Two listings the same, or the first line where they part.
void sameLines(const std::string& got, const std::string& expected) {
  std::istringstream a(got), b(expected);
  std::string left, right;
  for (int line = 1;; ++line) {
    const bool more = static_cast<bool>(std::getline(a, left)), expectedMore = static_cast<bool>(std::getline(b, right));
    if (!more && !expectedMore) return;
    if (more != expectedMore || left != right) {
      ADD_FAILURE() << "line " << line << ": \"" << left << "\" where \"" << right << "\" was expected";
      return;
    }
  }
}

// Every byte that differs lies in a field of the catalogue.
void onlyFieldsDiffer(const SaveBytes& before, const SaveBytes& after) {
  for (const std::size_t at : qmtest::differences(before, after))
    EXPECT_NE(savedata::fieldAt(at), nullptr) << "byte " << at << " held by no field changed";
}

TEST(FieldCommands, ShowOfOneSaveAppliedToAnotherMakesItsFieldsTheSame) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SaveFixture from(seed), lines(seed + 100), json(seed + 200);
    withEdgeValues(from, seed);
    from.write();
    lines.write();
    json.write();
    const Cli shown = run(from, {"--show", "."});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), static_cast<long>(savedata::fields().size()));
    const Cli asJson = run(from, {"--show", "--json", "."});
    ASSERT_EQ(asJson.status, 0) << asJson.err;

    const Cli applied = run(lines, {"--apply", fileOf(lines, "changes", shown.out), "."});
    EXPECT_EQ(applied.status, 0) << applied.err;
    const Cli fromInput = run(json, {"--apply", "-", "."}, {}, asJson.out);
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    for (const SaveFixture* to : {&lines, &json}) {
      sameLines(run(*to, {"--show", "."}).out, shown.out);
      onlyFieldsDiffer(to->bytes(), to->onDisk());
      EXPECT_EQ(qmtest::backupsOf(*to).size(), 1u);
    }
    // Once more, nothing is left to change: nothing is written, and no backup kept.
    ageFiles(lines);
    const Cli again = run(lines, {"--apply", fileOf(lines, "changes", shown.out), "."});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "The save holds these values already; nothing was written.\n");
    EXPECT_EQ(qmtest::backupsOf(lines).size(), 1u);
    expectUnwritten(lines);
  }
}

struct Setting {
  std::string setting;
  std::string shown;  // the line --show then prints for it
};

TEST(FieldCommands, ShowAfterSetShowsTheValueSet) {
  const Setting settings[] = {
      {"soldier.4.rank=captain", "soldier.4.rank = CAPTAIN"},
      {"soldier.4.armour=power suit", "soldier.4.armour = POWER SUIT"},
      {"soldier.250.kills=65535", "soldier.250.kills = 65535"},
      {"soldier.1.name=M\xc3\xbcller \"Ace\"", "soldier.1.name = \"M\xc3\xbcller \\\"Ace\\\"\""},
      {"soldier.2.name=\"\\x01\\xFF\"", "soldier.2.name = \"\\x01\\xFF\""},
      {"soldier.3.name=\"\"", "soldier.3.name = \"\""},
      {"country.6.funding=00600", "country.6.funding = 00600"},
      {"base.2.square.3.4.facility=access lift", "base.2.square.3.4.facility = Access Lift"},
      {"base.2.square.3.4.days-left=0", "base.2.square.3.4.days-left = 000"},
  };
  SaveFixture save(5);
  save.write();
  std::vector<std::string> arguments;
  std::vector<std::string> names{"--show"};
  for (const Setting& s : settings) {
    arguments.insert(arguments.end(), {"--set", s.setting});
    names.push_back(s.setting.substr(0, s.setting.find('=')));
  }
  arguments.push_back(".");
  names.push_back(".");
  const Cli set = run(save, arguments);
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.err, "");
  EXPECT_TRUE(set.out.starts_with("Changed ")) << set.out;
  std::string expected;
  for (const savedata::Field& field : savedata::fields())
    for (const Setting& s : settings)
      if (s.setting.substr(0, s.setting.find('=')) == field.name()) expected += s.shown + "\n";
  sameLines(run(save, names).out, expected);
  onlyFieldsDiffer(save.bytes(), save.onDisk());
  // What the files held is the backup, as a SAVE keeps it.
  const auto backups = qmtest::backupsOf(save);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(qmtest::bytesIn(backups[0]), save.bytes());
}

TEST(FieldCommands, APatternShowsEveryFieldItFits) {
  SaveFixture save(6);
  save.write();
  const Cli shown = run(save, {"--show", "country.*.funding", "soldier.4.*", "country.2.funding",
                              "soldier.*.original.*r*h", std::string(40, '*') + "ding", "."});
  ASSERT_EQ(shown.status, 0) << shown.err;
  std::string expected;
  for (const savedata::Field& field : savedata::fields()) {
    const bool fits = (field.name().starts_with("country.") && field.name().ends_with(".funding")) ||
                      field.name().starts_with("soldier.4.") ||
                      (field.name().starts_with("soldier.") && field.name().find(".original.") != std::string::npos &&
                       field.name().ends_with("strength"));
    if (fits) expected += field.name() + " = ";
    if (fits && field.coding == savedata::Coding::Text) expected += shell::quotedSaveText(savedata::read(field, save.bytes()).text) + "\n";
    else if (fits) expected += savedata::shown(field, savedata::read(field, save.bytes())) + "\n";
  }
  sameLines(shown.out, expected);
}

// A --set, an --apply or a --show refused: the status, the one line on stderr, and the save
// untouched: its files' bytes and times the same, no backup, no journal.
TEST(FieldCommands, EachRefusalNamesTheFieldAndWritesNothing) {
  SaveFixture save(7);
  save.write();
  const std::string changes = "changes";
  const struct {
    std::vector<std::string> arguments;
    std::string file;  // the file of --apply, when there is one
    int status;
    std::string err;
  } cases[] = {
      {{"--set", "soldier.4.rnk=CAPTAIN"}, "", 2, "soldier.4.rnk: no field has this name (--show lists them)"},
      {{"--set", "soldier.4.rank"}, "", 2, "--set NAME=VALUE is expected, not \"soldier.4.rank\""},
      {{"--set", "country.6.funding=lots"}, "", 2, "country.6.funding takes "},
      {{"--set", "country.6.funding=65536"}, "", 2, "country.6.funding takes "},
      {{"--set", "soldier.4.original.bravery=15"}, "", 2, "soldier.4.original.bravery takes "},
      {{"--set", "soldier.1.name=" + std::string(27, 'a')}, "", 2, "soldier.1.name takes "},
      {{"--set", "soldier.4.rank=GENERAL"}, "", 2, "soldier.4.rank takes "},
      {{"--set", "base.1.square.1.1.facility=Swimming Pool"}, "", 2, "base.1.square.1.1.facility takes "},
      {{"--set", "soldier.1.name=\x1b[2J"}, "", 2, "soldier.1.name: a control character"},
      {{"--set", "soldier.4.rank=ROOKIE", "--set", "soldier.4.rank=CAPTAIN"}, "", 2,
       "soldier.4.rank: set twice (first by --set)"},
      {{"--show", "soldier.4.rnk"}, "", 2, "soldier.4.rnk: no field has this name (--show lists them)"},
      {{"--apply"}, "country.1.funding = 100\nsoldier.4.rank CAPTAIN\n", 2,
       ", line 2: NAME = VALUE is expected, not \"soldier.4.rank CAPTAIN\""},
      {{"--apply"}, "country.1.funding = 100\n\nsoldier.4.rank = GENERAL\n", 2, ", line 3: soldier.4.rank takes "},
      {{"--apply"}, "{\"country.1.funding\": 100,\n \"soldier.4.rank\": {\"value\": true}}", 2,
       ", line 2: soldier.4.rank: a value is a number or a text in quotes"},
      {{"--apply"}, "{\"country.1.funding\": 100\n \"soldier.4.rank\": 1}", 2, ", line 2, column 2: ',' or '}' is missing"},
      {{"--apply", "no-such-file"}, "", 1, "no-such-file, cannot be read: No such file or directory"},
      {{"--set", "country.1.funding=100", "no-such-folder"}, "", 1, "no-such-folder"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    if (!c.file.empty()) arguments.push_back(fileOf(save, changes, c.file));
    if (arguments.back() != "no-such-folder") arguments.push_back(".");
    SCOPED_TRACE(arguments[0] + " " + arguments[1]);
    ageFiles(save);
    const Cli refused = run(save, arguments);
    EXPECT_EQ(refused.status, c.status);
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(refused.err.starts_with("quartermaster: ")) << refused.err;
    EXPECT_NE(refused.err.find(c.err), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_EQ(save.onDisk(), save.bytes());
    expectUnwritten(save);
    EXPECT_TRUE(qmtest::backupsOf(save).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(save.dir()), fs::directory_iterator()), 8);
  }
}

TEST(FieldCommands, ADryRunSaysWhatWouldChangeAndWritesNothing) {
  SaveFixture save(8);
  const savedata::Field& funding = *savedata::fieldNamed("country.6.funding");
  const savedata::Field& rank = *savedata::fieldNamed("soldier.4.rank");
  savedata::write(funding, {1600, {}}, save.bytes());
  savedata::write(rank, {0, {}}, save.bytes());
  save.write();
  ageFiles(save);
  const Cli dry = run(save, {"--dry-run", "--set", "soldier.4.rank=SERGEANT", "--set", "country.6.funding=600",
                             "--set", "country.7.funding=" + savedata::shown(*savedata::fieldNamed("country.7.funding"),
                                                                              savedata::read(*savedata::fieldNamed("country.7.funding"), save.bytes())),
                             "."});
  ASSERT_EQ(dry.status, 0) << dry.err;
  SaveBytes after = save.bytes();
  savedata::write(funding, {600, {}}, after);
  savedata::write(rank, {2, {}}, after);
  std::string expected;
  for (const savedata::Difference& difference : savedata::differences(save.bytes(), after))
    expected += savedata::describe(difference, save.bytes()) + "\n";
  EXPECT_EQ(dry.out, expected);
  EXPECT_EQ(std::count(dry.out.begin(), dry.out.end(), '\n'), 2) << dry.out;
  expectUnwritten(save);
  EXPECT_TRUE(qmtest::backupsOf(save).empty());
}

// A --set whose write fails ends with status 1, the file and the reason named, and leaves the
// save as it was.
TEST(FieldCommands, AWriteThatFailsIsSaidAndLeavesTheSave) {
  SaveFixture save(13);
  save.write();
  const Cli failed = run(save, {"--set", "soldier.1.rank=COLONEL", "--set", "country.1.funding=7", "."},
                         {"--fail-write", "SOLDIER.DAT"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  // Its words are a command's: the changes went with it, no editor holds them.
  EXPECT_NE(failed.err.find("SOLDIER.DAT: Input/output error. Nothing was written.\n"), std::string::npos) << failed.err;
  EXPECT_EQ(failed.err.find("still here"), std::string::npos) << failed.err;
  EXPECT_EQ(save.onDisk(), save.bytes());
}

// Results that cannot be written out (a full disk) are a failure, not a success.
TEST(FieldCommands, ResultsThatCannotBeWrittenEndWithStatusOne) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to write to";
  SaveFixture save(14);
  save.write();
  const std::string command = "cd '" + save.dir().string() + "' && XDG_STATE_HOME='" + save.stateHome().string() +
                              "' '" + QM_REPLAY + "' -- --show . >/dev/full 2>/dev/null";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
}

#ifdef QM_PROGRAM
// A reader that stops early (head) wanted no more: the status says not all went out, and the
// program, which lets a closed pipe fail its write rather than end it, says nothing more of it.
TEST(FieldCommands, AReaderThatStopsEarlyEndsItQuietly) {
  SaveFixture save(15);
  save.write();
  const qmtest::RunResult headed =
      qmtest::runIn(save.dir(), "/bin/bash",
                    {"-c", "'" + std::string(QM_PROGRAM) + "' --show . | head -n 1 >/dev/null; exit ${PIPESTATUS[0]}"},
                    {"XDG_STATE_HOME=" + save.stateHome().string()});
  EXPECT_EQ(headed.status, 1);
  EXPECT_EQ(headed.err, "");
}
#endif

// A kill at every file operation of a --set, in the save's folder and in the backups': once the
// next start has put back what the kill cut short, the eight files are the old save or the new,
// never a mix.
TEST(FieldCommands, AKillAtAnyOperationOfASetLeavesTheOldSaveOrTheNew) {
  SaveFixture save(9);
  save.write();
  const std::vector<std::string> set{"--set", "base.1.square.1.1.facility=Hangar", "--set", "country.6.funding=123",
                                     "--set", "soldier.250.rank=COLONEL", "--set", "saveinfo.name=Killed", "."};
  SaveFixture model(9);
  model.write();
  ASSERT_EQ(run(model, set).status, 0);
  const SaveBytes after = model.onDisk();
  ASSERT_NE(after, save.bytes());
  for (const std::string area : {"save", "backups"}) {
    bool finished = false;
    int kills = 0;
    for (int op = 1; op < 400 && !finished; ++op) {
      SCOPED_TRACE(area + ":" + std::to_string(op));
      save.write();
      fs::remove_all(save.stateHome());
      fs::remove(save.path(savedata::journal_file::kJournalName));
      const Cli killed = run(save, set, {"--crash-at-op", area + ":" + std::to_string(op)});
      finished = killed.status == 0;
      if (!finished) {
        ASSERT_EQ(killed.status, 128 + 9) << killed.err;
        ++kills;
      }
      // The next start puts back a SAVE cut short before it reads.
      const Cli next = run(save, {"--show", "soldier.250.rank", "."});
      ASSERT_EQ(next.status, 0) << next.err;
      const SaveBytes now = save.onDisk();
      EXPECT_TRUE(now == save.bytes() || now == after) << "a mix after a kill";
      if (finished) {
        EXPECT_EQ(now, after);
      }
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(kills, 5);
  }
}

TEST(FieldCommands, ASaveOpenInTheWindowIsRefused) {
  SaveFixture save(10);
  save.write();
  qmtest::OpenElsewhere window(save);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--set", "country.6.funding=1", "."}, std::vector<std::string>{"--show", "."}}) {
    const Cli refused = run(save, arguments);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "quartermaster: the save is open in another Quartermaster\n");
  }
  EXPECT_EQ(save.onDisk(), save.bytes());
  window.close();
  EXPECT_EQ(run(save, {"--set", "country.6.funding=1", "."}).status, 0);
}

std::string unhex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Another JSON reader takes --show --json; each field's value is the one the lines show.
TEST(FieldCommands, ShowJsonIsJsonAndHoldsTheValuesOfTheLines) {
  if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to read the JSON";
  SaveFixture save(11);
  withEdgeValues(save, 11);
  save.write();
  const Cli lines = run(save, {"--show", "."});
  const Cli json = run(save, {"--show", "--json", "."});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::string jsonPath = fileOf(save, "json", json.out);
  // One line a field: its name, whether its value is a number, and the value (a text's UTF-8 in hex).
  const std::string reader =
      "import json, sys\n"
      "for name, field in json.load(open(sys.argv[1], encoding='utf-8')).items():\n"
      "    assert sorted(field) == ['record', 'value'] and isinstance(field['record'], str)\n"
      "    v = field['value']\n"
      "    print(name, 'number' if isinstance(v, int) else 'text', str(v) if isinstance(v, int) else v.encode().hex())\n";
  const std::string readerPath = fileOf(save, "reader.py", reader);
  Cli read = runProgram(save, "python3", {readerPath, jsonPath});
  ASSERT_EQ(read.status, 0) << read.err;
  std::istringstream fromJson(read.out), fromLines(lines.out);
  std::string jsonLine, line;
  std::size_t count = 0;
  while (std::getline(fromLines, line)) {
    ASSERT_TRUE(std::getline(fromJson, jsonLine)) << "the JSON ends before " << line;
    std::istringstream parts(jsonLine);
    std::string name, kind, value;
    parts >> name >> kind >> value;
    const std::string prefix = name + " = ";
    ASSERT_TRUE(line.starts_with(prefix)) << line << " against " << jsonLine;
    const std::string shown = line.substr(prefix.size());
    if (kind == "number") {
      EXPECT_EQ(std::stoull(shown), std::stoull(value)) << line;
    } else {
      const shell::SaveText text = shell::saveTextOfUtf8(unhex(value));
      EXPECT_EQ(text.error, "");
      EXPECT_EQ(text.bytes, shell::saveTextOfWritten(shown).bytes) << line;
    }
    ++count;
  }
  EXPECT_FALSE(std::getline(fromJson, jsonLine)) << "more in the JSON: " << jsonLine;
  EXPECT_EQ(count, savedata::fields().size());
}

std::string manEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

// The manual lists every kind of field, by the pattern of its names, with its range.
TEST(FieldCommands, TheManualListsEveryFieldWithItsRange) {
  const std::string manual = qmtest::slurp(std::string(QM_SOURCE_DIR) + "/data/quartermaster.6");
  ASSERT_FALSE(manual.empty());
  for (const savedata::FieldKind& kind : savedata::fieldKinds()) {
    const std::string entry = ".TP\n.B " + manEscaped(kind.pattern) + "\n" + manEscaped(kind.label) + ": " +
                              manEscaped(kind.range) + ".\n";
    EXPECT_NE(manual.find(entry), std::string::npos) << "the manual lacks\n" << entry;
  }
}

#ifdef QM_PROGRAM
// The program itself, as installed, takes the three options and lists them in its help.
TEST(FieldCommands, TheProgramTakesThemAndItsHelpListsThem) {
  SaveFixture save(12);
  save.write();
  const Cli help = runProgram(save, QM_PROGRAM, {"--help"});
  for (const char* option : {"--show", "--set NAME=VALUE", "--apply FILE", "--json", "--dry-run"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_EQ(runProgram(save, QM_PROGRAM, {"--set", "country.6.funding=4321", "."}).status, 0);
  const Cli shown = runProgram(save, QM_PROGRAM, {"--show", "country.6.funding", "."});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, "country.6.funding = 04321\n");
  const Cli usage = runProgram(save, QM_PROGRAM, {"--set", "country.6.funding=1"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("--set needs the save folder"), std::string::npos) << usage.err;
}
#endif

}  // namespace
