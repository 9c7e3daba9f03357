// Scoring a busy week: every player's points from about 1,700 statistics
// lines under a 60-rule set with individual defensive players, then the
// franchise scores of a 12-team league with 20-player rosters. The live
// cycle pays both after every statistics package.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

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

// Every game of the fixture's week in its second quarter while it lives,
// so that every starter has some of his game still to play; the week is
// final again afterwards.
class MidGame {
 public:
  explicit MidGame(Fixture& f) : f_(f), states_(f.stats.game_states) {
    nfldata::StatArray& lines = f.stats.weeks[kWeek];
    for (int team = 1; team <= std::min(f.stats.teams, lines.line_count()); ++team) {
      if (lines[team].opponent == 0) continue;
      lines[team].game_status = nfldata::kGameInProgress;
      nfldata::TeamGameState& s = f.stats.game_states[static_cast<size_t>(team)];
      s.week = kWeek;
      s.period = 2;
      s.period_seconds = 300;
    }
  }
  ~MidGame() {
    f_.stats.game_states = states_;
    nfldata::StatArray& lines = f_.stats.weeks[kWeek];
    for (int team = 1; team <= std::min(f_.stats.teams, lines.line_count()); ++team) {
      if (lines[team].opponent != 0) lines[team].game_status = nfldata::kGameFinal;
    }
  }

 private:
  Fixture& f_;
  std::array<nfldata::TeamGameState, nfldata::kMaxTeams + 1> states_;
};

// The projections the live cycle adds after each package, the earlier
// weeks' history already built: every starter's rest of the game and each
// matchup's chances.
void BM_ProjectWeek(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  const ScoringEnvironment env = f.Environment();
  const MidGame mid_game(f);
  CalculateScores(f.book, env, kSeason, kWeek, true);
  ScoreWeek(f.book, env, kWeek);
  ProjectWeek(f.book, env, kWeek);
  for (auto _ : state) {
    ProjectWeek(f.book, env, kWeek);
    benchmark::DoNotOptimize(f.book.projections.games[1].away_win);
  }
  state.counters["starters_to_play"] = f.book.projections.franchises[1].starters_to_play;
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
  const MidGame mid_game(f);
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
