/*
 * Checks the generators against properties that hold whatever the random draws turn out to be. One
 * seed always gives one season, and stopping earlier gives a prefix of the later season. Team
 * lines add up their players' lines and their scoring plays, rare scoring plays land on the right
 * team, and live games carry their period, clock and status. GenerateSampleSeason is called with a
 * week count, then an elapsed game time, then a seed. StatsGenerator::GenerateWeek takes explicit
 * games, each with its own elapsed time.
 */
#include "simulation/stats_generator.h"

#include <gtest/gtest.h>

#include <map>

#include "nfldata/stat_values.h"
#include "nfldata/stats_test_support.h"

namespace scrimlet::nfldata {
namespace {

TEST(StatsGeneratorTest, TheSameSeedGivesTheSameSeason) {
  SeasonStats a;
  SeasonStats b;
  SeasonStats c;
  GenerateSampleSeason(a, 3, 2000, 5);
  GenerateSampleSeason(b, 3, 2000, 5);
  GenerateSampleSeason(c, 3, 2000, 6);
  EXPECT_TRUE(Snapshot(a) == Snapshot(b));
  // Only the seed differs from a, so this inequality shows the seed reaches the draws.
  EXPECT_FALSE(Snapshot(a) == Snapshot(c));
}

TEST(StatsGeneratorTest, AnEarlierMomentIsAPrefixOfALaterOne) {
  SeasonStats early;
  SeasonStats late;
  GenerateSampleSeason(early, 1, 1700);
  GenerateSampleSeason(late, 1, kWholeGame);
  // The strict check keeps the test from passing trivially when moment 1700 already holds the
  // whole game.
  ASSERT_LT(early.plays.size(), late.plays.size());
  for (const ScoringPlay& play : early.plays) {
    bool found = false;
    // Each early play must equal some play of the full game.
    for (const ScoringPlay& later : late.plays) found = found || later == play;
    EXPECT_TRUE(found) << "play at " << play.game_time;
  }
  for (int line = 1; line <= early.weeks[1].line_count(); ++line) {
    const StatLine& e = early.weeks[1][line];
    const StatLine& l = late.weeks[1][FindStatLine(late, e.id, 1, false)];
    // These counting slots can only grow as a game goes on, so each early value must not exceed
    // the same player's later one.
    for (int slot : {kSlotPassAttempts, kSlotRushes, kSlotReceptions, kSlotDefensiveTackles,
                     kSlotPunts, kSlotTimeOfPossession, kSlotPointsScored}) {
      EXPECT_LE(e.Slot(slot), l.Slot(slot)) << e.id << " slot " << slot;
    }
  }
}

// Points a scoring play is worth: a field goal 3 only when its length is above 0, a safety or
// returned two-point try 2, any other type 6. A made extra point then adds 1 and a made two-point
// pass or rush adds 2, so a touchdown with a made kick gives 6 + 1 = 7.
int PlayPoints(const ScoringPlay& play) {
  int points = 0;
  switch (play.play_type) {
    case kPlayFieldGoal:
      points = play.length > 0 ? 3 : 0;
      break;
    case kPlaySafety:
    case kPlayTwoPointReturn:
      points = 2;
      break;
    default:
      points = 6;
      break;
  }
  if (play.conversion == kXpMade) points += 1;
  if (play.conversion == kTwoPointPass || play.conversion == kTwoPointRush) points += 2;
  return points;
}

// Team lines hold the sums of their players' lines, the points of their
// scoring plays, and every game is final.
void ExpectLinesAgree(const SeasonStats& stats, int weeks) {
  // Slots whose team value is the plain sum of the team's player lines; sacks and tackles for loss
  // are checked separately below.
  const int summed[] = {
      kSlotPassAttempts,
      kSlotCompletions,
      kSlotInterceptionsThrown,
      kSlotPassingYards,
      kSlotTimesSacked,
      kSlotSackYardsLost,
      kSlotRushes,
      kSlotRushingYards,
      kSlotReceptions,
      kSlotReceivingYards,
      kSlotTargets,
      kSlotDefensiveTackles,
      kSlotDefensiveAssists,
      kSlotInterceptions,
      kSlotInterceptionYards,
      kSlotPassesDefensed,
      kSlotFumbles,
      kSlotFumblesLost,
      kSlotFumbleRecoveries,
      kSlotFumbleRecoveryYards,
      kSlotOwnFumbleRecoveries,
      kSlotForcedFumbles,
      kSlotPunts,
      kSlotPuntingYards,
      kSlotPuntsInside20,
      kSlotPuntTouchbacks,
      kSlotPuntReturns,
      kSlotPuntReturnYards,
      kSlotFairCatches,
      kSlotKickoffReturns,
      kSlotKickoffReturnYards,
      kSlotBlockedFieldGoals,
      kSlotBlockedPunts,
      kSlotBlockedExtraPoints,
      kSlotFumblesOffense,
      kSlotFumblesSpecialTeams,
      kSlotFumblesLostOffense,
      kSlotFumblesLostSpecialTeams,
      kSlotQbHits,
      kSlotCompletions20,
      kSlotCompletions50,
      kSlotRushes20,
      kSlotReceptions40,
      kSlotPuntReturns40,
      kSlotKickoffReturns40,
      kSlotReceivingFirstDowns,
      kSlotDefensiveConversionReturns,
  };
  for (int week = 1; week <= weeks; ++week) {
    const StatArray& lines = stats.weeks[week];
    std::map<int, std::map<int, int>> sums;  // team -> slot -> sum
    std::map<int, int> doubled_sacks;
    std::map<int, int> doubled_tfl;
    // Team lines sit at indices 1 to 32, so player lines start at 33, each summed into its own
    // team.
    for (int i = 33; i <= lines.line_count(); ++i) {
      for (int slot : summed) sums[lines[i].team][slot] += lines[i].Slot(slot);
      doubled_sacks[lines[i].team] += lines[i].Slot(kSlotSacks);
      doubled_tfl[lines[i].team] += lines[i].Slot(kSlotTacklesForLoss);
      EXPECT_EQ(lines[i].game_status, kGameFinal);
    }
    std::map<int, int> points;
    for (const ScoringPlay& play : stats.plays) {
      if (play.week == week) points[play.team] += PlayPoints(play);
    }
    for (int team = 1; team <= 32; ++team) {
      const StatLine& line = lines[team];
      for (int slot : summed) {
        EXPECT_EQ(line.Slot(slot), sums[team][slot])
            << "week " << week << " team " << team << " slot " << slot;
      }
      // Player lines carry sacks and tackles for loss at twice the team's scale: a team with 3
      // sacks needs its players' values to add up to 6.
      EXPECT_EQ(line.Slot(kSlotSacks) * 2, doubled_sacks[team]) << team;
      EXPECT_EQ(line.Slot(kSlotTacklesForLoss) * 2, doubled_tfl[team]) << team;
      EXPECT_EQ(line.Slot(kSlotPointsScored), points[team]) << team;
      EXPECT_EQ(line.game_status, kGameFinal);
      // Opponents must pair both ways: if team 5's line names 8, team 8's line must name 5.
      EXPECT_EQ(lines[line.opponent].opponent, team);
    }
    // Status 2 is what a week reports once every game is final.
    EXPECT_EQ(WeekStatus(stats, week), 2);
  }
}

TEST(StatsGeneratorTest, TeamLinesAgreeWithPlayersAndPlays) {
  SeasonStats stats;
  GenerateSampleSeason(stats, 3);
  ExpectLinesAgree(stats, 3);
}

// The rarest plays: a teammate recovering a fumble in the end zone, and a
// failed two-point try returned by the defense. Seasons are generated
// until both have happened.
TEST(StatsGeneratorTest, RarePlaysScoreForTheRightTeam) {
  constexpr int kWeeks = 6;
  const std::vector<GeneratorPlayer> rosters = SampleRosters(32);
  std::map<int, int> team_of;
  for (const GeneratorPlayer& p : rosters) team_of[p.id] = p.team;
  bool own_recovery = false;
  bool conversion_return = false;
  // Each seed generates six whole weeks and checks their lines agree. The loop stops at the first
  // seed by which both rare plays have been seen; if 20 seeds never show both, the checks after
  // the loop fail.
  for (uint64_t seed = 1; seed <= 20 && !(own_recovery && conversion_return); ++seed) {
    SeasonStats stats;
    GenerateSampleSeason(stats, kWeeks, kWholeGame, seed);
    ExpectLinesAgree(stats, kWeeks);
    for (const ScoringPlay& play : stats.plays) {
      if (play.play_type == kPlayOwnFumbleRecoveryTd) {
        own_recovery = true;
        // team_of is built from the same rosters, so the scorer must belong to the team credited
        // with the points.
        EXPECT_EQ(team_of[play.scorer], play.team);
        const StatLine& scorer =
            stats.weeks[play.week][FindStatLine(stats, play.scorer, play.week)];
        EXPECT_GE(scorer.Slot(kSlotOwnFumbleRecoveries), 1);
        EXPECT_GE(scorer.Slot(kSlotOwnFumbleRecoveryTds), 1);
        EXPECT_GE(scorer.Slot(kSlotPointsScored), 6);
      }
      if (play.play_type == kPlayTwoPointReturn) {
        conversion_return = true;
        EXPECT_EQ(team_of[play.scorer], play.team);
        EXPECT_EQ(play.conversion, kNoConversion);
        const StatLine& scorer =
            stats.weeks[play.week][FindStatLine(stats, play.scorer, play.week)];
        EXPECT_EQ(scorer.Slot(kSlotDefensiveConversionReturns), 1);
        // The defense's two points follow a try that failed, by the other team.
        bool failed_try = false;
        for (const ScoringPlay& other : stats.plays) {
          // The matching try is a play by the scoring team's opponent, in the same week and at the
          // same game time, with a failed two-point conversion.
          failed_try =
              failed_try || (other.week == play.week && other.game_time == play.game_time &&
                             other.team == stats.weeks[play.week][play.team].opponent &&
                             (other.conversion == kTwoPointPassFailed ||
                              other.conversion == kTwoPointRushFailed));
        }
        EXPECT_TRUE(failed_try);
      }
    }
  }
  EXPECT_TRUE(own_recovery);
  EXPECT_TRUE(conversion_return);
}

TEST(StatsGeneratorTest, AGameStoppedAtTheLongestGameIsTheWholeGame) {
  StatsGenerator generator(SampleRosters(32), 21);
  std::vector<GeneratorGame> games;
  // Pairs teams 1-2, 3-4 up to 31-32: sixteen games, all stopped at kLongestGame.
  for (int team = 1; team <= 32; team += 2) {
    games.push_back({static_cast<uint8_t>(team), static_cast<uint8_t>(team + 1), kLongestGame});
  }
  SeasonStats stopped;
  generator.GenerateWeek(stopped, 2025, 4, games);
  // The same generator object runs the week again with the same games. Equal snapshots therefore
  // also need each GenerateWeek call to start from the same state, not carry on from the first
  // call's draws.
  for (GeneratorGame& game : games) game.elapsed = kWholeGame;
  SeasonStats whole;
  generator.GenerateWeek(whole, 2025, 4, games);
  EXPECT_EQ(Snapshot(stopped), Snapshot(whole));
  EXPECT_EQ(WeekStatus(stopped, 4), 2);
}

TEST(StatsGeneratorTest, LiveGamesHaveTheirState) {
  StatsGenerator generator(SampleRosters(32), 3);
  SeasonStats stats;
  // Team 1 against 2 has not begun, 3 against 4 stands at elapsed 2000, and 5 against 6 is played
  // out.
  std::vector<GeneratorGame> games = {{1, 2, 0}, {3, 4, 2000}, {5, 6, kWholeGame}};
  generator.GenerateWeek(stats, 2025, 7, games);

  const TeamGameState& waiting = stats.game_states[2];
  EXPECT_EQ(waiting.week, 7);
  EXPECT_EQ(waiting.period, kPeriodNotStarted);
  EXPECT_EQ(stats.weeks[7][2].opponent, 1);
  EXPECT_EQ(stats.weeks[7][2].game_status, kGameNotStarted);
  EXPECT_EQ(stats.weeks[7][2].Slot(kSlotGamesPlayed), 0);

  const TeamGameState& live = stats.game_states[3];
  EXPECT_EQ(live.period, 3);
  EXPECT_EQ(live.clock.size(), 5u);
  // The two teams' possession values must add up to exactly 1.
  EXPECT_EQ(stats.game_states[3].possession + stats.game_states[4].possession, 1);
  EXPECT_EQ(stats.weeks[7][3].game_status, kGameInProgress);
  // At elapsed 2000 the two teams' time of possession together must already exceed 1900.
  EXPECT_GT(
      stats.weeks[7][3].Slot(kSlotTimeOfPossession) + stats.weeks[7][4].Slot(kSlotTimeOfPossession),
      1900);

  const TeamGameState& final = stats.game_states[5];
  EXPECT_EQ(final.period, kPeriodFinal);
  EXPECT_EQ(final.clock, "00:00");
  EXPECT_EQ(stats.weeks[7][5].game_status, kGameFinal);
  EXPECT_EQ(WeekStatus(stats, 7), 1);  // not every game is over
  // Only the players of games that started have lines.
  EXPECT_EQ(stats.weeks[7].line_count(), 32 + 4 * 53);
  // Team 9 plays no game this week, so its state keeps week 0.
  EXPECT_EQ(stats.game_states[9].week, 0);
}

}  // namespace
}  // namespace scrimlet::nfldata
