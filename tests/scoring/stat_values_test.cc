/*
 * Checks that StatValueOf answers fantasy-point categories from the score book and every other
 * category from the statistics lines. The fixture builds week 3 with a quarterback who has two
 * games played and 250 passing yards, a backup whose line is empty, and a team defense with no
 * line of its own. It stores a score for each of them and one for subject 1, which is team 1's
 * line. Each case is then read through a context built for week 3.
 */
#include "scoring/stat_values.h"

#include <gtest/gtest.h>

#include "nfldata/positions.h"
#include "nfldata/stat_catalogue.h"
#include "scoring/scoring_fixture.h"

namespace scrimlet::scoring {
namespace {

using testing_support::ScoringFixture;

constexpr int kWeek = 3;
constexpr int kQb = 1001;
constexpr int kBackup = 1002;  // has a line but no games played
constexpr int kDefense = 501;  // team defense of team 1: no line of its own

class StatValueOfTest : public ScoringFixture {
 protected:
  StatValueOfTest() {
    Game(kWeek, 1, 2);
    Player(kQb, 1, nfldata::kQuarterback);
    Player(kBackup, 1, nfldata::kQuarterback);
    Player(kDefense, 1, nfldata::kTeamDefense);
    Line(kWeek, kQb).SetSlot(nfldata::kSlotGamesPlayed, 2);
    Line(kWeek, kQb).SetSlot(nfldata::kSlotPassingYards, 250);
    Line(kWeek, kBackup);
    TeamLine(kWeek, 1).SetSlot(nfldata::kSlotGamesPlayed, 1);
    StoreWeekScore(book_, kQb, kSeason, kWeek, 12.5);
    StoreWeekScore(book_, kBackup, kSeason, kWeek, 3);
    StoreWeekScore(book_, 1, kSeason, kWeek, 9);  // the team line's subject
    // The defense's own 40 is stored so that the case expecting 9 proves the team line's score is
    // read instead.
    StoreWeekScore(book_, kDefense, kSeason, kWeek, 40);
  }

  // The context is always built for kWeek, so a case passing week 0 is resolved against week 3.
  double Value(int player, int week, int category) {
    const nfldata::StatContext context = ScoringStatContext(nfl_->players, kSeason, kWeek);
    return StatValueOf(book_, nfl_->players, stats_, context, player, 0, week, category);
  }
};

TEST_F(StatValueOfTest, AnswersFantasyPointsFromTheScoreBook) {
  struct Case {
    const char* name;
    int player;
    int week;
    int category;
    double value;
  };
  // The average is 12.5 points over the 2 games played set on the quarterback's line, giving 6.25.
  const Case cases[] = {
      {"points of the week", kQb, kWeek, nfldata::kFantasyPoints, 12.5},
      {"week 0 is the current week", kQb, 0, nfldata::kFantasyPoints, 12.5},
      {"average over games played", kQb, kWeek, nfldata::kAvgFantasyPoints, 6.25},
      {"no games played, no average", kBackup, kWeek, nfldata::kAvgFantasyPoints, 0},
      {"a team unit reads its team line's points", kDefense, kWeek, nfldata::kFantasyPoints, 9},
      {"a week not computed", kQb, kWeek + 1, nfldata::kFantasyPoints, 0},
      {"no line that week", 1999, kWeek, nfldata::kFantasyPoints, 0},
      {"other entries are the statistics'", kQb, kWeek, nfldata::FindStatCategory("PY"), 250},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Value(c.player, c.week, c.category), c.value) << c.name;
  }
}

}  // namespace
}  // namespace scrimlet::scoring
