// A new user's first session on the demo save: every screen of the main menu opened in turn, one
// figure changed in each, SAVE, EXIT; then the program started again on the same folder shows
// every change, and the files hold exactly those changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/scenario.hpp"

namespace {

using qmtest::digits;
using qmtest::expectText;
using qmtest::runScript;
using qmtest::SaveFixture;

// One figure per screen: where it lies in the SaveSet, how it is shown, and the clicks that
// open the screen, change it once and close the screen again.
struct Stop {
  std::size_t offset;
  bool word;
  int step;  // what the change adds
  std::string open, pick, change, ok;
  int x, y;  // where the figure is drawn
};

const Stop kTour[] = {
    // EDIT BASE: square 0 of base 0, its days left up by one.
    {savedata::kBaseFile + savedata::kBaseDaysLeft, false, 1, "click 250 63\n",
     "click 15 24\n", "click 283 125\n", "click 250 155\n", 259, 121},
    // EDIT INVENTORY: the third line, STINGRAY LAUNCHER, up by one.
    {savedata::kBaseFile + savedata::kBaseStock + 2, true, 1, "click 250 76\n", "",
     "click 238 59\n", "click 150 180\n", 264, 56},
    // SOLDIERS: the first soldier's MISSIONS up by one.
    {savedata::kSoldierFile + 8, true, 1, "click 250 89\n", "", "click 212 52\n",
     "click 40 38\n", 178, 48},
    // MODIFY CRAFT: the first craft's SPEED up by one.
    {savedata::kCraftFile + 14, true, 1, "click 250 102\n", "", "click 184 28\n",
     "click 150 178\n", 140, 24},
    // MODIFY FACILITIES: Access Lift's Construction Cost up a thousand with the right button.
    {savedata::kFacilFile + 2, true, 1000, "click 250 115\n", "",
     "rclick 146 50\n", "click 20 10\n", 99, 46},
    // MODIFY FUNDING: the first country's Funding down by one.
    {savedata::kDiplomFile + 4, true, -1, "click 250 128\n", "", "click 135 44\n",
     "click 150 175\n", 146, 40},
};

unsigned valueAt(const qmtest::SaveBytes& bytes, const Stop& stop) {
  return stop.word ? unsigned(bytes[stop.offset] | bytes[stop.offset + 1] << 8)
                   : bytes[stop.offset];
}

std::string shown(unsigned value, const Stop& stop) {
  return stop.word ? digits(value & 0xFFFF, 5) : digits(value & 0xFF, 3);
}

TEST(Tour, EveryScreenChangesOneFigureAndTheNextRunShowsThemAll) {
  SaveFixture save;
  const std::string make = std::string(QM_DEMO_SAVE) + " '" + save.dir().string() + "' >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  const qmtest::SaveBytes demo = save.onDisk();
  save.bytes() = demo;

  std::string first, second;
  for (const Stop& stop : kTour) {
    const unsigned before = valueAt(demo, stop), after = before + stop.step;
    first += stop.open + stop.pick + expectText(stop.x, stop.y, shown(before, stop)) +
             stop.change + expectText(stop.x, stop.y, shown(after, stop)) + stop.ok;
    second += stop.open + stop.pick + expectText(stop.x, stop.y, shown(after, stop)) + stop.ok;
    if (stop.word)
      save.setWord(stop.offset, static_cast<std::uint16_t>(after));
    else
      save.setByte(stop.offset, static_cast<std::uint8_t>(after));
  }
  auto result = runScript(save.dir(), first + std::string(qmtest::kSaveAndExit));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(qmtest::differences(save.bytes(), save.onDisk()), std::vector<std::size_t>{});

  // Only looking: EXIT ends the second run without asking, and nothing is written.
  result = runScript(save.dir(), second + std::string(qmtest::kExitClick));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(qmtest::differences(save.bytes(), save.onDisk()), std::vector<std::size_t>{});
}

}  // namespace
