// The facility type editor through the runner: the type arrows, the five figures with their
// wraps, the right button's thousands, the unsaved mark, and the bytes it must not touch.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/text_tables.hpp"
#include "support/scenario.hpp"

namespace {

using qmtest::digits;
using qmtest::expectText;
using qmtest::runScript;
using qmtest::SaveFixture;

constexpr std::size_t record(int type) { return savedata::kFacilFile + 16 * type; }
constexpr std::size_t kTime = 4, kCost = 2, kMaintenance = 5, kDefense = 8, kAccuracy = 10;

const std::string kOpen = "click 250 115\n";  // MODIFY FACILITIES
const std::string kOk = "click 20 10\n";

// Arrow rows: the type's, then the figures' in screen order.
constexpr int kTypeRow = 25, kTimeRow = 36, kCostRow = 47, kMaintenanceRow = 58, kDefenseRow = 69,
              kAccuracyRow = 80;
std::string arrow(const char* command, bool up, int rowY) {
  return std::string(command) + " " + (up ? "146 " : "158 ") + std::to_string(rowY + 3) + "\n";
}

// The whole panel of one type, as it must read.
std::string expectPanel(SaveFixture& save, int type) {
  const auto& b = save.bytes();
  return expectText(6, 24, std::string(resources::facilityName(static_cast<std::uint8_t>(type)))) +
         expectText(99, 35, digits(b[record(type) + kTime], 3)) +
         expectText(99, 46, digits(save.word(record(type) + kCost), 5)) +
         expectText(99, 57, digits(b[record(type) + kMaintenance], 3)) +
         expectText(88, 68, digits(save.word(record(type) + kDefense), 5)) +
         expectText(88, 79, digits(b[record(type) + kAccuracy], 3));
}

TEST(FacilityTypeEditor, TypesWrapBothWaysOneStepPerClickAndAlwaysOpenOnTheFirst) {
  SaveFixture save(11);
  save.write();
  std::string script = kOpen + expectPanel(save, 0);
  script += arrow("click", false, kTypeRow) + expectPanel(save, 16);  // 0 down is 16
  script += arrow("click", true, kTypeRow) + expectPanel(save, 0);    // 16 up is 0
  // Held far past the first delay, the arrow still steps once, and the new type shows on the
  // release.
  script += arrow("move", true, kTypeRow) + "press left\nwait 40\n" + expectPanel(save, 0) +
            "release left\nwait 1\n" + expectPanel(save, 1);
  script += arrow("click", true, kTypeRow) + arrow("click", true, kTypeRow) + expectPanel(save, 3);
  script += kOk + kOpen + expectPanel(save, 0);
  // Choosing types changed nothing: EXIT ends the program without asking.
  script += kOk + std::string(qmtest::kExitClick);
  const auto result = runScript(save.dir(), script);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(qmtest::differences(save.bytes(), save.onDisk()).empty());
}

TEST(FacilityTypeEditor, FiguresWrapInTheirWidthsAndThousandsShowAfterTheRelease) {
  SaveFixture save(12);
  save.setByte(record(0) + kTime, 255);
  save.setWord(record(0) + kCost, 0);
  save.setByte(record(0) + kMaintenance, 0);
  save.setWord(record(0) + kDefense, 65535);
  save.setByte(record(0) + kAccuracy, 40);
  save.setWord(record(16) + kCost, 64600);
  save.setWord(record(16) + kDefense, 500);
  save.write();
  const qmtest::SaveBytes before = save.bytes();

  std::string script = kOpen;
  script += arrow("click", true, kTimeRow) + expectText(99, 35, "000");
  script += arrow("click", false, kMaintenanceRow) + expectText(99, 57, "255");
  // A thousand down from 0, shown only once the right button is up.
  script += arrow("move", false, kCostRow) + "press right\nwait 5\n" + expectText(99, 46, "00000") +
            "release right\nwait 1\n" + expectText(99, 46, "64536");
  script += arrow("rclick", true, kDefenseRow) + expectText(88, 68, "00999");
  script += arrow("click", false, kDefenseRow) + expectText(88, 68, "00998");
  // Held for 20 ticks: a step at the press, one after the first delay, then one a tick.
  script += arrow("move", true, kAccuracyRow) + "press left\nwait 20\nrelease left\nwait 1\n" +
            expectText(88, 79, "050");
  // The figures of another type.
  script += arrow("click", false, kTypeRow);
  script += arrow("rclick", true, kCostRow) + expectText(99, 46, "00064");
  script += arrow("rclick", false, kDefenseRow) + expectText(88, 68, "65036");
  script += arrow("click", true, kCostRow) + expectText(99, 46, "00065");
  script += kOk + std::string(qmtest::kSaveAndExit);
  const auto result = runScript(save.dir(), script);
  ASSERT_EQ(result.status, 0) << result.err;

  save.setByte(record(0) + kTime, 0);
  save.setWord(record(0) + kCost, 64536);
  save.setByte(record(0) + kMaintenance, 255);
  save.setWord(record(0) + kDefense, 998);
  save.setByte(record(0) + kAccuracy, 50);
  save.setWord(record(16) + kCost, 65);
  save.setWord(record(16) + kDefense, 65036);
  const qmtest::SaveBytes disk = save.onDisk();
  EXPECT_EQ(qmtest::differences(save.bytes(), disk), std::vector<std::size_t>{});
  // Whatever changed lies in the five figures of a record: +0, +1, +6, +7 and +11 to +15 never.
  const std::set<std::size_t> figureBytes{2, 3, 4, 5, 8, 9, 10};
  for (const std::size_t at : qmtest::differences(before, disk)) {
    ASSERT_GE(at, savedata::kFacilFile);
    ASSERT_LT(at, savedata::kDiplomFile);
    EXPECT_TRUE(figureBytes.count((at - savedata::kFacilFile) % 16)) << "byte " << at;
  }
}

TEST(FacilityTypeEditor, TheRightButtonOnlyWaitsOffTheWordFiguresAndOnlyFieldStepsAreUnsaved) {
  SaveFixture save(13);
  save.write();
  std::string script = kOpen;
  for (const int row : {kTypeRow, kTimeRow, kMaintenanceRow, kAccuracyRow})
    script += arrow("rclick", true, row) + arrow("rclick", false, row);
  script += expectPanel(save, 0) + kOk + std::string(qmtest::kExitClick);
  auto result = runScript(save.dir(), script);
  EXPECT_EQ(result.status, 0) << "EXIT asked after right presses that change nothing";

  // One left step is a change: EXIT asks (the runner ends with the program still running).
  result = runScript(save.dir(), kOpen + arrow("click", true, kAccuracyRow) + kOk +
                                     std::string(qmtest::kExitClick));
  EXPECT_EQ(result.status, 3);
  // So is one thousand: EXIT asks and YES writes it.
  result = runScript(save.dir(), kOpen + arrow("rclick", true, kDefenseRow) + kOk +
                                     std::string(qmtest::kExitClick) + "click 199 80\n");
  EXPECT_EQ(result.status, 0);
  const std::uint16_t defense = save.word(record(0) + kDefense);
  save.setWord(record(0) + kDefense, static_cast<std::uint16_t>(defense + 1000));
  EXPECT_EQ(qmtest::differences(save.bytes(), save.onDisk()), std::vector<std::size_t>{});
}

}  // namespace
