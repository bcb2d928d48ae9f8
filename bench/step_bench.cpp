// One step of a held arrow as the editors make it: the field's change recorded in the session's
// history, the field wiped by decoding the whole picture, the value formatted and drawn. A tick is
// about 54.9 ms; a step should cost well under 0.1% of it.
#include <benchmark/benchmark.h>

#include <string_view>

#include "display/screen.hpp"
#include "editors/figure.hpp"
#include "platform/headless/headless.hpp"
#include "savedata/history.hpp"
#include "savedata/record_fields.hpp"
#include "savedata/session.hpp"

namespace {

using display::at;
using display::PictureId;
using savedata::RecordKind;

// Steps held as one press: every step joins the one change of the hold.
void holdSteps(benchmark::State& state, PictureId picture, const savedata::Record& record, std::string_view part,
               display::ScreenOffset place) {
  headless::configure({});
  savedata::Session session;
  const editors::Figure figure = editors::figure(part, place);
  const savedata::Field& field = figure.of(record);
  const savedata::Press hold(session);
  for (auto _ : state) {
    savedata::step(session, field, 1);
    figure.redraw(picture, field, session.saveSet);
  }
}

void BM_stepInventoryFigure(benchmark::State& state) {
  holdSteps(state, PictureId::InventoryPicture, {RecordKind::StoreLine, 1, 0, 0, 3}, {}, at(264, 40));
}
BENCHMARK(BM_stepInventoryFigure);

void BM_stepSoldierStatistic(benchmark::State& state) {
  holdSteps(state, PictureId::SoldierPicture, {RecordKind::Soldier, 1}, "original.time-units", at(130, 82));
}
BENCHMARK(BM_stepSoldierStatistic);

void BM_stepFundingFigure(benchmark::State& state) {
  holdSteps(state, PictureId::FundingPicture, {RecordKind::Country, 1}, "funding", at(146, 40));
}
BENCHMARK(BM_stepFundingFigure);

}  // namespace
