/*
 * Tests how statistic values are derived and read. RecomputeDerivedSlots walks a week's scoring
 * plays and credits touchdowns, kicks, conversions and points to the scorers' lines and to the
 * team lines. StatValue reads a category for an id; a team unit without a line of its own falls
 * back, through the player table in StatContext, to its team's line. ComputedStatValue builds sums
 * and averages from a line's slots, with different results for team positions. ScoringPlayCodes
 * and FieldGoalList render a week's plays as short text, and PasserRating, Ratio and Percentage
 * are checked directly.
 */
#include "nfldata/stat_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "nfldata/positions.h"
#include "nfldata/stat_catalogue.h"

namespace scrimlet::nfldata {
namespace {

// Every fixture line sits in this week, and the context's current week is set to match it.
constexpr int kWeek = 3;
// Team 1 plays team 2 in week 3.
constexpr int16_t kQb1 = 1001;
constexpr int16_t kWr1 = 1002;
constexpr int16_t kK1 = 1003;
constexpr int16_t kRb1 = 1004;
constexpr int16_t kQb2 = 2001;
constexpr int16_t kDb2 = 2002;
constexpr int16_t kDefense1 = 501;  // team defense of team 1

class WeekFixture : public testing::Test {
 protected:
  WeekFixture() : players_(std::make_unique<PlayerTable>()) {
    ClearWeekLines(stats_, kWeek);
    TeamLine(1).opponent = 2;
    TeamLine(2).opponent = 1;
    for (int16_t id : {kQb1, kWr1, kK1, kRb1}) AddPlayer(id, 1, 2);
    for (int16_t id : {kQb2, kDb2}) AddPlayer(id, 2, 1);
    (*players_)[kDefense1].nfl_team = 1;
    (*players_)[kDefense1].lineup_position = kTeamDefense;
    context_.players = players_.get();
    context_.current_week = kWeek;
  }

  void AddPlayer(int16_t id, uint8_t team, uint8_t opponent) {
    // Appends a line if the id has none yet.
    StatLine& line = stats_.weeks[kWeek][FindStatLine(stats_, id, kWeek, true)];
    line.team = team;
    line.opponent = opponent;
    line.SetSlot(kSlotGamesPlayed, 1);
  }
  StatLine& TeamLine(int team) { return stats_.weeks[kWeek][team]; }
  // Line appends when the id has no line, so calling it for an unknown id adds one.
  StatLine& Line(int id) { return stats_.weeks[kWeek][FindStatLine(stats_, id, kWeek, true)]; }
  double Value(int id, int category) { return StatValue(stats_, context_, id, 0, 0, category); }

  SeasonStats stats_;
  std::unique_ptr<PlayerTable> players_;
  StatContext context_;
};

// One expected slot value on an id's line after recomputation; ids 1 and 2 are team lines.
struct Credit {
  int id;
  int slot;
  int value;
};

struct DerivedCase {
  const char* name;
  std::vector<ScoringPlay> plays;
  std::vector<Credit> credits;
};

// Lets gtest print the case name when it shows a failing parameter.
void PrintTo(const DerivedCase& c, std::ostream* os) { *os << c.name; }

class DerivedSlotsTest : public WeekFixture, public testing::WithParamInterface<DerivedCase> {};

// The plays are added before recomputing, and only week kWeek is recomputed, so a play of another
// week counts nowhere.
TEST_P(DerivedSlotsTest, CreditsThePlays) {
  for (const ScoringPlay& play : GetParam().plays) stats_.plays.push_back(play);
  // Stale values from an earlier computation must not survive.
  Line(kQb1).SetSlot(kSlotPassingTds, 9);
  // Both slots start at 9 so that cases expecting smaller numbers show the slots were recounted
  // from zero.
  Line(kQb1).SetSlot(kSlotPointsScored, 9);
  RecomputeDerivedSlots(stats_, 2025, kWeek);
  for (const Credit& c : GetParam().credits) {
    EXPECT_EQ(Line(c.id).Slot(c.slot), c.value) << "id " << c.id << " slot " << c.slot;
  }
}

// A touchdown gives its scorer and its receiver 6 points each, but the team line counts it once,
// as the passer's. A made extra point adds 1, so team 1's offensive points read 7. A negative
// length marks a missed field goal, with no yards or points. Return touchdowns reach the scoring
// team's line but not its offensive points, and punt returns add to special-teams points. A
// two-point pass scores 2 for the passer only. A scorer id without a line passes the credit to
// scorer2.
INSTANTIATE_TEST_SUITE_P(
    Plays, DerivedSlotsTest,
    testing::Values(
        DerivedCase{"PassingTdWithExtraPoint",
                    {{.team = 1,
                      .week = kWeek,
                      .play_type = kPlayPassingTd,
                      .length = 25,
                      .scorer_yards = 25,
                      .receiver_yards = 25,
                      .game_time = 600,
                      .scorer = kQb1,
                      .receiver = kWr1,
                      .conversion = kXpMade,
                      .conversion_player = kK1}},
                    {{kQb1, kSlotPointsScored, 6},
                     {kWr1, kSlotPointsScored, 6},
                     {kK1, kSlotPointsScored, 1},
                     {1, kSlotOffensivePoints, 7},
                     {kQb1, kSlotPassingTds, 1},
                     {kWr1, kSlotReceivingTds, 1},
                     {kK1, kSlotExtraPointsMade, 1},
                     {1, kSlotPassingTds, 1},
                     {1, kSlotReceivingTds, 0},
                     {1, kSlotExtraPointsMade, 1},
                     {1, kSlotTotalTds, 1},
                     {kQb1, kSlotTotalTds, 1},
                     {kWr1, kSlotTotalTds, 1},
                     {2, kSlotOffensivePoints, 0}}},
        DerivedCase{"MissedFieldGoal",
                    {{.team = 1,
                      .week = kWeek,
                      .play_type = kPlayFieldGoal,
                      .length = -45,
                      .scorer_yards = -45,
                      .scorer = kK1}},
                    {{kK1, kSlotFieldGoalsMissed, 1},
                     {kK1, kSlotFieldGoalsMade, 0},
                     {kK1, kSlotFieldGoalYards, 0},
                     {kK1, kSlotPointsScored, 0},
                     {1, kSlotFieldGoalsMissed, 1},
                     {1, kSlotOffensivePoints, 0}}},
        DerivedCase{"FieldGoalOfLengthZero",
                    {{.team = 1, .week = kWeek, .play_type = kPlayFieldGoal, .scorer = kK1}},
                    {{1, kSlotOffensivePoints, 3},
                     {kK1, kSlotPointsScored, 0},
                     {kK1, kSlotFieldGoalsMade, 1},
                     {1, kSlotFieldGoalsMade, 1}}},
        DerivedCase{"FieldGoalMade",
                    {{.team = 1,
                      .week = kWeek,
                      .play_type = kPlayFieldGoal,
                      .length = 42,
                      .scorer_yards = 42,
                      .scorer = kK1}},
                    {{kK1, kSlotPointsScored, 3},
                     {kK1, kSlotFieldGoalYards, 42},
                     {1, kSlotFieldGoalYards, 42},
                     {1, kSlotOffensivePoints, 3}}},
        DerivedCase{"TwoPointPassAfterRushingTd",
                    {{.team = 1,
                      .week = kWeek,
                      .play_type = kPlayRushingTd,
                      .length = 3,
                      .scorer_yards = 3,
                      .scorer = kRb1,
                      .conversion = kTwoPointPass,
                      .conversion_player = kQb1,
                      .conversion_receiver = kWr1}},
                    {{kQb1, kSlotPassing2Pt, 1},
                     {kQb1, kSlotPointsScored, 2},
                     {kWr1, kSlotReceiving2Pt, 1},
                     {kWr1, kSlotPointsScored, 0},
                     {kRb1, kSlotPointsScored, 6},
                     {kRb1, kSlotRushingTds, 1},
                     {1, kSlotTwoPointConversions, 1},
                     {1, kSlotPassing2Pt, 1},
                     {1, kSlotReceiving2Pt, 0},
                     {1, kSlotOffensivePoints, 8}}},
        DerivedCase{"FailedTwoPointRush",
                    {{.team = 1,
                      .week = kWeek,
                      .play_type = kPlayRushingTd,
                      .length = 3,
                      .scorer_yards = 3,
                      .scorer = kRb1,
                      .conversion = kTwoPointRushFailed,
                      .conversion_player = kRb1}},
                    {{kRb1, kSlotFailed2Pt, 1},
                     {kRb1, kSlotPointsScored, 6},
                     {1, kSlotFailed2Pt, 1},
                     {1, kSlotOffensivePoints, 6}}},
        DerivedCase{"InterceptionReturnedForTd",
                    {{.team = 2,
                      .week = kWeek,
                      .play_type = kPlayInterceptionReturnTd,
                      .length = 40,
                      .scorer_yards = 40,
                      .receiver_yards = 40,
                      .scorer = kDb2,
                      .receiver = kQb1}},
                    {{kQb1, kSlotInterceptionsReturnedTds, 1},
                     {kQb1, kSlotPointsScored, 0},
                     {kDb2, kSlotInterceptionReturnTds, 1},
                     {kDb2, kSlotPointsScored, 6},
                     {2, kSlotInterceptionReturnTds, 1},
                     {2, kSlotTotalTds, 1},
                     {2, kSlotOffensivePoints, 0},
                     {1, kSlotInterceptionsReturnedTds, 0}}},
        DerivedCase{"FumbleReturnedForTd",
                    {{.team = 2,
                      .week = kWeek,
                      .play_type = kPlayFumbleRecoveryTd,
                      .length = 12,
                      .scorer_yards = 12,
                      .scorer = kDb2,
                      .receiver = kWr1}},
                    {{kWr1, kSlotLostFumbleReturnedTds, 1},
                     {kDb2, kSlotDefFumbleRecoveryTds, 1},
                     {2, kSlotDefFumbleRecoveryTds, 1}}},
        DerivedCase{
            "Safety",
            {{.team = 2, .week = kWeek, .play_type = kPlaySafety, .scorer = kDb2}},
            {{kDb2, kSlotSafeties, 1}, {kDb2, kSlotPointsScored, 2}, {2, kSlotSafeties, 1}}},
        DerivedCase{"PuntReturnTdCountsAsSpecialTeams",
                    {{.team = 1,
                      .week = kWeek,
                      .play_type = kPlayPuntReturnTd,
                      .length = 70,
                      .scorer_yards = 70,
                      .scorer = kWr1,
                      .conversion = kXpMade,
                      .conversion_player = kK1}},
                    {{1, kSlotSpecialTeamsPoints, 7},
                     {1, kSlotOffensivePoints, 0},
                     {kWr1, kSlotPuntReturnTds, 1},
                     {kWr1, kSlotPointsScored, 6}}},
        DerivedCase{"SecondScorerIdIsCredited",
                    {{.team = 1,
                      .week = kWeek,
                      .play_type = kPlayRushingTd,
                      .length = 5,
                      .scorer_yards = 5,
                      .scorer = 9999,
                      .scorer2 = kRb1}},
                    {{kRb1, kSlotRushingTds, 1}, {kRb1, kSlotPointsScored, 6}}},
        DerivedCase{"PlayOfAnotherWeekAddsNothing",
                    {{.team = 1,
                      .week = kWeek + 1,
                      .play_type = kPlayRushingTd,
                      .length = 5,
                      .scorer_yards = 5,
                      .scorer = kRb1}},
                    {{kRb1, kSlotRushingTds, 0},
                     {kRb1, kSlotPointsScored, 0},
                     {kQb1, kSlotPassingTds, 0},
                     {kQb1, kSlotPointsScored, 0},
                     {1, kSlotRushingTds, 0}}}),
    [](const testing::TestParamInfo<DerivedCase>& param_info) { return param_info.param.name; });

// Even with week 0, recomputation reaches week 3 and fills team 1's sacks, sack yards and punts
// had blocked from team 2's times sacked, sack yards lost and blocked punts. Team 1's stored 24
// points are kept.
TEST_F(WeekFixture, TeamLinesTakeSacksAndBlocksFromTheOpponentAndKeepTheirPoints) {
  TeamLine(2).SetSlot(kSlotTimesSacked, 3);
  TeamLine(2).SetSlot(kSlotSackYardsLost, 21);
  TeamLine(2).SetSlot(kSlotBlockedPunts, 1);
  TeamLine(1).SetSlot(kSlotPointsScored, 24);
  RecomputeDerivedSlots(stats_, 2025, 0);
  EXPECT_EQ(TeamLine(1).Slot(kSlotSacks), 3);
  EXPECT_EQ(TeamLine(1).Slot(kSlotSackYards), 21);
  EXPECT_EQ(TeamLine(1).Slot(kSlotPuntsHadBlocked), 1);
  EXPECT_EQ(TeamLine(1).Slot(kSlotPointsScored), 24);
}

// Arguments are attempts, completions, yards, touchdowns and interceptions. For 20, 14, 200, 2, 0
// the parts are (0.7 - 0.3) * 5 = 2, (10 - 3) * 0.25 = 1.75, 2 / 20 * 20 = 2 and 2.375, so 8.125 /
// 6 * 100 = 135.42, shown as 135.4. With every part capped at 2.375 the rating is 9.5 / 6 * 100 =
// 158.3, and zero or negative attempts give 0.
TEST(PasserRatingTest, MatchesTheFormula) {
  EXPECT_DOUBLE_EQ(PasserRating(20, 14, 200, 2, 0), 135.4);
  EXPECT_DOUBLE_EQ(PasserRating(10, 10, 300, 5, 0), 158.3);  // every part at its cap
  EXPECT_DOUBLE_EQ(PasserRating(10, 0, 0, 0, 5), 0.0);       // every part at 0
  EXPECT_DOUBLE_EQ(PasserRating(0, 0, 0, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(PasserRating(-3, 1, 10, 0, 0), 0.0);
}

// A zero divisor gives 0 instead of dividing, and Percentage scales the ratio by 100.
TEST(RatioTest, ZeroDivisorGivesZero) {
  EXPECT_EQ(Ratio(7, 0), 0);
  EXPECT_EQ(Percentage(7, 0), 0);
  EXPECT_DOUBLE_EQ(Ratio(7, 2), 3.5);
  EXPECT_DOUBLE_EQ(Percentage(1, 4), 25);
}

// A code, the id whose value is read and the expected value.
struct ValueCase {
  const char* code;
  int id;
  double value;
};

// Team 2's line supplies the opponent-side values that team 1's units and players read back, since
// every team-1 line names team 2 as its opponent.
TEST_F(WeekFixture, StatValuesOfLinesAndOpponents) {
  StatLine& qb = Line(kQb1);
  qb.SetSlot(kSlotPassAttempts, 20);
  qb.SetSlot(kSlotCompletions, 14);
  qb.SetSlot(kSlotPassingYards, 200);
  qb.SetSlot(kSlotPassingTds, 2);
  StatLine& wr = Line(kWr1);
  wr.SetSlot(kSlotRushes, 10);
  wr.SetSlot(kSlotRushingYards, 50);
  wr.SetSlot(kSlotReceptions, 3);
  wr.SetSlot(kSlotReceivingYards, 30);
  wr.SetSlot(kSlotKickoffReturns, 1);
  wr.SetSlot(kSlotKickoffReturnYards, 20);
  wr.SetSlot(kSlotSacks, 3);  // stored doubled: 1.5 sacks
  wr.SetSlot(kSlotCompletions30, 2);
  StatLine& own = TeamLine(1);
  own.SetSlot(kSlotPointsScored, 24);
  own.SetSlot(kSlotTimeOfPossession, 185);
  own.SetSlot(kSlotSacks, 3);
  own.SetSlot(kSlotPassingYards, 210);
  StatLine& opp = TeamLine(2);
  opp.SetSlot(kSlotPointsScored, 17);
  opp.SetSlot(kSlotPassingYards, 250);
  opp.SetSlot(kSlotRushingYards, 90);
  opp.SetSlot(kSlotReceivingYards, 250);
  opp.SetSlot(kSlotPassingTds, 2);
  opp.SetSlot(kSlotRushingTds, 1);
  opp.SetSlot(kSlotFirstDowns, 18);
  opp.SetSlot(kSlotPunts, 5);
  opp.SetSlot(kSlotFourthDownAttempts, 3);
  opp.SetSlot(kSlotFourthDownsConverted, 1);
  opp.SetSlot(kSlotPuntReturnYards, 30);
  opp.SetSlot(kSlotKickoffReturnYards, 80);
  opp.SetSlot(kSlotFailed2Pt, 1);
  opp.SetSlot(kSlotTwoPointConversions, 2);
  opp.SetSlot(kSlotPuntReturnTds, 1);
  opp.SetSlot(kSlotKickoffReturnTds, 1);

  // PCP is 14 / 20 = 70, APY is 200 / 14 per completion and INC is 20 - 14 = 6. The receiver's TY
  // is 50 + 30 + 20 and his touches 10 + 3 + 1. The defense reads team 1's line: DIF is 24 - 17 =
  // 7, TYA is 250 + 90 = 340 (590 for a player, adding the 250 receiving yards), OPP#TD is 2 + 1,
  // OPP4F is 3 - 1 = 2, and STTA counts one punt-return and one kickoff-return touchdown.
  const ValueCase cases[] = {
      {"PY", kQb1, 200},
      {"RATE", kQb1, 135.4},
      {"PCP", kQb1, 70},
      {"APY", kQb1, 200.0 / 14},
      {"INC", kQb1, 6},
      {"P30", kWr1, 2},  // an extra slot
      {"SK", kWr1, 1.5},
      {"TY", kWr1, 100},
      {"PA+RA+CC", kWr1, 14},
      {"TIME", 1, 3},  // 185 seconds are 3 whole minutes
      // The team defense has no line and reads its team's line.
      {"PY", kDefense1, 210},
      {"SK", kDefense1, 3},  // a team position: not halved
      {"TPA", kDefense1, 17},
      {"DIF", kDefense1, 7},
      {"W", kDefense1, 1},
      {"L", kDefense1, 0},
      {"T", kDefense1, 0},
      {"TYA", kDefense1, 340},
      {"TYA", kWr1, 590},  // individuals count the opponent's receiving too
      {"TYP", kDefense1, 250},
      {"TYR", kDefense1, 90},
      {"OPP#TD", kDefense1, 3},
      {"OTA", kDefense1, 3},
      {"OPP#P", kDefense1, 2},
      {"OPP#R", kDefense1, 1},
      {"OPPFD", kDefense1, 18},
      {"OPP#N", kDefense1, 5},
      {"OPP4F", kDefense1, 2},
      {"OPP4D", kDefense1, 1},
      {"OPPUY", kDefense1, 30},
      {"OPPKY", kDefense1, 80},
      {"OPPF2", kDefense1, 1},
      {"OPPM2", kDefense1, 2},
      {"STTA", kDefense1, 2},
      {"DIF", 2, -7},
      {"L", 2, 1},
      {"PY", 9999, 0},  // no line this week
      {"PS", kQb1, 0},  // per-play entries have no whole-game value
  };
  for (const ValueCase& c : cases) {
    EXPECT_DOUBLE_EQ(Value(c.id, FindStatCategory(c.code)), c.value) << c.code << " of " << c.id;
  }
  // kAvgYardsPerTouch divides the 100 total yards by the 14 touches.
  EXPECT_DOUBLE_EQ(Value(kWr1, kAvgYardsPerTouch), 100.0 / 14);
  EXPECT_DOUBLE_EQ(Value(kQb1, 105), 0);  // a custom placeholder
  // Index 0 and index 500 lie outside the filled table and read 0.
  EXPECT_DOUBLE_EQ(Value(kQb1, 0), 0);
  EXPECT_DOUBLE_EQ(Value(kQb1, 500), 0);
  // An explicit week and line give the same value as the search.
  const int line = FindStatLine(stats_, kQb1, kWeek, false);
  // Category 3 is PY.
  EXPECT_DOUBLE_EQ(StatValue(stats_, context_, kQb1, line, kWeek, 3), 200);
  // Without a player table a team unit has no line to fall back to.
  StatContext bare;
  bare.current_week = kWeek;
  EXPECT_DOUBLE_EQ(StatValue(stats_, bare, kDefense1, 0, 0, 3), 0);
}

// The same line is read as a wide receiver and as a team defense. Team positions leave receiving
// out of totals and do not halve sack yards or tackles for loss. TY is 250 + 45 + 60 + 18 + 75 =
// 448 for a player and 388 without the 60. Touches are 20 + 10 + 4 + 2 + 3 = 39, or 35 without
// receptions.
TEST(ComputedStatValueTest, ReadsTheRightSlots) {
  StatLine line;
  const std::pair<int, int> slots[] = {
      {kSlotPassAttempts, 30},        {kSlotCompletions, 20},
      {kSlotPassingYards, 250},       {kSlotRushes, 10},
      {kSlotRushingYards, 45},        {kSlotReceptions, 4},
      {kSlotReceivingYards, 60},      {kSlotPuntReturns, 2},
      {kSlotPuntReturnYards, 18},     {kSlotKickoffReturns, 3},
      {kSlotKickoffReturnYards, 75},  {kSlotInterceptions, 1},
      {kSlotInterceptionYards, 12},   {kSlotFumbleRecoveries, 1},
      {kSlotFumbleRecoveryYards, 5},  {kSlotPunts, 4},
      {kSlotPuntingYards, 180},       {kSlotFieldGoalsMade, 3},
      {kSlotFieldGoalsMissed, 1},     {kSlotExtraPointsMade, 4},
      {kSlotExtraPointsMissed, 1},    {kSlotDefensiveTackles, 5},
      {kSlotOtherTackles, 2},         {kSlotMoreTackles, 1},
      {kSlotDefensiveAssists, 3},     {kSlotOtherAssists, 1},
      {kSlotMoreAssists, 1},          {kSlotSackYards, 15},
      {kSlotTacklesForLoss, 3},       {kSlotThirdDownAttempts, 12},
      {kSlotThirdDownsConverted, 5},  {kSlotFourthDownAttempts, 2},
      {kSlotFourthDownsConverted, 1},
  };
  for (const auto& [slot, value] : slots) line.SetSlot(slot, value);
  struct Case {
    const char* code;
    double individual;
    double team;
  };
  // ARY is 45 / 10 = 4.5, FGP is 3 / 4 = 75, EPP is 4 / 5 = 80, TK is 5 + 2 + 1 = 8, AS is 3 + 1 +
  // 1 = 5, 3F is 12 - 5 = 7, and SKY halves 15 to 7.5 for a player.
  const Case cases[] = {
      {"ARY", 4.5, 4.5}, {"ACY", 15, 15},   {"TY", 448, 388},    {"PA+RA+CC", 39, 35},
      {"RCY", 105, 105}, {"PRY", 295, 295}, {"TYS", 355, 295},   {"#A", 4, 4},
      {"FGP", 75, 75},   {"EA", 5, 5},      {"EPP", 80, 80},     {"ANY", 45, 45},
      {"AUY", 9, 9},     {"AKY", 25, 25},   {"KY+UY", 110, 110}, {"FC+IC", 2, 2},
      {"TKD", 5, 5},     {"TK", 8, 8},      {"AS", 5, 5},        {"SKY", 7.5, 15},
      {"TKL", 1.5, 3},   {"3F", 7, 7},      {"4F", 1, 1},
  };
  for (const Case& c : cases) {
    const int category = FindStatCategory(c.code);
    EXPECT_DOUBLE_EQ(ComputedStatValue(category, line, kWideReceiver), c.individual) << c.code;
    EXPECT_DOUBLE_EQ(ComputedStatValue(category, line, kTeamDefense), c.team) << c.code;
  }
  // Average return yards span punt, kickoff, interception and fumble returns: (18 + 75 + 12 + 5) /
  // (2 + 3 + 1 + 1) = 110 / 7.
  EXPECT_DOUBLE_EQ(ComputedStatValue(kAvgReturnYards, line, kWideReceiver), 110.0 / 7);
}

// Clearing the week again sets team 1's opponent to 0, and without an opponent the defense gets
// none of W, L or T.
TEST_F(WeekFixture, AByeIsNeitherWinLossNorTie) {
  ClearWeekLines(stats_, kWeek);  // no opponents
  for (const char* code : {"W", "L", "T"}) {
    EXPECT_EQ(Value(kDefense1, FindStatCategory(code)), 0) << code;
  }
}

// Plays without a week are put in kWeek. Team 1's offensive points are 6 + 1 + 3 = 10; the missed
// kick and the punt return don't count. The defense faces team 2's 6 + 2 + 3 = 11 offensive
// points, 7 special-teams points from the kickoff return and 6 from the blocked punt. Team 2's
// play of the next week counts nowhere.
TEST_F(WeekFixture, PointsFromTheScoringPlays) {
  auto add = [this](ScoringPlay play) {
    if (play.week == 0) play.week = kWeek;
    stats_.plays.push_back(play);
  };
  add({.team = 1, .play_type = kPlayPassingTd, .length = 10, .conversion = kXpMade});
  add({.team = 1, .play_type = kPlayFieldGoal, .length = 30});
  add({.team = 1, .play_type = kPlayFieldGoal, .length = -48});
  add({.team = 1, .play_type = kPlayPuntReturnTd, .length = 60});
  add({.team = 2, .play_type = kPlayRushingTd, .length = 2, .conversion = kTwoPointRush});
  add({.team = 2, .play_type = kPlayFieldGoal, .length = 22});
  add({.team = 2, .play_type = kPlayKickoffReturnTd, .length = 99, .conversion = kXpMade});
  add({.team = 2, .play_type = kPlayBlockedPuntTd, .length = 5});
  add({.team = 2, .week = kWeek + 1, .play_type = kPlayRushingTd, .length = 2});
  const ValueCase cases[] = {
      {"OPS", kDefense1, 10}, {"OPA", kDefense1, 11}, {"STPA", kDefense1, 7},
      {"BKPA", kDefense1, 6}, {"OPS", 2, 11},
  };
  for (const ValueCase& c : cases) {
    EXPECT_EQ(Value(c.id, FindStatCategory(c.code)), c.value) << c.code << " " << c.id;
  }
}

// StatValue gives 0 fantasy points even with games played, while starter points come straight from
// the player-table entry.
TEST_F(WeekFixture, FantasyPointsAreLeftToScoring) {
  Line(kWr1).SetSlot(kSlotGamesPlayed, 2);
  (*players_)[kWr1].starter_points = 4;
  EXPECT_EQ(Value(kWr1, kFantasyPoints), 0);
  EXPECT_EQ(Value(kWr1, kAvgFantasyPoints), 0);
  EXPECT_DOUBLE_EQ(Value(kWr1, kStarterPoints), 4);
}

// Adds, in kWeek, a passing touchdown, an interception return, a made and a missed field goal and
// a punt return, plus a rushing touchdown a week later that no query should list.
class PlayCodesTest : public WeekFixture {
 protected:
  PlayCodesTest() {
    auto add = [this](ScoringPlay play) {
      if (play.week == 0) play.week = kWeek;
      stats_.plays.push_back(play);
    };
    add({.team = 1,
         .play_type = kPlayPassingTd,
         .length = 25,
         .scorer_yards = 25,
         .receiver_yards = 25,
         .scorer = kQb1,
         .receiver = kWr1});
    add({.team = 2,
         .play_type = kPlayInterceptionReturnTd,
         .length = 40,
         .scorer_yards = 40,
         .receiver_yards = 40,
         .scorer = kDb2,
         .receiver = kQb1});
    add({.team = 1, .play_type = kPlayFieldGoal, .length = 42, .scorer_yards = 42, .scorer = kK1});
    add({.team = 1,
         .play_type = kPlayFieldGoal,
         .length = -51,
         .scorer_yards = -51,
         .scorer = kK1});
    add({.team = 1,
         .play_type = kPlayPuntReturnTd,
         .length = 70,
         .scorer_yards = 70,
         .scorer = kWr1});
    add({.team = 2,
         .week = kWeek + 1,
         .play_type = kPlayRushingTd,
         .length = 1,
         .scorer_yards = 1,
         .scorer = kDb2});
  }
};

// The id, a play type and a category to filter by (0 for none), whether to list plays against the
// id, and the expected comma-separated codes.
struct CodesCase {
  int id;
  int play_type;
  int category;
  bool against;
  const char* codes;
};

// Each code joins a play prefix and its length: the passer shows P25, the receiver C25 and the
// punt returner PR70. Listing plays against the id adds plays where it is an opponent's receiver,
// so the intercepted passer also shows HIR40. kDefensiveTds keeps the interception return but
// drops the punt return, while kDefSpecTds keeps both. The next week's rushing touchdown never
// appears.
TEST_F(PlayCodesTest, ListsThePlayersPlays) {
  const CodesCase cases[] = {
      {kQb1, 0, 0, false, "P25"},
      {kQb1, 0, 0, true, "P25,HIR40"},
      {kWr1, 0, 0, false, "C25,PR70"},
      {1, 0, 0, false, "P25,PR70"},  // the team line counts as every scorer of its team
      {kDb2, 0, kDefensiveTds, false, "IR40"},
      {kWr1, 0, kDefensiveTds, false, ""},
      {kWr1, 0, kDefSpecTds, false, "PR70"},
      {kWr1, kPlayPuntReturnTd, 0, false, "PR70"},
      {kWr1, kPlayPassingTd, 0, false, "C25"},
      {kK1, 0, 0, false, ""},  // field goals are listed apart
  };
  for (const CodesCase& c : cases) {
    EXPECT_EQ(ScoringPlayCodes(stats_, kWeek, c.id, c.play_type, c.category, c.against), c.codes)
        << c.id << " " << c.play_type << " " << c.category;
  }
}

// Field goals are listed in play order, with misses as negative lengths. The team line gets its
// kicker's list, and an id without kicks gets empty text.
TEST_F(PlayCodesTest, FieldGoalsWithMissesInRed) {
  EXPECT_EQ(FieldGoalList(stats_, kWeek, kK1), "FGs:42,-51");
  EXPECT_EQ(FieldGoalDistances(stats_.plays, kWeek, kK1), (std::vector<int>{42, -51}));
  EXPECT_EQ(FieldGoalList(stats_, kWeek, 1), "FGs:42,-51");
  EXPECT_EQ(FieldGoalList(stats_, kWeek, kQb1), "");
}

}  // namespace
}  // namespace scrimlet::nfldata
