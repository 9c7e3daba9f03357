#include "scoring/stakes.h"

#include <gtest/gtest.h>

#include <vector>

#include "league/league.h"

namespace scrimlet::scoring {
namespace {

constexpr int kWeek = 3;
// phi(0) / 10 and phi(1) / 10: a matchup with a spread of 10 points still
// to come, level and with the owner 10 ahead.
constexpr double kLevel = 0.03989422804;
constexpr double kOneSdAhead = 0.02419707245;

// One league of two franchises, the owner's (1, away) against 2, and the
// projection of their week-3 matchup.
struct OneMatchup {
  OneMatchup(double my_projection, double their_projection, double variance) {
    league::ResetLeague(league, false);
    league::SetFranchiseCount(league, 2);
    league.settings.franchise_count = 2;
    league.settings.first_playoff_week = 14;
    const int game = league::FindMatchup(league, kWeek, 1, true);
    league.games[game].away_franchise = 1;
    league.games[game].home_franchise = 2;
    projections.week = kWeek;
    projections.games.assign(2, MatchupProjection{});
    MatchupProjection& m = projections.games[1];
    m.valid = true;
    m.away.points = my_projection;
    m.home.points = their_projection;
    m.away.variance = variance / 2;
    m.home.variance = variance / 2;
    projections.starters.assign(3, {});
  }
  // A starter of franchise `franchise` with half his game to play and a
  // variance of 16 (a spread of 4) still to come.
  OneMatchup& Starts(int franchise, int player, bool defensive = false) {
    projections.starters[static_cast<size_t>(franchise)].push_back(
        {player, 7, 0.5, 6, 16, defensive});
    return *this;
  }
  StakeLeague Part(double weight = 1) const { return {&league, &projections, 1, weight}; }

  league::League league;
  WeekProjections projections;
};

const PlayerStake* Find(const std::vector<PlayerStake>& stakes, int player) {
  for (const PlayerStake& s : stakes) {
    if (s.player == player) return &s;
  }
  return nullptr;
}

TEST(ChanceSlopeTest, IsTheNormalDensityOfTheMarginPerPoint) {
  struct Case {
    const char* name;
    double margin;
    double variance;
    double slope;
  };
  const Case cases[] = {
      {"level", 0, 100, kLevel},
      {"one spread ahead", 10, 100, kOneSdAhead},
      {"one spread behind", -10, 100, kOneSdAhead},
      {"nothing left to play", 3, 0, 0},
      {"broken variance", 3, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ChanceSlope(c.margin, c.variance), c.slope, 1e-10);
  }
  // The slope is what ChanceAhead's own change per point comes to.
  const double step = 1e-4;
  EXPECT_NEAR((ChanceSlope(7, 60)),
              (0.5 * std::erfc(-(7 + step) / std::sqrt(120)) -
               0.5 * std::erfc(-(7 - step) / std::sqrt(120))) /
                  (2 * step),
              1e-8);
}

// The same receiver starts for the owner in one league and against him in
// another, both matchups level with the same spread: the stakes cancel.
// Counting the first league double leaves one league's stake.
TEST(PlayerStakesTest, TheSamePlayerForAndAgainstCancels) {
  OneMatchup mine(50, 50, 100);
  OneMatchup theirs(50, 50, 100);
  mine.Starts(1, 1001);
  theirs.Starts(2, 1001);
  const StakeLeague leagues[] = {mine.Part(), theirs.Part()};
  const std::vector<PlayerStake> stakes = PlayerStakes(leagues);
  ASSERT_EQ(stakes.size(), 1u);
  EXPECT_NEAR(stakes[0].stake, 0, 1e-12);
  ASSERT_EQ(stakes[0].leagues.size(), 2u);
  EXPECT_NEAR(stakes[0].leagues[0].stake, kLevel, 1e-10);
  EXPECT_TRUE(stakes[0].leagues[0].for_owner);
  EXPECT_NEAR(stakes[0].leagues[1].stake, -kLevel, 1e-10);
  EXPECT_FALSE(stakes[0].leagues[1].for_owner);
  EXPECT_EQ(stakes[0].leagues[1].league, 1u);

  const StakeLeague weighted[] = {mine.Part(2), theirs.Part()};
  const std::vector<PlayerStake> doubled = PlayerStakes(weighted);
  ASSERT_EQ(doubled.size(), 1u);
  EXPECT_NEAR(doubled[0].stake, kLevel, 1e-10);
  EXPECT_NEAR(doubled[0].swing, kLevel * 4, 1e-10);
}

// Three leagues: one the owner leads by 60 with a spread of 10 to come,
// one he leads by 10, one level. Per point the level one is worth most,
// the lopsided one about nothing; an opponent's starter counts against.
TEST(PlayerStakesTest, CloseMatchupsCountMostAndLopsidedOnesNothing) {
  OneMatchup lopsided(110, 50, 100);
  OneMatchup ahead(60, 50, 100);
  OneMatchup level(50, 50, 100);
  lopsided.Starts(1, 1001);
  ahead.Starts(1, 1002).Starts(2, 1004);
  level.Starts(1, 1003);
  const StakeLeague leagues[] = {lopsided.Part(), ahead.Part(), level.Part()};
  const std::vector<PlayerStake> stakes = PlayerStakes(leagues);
  ASSERT_EQ(stakes.size(), 4u);
  EXPECT_NEAR(Find(stakes, 1001)->stake, 0, 1e-8);
  EXPECT_NEAR(Find(stakes, 1002)->stake, kOneSdAhead, 1e-10);
  EXPECT_NEAR(Find(stakes, 1004)->stake, -kOneSdAhead, 1e-10);
  EXPECT_NEAR(Find(stakes, 1003)->stake, kLevel, 1e-10);
  // Largest swing first; the tie between 1002 and 1004 goes by player.
  EXPECT_EQ(stakes[0].player, 1003);
  EXPECT_EQ(stakes[1].player, 1002);
  EXPECT_EQ(stakes[2].player, 1004);
  EXPECT_EQ(stakes[3].player, 1001);
  EXPECT_EQ(stakes[0].team, 7);
  EXPECT_EQ(stakes[0].share, 0.5);
}

TEST(PlayerStakesTest, LeaguesAndStartersThatAddNothing) {
  OneMatchup total_points(50, 50, 100);
  total_points.league.settings.no_head_to_head = true;
  total_points.Starts(1, 1001);

  OneMatchup not_projected(50, 50, 100);
  not_projected.projections.week = 0;
  not_projected.Starts(1, 1002);

  OneMatchup not_mine(50, 50, 100);
  not_mine.Starts(1, 1003);
  StakeLeague elsewhere = not_mine.Part();
  elsewhere.franchise = 5;

  // Both defenses come off both sides: a defender moves no lead.
  OneMatchup defense_off(50, 50, 100);
  defense_off.league.settings.subtract_defense = true;
  defense_off.Starts(1, 1004, true).Starts(1, 1005);
  // In the play-offs they count again.
  OneMatchup playoffs(50, 50, 100);
  playoffs.league.settings.subtract_defense = true;
  playoffs.league.settings.first_playoff_week = kWeek;
  playoffs.Starts(1, 1006, true);

  OneMatchup done(50, 50, 100);
  done.projections.starters[1].push_back({1007, 7, 0, 0, 0, false});

  const StakeLeague leagues[] = {total_points.Part(),     not_projected.Part(), elsewhere,
                                 defense_off.Part(),      playoffs.Part(),      done.Part(),
                                 {nullptr, nullptr, 1, 1}};
  const std::vector<PlayerStake> stakes = PlayerStakes(leagues);
  for (int absent : {1001, 1002, 1003, 1007}) {
    EXPECT_EQ(Find(stakes, absent), nullptr) << absent;
  }
  ASSERT_NE(Find(stakes, 1004), nullptr);
  EXPECT_EQ(Find(stakes, 1004)->stake, 0);
  EXPECT_NEAR(Find(stakes, 1005)->stake, kLevel, 1e-10);
  EXPECT_NEAR(Find(stakes, 1006)->stake, kLevel, 1e-10);
}

}  // namespace
}  // namespace scrimlet::scoring
