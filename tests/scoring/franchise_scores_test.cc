/*
 * Tests how a franchise's week is scored. EvaluateLineup sums a roster's points by lineup status
 * and side, and it marks the best lineup. ScoreMatchups turns each franchise's week block into
 * matchup scores under the league's options. ScoreWeek scores a week from the players' statistics.
 * FranchiseFixture builds on ScoringFixture's league_, book_ and env_: Franchises must come first
 * to size teams and rosters, then Rostered, Result and Matchup fill in the week, and Block and
 * Lineup read back what scoring wrote. Every case scores week 3 unless it names another week.
 */
#include "scoring/franchise_scores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nfldata/positions.h"
#include "scoring/scoring_fixture.h"

namespace scrimlet::scoring {
namespace {

using league::WeekResults;
using testing_support::ScoringFixture;

// The week every case scores unless a test gives another one.
constexpr int kWeek = 3;

class FranchiseFixture : public ScoringFixture {
 protected:
  // Franchises 1..n; with `average`, franchise n is the league average.
  void Franchises(int n, bool average = false) {
    league::SetFranchiseCount(league_, n);
    league_.settings.franchise_count = n;
    league_.teams[static_cast<size_t>(n)].league_average = average;
    // Rosters get n + 1 places, so franchises index them from 1 and place 0 stays unused.
    league_.rosters.assign(static_cast<size_t>(n) + 1, league::TeamRoster{});
  }

  // The matchup's index in the league's matchups.
  int Matchup(int week, int away, int home) {
    // Game numbers are tried from 1 until Find reports none, so each call takes the week's next
    // free number instead of overwriting an earlier game.
    int number = 1;
    while (league_.games.Find(week, number, false) != 0) ++number;
    const int index = league::FindMatchup(league_, week, number, true);
    league_.games[index].away_franchise = away;
    league_.games[index].home_franchise = home;
    return index;
  }
  const league::FantasyGame& MatchupAt(int index) { return league_.games[index]; }

  // The week indexes weeks directly; week 3 is weeks[3].
  WeekResults& Block(int franchise, int week = kWeek) {
    return league_.teams[static_cast<size_t>(franchise)].weeks[static_cast<size_t>(week)];
  }

  // A franchise whose starters scored `starters`, `defense` of them by its
  // defense, with `bench` on the bench.
  void Result(int franchise, double starters, double defense = 0, double bench = 0) {
    Block(franchise).starter_points = starters;
    Block(franchise).defensive_points = defense;
    Block(franchise).bench_points = bench;
  }

  // A player on the franchise's roster with his points of the week.
  void Rostered(int franchise, int id, int position, int status, double points, int team = 1) {
    // An id of 0 adds an entry without a player. Points of 0 store no week score, so such a player
    // scores 0 by absence.
    if (id != 0) Player(id, team, position);
    league::RosterEntry entry;
    entry.player_id = id;
    entry.lineup_status = status;
    league_.rosters[static_cast<size_t>(franchise)].entries.push_back(entry);
    if (points != 0) StoreWeekScore(book_, id, kSeason, kWeek, points);
  }

  // "id:mark" per lineup entry, in lineup order.
  std::vector<std::string> Lineup(int franchise) {
    std::vector<std::string> out;
    const league::TeamRoster& roster = league_.rosters[static_cast<size_t>(franchise)];
    // slot is 1-based into the roster's entries. In the expectations below, mark 3 means started
    // and in the best lineup, 2 benched but chosen, 1 started but left out, 0 neither.
    for (const LineupEntry& entry : book_.lineups[static_cast<size_t>(franchise)].entries) {
      out.push_back(std::to_string(roster.entries[static_cast<size_t>(entry.slot) - 1].player_id) +
                    ":" + std::to_string(entry.mark));
    }
    return out;
  }
};

TEST_F(FranchiseFixture, LineupSumsByStatusAndSide) {
  Franchises(1);
  Rostered(1, 1001, nfldata::kQuarterback, league::kStarter, 20);
  Rostered(1, 1002, nfldata::kRunningBack, league::kStarter, 8);
  Rostered(1, 501, nfldata::kTeamDefense, league::kStarter, 7);
  Rostered(1, 1003, nfldata::kCenter, league::kStarter, 4);  // neither side
  Rostered(1, 1004, nfldata::kWideReceiver, league::kNonStarter, 12);
  Rostered(1, 1005, nfldata::kKicker, league::kFirstBackup, 5);
  Rostered(1, 0, 0, league::kStarter, 0);  // an entry without a player
  EvaluateLineup(book_, env_, 1, kWeek);
  const WeekResults& r = Block(1);
  // 20 + 8 + 7 + 4 + 0: every starter counts, the center and the empty entry included.
  EXPECT_EQ(r.starter_points, 39);
  // 20 + 8: the center counts on neither side, and the defense's 7 goes to defensive_points.
  EXPECT_EQ(r.offensive_points, 28);
  EXPECT_EQ(r.defensive_points, 7);
  EXPECT_EQ(r.bench_points, 12);
  // The first backup's 5 is kept apart from the non-starter's 12 bench points.
  EXPECT_EQ(r.backup_points, 5);
  EXPECT_EQ(r.bonus_points, 0);
  // All seven entries are in the lineup, the one without a player too.
  EXPECT_EQ(book_.lineups[1].count(), 7);
}

TEST_F(FranchiseFixture, BestLineupFillsMinimumsThenTheBestOfTheRest) {
  Franchises(1);
  Starters(nfldata::kRunningBack, 1, 2);
  Starters(nfldata::kWideReceiver, 1, 1);
  LineupRule(nfldata::kTightEnd).limited = true;
  LineupRule(nfldata::kTightEnd).lineup_group = nfldata::kWideReceiver;
  league_.settings.starters_maximum = 3;
  Rostered(1, 1001, nfldata::kRunningBack, league::kStarter, 15);
  Rostered(1, 1002, nfldata::kRunningBack, league::kNonStarter, 10);
  Rostered(1, 1003, nfldata::kRunningBack, league::kStarter, 5);
  Rostered(1, 1004, nfldata::kWideReceiver, league::kNonStarter, 12);
  Rostered(1, 1005, nfldata::kWideReceiver, league::kStarter, 3);
  Rostered(1, 1006, nfldata::kTightEnd, league::kNonStarter, 11);
  // Minimums come first: back 1001 (15) and receiver 1004 (12). The third place goes to back 1002
  // (10), because the tight end (11) shares the receiver group, whose maximum of 1 is already
  // reached.
  EvaluateLineup(book_, env_, 1, kWeek);
  // The tight end counts as a receiver, whose one place is taken.
  EXPECT_THAT(Lineup(1),
              testing::ElementsAre("1001:3", "1004:2", "1006:0", "1002:2", "1003:1", "1005:1"));
  // 15 + 12 + 10 for the chosen three.
  EXPECT_EQ(Block(1).potential_points, 37);
  // 15 + 5 + 3 for the three who actually started.
  EXPECT_EQ(Block(1).starter_points, 23);
  // Slot 2 is 1002, the bench back taken into the best lineup.
  EXPECT_EQ(book_.lineups[1].MarkOfSlot(2), kChosenMark);
  const std::vector<LineupEntry>& entries = book_.lineups[1].entries;
  auto tight_end = std::find_if(entries.begin(), entries.end(),
                                [](const LineupEntry& e) { return e.slot == 6; });
  ASSERT_NE(tight_end, entries.end());
  // Slot 6 is the tight end, listed under its lineup group.
  EXPECT_EQ(tight_end->position, nfldata::kWideReceiver);
}

TEST_F(FranchiseFixture, UseBestLineupCountsTheBetterReceiver) {
  Franchises(1);
  Starters(nfldata::kWideReceiver, 1, 1);
  league_.settings.starters_maximum = 1;
  league_.settings.use_best_lineup = true;
  Rostered(1, 1001, nfldata::kWideReceiver, league::kStarter, 2);
  Rostered(1, 1002, nfldata::kWideReceiver, league::kNonStarter, 20);
  EvaluateLineup(book_, env_, 1, kWeek);
  // With use_best_lineup, the starter total is the best lineup's 20 instead of the actual 2.
  EXPECT_EQ(Block(1).starter_points, 20);
  // The actual starter's 2 still counts as offense, and 1002's 20 stays bench points.
  EXPECT_EQ(Block(1).offensive_points, 2);
  EXPECT_EQ(Block(1).bench_points, 20);
  EXPECT_THAT(Lineup(1), testing::ElementsAre("1002:2", "1001:1"));
}

TEST_F(FranchiseFixture, EqualPointsPutStartersFirstAndByePlayersLast) {
  Franchises(1);
  Starters(nfldata::kWideReceiver, 1, 1);
  league_.settings.starters_maximum = 1;
  // Team 5 is on bye in the scored week, which puts 1001 last.
  nfl_->current_byes[5] = kWeek;
  Rostered(1, 1002, nfldata::kWideReceiver, league::kNonStarter, 0, /*team=*/6);
  Rostered(1, 1001, nfldata::kWideReceiver, league::kNonStarter, 0, /*team=*/5);
  Rostered(1, 1004, nfldata::kWideReceiver, league::kNonStarter, 0, /*team=*/6);
  Rostered(1, 1003, nfldata::kRunningBack, league::kStarter, 0, /*team=*/6);
  EvaluateLineup(book_, env_, 1, kWeek);
  // Without the bye rule 1001 would be the receiver chosen.
  EXPECT_THAT(Lineup(1), testing::ElementsAre("1003:1", "1004:2", "1002:0", "1001:0"));
}

// The scored week and the home score expected there.
struct HomeFieldCase {
  int week;
  double home_score;
};

class HomeFieldTest : public FranchiseFixture, public testing::WithParamInterface<HomeFieldCase> {};

// Home field adds 2 to the home side's 80 only in week 14, the case list's regular week. The away
// score is 90 in every week.
TEST_P(HomeFieldTest, AddsOnlyInRegularWeeks) {
  const int week = GetParam().week;
  Franchises(2);
  league_.settings.home_field_advantage = 2;
  Block(1, week).starter_points = 90;
  Block(2, week).starter_points = 80;
  const int game = Matchup(week, 1, 2);
  ScoreMatchups(league_, week);
  EXPECT_EQ(MatchupAt(game).home_score, GetParam().home_score);
  EXPECT_EQ(Block(2, week).week_points, GetParam().home_score);
  EXPECT_EQ(MatchupAt(game).away_score, 90);
}

// Week 14 gives 80 + 2; weeks 15 and 16 leave 80.
INSTANTIATE_TEST_SUITE_P(Weeks, HomeFieldTest,
                         testing::Values(HomeFieldCase{14, 82}, HomeFieldCase{15, 80},
                                         HomeFieldCase{16, 80}));

TEST_F(FranchiseFixture, SubtractDefenseTakesBothDefensesOff) {
  Franchises(2);
  league_.settings.subtract_defense = true;
  Result(1, 90, 8);
  Result(2, 100, 12);
  const int game = Matchup(kWeek, 1, 2);
  ScoreMatchups(league_, kWeek);
  // Home: 100 - 12 - 8 = 80; each side loses its own and the opponent's defense points.
  EXPECT_EQ(MatchupAt(game).home_score, 80);
  // Away: 90 - 8 - 12 = 70.
  EXPECT_EQ(MatchupAt(game).away_score, 70);
  EXPECT_EQ(Block(2).week_points, 80);
  EXPECT_EQ(Block(1).week_points, 70);
}

TEST_F(FranchiseFixture, SubtractDefenseSumsAFranchisesTwoGames) {
  Franchises(3);
  league_.settings.subtract_defense = true;
  Result(1, 100, 10);
  Result(2, 90, 5);
  Result(3, 80, 2);
  Matchup(kWeek, 2, 1);
  Matchup(kWeek, 3, 1);
  ScoreMatchups(league_, kWeek);
  // (100 - 10 - 5) + (100 - 10 - 2)
  EXPECT_EQ(Block(1).week_points, 173);
  // 90 - 5 - 10 = 75, against franchise 1's 10 of defense.
  EXPECT_EQ(Block(2).week_points, 75);
  // 80 - 2 - 10 = 68.
  EXPECT_EQ(Block(3).week_points, 68);
}

TEST_F(FranchiseFixture, TwoGamesAddUpAlsoWithoutDefensePoints) {
  Franchises(3);
  league_.settings.subtract_defense = true;
  Result(1, 100);
  Result(2, 90);
  Result(3, 80);
  Matchup(kWeek, 2, 1);
  Matchup(kWeek, 3, 1);
  ScoreMatchups(league_, kWeek);
  // Each of franchise 1's two games gives 100, and the week's points are their sum.
  EXPECT_EQ(Block(1).week_points, 200);
}

TEST_F(FranchiseFixture, SubtractDefenseStopsInThePlayoffs) {
  Franchises(2);
  league_.settings.subtract_defense = true;
  Block(1, 15).starter_points = 90;
  Block(1, 15).defensive_points = 8;
  Matchup(15, 1, 2);
  ScoreMatchups(league_, 15);
  // Week 15: the 8 defense points are not subtracted.
  EXPECT_EQ(Block(1, 15).week_points, 90);
}

TEST_F(FranchiseFixture, MinimumFranchiseScoreRaisesScoresAndTheAverage) {
  Franchises(4, /*average=*/true);
  league_.settings.minimum_franchise_score_given = true;
  league_.settings.minimum_franchise_score = 20;
  league_.settings.precision = 1;
  Result(1, 14);
  Result(2, 30);
  Result(3, 40);
  const int game = Matchup(kWeek, 1, 2);
  const int against_average = Matchup(kWeek, 3, 4);
  ScoreMatchups(league_, kWeek);
  EXPECT_EQ(MatchupAt(game).away_score, 20);
  // 14 is raised to the minimum of 20.
  EXPECT_EQ(Block(1).week_points, 20);
  // (20 + 30 + 40) / 3 = 30: the average is taken after the raise.
  EXPECT_EQ(Block(4).week_points, 30);
  EXPECT_EQ(MatchupAt(against_average).home_score, 30);
}

// The rounding precision and the bench bonus expected with it.
struct NonStarterCase {
  int precision;
  double bonus;
};

class NonStarterTest : public FranchiseFixture,
                       public testing::WithParamInterface<NonStarterCase> {};

TEST_P(NonStarterTest, AddsAShareOfTheBench) {
  Franchises(1);
  league_.settings.add_nonstarter_points = 10;
  league_.settings.precision = GetParam().precision;
  Result(1, 50, 0, 37);
  league::AddScoreAdjustment(league_, -1, kWeek, 1.5, "trade penalty");
  league::AddScoreAdjustment(league_, -1, kWeek + 1, 9, "another week");
  ScoreMatchups(league_, kWeek);
  // 10 on the setting gives a tenth of the 37 bench points: 3.7, or 4 in whole points. The week's
  // 1.5 adjustment is added, and the 9 for the next week is not.
  EXPECT_DOUBLE_EQ(Block(1).bonus_points, GetParam().bonus + 1.5);
  EXPECT_DOUBLE_EQ(Block(1).week_points, 50 + GetParam().bonus + 1.5);
}

INSTANTIATE_TEST_SUITE_P(Precision, NonStarterTest,
                         testing::Values(NonStarterCase{0, 4}, NonStarterCase{1, 3.7}));

// name labels the case in test output, through PrintTo.
struct AverageCase {
  const char* name;
  bool exclude;
  int precision;
  double average;
};

// Test names show the case's name instead of the struct's bytes.
void PrintTo(const AverageCase& c, std::ostream* os) { *os << c.name; }

class LeagueAverageTest : public FranchiseFixture,
                          public testing::WithParamInterface<AverageCase> {};

TEST_P(LeagueAverageTest, AveragesTheMatchupScores) {
  const AverageCase& c = GetParam();
  Franchises(8, /*average=*/true);
  league_.settings.exclude_team_average = c.exclude;
  league_.settings.precision = c.precision;
  const double starters[] = {0, 100, 90, 80, 70, 95, 120, 60};
  for (int f = 1; f <= 7; ++f) Result(f, starters[f]);
  Matchup(kWeek, 1, 2);
  Matchup(kWeek, 3, 4);
  Matchup(kWeek, 5, 6);
  const int against_average = Matchup(kWeek, 7, 8);
  ScoreMatchups(league_, kWeek);
  EXPECT_DOUBLE_EQ(Block(8).week_points, c.average);
  // The average franchise plays franchise 7 with the week's average as its score.
  EXPECT_DOUBLE_EQ(MatchupAt(against_average).home_score, c.average);
  EXPECT_EQ(MatchupAt(against_average).away_score, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Options, LeagueAverageTest,
    testing::Values(AverageCase{"all seven scores", false, 2, 615.0 / 7},
                    AverageCase{"six scores without the average's game", true, 2, 92.5},
                    AverageCase{"whole points round halves to even", true, 0, 92}));

TEST_F(FranchiseFixture, AverageOfNoMatchupIsZero) {
  Franchises(3, /*average=*/true);
  Result(3, 50);
  ScoreMatchups(league_, kWeek);
  // With no matchups the average is 0, and the 50 set on the average franchise itself is not used.
  EXPECT_EQ(Block(3).week_points, 0);
}

TEST_F(FranchiseFixture, TotalPointsLeagueHasNoMatchupScores) {
  Franchises(2);
  league_.settings.no_head_to_head = true;
  league_.settings.home_field_advantage = 3;
  Result(1, 70);
  Result(2, 60);
  const int game = Matchup(kWeek, 1, 2);
  ScoreMatchups(league_, kWeek);
  // With no head-to-head, matchup scores stay 0.
  EXPECT_EQ(MatchupAt(game).home_score, 0);
  // The week points stay the starters' 60, and the home field's 3 is not added.
  EXPECT_EQ(Block(2).week_points, 60);
}

class ScoreWeekTest : public FranchiseFixture {
 protected:
  ScoreWeekTest() {
    Franchises(2);
    Starters(nfldata::kQuarterback, 1, 1);
    league_.settings.starters_maximum = 1;
    Rules({"QB", "PY 0-999 1/25"});
    Rostered(1, 1001, nfldata::kQuarterback, league::kStarter, 0);
    Rostered(2, 1002, nfldata::kQuarterback, league::kStarter, 0, /*team=*/2);
    Matchup(kWeek, 1, 2);
    // What the league file said before any statistics.
    Block(1).week_points = 99;
    league_.games[1].home_score = 99;
  }
};

TEST_F(ScoreWeekTest, ScoresFromThePlayersPoints) {
  Game(kWeek, 1, 2);
  Line(kWeek, 1001).SetSlot(nfldata::kSlotPassingYards, 250);
  Line(kWeek, 1002).SetSlot(nfldata::kSlotPassingYards, 200);
  ScoreWeek(book_, env_, kWeek);
  // 250 passing yards at 1 per 25 give 10, and 200 give 8 for the home side, which gets no bonus.
  EXPECT_EQ(league_.games[1].away_score, 10);
  EXPECT_EQ(league_.games[1].home_score, 8);
  EXPECT_EQ(Block(1).week_points, 10);
  // The home side's one quarterback is also its best lineup, so its potential equals its 8.
  EXPECT_EQ(Block(2).potential_points, 8);
  EXPECT_THAT(Lineup(1), testing::ElementsAre("1001:3"));
}

TEST_F(ScoreWeekTest, WeekWithoutGamesStaysZero) {
  league_.settings.home_field_advantage = 3;
  league_.settings.minimum_franchise_score_given = true;
  league_.settings.minimum_franchise_score = 5;
  ScoreWeek(book_, env_, kWeek);
  // Without games, the old 99 is cleared to 0.
  EXPECT_EQ(Block(1).week_points, 0);
  // Neither the minimum of 5 nor the home field's 3 is given.
  EXPECT_EQ(Block(2).bonus_points, 0);
  EXPECT_EQ(league_.games[1].home_score, 0);
  // The starters are known before the first statistics, for the projection.
  EXPECT_THAT(Lineup(1), testing::ElementsAre("1001:3"));
}

}  // namespace
}  // namespace scrimlet::scoring
