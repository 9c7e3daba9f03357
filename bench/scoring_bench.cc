// Scoring a busy week: every player's points from about 1,700 statistics
// lines under a 60-rule set with individual defensive players, then the
// franchise scores of a 12-team league with 20-player rosters. The live
// cycle pays both after every statistics package.

#include <benchmark/benchmark.h>

#include "scoring/projections.h"
#include "scoring_fixture.h"

namespace scrimlet::scoring {
namespace {

using bench::Fixture;
using bench::kSeason;
using bench::kWeek;

void BM_CalculateScores(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  const ScoringEnvironment env = f.Environment();
  for (auto _ : state) {
    CalculateScores(f.book, env, kSeason, kWeek, true);
    benchmark::DoNotOptimize(f.book.scores.Week(kSeason, kWeek).data());
  }
  state.counters["lines"] = f.lines;
  state.counters["rules"] = static_cast<double>(f.book.rules.rules.size());
  state.counters["detail_lines"] = f.book.stat_points.count();
  state.counters["scores"] = static_cast<double>(f.book.scores.Week(kSeason, kWeek).size());
}
BENCHMARK(BM_CalculateScores)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_ScoreWeek(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  const ScoringEnvironment env = f.Environment();
  CalculateScores(f.book, env, kSeason, kWeek, true);
  for (auto _ : state) {
    ScoreWeek(f.book, env, kWeek);
    benchmark::DoNotOptimize(f.league.games[1].home_score);
  }
}
BENCHMARK(BM_ScoreWeek)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What the live cycle pays per package: the week's points dropped, then
// the franchise scores, which recompute them.
void BM_LiveUpdate(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  const ScoringEnvironment env = f.Environment();
  for (auto _ : state) {
    f.book.stat_points.Clear();
    RemoveWeekScores(f.book, kSeason, kWeek);
    ScoreWeek(f.book, env, kWeek);
    benchmark::DoNotOptimize(f.league.games[1].home_score);
  }
}
BENCHMARK(BM_LiveUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The projections the live cycle adds after each package, the earlier
// weeks' history already built: every starter's rest of the game and each
// matchup's chances.
void BM_ProjectWeek(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  const ScoringEnvironment env = f.Environment();
  CalculateScores(f.book, env, kSeason, kWeek, true);
  ScoreWeek(f.book, env, kWeek);
  ProjectWeek(f.book, env, kWeek);
  for (auto _ : state) {
    ProjectWeek(f.book, env, kWeek);
    benchmark::DoNotOptimize(f.book.projections.games[1].away_win);
  }
}
BENCHMARK(BM_ProjectWeek)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The first projection of a week after a league load: the history of the
// earlier weeks counted again (their points are kept).
void BM_ProjectWeekWithHistory(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  const ScoringEnvironment env = f.Environment();
  CalculateScores(f.book, env, kSeason, kWeek, true);
  ScoreWeek(f.book, env, kWeek);
  for (auto _ : state) {
    f.book.history = SeasonHistory{};
    ProjectWeek(f.book, env, kWeek);
    benchmark::DoNotOptimize(f.book.projections.games[1].away_win);
  }
}
BENCHMARK(BM_ProjectWeekWithHistory)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace scrimlet::scoring

BENCHMARK_MAIN();
