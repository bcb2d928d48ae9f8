// The save chooser through the replay runner: the recent saves and the folder browser as the
// user reads them, a refused save staying on the chooser with its reason, a good one opening the
// main screen and heading the list of recent saves; and the list kept by every start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "resources/demo_save.hpp"
#include "shell/recent_saves.hpp"
#include "shell/save_folders.hpp"
#include "support/scenario.hpp"
#include "support/shell_scenario.hpp"

namespace {

namespace fs = std::filesystem;
using qmtest::expectText;
using qmtest::SaveFixture;
using qmtest::slurp;

constexpr std::string_view kHeader = "quartermaster recent saves 1\n";

// Where the chooser writes and where to click.
std::string recentName(int k, std::string_view text) { return expectText(20, 22 + 17 * k, text); }
std::string recentFolder(int k, std::string_view text) { return expectText(20, 30 + 17 * k, text); }
std::string folderName(int k, std::string_view text) { return expectText(196, 46 + 17 * k, text); }
std::string folderSave(int k, std::string_view text) { return expectText(208, 54 + 17 * k, text); }
std::string path(std::string_view text) { return expectText(196, 22, text); }
std::string expectTitle(const std::string& title) { return "expect-title " + title + "\n"; }
std::string pageText(std::string_view text) { return expectText(220, 149, text); }
std::string messageLine(int i, std::string_view text) { return expectText(196, 162 + 8 * i, text); }
std::string clickRecent(int k) { return "click 100 " + std::to_string(30 + 17 * k) + "\nwait 1\n"; }
std::string clickFolder(int k) { return "click 250 " + std::to_string(53 + 17 * k) + "\nwait 1\n"; }
constexpr std::string_view kClickParent = "click 250 37\nwait 1\n";
constexpr std::string_view kPreviousPage = "click 199 153\nwait 1\n";
constexpr std::string_view kNextPage = "click 311 153\nwait 1\n";
constexpr std::string_view kMainScreenExit = "click 200 140\n";
// EXIT from a save the chooser opened goes back to the chooser; Escape there ends the program.
constexpr std::string_view kExitAndQuit = "click 200 140\nwait 1\nkey escape\nwait 1\n";

// A home folder and a state folder in a folder of their own, which is also where the runner
// runs: it holds no save.
class Chooser : public testing::Test {
 protected:
  Chooser() : home_(root_.dir() / "home"), state_(root_.dir() / "state") { fs::create_directories(home_); }

  const fs::path& home() const { return home_; }
  fs::path stateFolder() const { return state_ / "quartermaster"; }
  fs::path recentFile() const { return stateFolder() / "recent"; }

  // A save in the home folder, named `name` in SAVEINFO.DAT, its files last written at `written`
  // (seconds since 1970, UTC).
  void makeSave(const fs::path& under, std::string_view name, std::int64_t written = 1766880000,
                std::uint32_t seed = 7) {
    SaveFixture save(seed);
    qmtest::setUpBases(save);
    save.setText(savedata::kSaveInfoFile + 2, name);
    save.writeTo(home_ / under);
    const auto when = fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{written}});
    for (const auto& file : savedata::kSaveFiles) fs::last_write_time(home_ / under / std::string(file.name), when);
  }

  void writeRecent(const std::string& text) {
    fs::create_directories(recentFile().parent_path());
    std::ofstream(recentFile(), std::ios::binary) << text;
  }
  std::string recentLines(std::initializer_list<fs::path> folders) const {
    std::string text(kHeader);
    for (const fs::path& folder : folders) text += (home_ / folder).string() + "\n";
    return text;
  }

  qmtest::RunResult run(const std::string& script, bool choose = true, const fs::path& in = {},
                        const std::string& named = {}, std::vector<std::string> options = {}) const {
    if (choose) options.push_back("--choose");
    if (!named.empty()) options.push_back(named);
    return qmtest::runScript(in.empty() ? root_.dir() : in, "wait 2\n" + script, options,
                             {"HOME=" + home_.string(), "XDG_STATE_HOME=" + state_.string(), "TZ=UTC"});
  }

 private:
  SaveFixture root_;
  fs::path home_, state_;
};

TEST_F(Chooser, RecentSavesMostRecentFirstWithoutTheFoldersThatHoldNoSave) {
  makeSave("saves/alpha", "ALPHA CAMPAIGN", 1767225600);  // 2026-01-01
  makeSave("saves/bravo", "BRAVO", 1735689600);           // 2025-01-01
  fs::create_directories(home() / "saves/plain");
  writeRecent(recentLines({"saves/alpha", "gone/away", "saves/plain", "saves/bravo"}));
  const auto result = run(recentName(0, "ALPHA CAMPAIGN   2026-01-01") + recentFolder(0, "~/saves/alpha") +
                          recentName(1, "BRAVO            2025-01-01") + recentFolder(1, "~/saves/bravo") +
                          recentName(2, "TRY THE DEMO SAVE") +
                          // The browser starts where the last save opened lies.
                          path("~/saves ") + folderName(0, "alpha") + folderSave(0, "ALPHA CAMPAIGN") +
                          folderName(1, "bravo") + folderName(2, "plain") + folderSave(2, "     "));
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
  // Showing the list writes nothing, and the vanished folder keeps its place for when it is back.
  EXPECT_EQ(slurp(recentFile()), recentLines({"saves/alpha", "gone/away", "saves/plain", "saves/bravo"}));
}

// The runner's faults reach the chooser's reads: with every operation of the state's failing,
// neither the recent list nor a folder can be read, and the browser says why.
TEST_F(Chooser, FaultsReachTheChoosersReads) {
  makeSave("alpha", "ALPHA");
  writeRecent(recentLines({"alpha"}));
  const auto result = run("shot faults\n" + messageLine(0, "CANNOT READ THIS") + messageLine(1, "FOLDER: Input/output") +
                              messageLine(2, "error") + folderName(0, "     "),
                          true, {}, {}, {"--fail-op", "state:1", "--fail-forever"});
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
}

TEST_F(Chooser, AGarbledListIsAnEmptyOne) {
  makeSave("alpha", "ALPHA");
  const std::string good = (home() / "alpha").string() + "\n";
  const std::string garbled[] = {
      good,                                          // no header
      std::string(kHeader) + "alpha\n",              // a relative folder
      std::string(kHeader) + (home() / "alpha").string(),  // cut short
      std::string(kHeader) + (home() / "al%G0pha").string() + "\n",
      std::string(kHeader) + (home() / "al\tpha").string() + "\n",
      std::string("\x7F\x45LF\x02\x01\x01\0\0\0", 10) + good,
  };
  for (const std::string& text : garbled) {
    SCOPED_TRACE(text);
    writeRecent(text);
    const auto result = run(recentName(0, "NO RECENT SAVES YET") + path("~ "));
    EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
  }
  // An unreadable list (a folder where the file should be) is no list either.
  fs::remove(recentFile());
  fs::create_directories(recentFile());
  EXPECT_EQ(run(recentName(0, "NO RECENT SAVES YET")).status, qmtest::kStillRunning);
}

TEST_F(Chooser, BrowsingDownIntoFoldersAndBackUp) {
  makeSave("games/campaign", "THE CAMPAIGN");
  fs::create_directories(home() / "games/Empty");
  fs::create_directories(home() / "games/.hidden");
  fs::create_directories(home() / "Documents");
  const auto result = run(path("~ ") + folderName(0, "Documents") + folderName(1, "games") + pageText("PAGE 01 OF 01") +
                          clickFolder(1) + path("~/games ") + folderName(0, "campaign") +
                          folderSave(0, "THE CAMPAIGN") + folderName(1, "Empty") + folderName(2, ".hidden") +
                          folderName(3, "     ") +
                          clickFolder(1) + path("~/games/Empty") + pageText("NO SUBFOLDERS") +
                          std::string(kClickParent) + std::string(kClickParent) + path("~ ") +
                          std::string(kClickParent) + path(home().parent_path().string().substr(0, 20)));
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
}

TEST_F(Chooser, APageOfThirtyFolders) {
  for (int i = 0; i < 30; ++i) fs::create_directories(home() / "many" / ("f" + qmtest::digits(i, 2)));
  std::string script = clickFolder(0) + pageText("PAGE 01 OF 05") + folderName(0, "f00") + folderName(5, "f05");
  for (int turn = 0; turn < 4; ++turn) script += std::string(kNextPage);
  script += pageText("PAGE 05 OF 05") + folderName(0, "f24") + folderName(5, "f29");
  // Past the last page and before the first, the arrows do nothing.
  script += std::string(kNextPage) + pageText("PAGE 05 OF 05") + std::string(kPreviousPage) +
            pageText("PAGE 04 OF 05") + folderName(0, "f18");
  for (int turn = 0; turn < 4; ++turn) script += std::string(kPreviousPage);
  script += pageText("PAGE 01 OF 05") + folderName(0, "f00") + clickFolder(2) + path("~/many/f02");
  const auto result = run(script);
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
}

// 654 folders are 109 pages: every page of them reads in the one format that fits the frame
// between the arrows, the first, the hundredth and the last alike.
TEST_F(Chooser, APageCounterOfThreeDigits) {
  for (int i = 0; i < 654; ++i) fs::create_directories(home() / "many" / ("f" + qmtest::digits(i, 3)));
  std::string script = clickFolder(0) + pageText("PAGE 001/109 ") + folderName(0, "f000");
  for (int turn = 0; turn < 98; ++turn) script += std::string(kNextPage);
  script += pageText("PAGE 099/109 ") + std::string(kNextPage) + pageText("PAGE 100/109 ") + folderName(0, "f594") +
            "key end\nwait 1\n" + pageText("PAGE 109/109 ") + folderName(5, "f653");
  const auto result = run(script);
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
}

// Names on disk are drawn in the font's code page: a folder's UTF-8 letters and a save name's
// own code page bytes as the letters they are, lower case as written, '?' for a control byte
// or a character the code page lacks; a name longer than its field ends in the cut mark. A
// save's folder shares its line with the time the save was last written.
TEST_F(Chooser, NamesFromDiskAreShownAsWritten) {
  makeSave("ca\xC3\xA9\x1B[31m", std::string("\x01\x7F" "A VERY LONG NAME THAT RUNS ON AND ON", 38));
  makeSave("Sauvegarde \xC3\xA9t\xC3\xA9 2026", "Campagne d'\x82t\x82 \xE2\x82\xAC" "5");
  makeSave("sauvegarde", "small");
  makeSave("SAUVEGARDE", "CAPITAL");
  makeSave("a folder whose name runs past the field", "\xC3\xB1" "and\xC3\xBA \xC3\xA5 \xC3\xBC");
  fs::create_directories(home() / "Sauvegardes \xC3\xA9t\xC3\xA9 2026");
  const auto result = run(folderName(0, "a folde\xFF 12-28 00:00") + folderSave(0, "\xA4" "and\xA3 \x86 \x81") +
                          folderName(1, "ca\x82?[31m 12-28 00:00") + folderSave(1, "??A VERY LONG NAM\xFF") +
                          folderName(2, "SAUVEGA\xFF ") + folderSave(2, "CAPITAL ") + folderName(3, "sauvega\xFF ") +
                          folderSave(3, "small ") + folderName(4, "Sauvega\xFF 12-28 00:00") +
                          folderSave(4, "Campagne d'\x82t\x82 ?5 ") + folderName(5, "Sauvegardes \x82t\x82 2026"));
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
}

TEST_F(Chooser, ARefusedSaveStaysOnTheChooserWithItsReason) {
  makeSave("broken", "BROKEN");
  fs::resize_file(home() / "broken/SOLDIER.DAT", 1200);
  std::set<fs::path> before;
  for (const auto& entry : fs::directory_iterator(home() / "broken")) before.insert(entry.path());
  const auto written = fs::last_write_time(home() / "broken/BASE.DAT");
  const auto result = run(clickFolder(0) + messageLine(0, "SAVE REFUSED:") +
                          messageLine(1, "SOLDIER.DAT: 1200 ") + messageLine(2, "bytes long, must be ") +
                          messageLine(3, "17000 ") +
                          folderName(0, "broken"));
  EXPECT_EQ(result.status, qmtest::kStillRunning);
  EXPECT_NE(result.err.find("SOLDIER.DAT: 1200 bytes long, must be 17000"), std::string::npos) << result.err;
  std::set<fs::path> after;
  for (const auto& entry : fs::directory_iterator(home() / "broken")) after.insert(entry.path());
  EXPECT_EQ(after, before);
  EXPECT_EQ(fs::last_write_time(home() / "broken/BASE.DAT"), written);
  EXPECT_FALSE(fs::exists(recentFile()));
}

// A folder dropped on the menu entry: a good save opens at once; a refused one, or a folder that
// is not there, leaves the chooser open with the reason, which is on stderr too; a folder that
// holds no save opens the browser in it.
TEST_F(Chooser, AFolderNamedToTheChooserOpensAtOnceOrShowsWhyNot) {
  makeSave("good", "GOOD");
  makeSave("games/GAME_1", "FIRST");
  makeSave("games/GAME_2", "SECOND");
  makeSave("broken", "BROKEN");
  fs::resize_file(home() / "broken/SOLDIER.DAT", 1200);
  struct Case {
    std::string folder, script;
    int status;
    std::string err;
  };
  const std::string refused = messageLine(0, "SAVE REFUSED:");
  for (const Case& c : {Case{"home/good", expectText(193, 8, std::string(qmtest::kBaseNames[0])) + std::string(kExitAndQuit), 0, ""},
                        Case{"home/broken", refused + messageLine(1, "SOLDIER.DAT: 1200 "), qmtest::kStillRunning,
                             "SOLDIER.DAT: 1200 bytes long, must be 17000"},
                        Case{"gone", messageLine(0, "SAVE REFUSED: gone: ") + messageLine(1, "No such file or "),
                             qmtest::kStillRunning,
                             "quartermaster: gone: No such file or directory\n"},
                        // The game's folder that holds its numbered saves: the browser opens there.
                        Case{"home/games",
                             messageLine(0, "NO SAVE IN THIS ") + messageLine(1, "FOLDER: it holds ") + path("~/games ") +
                                 folderName(0, "GAME_1") + folderName(1, "GAME_2"),
                             qmtest::kStillRunning, "No such file or directory"}}) {
    SCOPED_TRACE(c.folder);
    const auto result = run(c.script, true, {}, c.folder);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
  }
  EXPECT_EQ(slurp(recentFile()), recentLines({"good"}));
}

TEST_F(Chooser, AGoodSaveOpensTheMainScreenAndHeadsTheRecentList) {
  makeSave("saves/alpha", "ALPHA");
  makeSave("saves/bravo", "BRAVO", 1766880000, 9);
  makeSave("saves/refused", "REFUSED");
  fs::resize_file(home() / "saves/refused/IGLOB.DAT", 59);
  writeRecent(recentLines({"saves/alpha"}));
  std::set<fs::path> before;
  for (const auto& entry : fs::directory_iterator(home() / "saves/bravo")) before.insert(entry.path());
  // A refusal first: the next save still opens as if it were the first.
  const auto result = run(clickFolder(2) + messageLine(1, "IGLOB.DAT: 59 bytes ") + clickFolder(1) +
                          expectText(193, 8, std::string(qmtest::kBaseNames[0])) + std::string(kExitAndQuit));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(slurp(recentFile()), recentLines({"saves/bravo", "saves/alpha"}));
  std::set<fs::path> after;
  for (const auto& entry : fs::directory_iterator(home() / "saves/bravo")) after.insert(entry.path());
  EXPECT_EQ(after, before);
}

TEST_F(Chooser, ARecentSaveOpensFromItsCard) {
  makeSave("alpha", "ALPHA");
  makeSave("bravo", "BRAVO");
  writeRecent(recentLines({"alpha", "bravo"}));
  const auto result = run(clickRecent(1) + expectText(193, 8, std::string(qmtest::kBaseNames[0])) +
                          std::string(kExitAndQuit));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(slurp(recentFile()), recentLines({"bravo", "alpha"}));
}

// The main screen after the chooser meets the mouse driver as after a start: a right click made
// on the chooser, which asks only for the left button, is not counted against the first right
// click on a funding arrow, which steps by 1000 and no more.
TEST_F(Chooser, RightClicksOnTheChooserAreNotCountedAfterIt) {
  makeSave("alpha", "ALPHA");
  std::fstream diplom(home() / "alpha" / "DIPLOM.DAT", std::ios::in | std::ios::out | std::ios::binary);
  diplom.seekp(4);
  diplom.write("\x58\x02", 2);  // the first country's funding: 600
  diplom.close();
  const auto result = run("rclick 100 100\nwait 2\nrclick 250 120\nwait 2\n" + clickFolder(0) +
                          "click 250 128\nwait 2\n" + expectText(146, 40, "00600") + "rclick 122 44\nwait 2\n" +
                          expectText(146, 40, "01600"));
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
}

// EXIT from a save opened on the chooser comes back to the chooser, after the unsaved-changes
// question where there are changes, with that save heading the recent ones and the title naming
// none; the window's close button still ends the program, and so do Escape and Ctrl+Q there.
// Ctrl+Q on the main screen, or in an editor, is the close button: it ends the program, after
// the question when there are changes.
TEST_F(Chooser, TheChooserIsTheRunsHome) {
  struct Case {
    std::string what, script;
    bool written;
    int status = 0;
  };
  const std::string backOnTheChooser = "wait 2\n" + recentFolder(0, "~/bravo ") + "expect-title Quartermaster\n";
  const std::string exitNo = std::string(kMainScreenExit) + "wait 2\n" + std::string(qmtest::kNoClick);
  const std::string exitYes = std::string(kMainScreenExit) + "wait 2\n" + std::string(qmtest::kYesClick);
  for (const Case& c : {
           Case{"nothing unsaved, then Escape", std::string(kMainScreenExit) + backOnTheChooser + "key escape\n", false},
           Case{"Escape typed on the main screen does nothing on the chooser",
                "key escape\nwait 2\n" + std::string(kMainScreenExit) + backOnTheChooser + "wait 5\n", false,
                qmtest::kStillRunning},
           Case{"Ctrl+Q on the main screen", "key ctrl+q\n", false},
           Case{"Ctrl+Q with changes unsaved, YES",
                qmtest::hiddenWordChange() + "key ctrl+q\nwait 2\n" + std::string(qmtest::kYesClick), true},
           Case{"Ctrl+Q with changes unsaved, NO",
                qmtest::hiddenWordChange() + "key ctrl+q\nwait 2\n" + std::string(qmtest::kNoClick), false},
           Case{"Ctrl+Q in an editor, after other keys", qmtest::hiddenWordChange() +
                    "click 250 128\nwait 2\ntype ab\nkey ctrl+q\nwait 2\n" + std::string(qmtest::kYesClick), true},
           Case{"unsaved, NO, then Ctrl+Q", qmtest::hiddenWordChange() + exitNo + backOnTheChooser + "key ctrl+q\n",
                false},
           Case{"unsaved, YES, then the close button", qmtest::hiddenWordChange() + exitYes + backOnTheChooser + "close\n",
                true},
           Case{"the close button on the main screen", "close\n", false},
           Case{"the close button on the question", qmtest::hiddenWordChange() + std::string(kMainScreenExit) +
                                                       "wait 2\nclose\nwait 2\n" + std::string(qmtest::kNoClick),
                false},
           Case{"another save opened after the first",
                std::string(kMainScreenExit) + backOnTheChooser + clickRecent(1) +
                    expectTitle("Quartermaster \xE2\x80\x94 " + (home() / "alpha").string()) + "close\n",
                false},
       }) {
    SCOPED_TRACE(c.what);
    makeSave("alpha", "ALPHA");
    makeSave("bravo", "BRAVO", 1766880000, 9);
    writeRecent(recentLines({"alpha"}));
    const std::string before = slurp(home() / "bravo/IGLOB.DAT") + slurp(home() / "bravo/SAVEINFO.DAT");
    const auto result = run(clickFolder(1) + expectText(193, 8, std::string(qmtest::kBaseNames[0])) + c.script + "wait 2\n");
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(slurp(home() / "bravo/IGLOB.DAT") + slurp(home() / "bravo/SAVEINFO.DAT") != before, c.written);
  }
}

// The wheel, Page Up and Page Down turn the folders' pages, Home and End go to the first and
// the last; none goes past either end.
TEST_F(Chooser, TheWheelAndThePageKeysTurnPages) {
  for (int i = 0; i < 30; ++i) fs::create_directories(home() / ("f" + qmtest::digits(i, 2)));
  const auto result =
      run(pageText("PAGE 01 OF 05") + "wheel 1\nwait 1\n" + pageText("PAGE 02 OF 05") + folderName(0, "f06") +
          "wheel 2\nwait 1\nwheel 1\nwait 1\n" + pageText("PAGE 05 OF 05") + "wheel 9\nwait 1\n" +
          pageText("PAGE 05 OF 05") + "key pageup\nwait 1\n" + pageText("PAGE 04 OF 05") + "key home\nwait 1\n" +
          pageText("PAGE 01 OF 05") + folderName(0, "f00") + "key pageup\nwait 1\nwheel -3\nwait 1\n" +
          pageText("PAGE 01 OF 05") + "key end\nwait 1\n" + pageText("PAGE 05 OF 05") + folderName(5, "f29") +
          "key pagedown\nwait 1\n" + pageText("PAGE 05 OF 05") + "key pageup\nwait 1\nkey pagedown\nwait 1\n" +
          pageText("PAGE 05 OF 05") + "wheel -1\nwait 1\n" + pageText("PAGE 04 OF 05"));
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
}

// What a click found stays in the box until the next click, whatever the pointer passes over;
// that click clears it and does what it does besides. A reason too long for the box runs on
// over all its lines and ends in the cut mark.
TEST_F(Chooser, ARefusalStaysUntilTheNextClick) {
  makeSave("alpha", "ALPHA");
  makeSave("broken", "BROKEN");
  fs::resize_file(home() / "broken/SOLDIER.DAT", 1200);
  fs::create_directories(home() / "plain");
  const std::string refusal = messageLine(0, "SAVE REFUSED:") + messageLine(1, "SOLDIER.DAT: 1200 ");
  const auto result = run(clickFolder(1) + refusal +
                          // Over another save, over a plain folder, over nothing, for seconds.
                          qmtest::moveTo(250, 53) + qmtest::moveTo(250, 54) + "wait 40\n" + refusal +
                          qmtest::moveTo(250, 87) + qmtest::moveTo(100, 190) + "wait 40\n" + refusal +
                          // A click on nothing: the box is clear, and follows the pointer again.
                          "click 100 190\nwait 2\n" + messageLine(0, "                    ") +
                          qmtest::moveTo(250, 53) + messageLine(0, "NO BACKUPS "));
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;

  const std::string longName(70, 'x');
  const auto cut = run(messageLine(0, "SAVE REFUSED:       ") + messageLine(1, longName.substr(0, 20)) +
                           messageLine(2, longName.substr(20, 20)) + messageLine(3, longName.substr(40, 19) + "\xFF"),
                       true, {}, longName);
  EXPECT_EQ(cut.status, qmtest::kStillRunning) << cut.err;
}

// A folder with some of a save's files that a start would not load is marked as a save that
// cannot be opened; the box says why while the pointer is on it, and a click on it gives the
// refusal, which stays.
TEST_F(Chooser, ASaveThatCannotBeOpenedIsMarkedAndSaysWhy) {
  makeSave("a seven", "SEVEN");
  fs::remove(home() / "a seven/CRAFT.DAT");
  makeSave("b linked", "LINKED");
  fs::rename(home() / "b linked/BASE.DAT", home() / "elsewhere.dat");
  fs::create_symlink(home() / "elsewhere.dat", home() / "b linked/BASE.DAT");
  fs::create_directories(home() / "c plain");
  std::ofstream(home() / "c plain/notes.txt") << "not a save";
  const auto result = run(expectText(196, 54, "! CANNOT BE OPENED") + folderSave(1, "CANNOT BE OPENED") +
                          folderSave(2, "                  ") + qmtest::moveTo(250, 53) +
                          messageLine(0, "CANNOT BE OPENED:   ") + messageLine(1, "CRAFT.DAT: No such ") +
                          qmtest::moveTo(250, 70) + "wait 5\n" + messageLine(0, "CANNOT BE OPENED:   ") +
                          messageLine(1, "BASE.DAT: is a ") + messageLine(2, "symbolic link") + clickFolder(1) +
                          messageLine(0, "SAVE REFUSED:") + messageLine(1, "BASE.DAT: is a ") + qmtest::moveTo(250, 53) +
                          messageLine(0, "SAVE REFUSED:") + path("~ "));
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
}

// The box keeps its save while the pointer is on its way to it, as a menu keeps a submenu open:
// moved straight down from the first folder over the other saves and a plain folder, a step at
// a time, the pointer reaches the box with the first save's backups. Another save takes the box
// once the pointer rests on it, or at once when its way leads off the box; on another control, or
// off every save and the box for a moment, the box empties.
TEST_F(Chooser, TheBoxKeepsItsSaveOnThePointersWayToIt) {
  const char* names[] = {"SAVE ONE", "SAVE TWO", "SAVE THREE", "SAVE FOUR", "SAVE FIVE"};
  for (int k = 0; k < 5; ++k) makeSave("s" + std::to_string(k + 1), names[k]);
  fs::create_directories(home() / "t plain");
  const auto boxSays = [](std::string_view name) { return messageLine(0, "NO BACKUPS OF ") + messageLine(1, std::string(name) + " "); };
  const std::string empty = messageLine(0, "              ") + messageLine(1, "          ");
  std::string script = qmtest::moveTo(250, 50) + boxSays("SAVE ONE");
  for (int y = 58; y <= 170; y += 8) {
    script += qmtest::moveTo(250, y);
    if (y == 98) script += boxSays("SAVE ONE");
  }
  script += boxSays("SAVE ONE") + "wait 40\n" + boxSays("SAVE ONE") +
            // Up from the box onto the fourth save: a way off the box.
            qmtest::moveTo(250, 104) + boxSays("SAVE FOUR") +
            // Down onto the fifth, the way to the box: it takes the box once the pointer rests.
            qmtest::moveTo(250, 121) + boxSays("SAVE FOUR") + "wait 5\n" + boxSays("SAVE FIVE") +
            // Resting on the plain folder below.
            qmtest::moveTo(250, 138) + boxSays("SAVE FIVE") + "wait 5\n" + empty +
            // From the first save up onto PARENT FOLDER, and down and away to the left.
            qmtest::moveTo(250, 53) + boxSays("SAVE ONE") + qmtest::moveTo(250, 37) + empty + qmtest::moveTo(250, 53) +
            boxSays("SAVE ONE") + qmtest::moveTo(100, 190) + boxSays("SAVE ONE") + "wait 20\n" + empty;
  const auto result = run(script);
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
}

// Each save's card says when the save was last written, by the newest of its eight files, so the
// one of a game's numbered saves written last is plain; and the box names the save under the
// pointer whole, as long as the game lets a name be, so that two saves whose names begin alike
// read apart.
TEST_F(Chooser, ASavesCardSaysWhenItWasWrittenAndTheBoxItsWholeName) {
  makeSave("GAME_1", "CAMPAIGN OF THE NORTH ONE", 1767225600);  // 2026-01-01 00:00 UTC
  makeSave("GAME_2", "CAMPAIGN OF THE NORTH TWO", 1767225600);
  makeSave("GAME_3", "ABCDEFGHIJKLMNOPQRSTUVWXY", 1767225600);
  // The game wrote one file of the second save later than the rest.
  fs::last_write_time(home() / "GAME_2/SOLDIER.DAT",
                      fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{1767364200}}));
  const auto result =
      run(folderName(0, "GAME_1   01-01 00:00") + folderName(1, "GAME_2   01-02 14:30") + folderName(2, "GAME_3   01-01 00:00") +
          qmtest::moveTo(250, 53) + messageLine(0, "NO BACKUPS OF ") + messageLine(1, "CAMPAIGN OF THE     ") +
          messageLine(2, "NORTH ONE           ") + qmtest::moveTo(250, 70) + "wait 5\n" + messageLine(2, "NORTH TWO ") +
          qmtest::moveTo(250, 87) + "wait 5\n" + messageLine(1, "ABCDEFGHIJKLMNOPQRST") + messageLine(2, "UVWXY "));
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
}

// One of a save's files, given or dropped in place of its folder, stands for the folder.
TEST_F(Chooser, ADatFileStandsForItsFolder) {
  makeSave("good", "GOOD");
  const auto result = run(expectText(193, 8, std::string(qmtest::kBaseNames[0])) +
                              expectTitle("Quartermaster \xE2\x80\x94 home/good") + "close\n",
                          true, {}, "home/good/SOLDIER.DAT");
  EXPECT_EQ(result.status, 0) << result.err;
  struct Case {
    std::string given, folder;
  };
  const fs::path dir = home() / "saves.dat";
  fs::create_directories(dir);
  for (const Case& c : {Case{"a/b/BASE.DAT", "a/b"}, Case{"base.dat", "."}, Case{"/BASE.DAT", "/"},
                        Case{"a/b/BASE.TXT", "a/b/BASE.TXT"}, Case{dir.string(), dir.string()},
                        Case{"a/.dat", "a/.dat"}})
    EXPECT_EQ(shell::saveFolderOf(c.given), c.folder) << c.given;
}

// A start without the chooser keeps the list too, and a garbled list gives way to a good one.
TEST_F(Chooser, EveryStartPutsItsSaveFirst) {
  makeSave("alpha", "ALPHA");
  makeSave("bravo", "BRAVO");
  writeRecent("garbage");
  EXPECT_EQ(run(std::string(kMainScreenExit), false, home() / "alpha").status, 0);
  EXPECT_EQ(slurp(recentFile()), recentLines({"alpha"}));
  EXPECT_EQ(run(std::string(kMainScreenExit), false, home() / "bravo").status, 0);
  EXPECT_EQ(run(std::string(kMainScreenExit), false, home() / "alpha").status, 0);
  EXPECT_EQ(slurp(recentFile()), recentLines({"alpha", "bravo"}));
  // Ten at most.
  for (int i = 0; i < 11; ++i) makeSave("s" + std::to_string(i), "S");
  for (int i = 0; i < 11; ++i) run(std::string(kMainScreenExit), false, home() / ("s" + std::to_string(i)));
  EXPECT_EQ(slurp(recentFile()), recentLines({"s10", "s9", "s8", "s7", "s6", "s5", "s4", "s3", "s2", "s1"}));
}

// The chooser marks a folder as a save exactly when a start there loads it: the same name is
// taken for each file, and it must be a regular file, never a link.
TEST_F(Chooser, AFolderIsMarkedAsASaveExactlyWhenAStartLoadsIt) {
  struct Case {
    std::string folder;
    void (*change)(const fs::path& save);
    bool loads;
  };
  for (const Case& c : {
           Case{"plain", [](const fs::path&) {}, true},
           Case{"lower", [](const fs::path& save) { fs::rename(save / "BASE.DAT", save / "base.dat"); }, true},
           Case{"linked",
                [](const fs::path& save) {
                  fs::rename(save / "BASE.DAT", save / ".." / "elsewhere.dat");
                  fs::create_symlink(save / ".." / "elsewhere.dat", save / "BASE.DAT");
                },
                false},
           Case{"folder beside",
                [](const fs::path& save) {
                  fs::rename(save / "BASE.DAT", save / "base.dat");
                  fs::create_directory(save / "BASE.DAT");
                },
                false},
           Case{"two cases",
                [](const fs::path& save) {
                  fs::rename(save / "BASE.DAT", save / "base.dat");
                  fs::copy_file(save / "base.dat", save / "Base.Dat");
                },
                false},
       }) {
    SCOPED_TRACE(c.folder);
    makeSave(c.folder, "NAME");
    c.change(home() / c.folder);
    EXPECT_EQ(shell::summarizeFolder((home() / c.folder).string()).holdsSave, c.loads);
    EXPECT_EQ(run(std::string(kMainScreenExit), false, home() / c.folder).status, c.loads ? 0 : 1);
  }
}

// A name that fills its field runs into no figure after it.
TEST_F(Chooser, TheSavesNameEndsWithItsField) {
  makeSave("full", std::string(28, 'N'));
  const fs::path info = home() / "full/SAVEINFO.DAT";
  std::fstream(info, std::ios::in | std::ios::out | std::ios::binary).seekp(30).put('F');
  EXPECT_EQ(shell::summarizeFolder((home() / "full").string()).name, std::string(28, 'N'));
}

// Started with no folder where there is no save, the refusal says how to name one.
TEST_F(Chooser, NoSaveHereSaysHowToChooseOne) {
  const auto empty = run(std::string(kMainScreenExit), false);
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, "Loading Data Files\n.DAT file not found... exiting\n");
  EXPECT_NE(empty.err.find("--choose"), std::string::npos) << empty.err;
  // Where some of a save is, the reason alone is the help.
  makeSave("half", "HALF");
  fs::remove(home() / "half/CRAFT.DAT");
  const auto half = run(std::string(kMainScreenExit), false, home() / "half");
  EXPECT_EQ(half.status, 1);
  EXPECT_EQ(half.err.find("--choose"), std::string::npos) << half.err;
}

// The empty chooser says what a save folder is and offers the demo save, made fresh in the state
// folder; one the user changed is kept, and the next click makes another beside it.
TEST_F(Chooser, TheDemoCardOpensAFreshDemoSave) {
  const auto demo = demo::makeDemoSave();
  const auto holdsTheDemo = [&](const fs::path& folder) {
    for (const auto& file : savedata::kSaveFiles) {
      const std::string bytes = slurp(folder / std::string(file.name));
      if (bytes != std::string(demo.begin() + file.offset, demo.begin() + file.offset + file.size)) return false;
    }
    return true;
  };
  const std::string openDemoAndExit = expectText(193, 8, "Northwatch") + std::string(kExitAndQuit);
  const auto first = run(recentName(0, "NO RECENT SAVES YET") + recentFolder(0, "SAVE FOLDER: 8 .DAT FILES") +
                         recentName(1, "TRY THE DEMO SAVE") + clickRecent(1) + openDemoAndExit);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(holdsTheDemo(stateFolder() / "demo-save"));
  EXPECT_EQ(slurp(recentFile()), std::string(kHeader) + (stateFolder() / "demo-save").string() + "\n");

  // Changed by the user, it stays as they left it; the card makes a new one, and then opens that
  // one again while it is unchanged.
  std::fstream(stateFolder() / "demo-save" / "BASE.DAT", std::ios::in | std::ios::out | std::ios::binary)
      .seekp(0)
      .put('Z');
  for (const int card : {1, 2}) {
    const auto again = run(recentName(card, "TRY THE DEMO SAVE") + clickRecent(card) + openDemoAndExit);
    EXPECT_EQ(again.status, 0) << again.err;
  }
  EXPECT_EQ(slurp(stateFolder() / "demo-save" / "BASE.DAT")[0], 'Z');
  EXPECT_TRUE(holdsTheDemo(stateFolder() / "demo-save-2"));
  EXPECT_FALSE(fs::exists(stateFolder() / "demo-save-3"));
  EXPECT_EQ(slurp(recentFile()), std::string(kHeader) + (stateFolder() / "demo-save-2").string() + "\n" +
                                     (stateFolder() / "demo-save").string() + "\n");
}

// With nowhere to make it (a file where the state folder should be), the box says why and the
// chooser stays.
TEST_F(Chooser, ADemoSaveThatCannotBeMadeSaysWhy) {
  fs::create_directories(stateFolder().parent_path());
  std::ofstream(stateFolder()) << "not a folder";
  const auto result = run(clickRecent(1) + messageLine(0, "NO DEMO SAVE:") + recentName(1, "TRY THE DEMO SAVE"));
  EXPECT_EQ(result.status, qmtest::kStillRunning) << result.err;
  EXPECT_NE(result.err.find("cannot make a demo save: " + stateFolder().string() + ": not a folder"), std::string::npos)
      << result.err;
}

TEST(RecentSaves, FoldersWithAnyBytesComeBackAsTheyWent) {
  const std::vector<std::string> folders = {"/plain", "/with space/and%percent", std::string("/new\nline\x01\x7F\xC3\xA9")};
  const std::string text = shell::formatRecent(folders);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  EXPECT_EQ(shell::parseRecent(text), folders);
  // Duplicates are dropped and the list is cut at ten.
  std::vector<std::string> many;
  for (int i = 0; i < 12; ++i) many.push_back("/f" + std::to_string(i % 11));
  EXPECT_EQ(shell::parseRecent(shell::formatRecent(many)).size(), shell::kRecentSaves);
}

// A folder as the chooser shows it: home as "~" only at a folder's boundary, a long path cut
// from the left so its last folders stay, and its letters in the font's code page.
TEST(RecentSaves, FoldersAreShownByTheirEnds) {
  struct Case {
    std::string folder, home;
    std::size_t cells;
    std::string shown;
  };
  const Case cases[] = {
      {"/home/u", "/home/u", 20, "~"},
      {"/home/u/saves", "/home/u", 20, "~/saves"},
      {"/home/user2/saves", "/home/u", 20, "/home/user2/saves"},
      {"/home/u/a/very/long/path/to/save", "/home/u", 12, "\xFF" "ath/to/save"},
      {"/home/u/\xC3\xA9t\xC3\xA9/long/path/to/save", "/home/u", 12, "\xFF" "ath/to/save"},
      {"/srv/sa\nve\xC3\xA9", "/", 20, "/srv/sa?ve\x82"},
      {"/srv/\xE2\x80\xAEgpj.exe", "/", 20, "/srv/?gpj.exe"},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::shownFolder(c.folder, c.home, c.cells), c.shown) << c.folder;
}

// The page counter in its field, whatever the count: both numbers as wide as the count, so that
// one format serves every page of it, the words while they fit.
TEST(RecentSaves, ThePageCounterFitsItsFieldInOneFormatPerCount) {
  struct Case {
    std::size_t page, pages;
    std::string shown;
  };
  const Case cases[] = {
      {1, 1, "PAGE 01 OF 01"},        {5, 12, "PAGE 05 OF 12"},         {99, 99, "PAGE 99 OF 99"},
      {1, 109, "PAGE 001/109"},       {100, 109, "PAGE 100/109"},       {999, 999, "PAGE 999/999"},
      {1, 1000, "0001 OF 1000"},      {1200, 1200, "1200 OF 1200"},     {7, 12000, "00007/12000"},
      {1, 120000, "000001/120000"},   {5, 1200000, "0000005"},
  };
  for (const Case& c : cases) {
    const std::string shown = shell::pageCounter(c.page, c.pages);
    EXPECT_EQ(shown, c.shown) << c.page << " of " << c.pages;
    EXPECT_LE(shown.size(), shell::kPageCounterCells) << shown;
    EXPECT_EQ(shown.size(), shell::pageCounter(c.pages, c.pages).size()) << "the last page reads otherwise";
  }
}

}  // namespace
