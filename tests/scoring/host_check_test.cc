/*
 * Tests the host check helpers. WeekFinal is checked against pairs of week lines that name each
 * other as opponents, and against a week with no such pairs. HostDifferences, DifferingHostPoints
 * and HasHostPoints all read the same state: each franchise's computed week points and its
 * optional host-published points for that week.
 */
#include "scoring/host_check.h"

#include <gtest/gtest.h>

#include "league/league.h"
#include "nfldata/season_stats.h"

namespace scrimlet::scoring {
namespace {

constexpr int kWeek = 2;

TEST(WeekFinalTest, EveryGameOfTheWeekMustBeFinal) {
  struct Case {
    const char* name;
    uint8_t first;
    uint8_t second;
    bool final;
  };
  const Case cases[] = {
      {"both final", nfldata::kGameFinal, nfldata::kGameFinal, true},
      {"one still on", nfldata::kGameFinal, nfldata::kGameInProgress, false},
      {"none started", nfldata::kGameNotStarted, nfldata::kGameNotStarted, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nfldata::SeasonStats stats;
    nfldata::ClearWeekLines(stats, kWeek);
    nfldata::StatArray& lines = stats.weeks[kWeek];
    lines[1].opponent = 2;
    lines[2].opponent = 1;
    lines[3].opponent = 4;
    lines[4].opponent = 3;
    // Both lines of a game share one status, so each case sets the first game from `first` and the
    // second from `second`.
    lines[1].game_status = lines[2].game_status = c.first;
    lines[3].game_status = lines[4].game_status = c.second;
    EXPECT_EQ(WeekFinal(stats, kWeek), c.final);
  }
  // A default SeasonStats sets no opponents, so the week has no games and is not reported as
  // final.
  EXPECT_FALSE(WeekFinal(nfldata::SeasonStats(), kWeek)) << "a week without games";
}

// Four franchises: the host agrees with 1, differs from 2 by half a point
// and from 3 by less than the tolerance, and published nothing for 4.
TEST(HostDifferencesTest, ListsOnlyFranchisesBeyondTheTolerance) {
  league::League league;
  league::SetFranchiseCount(league, 4);
  league.settings.franchise_count = 4;
  // Index 0 is unused. The host agrees with franchise 1, differs from franchise 3 by 0.004 and
  // from franchise 2 by 0.5.
  const double ours[] = {0, 100.25, 88.5, 91.004, 70};
  const std::optional<double> host[] = {std::nullopt, 100.25, 89.0, 91.0, std::nullopt};
  for (int f = 1; f <= 4; ++f) {
    league.teams[static_cast<size_t>(f)].weeks[kWeek].week_points = ours[f];
    league.teams[static_cast<size_t>(f)].host_week_points[kWeek] = host[f];
  }
  const std::vector<HostDifference> differences = HostDifferences(league, kWeek);
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].franchise, 2);
  EXPECT_EQ(differences[0].ours, 88.5);
  EXPECT_EQ(differences[0].host, 89.0);
  // DifferingHostPoints gives the host value only for a franchise that HostDifferences lists.
  // Franchise 3 is within the tolerance, so it gets nullopt.
  EXPECT_EQ(DifferingHostPoints(league, 2, kWeek), 89.0);
  EXPECT_EQ(DifferingHostPoints(league, 3, kWeek), std::nullopt);
  EXPECT_TRUE(HasHostPoints(league, kWeek));
  // Only kWeek has host values set, so the following week reports none.
  EXPECT_FALSE(HasHostPoints(league, kWeek + 1));
}

}  // namespace
}  // namespace scrimlet::scoring
