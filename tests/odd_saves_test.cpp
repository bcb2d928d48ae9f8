// Saves that no game wrote: every byte 0x00, every byte 0xFF, random bytes, and names without a
// NUL. Each screen is opened on each of them through the runner and every control is stepped
// once: the names and numbers read back where they belong, nothing is drawn outside the fields
// (the frame equals the screen's picture everywhere else), and after SAVE the files differ from
// the save only at bytes that some control owns.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../fuzz/harness.hpp"
#include "../fuzz/screens.hpp"
#include "display/text.hpp"
#include "platform/platform.hpp"
#include "resources/text_tables.hpp"
#include "runner.hpp"
#include "support/picture_check.hpp"
#include "support/scenario.hpp"

namespace {

using qmfuzz::SaveBytes;
using qmfuzz::Spot;
using resources::PictureId;

enum class Odd { Zeros, Ones, Random, NoNul };
constexpr Odd kOdds[] = {Odd::Zeros, Odd::Ones, Odd::Random, Odd::NoNul};
const char* nameOf(Odd odd) {
  switch (odd) {
    case Odd::Zeros: return "zeros";
    case Odd::Ones: return "ones";
    case Odd::Random: return "random";
    default: return "no-nul";
  }
}

// The names run on in letters past their fields: the base names over all 22 bytes, the
// soldiers' over all 26 and on into the statistics.
SaveBytes oddSave(Odd odd) {
  SaveBytes save{};
  std::mt19937 random(11);
  for (auto& b : save) b = odd == Odd::Zeros ? 0 : odd == Odd::Ones ? 0xFF : static_cast<std::uint8_t>(random());
  if (odd == Odd::NoNul) {
    for (std::size_t b = 0; b < 8; ++b)
      for (std::size_t i = 0; i < 22; ++i) save[b * 292 + i] = static_cast<std::uint8_t>('A' + i);
    for (std::size_t k = 0; k < 250; ++k)
      for (std::size_t i = 16; i < 42; ++i) save[savedata::kSoldierFile + k * 68 + i] = static_cast<std::uint8_t>('a' + i - 16);
  }
  return save;
}

std::uint16_t wordIn(const SaveBytes& save, std::size_t at) {
  return static_cast<std::uint16_t>(save[at] | (save[at + 1] << 8));
}
std::string number3(int value) {
  display::formatNumber3(value);
  return display::NumText3.data();
}
std::string number5(std::uint16_t value) {
  display::formatNumber5(value);
  return display::NumText5.data();
}

// --- the screens ---------------------------------------------------------------------------------

struct Box {
  int x, y, width, height;
};
struct Text {
  int x, y;
  std::string text;
};

struct Screen {
  const char* name;
  int menu;  // the menu button that opens it; -1 the main screen itself, 6 the hidden screen
  PictureId picture;
  int pictureLeft;  // the screen column where the picture's column 0 stands
  std::vector<Box> fields;  // where the screen draws names, numbers, tiles and faces
  std::vector<Text> (*texts)(const SaveBytes& save);  // what it shows on opening
};

std::vector<Box> rows(int x, int width, int firstY, int step, int count) {
  std::vector<Box> boxes;
  for (int i = 0; i < count; ++i) boxes.push_back({x, firstY + step * i, width, 8});
  return boxes;
}
std::vector<Box> joined(std::vector<Box> a, const std::vector<Box>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The base name stops at the screen's edge; the names that fit read whole.
std::vector<Text> mainTexts(const SaveBytes& save) {
  std::vector<Text> texts{{0, 0, std::string(resources::facilityName(save[savedata::kBaseGrid]))}};
  if (save[0] == 'A') texts.push_back({193, 8, "ABCDEFGHIJKLMNOPQRSTU"});
  return texts;
}

std::vector<Text> inventoryTexts(const SaveBytes& save) {
  std::vector<Text> texts;
  for (int line = 0; line < 16; ++line) {
    const std::size_t at = savedata::kBaseStock + resources::inventorySlot(line);
    texts.push_back({26, 40 + 8 * line, std::string(resources::itemName(line))});
    texts.push_back({264, 40 + 8 * line, line < 2 ? number3(save[at]) : number5(wordIn(save, at))});
  }
  return texts;
}

std::vector<Text> soldierTexts(const SaveBytes& save) {
  const std::size_t r = savedata::kSoldierFile;
  std::vector<Text> texts{{178, 48, number5(wordIn(save, r + 8))}, {261, 48, number5(wordIn(save, r + 10))},
                          {29, 48, std::string(resources::rankName(wordIn(save, r)))},
                          {185, 36, std::string(resources::armourName(save[r + 62]))}};
  // The plain statistics by row: ORIGINAL and ADDED offsets (0: no ADDED value).
  constexpr int kRows[][3] = {{82, 42, 53},  {94, 44, 55},  {106, 43, 54}, {130, 45, 56}, {142, 47, 58},
                              {154, 48, 59}, {166, 46, 57}, {178, 49, 0},  {190, 50, 0}};
  for (const auto& row : kRows) {
    texts.push_back({130, row[0], number3(save[r + row[1]])});
    if (row[2] != 0) texts.push_back({191, row[0], number3(save[r + row[2]])});
  }
  if (save[r + 16] == 'a') texts.push_back({37, 9, "abcdefghijklmnopqrstuvwxyz"});
  return texts;
}

std::vector<Text> craftTexts(const SaveBytes& save) {
  const std::size_t r = savedata::kCraftFile;
  return {{158, 9, "001"},
          {59, 24, number3(save[r + 10])},
          {140, 24, number5(wordIn(save, r + 14))},
          {232, 24, number5(wordIn(save, r + 24))},
          {83, 65, number3(save[r + 2])},
          {217, 65, number3(save[r + 6])},
          {48, 57, std::string(resources::weaponName(save[r + 1]))},
          {161, 57, std::string(resources::weaponName(save[r + 5]))},
          {135, 115, std::string(resources::craftTypeName(save[r]))}};
}

std::vector<Text> facilityTypeTexts(const SaveBytes& save) {
  const std::size_t r = savedata::kFacilFile;
  return {{6, 24, std::string(resources::facilityName(0))}, {99, 35, number3(save[r + 4])},
          {99, 46, number5(wordIn(save, r + 2))},           {99, 57, number3(save[r + 5])},
          {88, 68, number5(wordIn(save, r + 8))},           {88, 79, number3(save[r + 10])}};
}

std::vector<Text> fundingTexts(const SaveBytes& save) {
  std::vector<Text> texts;
  for (int row = 0; row < 16; ++row) {
    const std::size_t r = savedata::kDiplomFile + 36 * static_cast<std::size_t>(row);
    texts.push_back({146, 40 + 8 * row, number5(wordIn(save, r + 4))});
    texts.push_back({240, 40 + 8 * row, number3(save[r + 28])});
  }
  return texts;
}

std::vector<Text> noTexts(const SaveBytes&) { return {}; }

std::vector<Box> mainFields() {
  std::vector<Box> boxes{{0, 0, 118, 8}, {193, 8, 126, 8}, {192, 41, 128, 16}, {192, 58, 128, 77}};
  for (int s = 0; s < 36; ++s) boxes.push_back({32 * (s % 6), 9 + 32 * (s / 6), 31, 31});
  return boxes;
}

const std::vector<Screen>& screens() {
  static const std::vector<Screen> list{
      {"main", -1, PictureId::MainPicture, 0, mainFields(), mainTexts},
      {"base-layout", 0, PictureId::BaseLayoutPicture, 192,
       {{235, 38, 31, 31}, {197, 97, 118, 8}, {259, 121, 18, 8}, {230, 151, 45, 12}}, noTexts},
      {"inventory", 1, PictureId::InventoryPicture, 0, {{26, 40, 126, 128}, {264, 40, 30, 128}}, inventoryTexts},
      {"soldier", 2, PictureId::SoldierPicture, 0,
       joined(joined({{37, 9, 156, 8}, {4, 4, 26, 23}, {29, 48, 48, 8}, {185, 36, 90, 8}, {178, 48, 30, 8},
                      {261, 48, 30, 8}},
                     rows(130, 18, 82, 12, 10)),
              rows(191, 18, 82, 12, 8)),
       soldierTexts},
      {"craft", 3, PictureId::CraftPicture, 0,
       {{158, 9, 18, 8}, {59, 24, 18, 8}, {140, 24, 30, 8}, {232, 24, 30, 8}, {48, 57, 84, 8}, {161, 57, 84, 8},
        {83, 65, 18, 8}, {217, 65, 18, 8}, {135, 115, 72, 8}, {144, 133, 33, 34}},
       craftTexts},
      {"facility-type", 4, PictureId::FacilityTypePicture, 0,
       {{248, 33, 31, 31}, {6, 24, 118, 8}, {99, 35, 18, 8}, {99, 46, 30, 8}, {99, 57, 18, 8}, {88, 68, 30, 8},
        {88, 79, 18, 8}},
       facilityTypeTexts},
      {"funding", 5, PictureId::FundingPicture, 0, joined(rows(146, 30, 40, 8, 16), rows(240, 30, 40, 8, 16)),
       fundingTexts},
      {"hidden", 6, PictureId::HiddenPicture, 0, {{0, 0, 84, 8}}, noTexts},
  };
  return list;
}

// --- the scripts ---------------------------------------------------------------------------------

void click(std::ostringstream& script, Spot spot, const char* command = "click") {
  script << command << ' ' << spot.x << ' ' << spot.y << '\n';
}

void open(std::ostringstream& script, const Screen& screen) {
  if (screen.menu < 0) return;
  if (screen.menu == 6) {
    script << "move 294 177\nwait 1\n";
    click(script, qmfuzz::kHiddenSpot);
    return;
  }
  click(script, qmfuzz::menuButton(screen.menu));
  if (screen.menu == 0) click(script, qmfuzz::gridSquare(0));
}

// Every control but OK once with the left button, the arrows once more with the right.
void stepEveryControl(std::ostringstream& script, const Screen& screen) {
  if (screen.menu < 0) {
    for (int s = 0; s < 36; ++s) script << "move " << qmfuzz::gridSquare(s).x << ' ' << qmfuzz::gridSquare(s).y << "\nwait 1\n";
    for (int b = 0; b < 8; ++b) click(script, qmfuzz::baseButton(b));
    return;
  }
  if (screen.menu == 6) {
    script << "type XYZZY\nwait 1\nexpect-text 0 0 QUILLO ROCKS!!\n";
    return;
  }
  const auto spots = qmfuzz::kEditorSpots[static_cast<std::size_t>(screen.menu)];
  for (std::size_t i = 1; i < spots.size(); ++i) click(script, spots[i]);
  for (std::size_t i = 1; i < spots.size(); ++i) click(script, spots[i], "rclick");
}

void close(std::ostringstream& script, const Screen& screen) {
  if (screen.menu < 0) return;
  if (screen.menu == 6)
    click(script, {100, 100});
  else
    click(script, qmfuzz::kEditorSpots[static_cast<std::size_t>(screen.menu)][0]);
}

// --- running it ----------------------------------------------------------------------------------

// The runner in this process, in the fixture's folder, so that the frame it leaves can be read.
int runHere(const qmtest::SaveFixture& folder, const std::string& script) {
  const replay::ParseResult parsed = replay::parseScript(script);
  EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.dir());
  const int status = replay::run(parsed.commands, {});
  std::filesystem::current_path(before);
  return status;
}

// Where the frame differs from the picture outside the screen's fields, as "(x, y)".
std::string strayPixels(const Screen& screen) {
  const std::vector<std::uint8_t> picture = qmtest::decodePixels(screen.picture);
  const auto frame = platform::videoMemory();
  std::ostringstream stray;
  int count = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = screen.pictureLeft; x < 320; ++x) {
      bool inField = false;
      for (const Box& box : screen.fields)
        inField = inField || (box.x <= x && x < box.x + box.width && box.y <= y && y < box.y + box.height);
      const std::size_t at = static_cast<std::size_t>(320 * y + x);
      if (inField || frame[at] == picture[at - static_cast<std::size_t>(screen.pictureLeft)]) continue;
      if (count++ < 8) stray << " (" << x << ", " << y << ")";
    }
  }
  if (count > 8) stray << " and " << count - 8 << " more";
  return stray.str();
}

class OddSave : public testing::TestWithParam<Odd> {};

TEST_P(OddSave, EveryScreenDrawsInsideItsFieldsWhileEveryControlSteps) {
  const SaveBytes save = oddSave(GetParam());
  for (const Screen& screen : screens()) {
    SCOPED_TRACE(screen.name);
    qmtest::SaveFixture folder;
    folder.bytes() = save;
    folder.write();
    std::ostringstream script;
    script << "wait 1\n";
    if (screen.menu < 0) script << "move 15 24\nwait 1\n";
    open(script, screen);
    for (const Text& text : screen.texts(save)) script << "expect-text " << text.x << ' ' << text.y << ' ' << text.text << '\n';
    stepEveryControl(script, screen);
    // The pointer goes where it hides nothing the check looks at; the run ends on this screen.
    script << "move 319 199\nwait 1\n";
    EXPECT_EQ(runHere(folder, script.str()), replay::kScriptOver);
    EXPECT_EQ(strayPixels(screen), "") << "drawn outside the fields";
  }
}

TEST_P(OddSave, SaveAfterEveryControlChangesOnlyOwnedBytes) {
  qmtest::SaveFixture folder;
  folder.bytes() = oddSave(GetParam());
  folder.write();
  std::ostringstream script;
  script << "wait 1\n";
  for (const Screen& screen : screens()) {
    open(script, screen);
    stepEveryControl(script, screen);
    close(script, screen);
  }
  script << qmtest::kSaveAndExit;
  EXPECT_EQ(qmtest::runScript(folder.dir(), script.str()).status, 0);
  const qmtest::SaveBytes after = folder.onDisk();
  const auto stray = qmfuzz::unownedChange(folder.bytes(), after);
  EXPECT_FALSE(stray) << "byte " << *stray << " changed, and no control owns it";
  EXPECT_NE(after, folder.bytes()) << "the controls changed nothing";
}

INSTANTIATE_TEST_SUITE_P(Saves, OddSave, testing::ValuesIn(kOdds),
                         [](const testing::TestParamInfo<Odd>& param) {
                           std::string name = nameOf(param.param);
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
