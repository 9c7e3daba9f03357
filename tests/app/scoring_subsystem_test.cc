/*
 * Tests the scoring functions with one quarterback, player 1001, on team 1 against team 2, scored
 * in week 2 under the rule PY 0-999 1/25. Each test fills season statistics, parses the rules into
 * the session score book, calculates the week and reads the points back through PlayerWeekPoints.
 * Worked: 250 passing yards at 1 per 25 give 10 points, 300 give 12, and under 1/10 250 give 25.
 */
#include <gtest/gtest.h>

#include "app/subsystems.h"
#include "base/busy.h"
#include "nfldata/positions.h"
#include "nfldata/season_stats.h"
#include "nfldata/stats_file.h"
#include "scoring/score_book.h"
#include "support/program_fixture.h"

namespace scrimlet::app {
namespace {

using testing_support::ProgramFixture;

constexpr int kWeek = 2;
constexpr int kQb = 1001;

class ScoringSubsystemTest : public ::testing::Test {
 protected:
  ScoringSubsystemTest() {
    Program& p = f.program;
    p.selected_week = kWeek;
    p.session.league.settings.lineup_rules[nfldata::kQuarterback].limited = true;
    p.session.league.rules_text = {"QB", "PY 0-999 1/25"};
    nfldata::ProPlayer& qb = p.nfl.players[kQb];
    qb.position = qb.scoring_position = qb.lineup_position = nfldata::kQuarterback;
    qb.nfl_team = 1;
  }

  // A season with the quarterback's passing yards in week 2.
  static void FillSeason(nfldata::SeasonStats& stats, int yards) {
    // Clearing first lets a second call replace the earlier yards; the new-package step relies on
    // this to go from 10 to 12 points.
    nfldata::ClearWeekLines(stats, kWeek);
    stats.weeks[kWeek][1].opponent = 2;
    stats.weeks[kWeek][2].opponent = 1;
    nfldata::StatLine& line = stats.weeks[kWeek][nfldata::AddStatLine(stats, kWeek, kQb)];
    line.team = 1;
    line.opponent = 2;
    line.SetSlot(nfldata::kSlotPassingYards, static_cast<int16_t>(yards));
  }

  double Points(int week = kWeek) {
    return scoring::PlayerWeekPoints(f.program.session.score_book, f.program.nfl.players, kQb,
                                     f.program.season, week);
  }

  ProgramFixture f;
};

// The statistics exist only in a saved season file. Passing true lets CalculateScores load it,
// which sets loaded_season, and the busy counter must be back at 0 afterwards.
TEST_F(ScoringSubsystemTest, LoadsTheSeasonFileBeforeScoring) {
  nfldata::SeasonStats on_disk;
  FillSeason(on_disk, 250);
  nfldata::PackageContext context;
  context.resource_folder = f.program.folders.resource;
  base::BusyCounter busy;
  ASSERT_TRUE(nfldata::SaveStatsFile(on_disk, context, 2025, true, 0, busy).ok());

  ParseScoringRules(f.program);
  CalculateScores(f.program, f.platform, f.program.season, kWeek, true);
  EXPECT_EQ(f.program.stats.loaded_season, 2025);
  EXPECT_EQ(Points(), 10);
  EXPECT_EQ(f.busy.count(), 0);
}

TEST_F(ScoringSubsystemTest, DroppedWeekIsScoredAgainFromNewStatistics) {
  FillSeason(f.program.stats, 250);
  f.program.stats.loaded_season = 2025;
  ParseScoringRules(f.program);
  CalculateScores(f.program, f.platform, f.program.season, kWeek, false);
  // A week-1 score of 3 is stored by hand to prove that dropping week 2 spares other weeks.
  scoring::StoreWeekScore(f.program.session.score_book, kQb, f.program.season, 1, 3);

  FillSeason(f.program.stats, 300);  // a new package
  // Dropping the week empties stat_points and clears its key, so ScoreWeek must compute again from
  // the 300 yards.
  DropWeekScores(f.program, f.program.season, kWeek);
  EXPECT_TRUE(f.program.session.score_book.stat_points.empty());
  EXPECT_FALSE(f.program.session.score_book.stat_points.has_key());
  EXPECT_EQ(Points(1), 3);  // other weeks stay

  ScoreWeek(f.program, f.platform, kWeek);
  EXPECT_EQ(Points(), 12);
}

TEST_F(ScoringSubsystemTest, LoadingALeagueDropsThePreviousLeaguesPoints) {
  FillSeason(f.program.stats, 250);
  f.program.stats.loaded_season = 2025;
  ParseScoringRules(f.program);
  CalculateScores(f.program, f.platform, f.program.season, kWeek, false);
  ASSERT_EQ(Points(), 10);

  // Another league with other rules; its load scores only the selected
  // week, so any other week would otherwise keep the old league's points.
  f.program.session.league.rules_text = {"QB", "PY 0-999 1/10"};
  ParseScoringRules(f.program);
  // Parsing new rules clears the computed mark for the week, so the next calculation uses 1/10.
  EXPECT_FALSE(f.program.session.score_book.scores.Computed(f.program.season, kWeek));
  CalculateScores(f.program, f.platform, f.program.season, kWeek, false);
  EXPECT_EQ(Points(), 25);
}

}  // namespace
}  // namespace scrimlet::app
