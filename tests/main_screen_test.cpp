// The main screen end to end: what it shows at start, the name under the pointer, the base
// choice, the menu, SAVE, EXIT, the unsaved-changes question and the window's close button.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/screen.hpp"
#include "display/sprites.hpp"
#include "platform/platform.hpp"
#include "resources/artwork.hpp"
#include "support/frame.hpp"
#include "support/png_read.hpp"
#include "support/scenario.hpp"
#include "support/shell_scenario.hpp"

namespace {

using namespace qmtest;

// --- reading the shots ---------------------------------------------------------------------------

RgbImage shot(const SaveFixture& save, const std::string& name) {
  const std::optional<RgbImage> image = readPng(save.dir() / "shots" / (name + ".png"));
  if (!image) ADD_FAILURE() << "no shot " << name;
  return image.value_or(RgbImage{320, 200, std::vector<std::uint8_t>(320 * 200 * 3)});
}

// The colour the shot shows, as the palette index it must be: compared at the DAC's six bits.
bool showsColour(const RgbImage& image, int x, int y, std::uint8_t index) {
  const auto pixel = image.at(x, y);
  const auto palette = resources::palette();
  return pixel.r >> 2 == palette[3 * index] && pixel.g >> 2 == palette[3 * index + 1] &&
         pixel.b >> 2 == palette[3 * index + 2];
}

using Screen = std::array<std::uint8_t, display::kBufferBytes>;

Screen mainPicture() {
  Screen picture{};
  display::decodePicture(resources::PictureId::MainPicture, picture);
  return picture;
}

// How many pixels of the rectangle differ from the expected palette indexes.
int mismatches(const RgbImage& image, const Screen& expected, int left, int top, int width, int height) {
  int wrong = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      if (!showsColour(image, x, y, expected[display::at(x, y)])) ++wrong;
  return wrong;
}

std::vector<std::pair<int, int>> frameOutline(int b) {
  std::vector<std::pair<int, int>> pixels;
  const int left = 192 + 16 * b, top = 41;
  for (int i = 0; i < 16; ++i) {
    pixels.push_back({left + i, top});
    pixels.push_back({left + i, top + 15});
    pixels.push_back({left, top + i});
    pixels.push_back({left + 15, top + i});
  }
  return pixels;
}

// Frame looks: 1 lit (white), 15 unlit (dark red), or -1 none (the picture's own pixels).
constexpr int kNoFrame = -1;
void expectFrames(const RgbImage& image, const std::array<int, 8>& looks) {
  const Screen picture = mainPicture();
  for (int b = 0; b < 8; ++b) {
    int wrong = 0;
    for (const auto& [x, y] : frameOutline(b)) {
      const std::uint8_t want = looks[b] == kNoFrame ? picture[display::at(x, y)] : static_cast<std::uint8_t>(looks[b]);
      if (!showsColour(image, x, y, want)) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "frame of base button " << b;
  }
}

// How many pixels of the 36 tiles differ from what drawFacilityTile draws for the grid's bytes.
int tileMismatches(const RgbImage& image, const std::array<std::uint8_t, 36>& grid) {
  const auto video = platform::videoMemory();
  std::fill(video.begin(), video.end(), std::uint8_t{0});
  for (int s = 0; s < 36; ++s) display::drawFacilityTile(grid[s], display::at(32 * (s % 6), 9 + 32 * (s / 6)));
  Screen drawn{};
  std::copy(video.begin(), video.end(), drawn.begin());
  int wrong = 0;
  for (int s = 0; s < 36; ++s) wrong += mismatches(image, drawn, 32 * (s % 6), 9 + 32 * (s / 6), 31, 31);
  return wrong;
}

// A pointer place off the grid and away from everything the tests look at.
constexpr int kRestX = 250, kRestY = 190;
const std::string kRest = moveTo(kRestX, kRestY);
const std::string kBlankName(18, ' ');

// --- start ---------------------------------------------------------------------------------------

TEST(MainScreenStart, ShowsBaseZeroFramedWithItsGridAndNameEvenWhenVacant) {
  SaveFixture save(11);
  setUpBases(save);
  save.setWord(baseRecord(0) + 288, 1);  // slot 0 vacant, shown all the same
  std::array<std::uint8_t, 36> grid{};
  for (int s = 0; s < 36; ++s) grid[s] = s < 20 ? static_cast<std::uint8_t>(s) : s == 20 ? 77 : 255;
  for (int s = 0; s < 36; ++s) save.setByte(gridByte(0, s), grid[s]);
  save.write();

  const RunResult run = runScript(save.dir(), kRest + "shot start\n" + expectText(193, 8, kBaseNames[0]) +
                                                  std::string(kExitClick));
  ASSERT_EQ(run.status, 0) << run.err;
  const RgbImage start = shot(save, "start");
  expectFrames(start, {1, kNoFrame, kNoFrame, kNoFrame, kNoFrame, kNoFrame, kNoFrame, kNoFrame});
  // Every square's tile, a type outside the table (77) included, where the grid puts it.
  EXPECT_EQ(tileMismatches(start, grid), 0);
}

TEST(MainScreenStart, MiniMapsColourEmptyBuildingAndBuiltSquaresAndSkipVacantSlots) {
  SaveFixture save(12);
  setUpBases(save);
  // Base 1, row 0: empty (its days left are not looked at), being built, built; row 5 the same
  // from the right.
  save.setByte(daysLeftByte(1, 0), 9);
  save.setByte(gridByte(1, 1), 3);
  save.setByte(daysLeftByte(1, 1), 4);
  save.setByte(gridByte(1, 2), 2);
  save.setByte(gridByte(1, 35), 200);  // any value but 255 is a facility
  save.setByte(gridByte(1, 34), 0);
  save.setByte(daysLeftByte(1, 34), 1);
  save.write();

  const RunResult run = runScript(save.dir(), kRest + "shot start\n" + std::string(kExitClick));
  ASSERT_EQ(run.status, 0) << run.err;
  const RgbImage start = shot(save, "start");

  struct Cell {
    int square;
    std::array<std::uint8_t, 4> colours;  // top left, top right, bottom left, bottom right
  };
  constexpr std::array<std::uint8_t, 4> kEmpty{163, 164, 164, 165}, kBuilding{33, 35, 35, 37},
      kBuilt{49, 51, 51, 52};
  const std::array<Cell, 6> cells{{{0, kEmpty}, {1, kBuilding}, {2, kBuilt}, {3, kEmpty}, {34, kBuilding}, {35, kBuilt}}};
  for (const Cell& cell : cells) {
    const int x = 210 + 2 * (cell.square % 6), y = 43 + 2 * (cell.square / 6);
    EXPECT_TRUE(showsColour(start, x, y, cell.colours[0])) << "square " << cell.square;
    EXPECT_TRUE(showsColour(start, x + 1, y, cell.colours[1])) << "square " << cell.square;
    EXPECT_TRUE(showsColour(start, x, y + 1, cell.colours[2])) << "square " << cell.square;
    EXPECT_TRUE(showsColour(start, x + 1, y + 1, cell.colours[3])) << "square " << cell.square;
  }
  // The vacant slots keep the picture's pattern.
  const Screen picture = mainPicture();
  for (int b = 3; b < 8; ++b) EXPECT_EQ(mismatches(start, picture, 194 + 16 * b, 43, 12, 12), 0) << "button " << b;
}

// --- the name under the pointer ------------------------------------------------------------------

TEST(MainScreenHover, NamesTheSquareUnderThePointerAndClearsOffIt) {
  SaveFixture save(13);
  setUpBases(save);
  save.setByte(gridByte(0, 1), 2);
  save.setByte(gridByte(0, 35), 77);
  save.write();

  std::string script;
  const auto at = [&](int x, int y, std::string_view name) { script += moveTo(x, y) + expectText(0, 0, name); };
  at(10, 20, "Empty             ");
  at(31, 20, kBlankName);  // the gap between columns 0 and 1
  at(10, 20, "Empty             ");  // the same square again
  at(40, 20, "Laboratory        ");
  at(40, 40, kBlankName);  // the gap between rows 0 and 1
  at(40, 41, "Empty             ");
  at(191, 20, kBlankName);  // right of the grid
  at(10, 8, kBlankName);    // above it
  at(185, 195, "UNKNOWN 077       ");
  at(kRestX, kRestY, kBlankName);
  // The hidden spot is one pixel.
  at(294, 177, "Secret Area!");
  at(293, 177, kBlankName);
  at(294, 177, "Secret Area!");
  at(294, 178, kBlankName);
  // From the hidden spot straight onto a square, between two looks at the pointer.
  at(294, 177, "Secret Area!");
  at(10, 20, "Empty             ");
  script += std::string(kExitClick);

  const RunResult run = runScript(save.dir(), script);
  EXPECT_EQ(run.status, 0) << run.err;
}

// While a base or menu button is held the field still follows the pointer; the base layout
// editor, which leaves the field in view, opens on a clean one; after an editor the square under
// the pointer is named afresh.
TEST(MainScreenHover, TheFieldFollowsThePointerWhileAButtonIsHeldAndAfterAnEditor) {
  SaveFixture save(25);
  setUpBases(save);
  save.write();
  const std::string empty = "Empty             ";
  std::string script = moveTo(200, 48) + "press left\nwait 1\n" + moveTo(10, 20) + expectText(0, 0, empty) + kRest +
                       expectText(0, 0, kBlankName) + "release left\nwait 1\n";
  script += moveTo(250, 63) + "press left\nwait 1\n" + moveTo(10, 20) + expectText(0, 0, empty) +
            "release left\nwait 2\n" + expectText(0, 0, kBlankName) + "click 250 155\nwait 2\n";
  script += moveTo(250, 115) + "press left\nwait 1\n" + moveTo(10, 20) + "release left\nwait 2\n" +
            "click 20 10\nwait 1\n" + expectText(0, 0, empty);
  const RunResult run = runScript(save.dir(), script + std::string(kExitClick));
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(MainScreenHover, OnlyTheHiddenSpotItselfOpensTheHiddenScreen) {
  SaveFixture save(14);
  setUpBases(save);
  save.write();
  // Keys wait in the buffer; the hidden screen would take them at once.
  const std::string typeWord = "type " + std::string(kKeyWord) + "\nwait 2\n";
  const std::string script = "click 293 177\n" + typeWord + expectText(0, 0, std::string(14, ' ')) +
                             "click 294 178\n" + expectText(0, 0, std::string(14, ' ')) + "click 294 177\nwait 2\n" +
                             expectText(0, 0, "QUILLO ROCKS!!");
  const RunResult run = runScript(save.dir(), script);
  EXPECT_EQ(run.status, kStillRunning) << run.err;
}

// --- the base choice -----------------------------------------------------------------------------

TEST(MainScreenBases, AVacantSlotKeepsTheBaseAnotherBaseIsShownAndScreensLeaveOneFrame) {
  SaveFixture save(15);
  setUpBases(save);
  std::array<std::uint8_t, 36> gridOfBase1{};
  gridOfBase1.fill(255);
  gridOfBase1[0] = 14;
  gridOfBase1[7] = 16;
  for (int s = 0; s < 36; ++s) save.setByte(gridByte(1, s), gridOfBase1[s]);
  save.write();

  const std::string hoverSquare0 = moveTo(10, 20);
  std::string script;
  // Slot 3 is vacant: base 0 stays, and all eight buttons now carry frames.
  script += "click 247 48\n" + kRest + "shot vacant\n" + expectText(193, 8, kBaseNames[0]) + hoverSquare0 +
            expectText(0, 0, "Empty             ");
  // Base 1: its name and its grid.
  script += "click 215 48\n" + kRest + "shot base1\n" + expectText(193, 8, kBaseNames[1]) + hoverSquare0 +
            expectText(0, 0, "Psi Lab           ");
  // Back from the hidden screen, and from an editor, only the current base has a frame.
  script += std::string(kOpenHidden) + std::string(kLeaveHidden) + kRest + "shot hidden\n" +
            expectText(193, 8, kBaseNames[1]);
  script += "click 250 115\nwait 2\n" + expectText(6, 24, "Access Lift       ") + "click 20 10\n" + kRest +
            "shot editor\n" + expectText(193, 8, kBaseNames[1]);
  script += std::string(kExitClick);

  const RunResult run = runScript(save.dir(), script);
  ASSERT_EQ(run.status, 0) << run.err;
  expectFrames(shot(save, "vacant"), {1, 15, 15, 15, 15, 15, 15, 15});
  const RgbImage base1 = shot(save, "base1");
  expectFrames(base1, {15, 1, 15, 15, 15, 15, 15, 15});
  EXPECT_EQ(tileMismatches(base1, gridOfBase1), 0);
  expectFrames(shot(save, "hidden"), {kNoFrame, 1, kNoFrame, kNoFrame, kNoFrame, kNoFrame, kNoFrame, kNoFrame});
  expectFrames(shot(save, "editor"), {kNoFrame, 1, kNoFrame, kNoFrame, kNoFrame, kNoFrame, kNoFrame, kNoFrame});
}

// --- the menu ------------------------------------------------------------------------------------

// The six faces while the left button is held at (250, y), against the faces before the press.
int facePixelsChangedByHolding(int y) {
  SaveFixture save(16);
  setUpBases(save);
  save.write();
  const std::string script = moveTo(250, y) + "shot before\npress left\nwait 2\nshot held\nrelease left\nwait 2\n" +
                             "close\n";
  const RunResult run = runScript(save.dir(), script);
  EXPECT_EQ(run.status, 0) << run.err;
  const RgbImage before = shot(save, "before"), held = shot(save, "held");
  int changed = 0;
  for (int py = 58; py <= 134; ++py)
    for (int px = 192; px <= 319; ++px) changed += before.at(px, py) == held.at(px, py) ? 0 : 1;
  return changed;
}

TEST(MainScreenMenu, APressOnTheRowBetweenTwoButtonsDoesNothing) {
  for (const int y : {70, 83, 96, 109, 122}) EXPECT_EQ(facePixelsChangedByHolding(y), 0) << "y " << y;
  // A button's own bottom row does press it.
  EXPECT_GT(facePixelsChangedByHolding(121), 0);
}

TEST(MainScreenMenu, AButtonReleasedElsewhereStillOpensItsEditor) {
  SaveFixture save(17);
  setUpBases(save);
  save.write();
  const std::string script = moveTo(250, 115) + "press left\nwait 1\n" + moveTo(60, 150) + "release left\nwait 2\n" +
                             expectText(6, 24, "Access Lift       ") + "click 20 10\nwait 1\n" +
                             expectText(193, 8, kBaseNames[0]) + std::string(kExitClick);
  const RunResult run = runScript(save.dir(), script);
  EXPECT_EQ(run.status, 0) << run.err;
}

// Whether each editor, and the main screen after it, shows the cursor: the pointer's place looks
// different with the pointer on it than with the pointer away. The menu press leaves the cursor
// hidden for the editors that show it themselves and shows it for the others; either way every
// editor has it, and so has the main screen once it returns.
TEST(MainScreenMenu, EveryEditorAndTheMainScreenAfterItShowTheCursor) {
  struct Editor {
    int menuY;
    const char* ok;
  };
  constexpr std::array<Editor, 6> kEditors{{{63, "click 250 155\n"},
                                            {76, "click 158 181\n"},
                                            {89, "click 50 40\n"},
                                            {102, "click 150 180\n"},
                                            {115, "click 20 10\n"},
                                            {128, "click 150 175\n"}}};
  const std::string onSpot = moveTo(300, 190), offSpot = moveTo(310, 2);
  for (std::size_t i = 0; i < kEditors.size(); ++i) {
    SaveFixture save(24);
    setUpBases(save);
    save.write();
    const std::string script = "click 250 " + std::to_string(kEditors[i].menuY) + "\nwait 2\n" + onSpot +
                               "shot editor-on\n" + offSpot + "shot editor-off\n" + kEditors[i].ok + "wait 2\n" +
                               onSpot + "shot main-on\n" + offSpot + "shot main-off\n" + std::string(kExitClick);
    const RunResult run = runScript(save.dir(), script);
    ASSERT_EQ(run.status, 0) << "menu button " << i << "\n" << run.err;
    const auto spot = [&](const char* name) {
      return readFrame(save.dir() / "shots" / (std::string(name) + ".png")).region(300, 190, 9, 10);
    };
    ASSERT_FALSE(spot("editor-on").empty());
    EXPECT_NE(spot("editor-on"), spot("editor-off")) << "in the editor of menu button " << i;
    EXPECT_NE(spot("main-on"), spot("main-off")) << "on the main screen after menu button " << i;
  }
}

// The cursor is its masks and nothing more: over a place with no white in it, the frame with the
// pointer there and the frame with the pointer elsewhere differ in exactly the arrow's 55
// pixels, each of them white, and in none around them.
TEST(MainScreenStart, TheCursorChangesExactlyThePixelsOfItsArrow) {
  SaveFixture save(25);
  setUpBases(save);
  save.write();
  constexpr int kX = 250, kY = 165;
  const RunResult run = runScript(save.dir(), moveTo(kX, kY) + "shot on\n" + kRest + "shot off\n" +
                                                  std::string(kExitClick));
  ASSERT_EQ(run.status, 0) << run.err;
  const RgbImage on = shot(save, "on"), off = shot(save, "off");
  const RgbImage::Pixel white{255, 255, 255};
  int changed = 0, notWhite = 0;
  for (int y = kY - 4; y < kY + 20; ++y)
    for (int x = kX - 4; x < kX + 20; ++x) {
      ASSERT_NE(off.at(x, y), white) << "the place is to have no white in it: " << x << ',' << y;
      if (on.at(x, y) == off.at(x, y)) continue;
      ++changed;
      if (on.at(x, y) != white) ++notWhite;
    }
  EXPECT_EQ(changed, 55);
  EXPECT_EQ(notWhite, 0);
}

// --- SAVE, EXIT and the question -------------------------------------------------------------------

std::vector<std::string> failingWrites(const std::vector<std::string>& files) {
  std::vector<std::string> options;
  for (const auto& file : files) options.insert(options.end(), {"--fail-write", file});
  return options;
}

std::vector<std::string> allFilesFailing() {
  std::vector<std::string> files;
  for (const auto& file : savedata::kSaveFiles) files.emplace_back(file.name);
  return failingWrites(files);
}

TEST(MainScreenSave, SaveWithNoChangeLeavesEveryFileByteForByte) {
  SaveFixture save(18);
  setUpBases(save);
  save.write();
  {
    // A file longer than its place keeps its tail.
    std::ofstream tail(save.path("CRAFT.DAT"), std::ios::binary | std::ios::app);
    tail << "tail";
  }
  const RunResult run = runScript(save.dir(), std::string(kSaveAndExit));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(differences(save.onDisk(), save.bytes()).empty());
  std::ifstream craft(save.path("CRAFT.DAT"), std::ios::binary | std::ios::ate);
  EXPECT_EQ(static_cast<long>(craft.tellg()), 5200 + 4);
}

// The offsets in the SaveSet that the key word rewrites to a value other than the fixture's.
std::vector<std::size_t> wordChanges(SaveFixture& save) {
  SaveBytes changed = save.bytes();
  for (const auto& [offset, value] : std::vector<std::pair<std::size_t, std::uint8_t>>{
           {25424, 10}, {25428, 5}, {25432, 2}, {25436, 1}, {25440, 30}, {25444, 0}, {25484, 0xFF}, {25485, 0xFF},
           {25486, 0xFF}, {25487, 0x7F}, {25414, 10}, {25416, 2}, {25418, 1}, {25420, 30}})
    changed[offset] = value;
  const std::string_view rocks("QUILLO ROCKS!!\0", 15);
  for (std::size_t i = 0; i < rocks.size(); ++i) changed[25386 + i] = static_cast<std::uint8_t>(rocks[i]);
  return differences(save.bytes(), changed);
}

struct ExitCase {
  const char* what;
  std::string script;
  std::vector<std::string> options;
  int status;
  bool written;  // the disk holds the key word's changes afterwards
};

TEST(MainScreenExit, EndsAsksWritesOrNotAsTheAnswerSays) {
  const std::string change = hiddenWordChange(), exitClick(kExitClick);
  const std::vector<ExitCase> cases{
      // Nothing unsaved: no question and no write (any write would fail aloud).
      {"exit unchanged", exitClick, allFilesFailing(), 0, false},
      {"exit after save", std::string(kSaveClick) + exitClick, {}, 0, false},
      {"exit after a change and save", change + std::string(kSaveClick) + exitClick, {}, 0, true},
      {"exit with a change asks", change + exitClick, {}, kStillRunning, false},
      {"yes writes and ends", change + exitClick + std::string(kYesClick), {}, 0, true},
      {"no ends without writing", change + exitClick + std::string(kNoClick), {}, 0, false},
      // Just beside YES, between YES and NO, SAVE and EXIT underneath, the grid: no answer.
      {"a click elsewhere does nothing",
       change + exitClick + "click 185 80\nclick 213 80\nclick 199 86\n" + std::string(kSaveClick) + exitClick +
           "click 10 20\n",
       {}, kStillRunning, false},
      {"no after clicks elsewhere", change + exitClick + "click 185 80\nclick 10 20\n" + std::string(kNoClick), {}, 0,
       false},
  };
  for (const ExitCase& c : cases) {
    SaveFixture save(19);
    setUpBases(save);
    save.write();
    const RunResult run = runScript(save.dir(), c.script, c.options);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
    EXPECT_EQ(run.err.find("quartermaster:"), std::string::npos) << c.what << "\n" << run.err;
    const auto changed = differences(save.bytes(), save.onDisk());
    EXPECT_EQ(changed, c.written ? wordChanges(save) : std::vector<std::size_t>{}) << c.what;
  }
}

TEST(MainScreenSave, AFailedSaveSaysSoAndLeavesTheChangeUnsaved) {
  SaveFixture save(20);
  setUpBases(save);
  save.write();
  const std::string failed = expectText(0, 0, "SAVE FAILED!");
  // Nothing was changed, but the save did not reach the disk: EXIT asks.
  const std::string script = std::string(kSaveClick) + "wait 1\n" + failed + kRest + failed + moveTo(10, 20) +
                             expectText(0, 0, "Empty             ") + kRest + expectText(0, 0, kBlankName) +
                             // Over a failure text too, the secret text stands alone.
                             std::string(kSaveClick) + "wait 1\n" + failed + moveTo(294, 177) +
                             expectText(0, 0, "Secret Area!      ") +
                             std::string(kExitClick) + "wait 2\n";
  const RunResult run = runScript(save.dir(), script, failingWrites({"CRAFT.DAT"}));
  EXPECT_EQ(run.status, kStillRunning) << run.err;
  EXPECT_NE(run.err.find("CRAFT.DAT"), std::string::npos) << run.err;
  EXPECT_TRUE(differences(save.bytes(), save.onDisk()).empty());
}

// The window's title marks what SAVE has not yet put on the disk: a change until it is saved, and
// a SAVE that failed even with nothing changed, whose file and reason its note names, as the
// message box over the window does.
TEST(MainScreenSave, TheTitleIsMarkedFromAChangeOrAFailedSaveToASuccessfulSave) {
  const std::string clean = "expect-title Quartermaster\n", marked = "expect-title Quartermaster *\n";
  const std::string save(kSaveClick);
  for (const bool failing : {false, true}) {
    SaveFixture fixture(22);
    setUpBases(fixture);
    fixture.write();
    // A SAVE that worked says when; one that failed, where, why and what it leaves.
    const std::string failed = "expect-title Quartermaster (the last SAVE failed: CRAFT.DAT: Input/output error) *\n"
                               "expect-message SAVE failed in " +
                               fixture.dir().string() +
                               ": CRAFT.DAT: Input/output error. Nothing was written; your changes are still here.\n";
    const std::string script = failing ? clean + save + "wait 1\n" + failed + save + "wait 1\n" + failed
                                       : clean + hiddenWordChange() + marked + save + "wait 1\n" +
                                             "expect-title Quartermaster (saved 14:02)\n";
    std::vector<std::string> options = kCalendarAt1402;
    if (failing) options.insert(options.end(), {"--fail-write", "CRAFT.DAT"});
    const RunResult run = runScript(fixture.dir(), script, options, kInUtc);
    EXPECT_EQ(run.status, kStillRunning) << script << run.err;
  }
}

TEST(MainScreenSave, YesAfterAFailedSaveKeepsTheQuestionOpen) {
  SaveFixture save(21);
  setUpBases(save);
  save.write();
  const std::string asked = hiddenWordChange() + std::string(kExitClick) + std::string(kYesClick) + "wait 1\n" +
                            expectText(0, 0, "SAVE FAILED!");
  const RunResult open = runScript(save.dir(), asked, failingWrites({"IGLOB.DAT"}));
  EXPECT_EQ(open.status, kStillRunning) << open.err;
  // NO stays the user's own answer; the save on disk is as it was, the files written before
  // IGLOB.DAT failed put back too.
  const RunResult no = runScript(save.dir(), asked + std::string(kNoClick), failingWrites({"IGLOB.DAT"}));
  EXPECT_EQ(no.status, 0) << no.err;
  EXPECT_NE(no.err.find("IGLOB.DAT"), std::string::npos) << no.err;
  EXPECT_EQ(save.onDisk(), save.bytes());
}

// --- the window's close button ---------------------------------------------------------------------

TEST(MainScreenClose, EndsWhenNothingIsUnsavedAndAsksOtherwise) {
  const std::string change = hiddenWordChange();
  // The facility type editor's first figure up: a change made on another screen.
  const std::string editorChange = "click 250 115\nwait 2\nclick 146 39\nwait 2\n";
  const std::vector<ExitCase> cases{
      {"close unchanged", "close\nwait 1\n", allFilesFailing(), 0, false},
      {"close in an editor unchanged", "click 250 115\nwait 2\nclose\nwait 1\n", allFilesFailing(), 0, false},
      {"close with a change asks", change + "close\nwait 2\n", {}, kStillRunning, false},
      {"a second close does nothing", change + "close\nwait 2\nclose\nwait 2\n", {}, kStillRunning, false},
      {"close then yes", change + "close\nwait 2\nclose\nwait 2\n" + std::string(kYesClick), {}, 0, true},
      {"close then no", change + "close\nwait 2\n" + std::string(kNoClick), {}, 0, false},
      {"close on the hidden screen after the word",
       std::string(kOpenHidden) + "type XYZZY\nwait 1\nclose\nwait 2\n" + std::string(kYesClick), {}, 0, true},
  };
  for (const ExitCase& c : cases) {
    SaveFixture save(22);
    setUpBases(save);
    save.write();
    const RunResult run = runScript(save.dir(), c.script, c.options);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
    EXPECT_EQ(run.err.find("quartermaster:"), std::string::npos) << c.what << "\n" << run.err;
    EXPECT_EQ(differences(save.bytes(), save.onDisk()), c.written ? wordChanges(save) : std::vector<std::size_t>{})
        << c.what;
  }

  // Over an editor with a change: the question comes over it, and the editor stays behind.
  SaveFixture save(23);
  setUpBases(save);
  save.write();
  const RunResult run = runScript(save.dir(), editorChange + "close\nwait 2\n" + expectText(6, 24, "Access Lift       ") +
                                                  std::string(kYesClick));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(differences(save.bytes(), save.onDisk()), std::vector<std::size_t>{2336 + 4});
}

}  // namespace

namespace {

// Names of 19 to 22 bytes, the last filling its field with no NUL, shown before and after a
// short one: drawn up to their NUL or as far as the screen's right edge allows (21 characters;
// a 22nd would wrap onto the grid's first row), and wiped in full when the short one is shown.
TEST(MainScreenStart, LongBaseNamesAreShownInFullAndWipedInFull) {
  const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUV";
  const std::string_view shortName = kBaseNames[1];
  for (const std::size_t length : {19u, 20u, 21u, 22u}) {
    SCOPED_TRACE(length);
    SaveFixture save(12);
    setUpBases(save);
    for (std::size_t i = 0; i < 22; ++i)
      save.setByte(baseRecord(0) + i, i < length ? static_cast<std::uint8_t>(kAlphabet[i]) : 0);
    save.write();
    const std::string shown = kAlphabet.substr(0, std::min<std::size_t>(length, 21));
    const RunResult run = runScript(save.dir(), kRest + "shot long\n" + expectText(193, 8, shown) +
                                                    "click 215 48\n" + kRest + "shot short\n" +
                                                    expectText(193, 8, shortName) + "click 200 48\n" +
                                                    kRest + "shot again\n" + expectText(193, 8, shown) +
                                                    std::string(kExitClick));
    ASSERT_EQ(run.status, 0) << run.err;
    // Past the short name, up to the screen's edge, the field is the picture's plain ground.
    const int end = 193 + 6 * static_cast<int>(shortName.size());
    EXPECT_EQ(mismatches(shot(save, "short"), mainPicture(), end, 8, 320 - end, 8), 0);
    // Nothing of the long name lands on the grid, whether it was drawn before or after it.
    std::array<std::uint8_t, 36> grid{};
    grid.fill(255);
    EXPECT_EQ(tileMismatches(shot(save, "long"), grid), 0);
    EXPECT_EQ(tileMismatches(shot(save, "again"), grid), 0);
  }
}

}  // namespace
