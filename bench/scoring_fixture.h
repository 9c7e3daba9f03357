// A busy scoring week shared by the benchmarks: about 1,700 statistics
// lines of a generated season, a 60-rule set with individual defensive
// players, and a 12-team league with 20-player rosters, its points of the
// week before already computed.

#ifndef SCRIMLET_BENCH_SCORING_FIXTURE_H_
#define SCRIMLET_BENCH_SCORING_FIXTURE_H_

#include <memory>
#include <string>
#include <vector>

#include "league/league.h"
#include "nfldata/nfl_data.h"
#include "nfldata/positions.h"
#include "nfldata/season_stats.h"
#include "scoring/franchise_scores.h"
#include "scoring/player_points.h"
#include "scoring/score_book.h"
#include "simulation/stats_generator.h"

namespace scrimlet::bench {

inline constexpr int kSeason = 2025;
// Week 2 is the week the benchmarks score; the constructor computes week 1 beforehand.
inline constexpr int kWeek = 2;
// Twelve franchises make the six matchups set up in the constructor.
inline constexpr int kFranchises = 12;
// Twenty draft rounds: the first 12 give starters, the rest non-starters.
inline constexpr int kRosterSize = 20;

// Stored as league.rules_text and parsed into book.rules in the constructor. Blank lines separate
// the blocks, each opened by its position line. The My Leagues benchmark also writes these lines
// into each league file.
inline const std::vector<std::string> kRules = {
    "QB",
    "PY 0-999 1/25",
    "PY 300-999 1/25 3",
    "#P 0-99 *4",
    "PS 40-99 2",
    "IN 0-99 *-2",
    "RY 0-999 1/10",
    "#R 0-99 *6",
    "FL 0-99 *-2",
    "P2 0-9 *2",
    "R2 0-9 *2",
    "TSK 0-99 *-0.5",
    "PC/PA 0.7-1 2 20",
    "",
    "RB",
    "RY 0-999 1/10",
    "RY 100-999 3",
    "#R 0-99 *6",
    "CY 0-999 1/10",
    "CC 0-99 *0.5",
    "#C 0-99 *6",
    "FL 0-99 *-2",
    "R2 0-9 *2",
    "C2 0-9 *2",
    "RS 40-99 2",
    "",
    "WR,TE",
    "CY 0-999 1/10",
    "CC 0-99 *0.5",
    "#C 0-99 *6",
    "RC 40-99 2",
    "RY 0-999 1/10",
    "#R 0-99 *6",
    "FL 0-99 *-2",
    "C2 0-9 *2",
    "CY 100-999 3",
    "KY+UY 0-999 *0.04",
    "",
    "PK",
    "FG 0-39 3",
    "FG 40-49 4",
    "FG 50-99 5",
    "MG 0-39 -1",
    "EP 0-99 *1",
    "EM 0-99 *-1",
    "",
    "Def",
    "TPA 0-0 10",
    "TPA 1-6 7",
    "TPA 7-13 4",
    "TPA 14-20 1",
    "TPA 28-99 -3",
    "TYA 0-199 5",
    "SK 0-99 *1",
    "IC 0-99 *2",
    "FC 0-99 *2",
    "SF 0-99 *2",
    "DD 0-120 6",
    "TT 0-120 6",
    "",
    "DL LB DB DE DT CB S",
    "TKD 0-99 *1",
    "ASD 0-99 *0.5",
    "SK 0-99 *2",
    "IC 0-99 *3",
    "FF 0-99 *2",
    "FC 0-99 *2",
    "PD 0-99 *1",
    "DD 0-120 6",
    "SF 0-99 *2",
    "TKL 0-99 *1",
};

class Fixture {
 public:
  // One shared instance, built on first use. The benchmarks rescore and reproject into book and
  // edit stats, so their state carries over between benchmarks of one binary.
  static Fixture& Get() {
    static Fixture fixture;
    return fixture;
  }

  // Built anew on each call from the current league, NFL data and statistics.
  scoring::ScoringEnvironment Environment() {
    return scoring::ScoringEnvironment(league, *nfl, stats);
  }

  std::unique_ptr<nfldata::NflData> nfl = std::make_unique<nfldata::NflData>();
  nfldata::SeasonStats stats;
  league::League league;
  scoring::ScoreBook book;
  // The line count of week kWeek's statistics, reported as a counter.
  int lines = 0;

 private:
  Fixture() {
    // 32 teams, with 7 as the generator's and the schedule's seed argument, and a schedule through
    // kWeek.
    const std::vector<simulation::GeneratorPlayer> rosters = simulation::SampleRosters(32);
    const auto schedule = simulation::SampleSchedule(32, kWeek, 7);
    simulation::StatsGenerator(rosters, 7).GenerateSeason(stats, kSeason, schedule);
    lines = stats.weeks[kWeek].line_count();

    // Reset before the settings below are changed, so they start from the reset values.
    league::ResetLeague(league, false);
    league::NewFantasyLeague& s = league.settings;
    s.precision = 2;
    s.per_unit_rounding_mode = league::kLoadedPerUnitRoundingMode;
    s.round_player_totals = true;
    s.starters_maximum = 15;
    s.add_nonstarter_points = 10;
    s.home_field_advantage = 1;
    // Marks a position as limited with its minimum and maximum starters.
    auto limit = [&s](int position, int minimum, int maximum) {
      league::PositionLineupRule& rule = s.lineup_rules[static_cast<size_t>(position)];
      rule.limited = true;
      rule.minimum_starters = minimum;
      rule.maximum_starters = maximum;
    };
    limit(nfldata::kQuarterback, 1, 1);
    limit(nfldata::kRunningBack, 2, 3);
    limit(nfldata::kWideReceiver, 2, 3);
    limit(nfldata::kTightEnd, 1, 2);
    limit(nfldata::kKicker, 1, 1);
    limit(nfldata::kTeamDefense, 1, 1);
    limit(nfldata::kDefensiveLineman, 1, 2);
    limit(nfldata::kLinebacker, 1, 2);
    limit(nfldata::kDefensiveBack, 1, 2);
    // Tackles and ends are limited and counted under defensive lineman, corners and safeties under
    // defensive back.
    for (auto [member, group] : {std::pair{nfldata::kDefensiveTackle, nfldata::kDefensiveLineman},
                                 {nfldata::kDefensiveEnd, nfldata::kDefensiveLineman},
                                 {nfldata::kCornerback, nfldata::kDefensiveBack},
                                 {nfldata::kSafety, nfldata::kDefensiveBack}}) {
      s.lineup_rules[member].limited = true;
      s.lineup_rules[member].lineup_group = group;
    }
    // Every position from 1 to kLastPosition gets a bye-week carryover of 1 and a minimum score of
    // -5.
    for (int p = 1; p <= nfldata::kLastPosition; ++p) {
      s.lineup_rules[static_cast<size_t>(p)].bye_week_carryover = 1;
      s.lineup_rules[static_cast<size_t>(p)].minimum_score_given = true;
      s.lineup_rules[static_cast<size_t>(p)].minimum_score = -5;
    }
    league.rules_text = kRules;

    for (const simulation::GeneratorPlayer& g : rosters) {
      nfldata::ProPlayer& p = nfl->players[g.id];
      p.id = g.id;
      p.nfl_team = g.team;
      p.position = p.database_position = p.scoring_position = g.position;
      const int group = s.lineup_rules[g.position].lineup_group;
      // A position's group replaces it when set: a safety starts as a defensive back, while a
      // quarterback, with no group, stays a quarterback.
      p.lineup_position = static_cast<uint8_t>(group != 0 ? group : g.position);
    }
    for (int team = 1; team <= 32; ++team) {
      nfldata::ProPlayer& unit = nfl->players[500 + team];
      unit.position = unit.database_position = unit.scoring_position = unit.lineup_position =
          nfldata::kTeamDefense;
      unit.nfl_team = static_cast<uint8_t>(team);
    }
    // Adds 1.5 points in kWeek to the players at roster indices 0, 37, …, 703, so at least 704
    // generated players are needed.
    for (int i = 0; i < 20; ++i) {
      league::AddScoreAdjustment(league, rosters[static_cast<size_t>(i * 37)].id, kWeek, 1.5,
                                 "correction");
    }

    // Twelve franchises drafting round by round from the scored positions.
    league::SetFranchiseCount(league, kFranchises);
    s.franchise_count = kFranchises;
    // One slot more than the franchises, so a franchise number indexes its roster directly and
    // slot 0 stays empty.
    league.rosters.assign(kFranchises + 1, league::TeamRoster{});
    std::vector<int> pool;
    for (const simulation::GeneratorPlayer& g : rosters) {
      // Only players whose lineup position is limited enter the draft pool; the 32 defense units
      // follow them.
      if (s.lineup_rules[nfl->players[g.id].lineup_position].limited) pool.push_back(g.id);
    }
    for (int team = 1; team <= 32; ++team) pool.push_back(500 + team);
    // Counts picks across all rounds: pick k takes pool[(k*97) % size], so the first two picks
    // take pool[0] and pool[97].
    size_t next = 0;
    for (int round = 0; round < kRosterSize; ++round) {
      for (int f = 1; f <= kFranchises; ++f) {
        league::RosterEntry entry;
        entry.player_id = pool[(next++ * 97) % pool.size()];
        entry.lineup_status = round < 12 ? league::kStarter : league::kNonStarter;
        league.rosters[static_cast<size_t>(f)].entries.push_back(entry);
      }
    }
    // Game g puts franchise 2g-1 away and 2g at home: 1 at 2, 3 at 4, through 11 at 12.
    for (int game = 1; game <= kFranchises / 2; ++game) {
      league::FantasyGame& g = league.games[league::FindMatchup(league, kWeek, game, true)];
      g.away_franchise = 2 * game - 1;
      g.home_franchise = 2 * game;
    }

    // The rules are parsed first, then week kWeek-1 is scored, so the benchmarks start with the
    // week before already computed.
    scoring::ParseScoringRules(league.rules_text, book.rules);
    scoring::CalculateScores(book, Environment(), kSeason, kWeek - 1, true);
  }
};

}  // namespace scrimlet::bench

#endif  // SCRIMLET_BENCH_SCORING_FIXTURE_H_
