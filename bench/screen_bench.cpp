// A whole screen opened: its picture shown and its first draws made, up to the moment it polls.
// Each editor is run in full on the headless machine; a press and release of its OK button,
// placed at the very first poll, closes it again, so the figure is the opening plus a handful of
// polls.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "editors/editors.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "savedata/save_set.hpp"
#include "savedata/catalogue.hpp"
#include "savedata/history.hpp"
#include "savedata/session.hpp"
#include "shell/edit_keys.hpp"
#include "shell/main_screen.hpp"

namespace {

struct Screen {
  void (*run)();
  int okX, okY;
};

// Each editor is given base 0 of a session of its own, and no undo or redo key.
savedata::Session session;
std::uint8_t inventoryScroll = 0;
const editors::EditKeys noEditKeys = [] { return false; };
constexpr Screen kBaseLayout{[] { editors::runBaseLayoutEditor(session, noEditKeys); }, 240, 155};
constexpr Screen kInventory{[] { editors::runInventoryEditor(session, noEditKeys, inventoryScroll); }, 150, 180};
constexpr Screen kSoldier{[] { editors::runSoldierEditor(session, noEditKeys); }, 40, 38};
constexpr Screen kCraft{[] { editors::runCraftEditor(session, noEditKeys); }, 150, 178};
constexpr Screen kFacilityType{[] { editors::runFacilityTypeEditor(session, noEditKeys); }, 20, 10};
constexpr Screen kFunding{[] { editors::runFundingEditor(session, noEditKeys); }, 150, 175};

void fillSave() {
  std::mt19937 random(5);
  for (auto& b : session.saveSet) b = static_cast<std::uint8_t>(random());
}

void BM_openScreen(benchmark::State& state, Screen screen) {
  fillSave();
  for (auto _ : state) {
    headless::configure({});
    platform::mouseReset();
    headless::movePointer(screen.okX, screen.okY);
    headless::setButton(0, true);
    // Let go of the button a few polls after the opening draws, once the screen has seen it.
    const std::uint64_t start = headless::now();
    headless::setClockHook([start](std::uint64_t now) {
      if (now == start + 10) headless::setButton(0, false);
    });
    screen.run();
  }
  headless::setClockHook({});
}
// The main screen as it comes back after an editor: picture, grid, mini-maps, labels, frame and
// name.
void BM_repaintMainScreen(benchmark::State& state) {
  fillSave();
  headless::configure({});
  platform::mouseReset();
  shell::MainScreen screen(session);
  for (auto _ : state) shell::repaintMainScreen(screen);
}
BENCHMARK(BM_repaintMainScreen);

// An undo or a redo on the main screen, by its key, and the screen drawn again: the key taken out
// of the buffer, the change put back, the title's note put into words, and the whole screen
// repainted (more than the grid and the mini-maps that an undo there draws again, and more than
// any editor draws again for one).
void BM_undoAndRedraw(benchmark::State& state) {
  fillSave();
  headless::configure({});
  platform::mouseReset();
  shell::MainScreen screen(session);
  savedata::step(session, *savedata::fieldNamed("base.1.square.1.1.facility"), 1);
  bool undoing = true;
  for (auto _ : state) {
    headless::typeKey(undoing ? platform::kUndoKey : platform::kRedoKey);
    if (!shell::answerEditKeys(session, screen.editNote)) state.SkipWithError("nothing was undone or redone");
    shell::repaintMainScreen(screen);
    undoing = !undoing;
  }
}
BENCHMARK(BM_undoAndRedraw);

BENCHMARK_CAPTURE(BM_openScreen, BaseLayout, kBaseLayout);
BENCHMARK_CAPTURE(BM_openScreen, Inventory, kInventory);
BENCHMARK_CAPTURE(BM_openScreen, Soldier, kSoldier);
BENCHMARK_CAPTURE(BM_openScreen, Craft, kCraft);
BENCHMARK_CAPTURE(BM_openScreen, FacilityType, kFacilityType);
BENCHMARK_CAPTURE(BM_openScreen, Funding, kFunding);

}  // namespace
