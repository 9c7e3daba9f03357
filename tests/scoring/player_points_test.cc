/*
 * Tests how player points are computed from text rules, week stat lines, scoring plays and score
 * adjustments. Each test declares rules through the fixture's Rules, fills lines or plays, calls
 * Score for a week, and then reads Points, Details and HasScore from book_. Scored weeks are kept
 * in the score book and reused until they are cleared. Other tests cover the text helpers
 * RuleCodeText and StatPointText, and the progress and busy reporting that wraps a computation.
 */
#include "scoring/player_points.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nfldata/positions.h"
#include "nfldata/stat_catalogue.h"
#include "scoring/scoring_fixture.h"
#include "scoring/stat_values.h"
#include "support/fakes.h"

namespace scrimlet::scoring {
namespace {

using nfldata::kSlotInterceptionsThrown;
using nfldata::kSlotPassingTds;
using nfldata::kSlotPassingYards;
using nfldata::kSlotPointsScored;
using nfldata::kSlotReceptions;
using nfldata::kSlotRushingYards;
using testing::ElementsAre;
using testing_support::ScoringFixture;

constexpr int kWeek = 3;
constexpr int kQb = 1001;
constexpr int kRb = 1002;
constexpr int kKicker = 1003;
constexpr int kWr = 1004;
constexpr int kTe = 1005;
constexpr int kSafety = 1006;
constexpr int kOpposingQb = 2001;
constexpr int kDefense = 501;  // team defense of team 1
constexpr int kOffense = 601;  // team offense of team 1

// The fixture sets up one kWeek game between teams 1 and 2, with players of team 1 at several
// positions and a quarterback for team 2.
class PlayerPointsTest : public ScoringFixture {
 protected:
  PlayerPointsTest() {
    Game(kWeek, 1, 2);
    Player(kQb, 1, nfldata::kQuarterback);
    Player(kRb, 1, nfldata::kRunningBack);
    Player(kKicker, 1, nfldata::kKicker);
    Player(kWr, 1, nfldata::kWideReceiver);
    Player(kOpposingQb, 2, nfldata::kQuarterback);
    Player(kDefense, 1, nfldata::kTeamDefense);
    Player(kOffense, 1, nfldata::kTeamOffense);
    for (int position :
         {nfldata::kQuarterback, nfldata::kRunningBack, nfldata::kWideReceiver, nfldata::kKicker}) {
      Starters(position, 1, 2);
    }
  }
};

TEST_F(PlayerPointsTest, DetailLinesAndTotalsPerPlayer) {
  // A header line names the position, each following line holds a code, a range and a value, and
  // an empty line ends the block. With 324 passing yards at 1/25 the rule gives 12, not 12.96, and
  // 2 passing TDs at *4 give 8.
  Rules({"QB", "PY 0-999 1/25", "#P 0-99 *4", "", "RB", "RY 0-999 1/10"});
  league::AddScoreAdjustment(league_, kQb, kWeek, 1.5, "Late credit");
  // This adjustment belongs to another week, so the quarterback's total is 1.5 + 12 + 8 = 21.5 and
  // leaves out the 9.
  league::AddScoreAdjustment(league_, kQb, kWeek + 1, 9, "another week");
  Line(kWeek, kQb).SetSlot(kSlotPassingYards, 324);
  Line(kWeek, kQb).SetSlot(kSlotPassingTds, 2);
  Line(kWeek, kRb).SetSlot(kSlotRushingYards, 57);
  // The kicker has a stat line but no rules apply to his position, so no score is recorded and
  // Points falls back to 0.
  Line(kWeek, kKicker).SetSlot(nfldata::kSlotFieldGoalsMade, 3);  // no kicker rules
  Score(kWeek);

  // The adjustment comes first, then the rules in line order.
  EXPECT_THAT(Details(kQb), ElementsAre(" 1 1.5", "PY 324 12", "#P 2 8"));
  EXPECT_THAT(Details(kRb), ElementsAre("RY 57 5"));
  EXPECT_DOUBLE_EQ(Points(kQb, kWeek), 21.5);
  EXPECT_DOUBLE_EQ(Points(kRb, kWeek), 5);
  EXPECT_TRUE(Details(kKicker).empty());
  EXPECT_FALSE(HasScore(kKicker, kWeek));
  EXPECT_EQ(Points(kKicker, kWeek), 0);
  // Detail lines are kept under a season and week key.
  EXPECT_TRUE(book_.stat_points.HasKey(kSeason, kWeek));
  EXPECT_TRUE(book_.scores_changed);
}

TEST_F(PlayerPointsTest, PlayerWithOnlyAdjustmentsScoresTheirSum) {
  // Player 1500 has no stat line, but his two adjustments still score: 2.5 + 1 = 3.5.
  league::AddScoreAdjustment(league_, 1500, kWeek, 2.5, "bonus");
  league::AddScoreAdjustment(league_, 1500, kWeek, 1, "");
  // A negative id is not scored as a player, even though it has an adjustment.
  league::AddScoreAdjustment(league_, -2, kWeek, 4, "a franchise's");
  Score(kWeek);
  EXPECT_DOUBLE_EQ(Points(1500, kWeek), 3.5);
  EXPECT_FALSE(HasScore(-2, kWeek));

  // Only the current season has adjustments.
  CalculateScores(book_, env_, kSeason - 1, kWeek, true);
  EXPECT_FALSE(book_.scores.Computed(kSeason - 1, kWeek));
}

// Pairs one rule line with whether a quarterback whose statistics are all zero still gets a
// recorded score.
struct ZeroCase {
  const char* rule;
  bool recorded;
};

// GoogleTest calls this to print the parameter, so a failing case is shown by its rule text.
void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.rule; }

class ZeroValueTest : public PlayerPointsTest, public testing::WithParamInterface<ZeroCase> {};

// Every statistic of the quarterback and both teams is 0.
TEST_P(ZeroValueTest, OnlyListedCodesScoreAZero) {
  Rules({"QB", GetParam().rule});
  // Calling Line with no slot set makes the quarterback's line exist with every statistic at 0.
  Line(kWeek, kQb);
  Score(kWeek);
  EXPECT_EQ(HasScore(kQb, kWeek), GetParam().recorded);
}

// A zero in RY alone records nothing, but IN, OPPRY, FLD and a sum that includes IN do. The ratio
// RY/IN records nothing.
INSTANTIATE_TEST_SUITE_P(Codes, ZeroValueTest,
                         testing::Values(ZeroCase{"RY 0-0 5", false}, ZeroCase{"IN 0-0 5", true},
                                         ZeroCase{"RY+IN 0-0 5", true},
                                         ZeroCase{"RY/IN 0-0 5", false},
                                         ZeroCase{"OPPRY 0-0 5", true},
                                         ZeroCase{"FLD 0-0 5", true}));

struct PrecisionCase {
  const char* name;
  int precision;
  // With the *0.01 rule, 1225 yards make a raw total of 12.25.
  int yards;  // one point per 100 yards
  double points;
};

void PrintTo(const PrecisionCase& c, std::ostream* os) { *os << c.name; }

class PrecisionTest : public PlayerPointsTest, public testing::WithParamInterface<PrecisionCase> {};

TEST_P(PrecisionTest, RoundsTheTotal) {
  // Precision is the number of decimals kept. 12.25 becomes 12.3 and 12.23 becomes 12.2 at one
  // decimal. Precision 0 and precision 4 both leave 12.25 unchanged.
  league_.settings.precision = GetParam().precision;
  Rules({"QB", "PY 0-9999 *0.01"});
  Line(kWeek, kQb).SetSlot(kSlotPassingYards, static_cast<int16_t>(GetParam().yards));
  Score(kWeek);
  EXPECT_DOUBLE_EQ(Points(kQb, kWeek), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Totals, PrecisionTest,
                         testing::Values(PrecisionCase{"one decimal, a half up", 1, 1225, 12.3},
                                         PrecisionCase{"one decimal, down", 1, 1223, 12.2},
                                         PrecisionCase{"two decimals", 2, 1234, 12.34},
                                         PrecisionCase{"none keeps the sum", 0, 1225, 12.25},
                                         PrecisionCase{"four keeps the sum", 4, 1225, 12.25}));

// Three interceptions at *-1 give -3, which the minimum of 0 raises to 0. The opposing quarterback
// is raised to 0 as well, and only then does his -2 adjustment apply, which leaves -2.
TEST_F(PlayerPointsTest, MinimumScoreComesBeforeAdjustments) {
  Rules({"QB", "IN 0-99 *-1"});
  Line(kWeek, kQb).SetSlot(kSlotInterceptionsThrown, 3);
  Line(kWeek, kOpposingQb).SetSlot(kSlotInterceptionsThrown, 3);
  for (int p = 1; p <= nfldata::kLastPosition; ++p) {
    LineupRule(p).minimum_score_given = true;
    LineupRule(p).minimum_score = 0;
  }
  league::AddScoreAdjustment(league_, kOpposingQb, kWeek, -2, "penalty");
  Score(kWeek);
  EXPECT_EQ(Points(kQb, kWeek), 0);
  EXPECT_EQ(Points(kOpposingQb, kWeek), -2);
}

// `state_week` and `period` fill team 1's live game state. `scored` says whether the
// points-against rules pay.
struct DelayCase {
  const char* name;
  bool delay;
  int state_week;
  int period;
  bool scored;
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class DelayTest : public PlayerPointsTest, public testing::WithParamInterface<DelayCase> {};

// The opponent has scored nothing yet: a shutout bonus is open until the
// second half.
TEST_P(DelayTest, PointsAgainstWaitForTheSecondHalf) {
  const DelayCase& c = GetParam();
  Starters(nfldata::kTeamDefense, 1, 1);
  league_.settings.delay_points_against = c.delay;
  // A shutout pays 10 from TPA and 1 from TPA+IN, and the fumble recovery pays 2 at *2. The total
  // is therefore 13 when points against are scored, and 2 when they are held back.
  Rules({"Def", "TPA 0-0 10", "TPA+IN 0-0 1", "FC 0-9 *2"});
  TeamLine(kWeek, 1).SetSlot(nfldata::kSlotFumbleRecoveries, 1);
  // When the game state belongs to another week, the delay does not apply even in the second
  // quarter.
  stats_.game_states[1].week = static_cast<uint8_t>(c.state_week);
  stats_.game_states[1].period = static_cast<uint8_t>(c.period);
  Score(kWeek);
  // Fumble recoveries never wait.
  EXPECT_DOUBLE_EQ(Points(kDefense, kWeek), c.scored ? 13 : 2);
}

// With the delay on, periods 1 and 2 hold the points back, while period 3 and a final game pay
// them. With the option off they always pay.
INSTANTIATE_TEST_SUITE_P(
    Quarters, DelayTest,
    testing::Values(DelayCase{"second quarter", true, kWeek, 2, false},
                    DelayCase{"first quarter", true, kWeek, 1, false},
                    DelayCase{"third quarter", true, kWeek, 3, true},
                    DelayCase{"final", true, kWeek, nfldata::kPeriodFinal, true},
                    DelayCase{"option off", false, kWeek, 2, true},
                    DelayCase{"state of another week", true, kWeek + 1, 2, true}));

// Holds a rule block header and whether it covers the safety.
struct HeaderCase {
  const char* header;
  bool scored;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.header; }

class SafetyHeaderTest : public PlayerPointsTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(SafetyHeaderTest, SpecialTeamsIsNotSafety) {
  Starters(nfldata::kSafety, 0, 2);
  Player(kSafety, 1, nfldata::kSafety);
  Rules({GetParam().header, "PD 0-9 *1"});
  Line(kWeek, kSafety).SetSlot(nfldata::kSlotPassesDefensed, 2);
  Score(kWeek);
  EXPECT_EQ(Points(kSafety, kWeek), GetParam().scored ? 2 : 0);
}

// "S" and "CB,S" reach the safety, while "ST" and "ST S" do not.
INSTANTIATE_TEST_SUITE_P(Headers, SafetyHeaderTest,
                         testing::Values(HeaderCase{"S", true}, HeaderCase{"ST", false},
                                         HeaderCase{"ST S", false}, HeaderCase{"CB,S", true}));

TEST_F(PlayerPointsTest, PerPlayRulesCountTheirPlays) {
  Starters(nfldata::kTeamOffense, 0, 1);
  LineupRule(nfldata::kTeamOffense).team_position = true;
  // Per-play rules score each play by its length. The kicker gets 38 x 0.1 = 3.8 for the made
  // field goal and a flat -1 for the miss. The offense gets 1 and, because 45 falls within 40-99,
  // -2. The passer gets 25 x 0.04 = 1 and the receiver 25 x 0.1 = 2.5.
  Rules({"PK", "FG 0-99 *0.1", "MG 0-99 -1", "", "Off", "FG 0-99 1", "MG 40-99 -2", "", "QB",
         "PS 0-99 *0.04", "IT 0-99 -2", "", "WR", "RC 0-99 *0.1"});
  nfldata::ScoringPlay& made = Play(kWeek, 1, nfldata::kPlayFieldGoal);
  made.scorer = kKicker;
  made.scorer_yards = made.length = 38;
  nfldata::ScoringPlay& missed = Play(kWeek, 1, nfldata::kPlayFieldGoal);
  missed.scorer = kKicker;
  // A negative length marks the field goal as missed. Its detail line shows the length as 45.
  missed.scorer_yards = missed.length = -45;
  // Team 2's field goal is not credited to team 1's kicker or offense.
  nfldata::ScoringPlay& theirs = Play(kWeek, 2, nfldata::kPlayFieldGoal);
  theirs.scorer = 2003;
  theirs.scorer_yards = theirs.length = 50;
  nfldata::ScoringPlay& pass = Play(kWeek, 1, nfldata::kPlayPassingTd);
  pass.scorer = kQb;
  pass.receiver = kWr;
  pass.scorer_yards = pass.receiver_yards = pass.length = 25;
  // On the interception return, the `receiver` is team 1's quarterback, who threw it. He is
  // charged IT over the 30-yard length.
  nfldata::ScoringPlay& pick_six = Play(kWeek, 2, nfldata::kPlayInterceptionReturnTd);
  pick_six.scorer = 2004;
  pick_six.receiver = kQb;
  pick_six.scorer_yards = pick_six.receiver_yards = pick_six.length = 30;
  // A play from the following week adds nothing to kWeek.
  nfldata::ScoringPlay& other_week = Play(kWeek + 1, 1, nfldata::kPlayFieldGoal);
  other_week.scorer = kKicker;
  other_week.scorer_yards = other_week.length = 20;
  for (int id : {kKicker, kQb, kWr}) Line(kWeek, id);
  Score(kWeek);

  EXPECT_THAT(Details(kKicker), ElementsAre("FG 38 3.8", "MG 45 -1"));
  // A team unit is credited with every play of its team, by length.
  EXPECT_THAT(Details(kOffense), ElementsAre("FG 38 1", "MG 45 -2"));
  EXPECT_THAT(Details(kQb), ElementsAre("PS 25 1", "IT 30 -2"));
  EXPECT_THAT(Details(kWr), ElementsAre("RC 25 2.5"));
}

// The tight end lines up as a receiver but is scored by the TE rules: 4 catches x 1 = 4. The wide
// receiver gets 4 x 0.5 = 2.
TEST_F(PlayerPointsTest, LineupPositionDecidesThePassScoringPositionTheRules) {
  // Tight ends count as receivers in the lineup but keep their own rules.
  Player(kTe, 1, nfldata::kTightEnd);
  nfl_->players[kTe].lineup_position = nfldata::kWideReceiver;
  LineupRule(nfldata::kTightEnd).limited = true;
  LineupRule(nfldata::kTightEnd).lineup_group = nfldata::kWideReceiver;
  Rules({"WR", "CC 0-99 *0.5", "", "TE", "CC 0-99 *1"});
  Line(kWeek, kTe).SetSlot(kSlotReceptions, 4);
  Line(kWeek, kWr).SetSlot(kSlotReceptions, 4);
  Score(kWeek);
  EXPECT_EQ(Points(kTe, kWeek), 4);
  EXPECT_EQ(Points(kWr, kWeek), 2);
}

// Player id 1 is a head coach and id 850 a running back. Neither scores until the team_position
// flag is set for his position.
TEST_F(PlayerPointsTest, CoachesAndLowIdsNeedTheTeamFlag) {
  Player(1, 1, nfldata::kHeadCoach);
  Player(850, 1, nfldata::kRunningBack);  // a league-defined player
  Starters(nfldata::kHeadCoach, 1, 1);
  // Team 1 wins 24 to 17, so the coach's W value is 1 and falls in 1-1, worth 5. The back's 30
  // rushing yards at *1 give 30.
  Rules({"Coach", "W 1-1 5", "", "RB", "RY 0-999 *1"});
  TeamLine(kWeek, 1).SetSlot(kSlotPointsScored, 24);
  TeamLine(kWeek, 2).SetSlot(kSlotPointsScored, 17);
  Line(kWeek, 850).SetSlot(kSlotRushingYards, 30);
  Score(kWeek);
  EXPECT_FALSE(HasScore(1, kWeek));
  EXPECT_FALSE(HasScore(850, kWeek));

  LineupRule(nfldata::kHeadCoach).team_position = true;
  LineupRule(nfldata::kRunningBack).team_position = true;
  Score(kWeek);
  EXPECT_EQ(Points(1, kWeek), 5);
  EXPECT_EQ(Points(850, kWeek), 30);
}

// Every position carries points into a bye. Team 1 plays in week 8 and has its bye in week 9,
// while team 2 plays both weeks.
class ByeWeekTest : public PlayerPointsTest {
 protected:
  static constexpr int kBye = 9;

  ByeWeekTest() {
    for (int p = 1; p <= nfldata::kLastPosition; ++p) LineupRule(p).bye_week_carryover = 1;
    nfl_->current_byes[1] = kBye;
    Game(kBye - 1, 1, 2);
    Game(kBye, 2, 3);
    // The quarterback's 250 week-8 yards at 1/25 give 10. Team 2's quarterback throws 2
    // interceptions in week 8 and 100 yards in week 9.
    Rules({"QB", "PY 0-999 1/25", "IN 0-99 *-1.25"});
    Line(kBye - 1, kQb).SetSlot(kSlotPassingYards, 250);
    Line(kBye - 1, kOpposingQb).SetSlot(kSlotInterceptionsThrown, 2);
    Line(kBye, kOpposingQb).SetSlot(kSlotPassingYards, 100);
  }
};

TEST_F(ByeWeekTest, LastWeeksPointsCarryIntoTheBye) {
  Score(kBye - 1);
  Score(kBye);
  EXPECT_EQ(Points(kQb, kBye), 10);
  EXPECT_EQ(Points(kOpposingQb, kBye), 4);  // not on his bye: his own game
}

// Scoring the bye week on its own first computes week 8 to find the points to carry.
TEST_F(ByeWeekTest, WeekBeforeIsComputedWhenMissing) {
  Score(kBye);
  EXPECT_EQ(Points(kQb, kBye), 10);
  EXPECT_TRUE(book_.scores.Computed(kSeason, kBye - 1));
  // The detail lines are those of the week asked for.
  EXPECT_TRUE(book_.stat_points.HasKey(kSeason, kBye));
  // The quarterback has no week-9 line, so none of his detail lines are kept for that week.
  EXPECT_TRUE(Details(kQb).empty());
}

TEST_F(ByeWeekTest, WholePointsRoundHalvesAwayFromZero) {
  // Here team 2 takes the bye and team 1 does not.
  nfl_->current_byes[2] = kBye;
  nfl_->current_byes[1] = 0;
  Score(kBye);
  // 2 x -1.25 = -2.5 stays in week 8, but the carried value is rounded to the whole point -3.
  EXPECT_EQ(Points(kOpposingQb, kBye - 1), -2.5);
  EXPECT_EQ(Points(kOpposingQb, kBye), -3);
}

TEST_F(PlayerPointsTest, ComputedWeeksAreReusedUntilCleared) {
  Rules({"QB", "PY 0-999 1/25"});
  Line(kWeek, kQb).SetSlot(kSlotPassingYards, 100);
  Score(kWeek);
  Line(kWeek, kQb).SetSlot(kSlotPassingYards, 200);
  // Without clear_first, the week computed from 100 yards is reused, so the total stays 4.
  // Clearing it picks up the 200 yards, which gives 8.
  Score(kWeek, false);
  EXPECT_EQ(Points(kQb, kWeek), 4);
  Score(kWeek, true);
  EXPECT_EQ(Points(kQb, kWeek), 8);
}

TEST_F(PlayerPointsTest, WeekZeroWithClearFirstDropsTheWholeSeason) {
  StoreWeekScore(book_, kQb, kSeason, 1, 5);
  StoreWeekScore(book_, kQb, kSeason, 2, 6);
  StoreWeekScore(book_, kQb, kSeason - 1, 1, 7);
  book_.stat_points.SetKey(kSeason, 2);
  // Week 0 with clear_first removes every scored week of the season, along with the detail lines.
  // Only the previous season's score is left.
  CalculateScores(book_, env_, kSeason, 0, true);
  EXPECT_EQ(book_.scores.count(), 1);
  EXPECT_EQ(Points(kQb, 1), 0);
  EXPECT_EQ(PlayerWeekPoints(book_, nfl_->players, kQb, kSeason - 1, 1), 7);
  EXPECT_FALSE(book_.stat_points.has_key());
}

TEST_F(PlayerPointsTest, StatisticsReadFantasyPointsFromTheScoreBook) {
  StoreWeekScore(book_, kQb, kSeason, kWeek, 7.5);
  // With one game played, the average of the fantasy points equals the 7.5 stored in the score
  // book.
  Line(kWeek, kQb).SetSlot(nfldata::kSlotGamesPlayed, 1);
  const nfldata::StatContext context = ScoringStatContext(nfl_->players, kSeason, kWeek);
  EXPECT_EQ(
      StatValueOf(book_, nfl_->players, stats_, context, kQb, 0, kWeek, nfldata::kFantasyPoints),
      7.5);
  EXPECT_EQ(
      StatValueOf(book_, nfl_->players, stats_, context, kQb, 0, kWeek, nfldata::kAvgFantasyPoints),
      7.5);
}

// A second store for player 1000 replaces his 2 with 4 rather than adding an entry. The week stays
// ordered by player id.
TEST(ScoreArrayTest, StoreReplacesAndKeepsPlayersInOrder) {
  ScoreBook book;
  nfldata::PlayerTable players;
  StoreWeekScore(book, 3000, 2025, 4, 1);
  StoreWeekScore(book, 1000, 2025, 4, 2);
  StoreWeekScore(book, 2000, 2025, 4, 3);
  StoreWeekScore(book, 1000, 2025, 4, 4);
  StoreWeekScore(book, 1000, 1987, 4, 9);  // no place for it
  const std::vector<WeekScore>& week = book.scores.Week(2025, 4);
  ASSERT_EQ(week.size(), 3u);
  EXPECT_EQ(week[0].player, 1000);
  EXPECT_EQ(week[2].player, 3000);
  EXPECT_EQ(PlayerWeekPoints(book, players, 1000, 2025, 4), 4);
  // A season the book has no place for reads as 0.
  EXPECT_EQ(PlayerWeekPoints(book, players, 1000, 1987, 4), 0);
  RemoveWeekScores(book, 2025, 4);
  EXPECT_FALSE(book.scores.Computed(2025, 4));
}

// Holds a rule code and the label text that RuleCodeText builds for it.
struct CodeTextCase {
  const char* code;
  const char* text;
};

void PrintTo(const CodeTextCase& c, std::ostream* os) { *os << c.code; }

class RuleCodeTextTest : public testing::TestWithParam<CodeTextCase> {};

TEST_P(RuleCodeTextTest, JoinsTheLabels) {
  EXPECT_EQ(RuleCodeText(GetParam().code), GetParam().text);
}

// Parts joined by + read as "plus" and parts joined by / read as "per". OPP adds "Opponent", a
// part with no catalogue label such as TMRY adds nothing, and anything after a space is dropped.
INSTANTIATE_TEST_SUITE_P(
    Codes, RuleCodeTextTest,
    testing::Values(CodeTextCase{"KY+UY", " Kickoff Return Yards plus Punt Return Yards"},
                    CodeTextCase{"PC/PA", " Completions per Pass Attempts"},
                    CodeTextCase{"OPP#TD", "Opponent  Total TDs"},
                    CodeTextCase{"OPPPY+RY", "Opponent  Passing Yards plus Rushing Yards"},
                    CodeTextCase{"TMRY+RY", " plus Rushing Yards"},
                    CodeTextCase{"PY 0-999", " Passing Yards"},
                    CodeTextCase{"RY++PY", " Rushing Yards plus plus Passing Yards"}));

struct PointTextCase {
  const char* name;
  StatPoint line;
  const char* text;
};

void PrintTo(const PointTextCase& c, std::ostream* os) { *os << c.name; }

class StatPointTextTest : public testing::TestWithParam<PointTextCase> {};

TEST_P(StatPointTextTest, Describes) {
  // For an adjustment line, the value picks an entry from this list starting at 1. Entry 2 has an
  // empty description and there is no entry 7, so both fall back to the default text.
  league::ScoreAdjustmentArray adjustments = {{kQb, 3, 1.5, "Stat correction"}, {kQb, 3, 1, ""}};
  EXPECT_EQ(StatPointText(GetParam().line, adjustments), GetParam().text);
}

// A rule line formats its value as the catalogue entry gives it: whole numbers, one decimal or a
// percent. Per-play codes add "yd", ratios show three decimals, and codes outside the catalogue
// are rounded to whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Lines, StatPointTextTest,
    testing::Values(
        PointTextCase{"catalogue format", {kQb, "PY", kRuleLine, 324, 12}, "324  Passing Yards"},
        PointTextCase{"one decimal", {kQb, "SK", kRuleLine, 1.5, 3}, "1.5  Sacks"},
        PointTextCase{"percent", {kQb, "PCP", kRuleLine, 65.5, 1}, "65.5  Completion Pct"},
        PointTextCase{"per play", {kQb, "PS", kRuleLine, 25, 1}, "25 yd Passing TD"},
        PointTextCase{
            "ratio", {kQb, "PC/PA", kRuleLine, 0.65, 1}, "0.650  Completions per Pass Attempts"},
        PointTextCase{"not in the catalogue",
                      {kQb, "RY+TMRY", kRuleLine, 120.4, 1},
                      "120  Rushing Yards plus"},
        PointTextCase{"adjustment", {kQb, "", kAdjustmentLine, 1, 1.5}, "Stat correction"},
        PointTextCase{"adjustment without description",
                      {kQb, "", kAdjustmentLine, 2, 1},
                      " Score Adjustment Entry"},
        PointTextCase{"adjustment that is gone",
                      {kQb, "", kAdjustmentLine, 7, 1},
                      " Score Adjustment Entry"}));

// Records the steps as "+kind season week" and "-kind".
class RecordingProgress : public ScoringProgress {
 public:
  void Started(ScoringStep step, int season, int week) override {
    steps.push_back("+" + Name(step) + " " + std::to_string(season) + " " + std::to_string(week));
  }
  void Finished(ScoringStep step) override { steps.push_back("-" + Name(step)); }
  std::vector<std::string> steps;

 private:
  // Gives every step other than kStatPoints the name "scores".
  static std::string Name(ScoringStep step) {
    return step == ScoringStep::kStatPoints ? "statpoints" : "scores";
  }
};

// The statpoints step runs nested inside the scores step of the same season and week. The busy
// counter is back at 0 once scoring ends.
TEST_F(PlayerPointsTest, ComputationReportsNestedStepsAndLeavesNothingBusy) {
  RecordingProgress progress;
  base::BusyCounter busy;
  env_.progress = &progress;
  env_.busy = &busy;
  Rules({"QB", "PY 0-999 1/25"});
  Line(kWeek, kQb).SetSlot(kSlotPassingYards, 100);
  Score(kWeek);
  EXPECT_EQ(busy.count(), 0);
  EXPECT_THAT(progress.steps, testing::ElementsAre("+scores 2025 3", "+statpoints 2025 3",
                                                   "-statpoints", "-scores"));
  progress.steps.clear();
  Score(kWeek, /*clear_first=*/false);  // computed already: nothing to report
  EXPECT_THAT(progress.steps, testing::IsEmpty());
}

}  // namespace
}  // namespace scrimlet::scoring
