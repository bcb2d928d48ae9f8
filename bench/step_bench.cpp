// One step of a held arrow as the editors make it: the field wiped by decoding the whole picture,
// the value formatted and drawn. A tick is about 54.9 ms; a step should cost well under 0.1% of it.
#include <benchmark/benchmark.h>

#include "display/screen.hpp"
#include "editors/figure.hpp"
#include "platform/headless/headless.hpp"

namespace {

using display::at;
using display::PictureId;

void BM_stepInventoryFigure(benchmark::State& state) {
  headless::configure({});
  std::uint16_t value = 0;
  const editors::Figure figure = editors::wordFigure(0, at(264, 40));
  for (auto _ : state) figure.redrawValue(PictureId::InventoryPicture, ++value);
}
BENCHMARK(BM_stepInventoryFigure);

void BM_stepSoldierStatistic(benchmark::State& state) {
  headless::configure({});
  int value = 0;
  const editors::Figure figure = editors::byteFigure(0, at(130, 82));
  for (auto _ : state) figure.redrawValue(PictureId::SoldierPicture, ++value & 0xFF);
}
BENCHMARK(BM_stepSoldierStatistic);

void BM_stepFundingFigure(benchmark::State& state) {
  headless::configure({});
  std::uint16_t value = 0;
  const editors::Figure figure = editors::wordFigure(0, at(146, 40), 30);
  for (auto _ : state) figure.redrawValue(PictureId::FundingPicture, ++value);
}
BENCHMARK(BM_stepFundingFigure);

}  // namespace
