#include "scoring/projections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nfldata/positions.h"
#include "scoring/franchise_scores.h"
#include "scoring/scoring_fixture.h"

namespace scrimlet::scoring {
namespace {

using testing_support::ScoringFixture;

constexpr int kWeek = 3;
// No shrinking: a player's own average and variance stand as they are,
// every week alike, whoever the opponent.
const ProjectionSettings kOwnFigures = [] {
  ProjectionSettings s;
  s.mean_shrink_weeks = 0;
  s.estimate_mean_shrink = false;
  s.variance_shrink_weeks = 0;
  s.regular_games_share = 0;
  s.earlier_week_weight = 1;
  s.opponent_shrink_games = 0;
  return s;
}();

// Receivers worth a point a catch; teams 1 v 2 and 3 v 4 every week;
// franchise 1 (away) meets franchise 2 (home) in week 3.
class ProjectionFixture : public ScoringFixture {
 protected:
  ProjectionFixture() {
    Rules({"WR", "CC 0-99 *1"});
    Starters(nfldata::kWideReceiver, 0, 9);
    league_.settings.starters_maximum = 9;
    league::SetFranchiseCount(league_, 2);
    league_.settings.franchise_count = 2;
    league_.rosters.assign(3, league::TeamRoster{});
    const int game = league::FindMatchup(league_, kWeek, 1, true);
    league_.games[game].away_franchise = 1;
    league_.games[game].home_franchise = 2;
    for (int week = 1; week <= kWeek; ++week) {
      Game(week, 1, 2);
      Game(week, 3, 4);
    }
  }

  // A receiver of `team` with his catches of weeks 1, 2, ...; a negative
  // number: no line that week.
  void Receiver(int id, int team, const std::vector<int>& catches) {
    Player(id, team, nfldata::kWideReceiver);
    for (size_t w = 0; w < catches.size(); ++w) {
      if (catches[w] >= 0)
        Line(static_cast<int>(w) + 1, id).SetSlot(nfldata::kSlotReceptions, catches[w]);
    }
  }

  void Start(int franchise, int id) {
    league::RosterEntry entry;
    entry.player_id = id;
    entry.lineup_status = league::kStarter;
    league_.rosters[static_cast<size_t>(franchise)].entries.push_back(entry);
  }

  // The team's game of the week is under way: `period` with `seconds`
  // left in it.
  void Playing(int team, int period, int seconds) {
    nfldata::TeamGameState& state = stats_.game_states[static_cast<size_t>(team)];
    state.week = kWeek;
    state.period = static_cast<uint8_t>(period);
    state.period_seconds = seconds;
    TeamLine(kWeek, team).game_status = nfldata::kGameInProgress;
  }
  void Final(int team) { TeamLine(kWeek, team).game_status = nfldata::kGameFinal; }

  void Project(const ProjectionSettings& settings = kOwnFigures) {
    ScoreWeek(book_, env_, kWeek);
    ProjectWeek(book_, env_, kWeek, settings);
  }
  const MatchupProjection& Matchup() { return book_.projections.games[1]; }
  const FranchiseProjection& OfFranchise(int f) {
    return book_.projections.franchises[static_cast<size_t>(f)];
  }
};

TEST_F(ProjectionFixture, AllGamesFinalGiveCertainChances) {
  struct Case {
    const char* name;
    int away_catches;
    int home_catches;
    double away_win;
  };
  const Case cases[] = {{"away ahead", 5, 3, 1}, {"home ahead", 3, 5, 0}, {"level", 4, 4, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScoreBook(book_);
    league_.rosters.assign(3, league::TeamRoster{});
    Receiver(1001, 1, {6, 6, c.away_catches});
    Receiver(1002, 2, {6, 6, c.home_catches});
    Start(1, 1001);
    Start(2, 1002);
    Final(1);
    Final(2);
    Project();
    EXPECT_EQ(Matchup().away_win, c.away_win);
    EXPECT_EQ(Matchup().home_win, 1 - c.away_win);
    EXPECT_EQ(Matchup().away.Projection(), c.away_catches);
    EXPECT_EQ(Matchup().away.variance, 0);
  }
}

// With both defenses subtracted a franchise's week points add up its
// matchup scores; here 1 and 2 meet twice, so what is to come counts
// twice, and at the final whistle the projection is the week points.
TEST_F(ProjectionFixture, SubtractedDefensesProjectTheWeekPointsOfEveryMatchup) {
  league_.settings.subtract_defense = true;
  league_.settings.first_playoff_week = 14;
  const int second = league::FindMatchup(league_, kWeek, 2, true);
  league_.games[second].away_franchise = 2;
  league_.games[second].home_franchise = 1;
  Receiver(1001, 1, {4, 8});
  Receiver(1002, 2, {8, 4});
  Start(1, 1001);
  Start(2, 1002);
  Project();
  EXPECT_EQ(OfFranchise(1).Projection(), 2 * 6);
  Line(kWeek, 1001).SetSlot(nfldata::kSlotReceptions, 5);
  Line(kWeek, 1002).SetSlot(nfldata::kSlotReceptions, 3);
  for (int f = 1; f <= 2; ++f) Final(f);
  ResetScoreBook(book_);
  Project();
  const double week_points = league_.teams[1].weeks[kWeek].week_points;
  EXPECT_EQ(week_points, 2 * 5);
  EXPECT_EQ(OfFranchise(1).Projection(), week_points);
}

TEST_F(ProjectionFixture, EqualTeamsBeforeKickoffAreEven) {
  Receiver(1001, 1, {4, 8});
  Receiver(1002, 2, {8, 4});
  Start(1, 1001);
  Start(2, 1002);
  Project();
  EXPECT_EQ(Matchup().away.Projection(), 6);
  EXPECT_EQ(Matchup().home.Projection(), 6);
  EXPECT_EQ(Matchup().away.variance, 8);
  EXPECT_EQ(Matchup().away_win, 0.5);
  EXPECT_EQ(Matchup().home_win, 0.5);
}

TEST_F(ProjectionFixture, BeforeTheWeeksFirstStatisticsProjectsFromTheSchedule) {
  Receiver(1001, 1, {4, 8});  // mean 6, variance 8
  Receiver(1002, 2, {2, 2});  // mean 2, variance 0
  Receiver(1003, 3, {5, 5});  // team 3 has no game in the schedule
  Start(1, 1001);
  Start(2, 1002);
  Start(2, 1003);
  stats_.weeks[kWeek].Clear();
  nfl_->week_games[1].opponent = 2;
  nfl_->week_games[2].opponent = 1;
  Project();
  EXPECT_EQ(OfFranchise(1).points, 0);
  EXPECT_EQ(OfFranchise(1).rest, 6);
  EXPECT_EQ(OfFranchise(2).rest, 2);
  EXPECT_EQ(OfFranchise(2).starters_to_play, 1);
  EXPECT_NEAR(Matchup().away_win, 0.5 * std::erfc(-4 / std::sqrt(16.0)), 1e-12);
}

TEST_F(ProjectionFixture, PlayerOnByeAddsNothingStillToCome) {
  Receiver(1001, 1, {4, 8});
  Receiver(1005, 5, {6, 6});
  nfl_->current_byes[5] = kWeek;
  Start(1, 1001);
  Start(1, 1005);
  Project();
  EXPECT_EQ(OfFranchise(1).rest, 6);
  EXPECT_EQ(OfFranchise(1).variance, 8);
  EXPECT_EQ(OfFranchise(1).starters_to_play, 1);
}

// Each starter's part of what is still to come is kept for the stakes;
// a starter whose game is over has no part.
TEST_F(ProjectionFixture, KeepsEachStartersPlayStillToCome) {
  Receiver(1001, 1, {4, 8});
  Receiver(1003, 3, {5, 5});
  Start(1, 1001);
  Start(1, 1003);
  Playing(1, 4, 450);
  Final(3);
  Project();
  const std::vector<StarterOutlook>& starters = book_.projections.starters[1];
  ASSERT_EQ(starters.size(), 1u);
  EXPECT_EQ(starters[0].player, 1001);
  EXPECT_EQ(starters[0].team, 1);
  EXPECT_DOUBLE_EQ(starters[0].share, 0.125);
  EXPECT_DOUBLE_EQ(starters[0].rest, OfFranchise(1).rest);
  EXPECT_DOUBLE_EQ(starters[0].variance, OfFranchise(1).variance);
  EXPECT_FALSE(starters[0].defensive);
  // Two starters, one with an eighth of his game to play.
  EXPECT_EQ(Matchup().away.starters, 2);
  EXPECT_DOUBLE_EQ(Matchup().PlayingTimeLeft(), 0.125 / 2);
}

TEST_F(ProjectionFixture, MoreTimeLeftWidensTheSpread) {
  // Six catches a game on average, a sample variance of 8.
  struct Case {
    int period;
    int seconds;
    double share;
  };
  const Case cases[] = {{1, 900, 1}, {2, 450, 0.625}, {4, 450, 0.125}, {5, 360, 0.1}};
  Receiver(1001, 1, {4, 8});
  Start(1, 1001);
  double wider = 1e9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    Playing(1, c.period, c.seconds);
    Project();
    EXPECT_DOUBLE_EQ(OfFranchise(1).rest, 6 * c.share);
    EXPECT_DOUBLE_EQ(OfFranchise(1).variance, 8 * c.share);
    EXPECT_LT(OfFranchise(1).variance, wider);
    wider = OfFranchise(1).variance;
  }
}

TEST_F(ProjectionFixture, FranchiseWithoutHistoryUsesItsPositionsAverages) {
  // The position: 4, 8, 2 and 2 catches, a mean of 4 and a sample
  // variance of 8.
  Receiver(1001, 1, {4, 8});
  Receiver(1002, 2, {2, 2});
  Receiver(1003, 3, {-1, -1});  // a rookie without a line so far
  Receiver(1004, 4, {-1, -1});
  Start(1, 1003);
  Start(1, 1004);
  Project();
  EXPECT_EQ(OfFranchise(1).rest, 8);
  EXPECT_EQ(OfFranchise(1).variance, 16);
  EXPECT_EQ(OfFranchise(1).starters_to_play, 2);
}

TEST_F(ProjectionFixture, FewWeeksAreShrunkTowardsThePosition) {
  // Own: 4 and 8 (mean 6, variance 8); position: 4, 8, 2, 2 (mean 4,
  // variance 8). Two weeks of his against three of the position's mean:
  // (12 + 3 x 4) / 5 = 4.8.
  Receiver(1001, 1, {4, 8});
  Receiver(1002, 2, {2, 2});
  Start(1, 1001);
  ProjectionSettings settings = kOwnFigures;
  settings.mean_shrink_weeks = 3;
  settings.variance_shrink_weeks = 1;
  Project(settings);
  EXPECT_DOUBLE_EQ(OfFranchise(1).rest, 4.8);
  EXPECT_DOUBLE_EQ(OfFranchise(1).variance, 8);
}

TEST_F(ProjectionFixture, OptionalSignalsMoveTheExpectation) {
  // Team 1's receiver: 4 then 8 catches against team 2; team 3's: 2 and 2
  // against team 4; a rookie of team 4 without a line. Both weeks every
  // team played, so a team allowed 2 receiver points a game on average,
  // team 2 allowed 6 and team 4 allowed 2.
  struct Case {
    const char* name;
    int player;
    double earlier_week_weight;
    double opponent_shrink_games;
    double regular_games_share;
    double rest;
    double variance;
  };
  const Case cases[] = {
      {"every week alike", 1001, 1, 0, 0, 6, 8},
      {"the earlier week at half weight", 1001, 0.5, 0, 0, 10.0 / 1.5, 8},
      // Team 2 allowed (12 + 2 x 2) / (2 + 2) = 4 a game: twice the average.
      {"a generous opponent", 1001, 1, 2, 0, 12, 16},
      {"team 3 against team 4, an average one", 1003, 1, 2, 0, 2, 0},
      {"the rookie, every line", 1004, 1, 0, 0, 4, 8},
      {"the rookie, regular players only", 1004, 1, 0, 0.5, 6, 8},
  };
  Receiver(1001, 1, {4, 8});
  Receiver(1003, 3, {2, 2});
  Receiver(1004, 4, {-1, -1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    league_.rosters.assign(3, league::TeamRoster{});
    Start(1, c.player);
    ProjectionSettings settings = kOwnFigures;
    settings.earlier_week_weight = c.earlier_week_weight;
    settings.opponent_shrink_games = c.opponent_shrink_games;
    settings.regular_games_share = c.regular_games_share;
    Project(settings);
    EXPECT_DOUBLE_EQ(OfFranchise(1).rest, c.rest);
    EXPECT_DOUBLE_EQ(OfFranchise(1).variance, c.variance);
  }
}

TEST_F(ProjectionFixture, EstimatedShrinkTrustsRealDifferences) {
  // Four receivers, two weeks each, every week-to-week variance 2; the
  // starter averages 6. The weight is that variance over the spread of
  // the averages less its part from the weeks' noise (the variance over 2
  // weeks).
  struct Case {
    const char* name;
    std::vector<std::vector<int>> weeks;
    double rest;
  };
  const Case cases[] = {
      // Averages 6, 4, 5, 5 (mean 5): spread 2/3 is all noise; the
      // settings' 5 weeks stand: (12 + 5 x 5) / 7.
      {"alike", {{5, 7}, {3, 5}, {4, 6}, {4, 6}}, 37.0 / 7},
      // Averages 6, 2, 4, 6 (mean 4.5): spread 11/3, less 1 of noise,
      // gives 2 / (8/3) = 0.75 weeks.
      {"apart", {{5, 7}, {1, 3}, {3, 5}, {5, 7}}, (12 + 0.75 * 4.5) / 2.75},
      // Averages 6, 2, 4, 10: 2 / (35/3 - 1) is below the least, 0.5.
      {"far apart", {{5, 7}, {1, 3}, {3, 5}, {9, 11}}, (12 + 0.5 * 5.5) / 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScoreBook(book_);
    league_.rosters.assign(3, league::TeamRoster{});
    for (size_t r = 0; r < c.weeks.size(); ++r) {
      Receiver(1001 + static_cast<int>(r), static_cast<int>(r) + 1, c.weeks[r]);
    }
    Start(1, 1001);
    ProjectionSettings settings = kOwnFigures;
    settings.mean_shrink_weeks = 5;
    settings.estimate_mean_shrink = true;
    Project(settings);
    EXPECT_NEAR(OfFranchise(1).rest, c.rest, 1e-9);
  }
}

TEST_F(ProjectionFixture, WinProbabilityFollowsTheNormalMargin) {
  Receiver(1001, 1, {4, 8});  // mean 6, variance 8
  Receiver(1002, 2, {2, 2});  // mean 2, variance 0
  Start(1, 1001);
  Start(2, 1002);
  Project();
  // Margin 4, variance 8: Phi(4 / sqrt(8)).
  EXPECT_NEAR(Matchup().away_win, 0.5 * std::erfc(-4 / std::sqrt(16.0)), 1e-12);
  EXPECT_NEAR(Matchup().away_win + Matchup().home_win, 1, 1e-12);
}

TEST_F(ProjectionFixture, KeepsTheDetailLinesOfTheWeek) {
  Receiver(1001, 1, {4, 8, 3});
  Start(1, 1001);
  Score(kWeek);
  Project();
  EXPECT_TRUE(book_.stat_points.HasKey(kSeason, kWeek));
  EXPECT_EQ(book_.stat_points.LinesOf(1001).size(), 1u);
  EXPECT_TRUE(book_.scores.Computed(kSeason, 1));
  EXPECT_TRUE(book_.scores.Computed(kSeason, 2));
}

TEST_F(ProjectionFixture, ShareToPlayFollowsTheGameClock) {
  struct Case {
    const char* name;
    int period;  // -1: final
    int seconds;
    double share;
  };
  const Case cases[] = {
      {"before kickoff", 0, 0, 1},
      {"first quarter", 1, 600, (2700.0 + 600) / 3600},
      {"half time", 2, 0, 0.5},
      {"fourth quarter", 4, 900, 0.25},
      {"overtime", 5, 300, 300.0 / 3600},
      {"over, unofficial", 9, 0, 0},
      {"final", -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stats_.game_states[1] = nfldata::TeamGameState{};
    TeamLine(kWeek, 1).game_status = nfldata::kGameNotStarted;
    if (c.period < 0) {
      Final(1);
    } else if (c.period > 0) {
      Playing(1, c.period, c.seconds);
    }
    EXPECT_DOUBLE_EQ(ShareToPlay(*nfl_, stats_, kSeason, kWeek, 1), c.share);
  }
  EXPECT_EQ(ShareToPlay(*nfl_, stats_, kSeason, kWeek, 7), 0) << "no game";
  nfl_->current_byes[3] = kWeek;
  EXPECT_EQ(ShareToPlay(*nfl_, stats_, kSeason, kWeek, 3), 0) << "bye";
}

}  // namespace
}  // namespace scrimlet::scoring
