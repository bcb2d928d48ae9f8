// One step of a held arrow as the editors make it: the field wiped by decoding the whole picture,
// the value formatted and drawn. A tick is about 54.9 ms; a step should cost well under 0.1% of it.
#include <benchmark/benchmark.h>

#include "display/screen.hpp"
#include "editors/figure_field.hpp"
#include "platform/headless/headless.hpp"

namespace {

using display::at;
using display::PictureId;

void BM_stepInventoryFigure(benchmark::State& state) {
  headless::configure({});
  std::uint16_t value = 0;
  for (auto _ : state) editors::redrawNumber5(PictureId::InventoryPicture, ++value, at(264, 40));
}
BENCHMARK(BM_stepInventoryFigure);

void BM_stepSoldierStatistic(benchmark::State& state) {
  headless::configure({});
  int value = 0;
  for (auto _ : state) editors::redrawNumber3(PictureId::SoldierPicture, ++value & 0xFF, at(130, 82));
}
BENCHMARK(BM_stepSoldierStatistic);

void BM_stepFundingFigure(benchmark::State& state) {
  headless::configure({});
  std::uint16_t value = 0;
  for (auto _ : state) editors::redrawNumber5(PictureId::FundingPicture, ++value, at(146, 40), 30);
}
BENCHMARK(BM_stepFundingFigure);

}  // namespace
