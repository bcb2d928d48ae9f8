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
#include "shell/shell.hpp"

namespace {

struct Screen {
  void (*run)();
  int okX, okY;
};

const Screen kScreens[] = {
    {editors::runBaseLayoutEditor, 240, 155}, {editors::runInventoryEditor, 150, 180},
    {editors::runSoldierEditor, 40, 38},      {editors::runCraftEditor, 150, 178},
    {editors::runFacilityTypeEditor, 20, 10}, {editors::runFundingEditor, 150, 175},
};

void fillSave() {
  std::mt19937 random(5);
  for (auto& b : savedata::saveSet) b = static_cast<std::uint8_t>(random());
}

void BM_openScreen(benchmark::State& state) {
  const Screen& screen = kScreens[state.range(0)];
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
BENCHMARK(BM_openScreen)->DenseRange(0, 5);

}  // namespace
