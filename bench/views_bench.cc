// Rebuilding the Fantasy Games page after a statistics package: the games
// grid of a 12-team league and both franchise blocks of the selected
// matchup with every scoring line shown. The live cycle pays this on every
// update while the page is shown.

#include <benchmark/benchmark.h>

#include "scoring_fixture.h"
#include "views/fantasy_games.h"

namespace scrimlet::views {
namespace {

using bench::Fixture;
using bench::kSeason;
using bench::kWeek;

void BM_BuildFantasyGamesGrid(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  scoring::CalculateScores(f.book, f.Environment(), kSeason, kWeek, true);
  scoring::ScoreWeek(f.book, f.Environment(), kWeek);
  const ViewData data{*f.nfl, f.stats, f.league, f.book, kSeason, kWeek, 0, 1};
  FantasyGamesOptions options;
  options.stats_detail = true;
  options.two_franchises = true;
  options.potential_bench = true;
  options.time_line = true;
  FantasyGamesPage page;
  page.selected_game_row = 1;
  for (auto _ : state) {
    BuildFantasyGamesGrid(data, options, page);
    benchmark::DoNotOptimize(page.detail.RowCount());
  }
  state.counters["games_rows"] = page.games.RowCount();
  state.counters["detail_rows"] = page.detail.RowCount();
}
BENCHMARK(BM_BuildFantasyGamesGrid)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace scrimlet::views

BENCHMARK_MAIN();
