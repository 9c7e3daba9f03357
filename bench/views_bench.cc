// Rebuilding the Fantasy Games page after a statistics package: the games
// grid of a 12-team league and both franchise blocks of the selected
// matchup with every scoring line shown. The live cycle pays this on every
// update while the page is shown.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "base/date_time.h"
#include "nfldata/schedule.h"
#include "scoring/projections.h"
#include "scoring_fixture.h"
#include "views/fantasy_games.h"
#include "views/nfl_games.h"
#include "views/top_performers.h"

namespace scrimlet::views {
namespace {

using bench::Fixture;
using bench::kSeason;
using bench::kWeek;

void BM_BuildFantasyGamesGrid(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  scoring::CalculateScores(f.book, f.Environment(), kSeason, kWeek, true);
  scoring::ScoreWeek(f.book, f.Environment(), kWeek);
  scoring::ProjectWeek(f.book, f.Environment(), kWeek);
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

// What the NFL pages read beyond the scoring fixture: the week's games in
// the schedule (Sunday afternoon and night, and Monday night), every NFL
// team's roster of the players the league scores, and the franchises'
// rosters as the week's lineup entries.
void PrepareNflPages(Fixture& f) {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  nfldata::NflData& nfl = *f.nfl;
  const nfldata::StatArray& lines = f.stats.weeks[kWeek];
  const base::DateTime sunday = base::EncodeDateTime(2025, 9, 14, 0, 0);
  const double kickoffs[] = {13.0, 13.0, 13.0, 13.0, 13.0, 13.0, 13.0, 13.0,
                             13.0, 16.1, 16.1, 16.4, 16.4, 16.4, 20.3, 44.25};
  size_t game = 0;
  for (int team = 1; team <= 32; ++team) {
    const int opponent = lines[team].opponent;
    if (opponent <= team) continue;
    nfldata::ScheduleGame g;
    g.season = kSeason;
    g.week = kWeek;
    g.kickoff = sunday + kickoffs[std::min(game++, std::size(kickoffs) - 1)] / 24;
    g.away_team = static_cast<uint8_t>(team);
    g.home_team = static_cast<uint8_t>(opponent);
    nfl.schedule.push_back(g);
  }
  nfl.current_byes = nfldata::CurrentSeasonByeWeeks(nfl.schedule);
  nfldata::BuildWeekGames(nfl, kSeason, kWeek, false);
  const auto& rules = f.league.settings.lineup_rules;
  for (int id = 500; id <= nfldata::kMaxPlayerId; ++id) {
    const nfldata::ProPlayer& p = nfl.players[id];
    if (p.nfl_team == 0 || !rules[p.lineup_position].limited) continue;
    nfldata::NflTeamRoster& roster = nfl.team_rosters[p.nfl_team];
    if (roster.player_ids.size() < nfldata::NflTeamRoster::kCapacity)
      roster.player_ids.push_back(id);
  }
  for (int franchise = 1; franchise <= bench::kFranchises; ++franchise) {
    for (const league::RosterEntry& e : f.league.rosters[static_cast<size_t>(franchise)].entries) {
      league::SetLineupEntry(f.league, kWeek, franchise, e.player_id, false, false, false,
                             e.lineup_status);
    }
  }
}

ViewData ComputedWeek(Fixture& f) {
  PrepareNflPages(f);
  scoring::CalculateScores(f.book, f.Environment(), kSeason, kWeek, true);
  return ViewData{*f.nfl, f.stats, f.league, f.book, kSeason, kWeek, 0, 1};
}

// Rebuilding the NFL Games page: the week's games with quarters and
// scoring summaries, and the first game's two teams with every scoring
// line.
void BM_BuildNFLGamesGrid(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  const ViewData data = ComputedWeek(f);
  NflGamesOptions options;
  options.show_quarters = true;
  options.stats_detail = true;
  NflGamesPage page;
  page.selected_game_row = 1;
  for (auto _ : state) {
    BuildNFLGamesGrid(data, options, page);
    benchmark::DoNotOptimize(page.players.RowCount());
  }
  state.counters["games_rows"] = page.games.RowCount();
  state.counters["players_rows"] = page.players.RowCount();
}
BENCHMARK(BM_BuildNFLGamesGrid)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

const std::vector<std::string> kPositions = {"ALL", "QB",  "RB", "WR", "TE",
                                             "PK",  "Def", "DL", "LB", "DB"};
const std::vector<std::string> kNoGames = {"All Games"};

// Rebuilding the Top Performers page: every statistics line of the week
// that the league scores, sorted by points.
void BM_BuildTopPerformers(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  const ViewData data = ComputedWeek(f);
  const TopSelectors selectors{kPositions, kNoGames};
  TopPerformersPage page;
  for (auto _ : state) {
    BuildTopPerformers(data, TopPerformersOptions(), selectors, page);
    benchmark::DoNotOptimize(page.grid.RowCount());
  }
  state.counters["lines"] = f.lines;
  state.counters["rows"] = page.grid.RowCount();
}
BENCHMARK(BM_BuildTopPerformers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Sorting the built list by a clicked column, each of the 27 in turn,
// with the position selector narrowing it to three positions.
void BM_SortTopPerformers(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  const ViewData data = ComputedWeek(f);
  const TopSelectors selectors{kPositions, kNoGames};
  TopPerformersPage page;
  page.position_rows = {1, 2, 3};
  BuildTopPerformers(data, TopPerformersOptions(), selectors, page);
  int column = 0;
  for (auto _ : state) {
    SortTopPerformers(data, TopPerformersOptions(), selectors, page, column, true);
    column = (column + 1) % kTopPlayerIdColumn;
    benchmark::DoNotOptimize(page.grid.RowCount());
  }
  state.counters["rows"] = page.grid.RowCount();
}
BENCHMARK(BM_SortTopPerformers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace scrimlet::views

BENCHMARK_MAIN();
