#include "views/plays_impact.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/text.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"

namespace scrimlet::views {
namespace {

constexpr int kSeason = 2025;
constexpr int kWeek = 2;
constexpr int kHome = 16;
constexpr int kAway = 18;
constexpr int kQb = 1001;      // home
constexpr int kWr = 1002;      // home
constexpr int kKicker = 1003;  // home, nobody's starter
constexpr int kRb = 1004;      // away
constexpr int kAwayDefense = 500 + kAway;

// Two leagues on one game. The home QB starts for the owner in the
// Gridiron League, where the opponent starts the away defense; the home WR
// starts for the opponent in the Sunday League, where the owner starts the
// away RB. A passing TD QB to WR with the extra point, then a rushing TD
// by the RB without one.
class PlaysImpactTest : public ::testing::Test {
 protected:
  PlaysImpactTest() : nfl_(std::make_unique<nfldata::NflData>()) {
    nfldata::ClearWeekLines(stats_, kWeek);
    Team(kHome).opponent = kAway;
    Team(kAway).opponent = kHome;
    Team(kHome).SetSlot(nfldata::kSlotPointsScored, 24);

    Player(kQb, kHome, nfldata::kQuarterback, "Arm,Joe");
    Player(kWr, kHome, nfldata::kWideReceiver, "Hands,Sam");
    Player(kKicker, kHome, nfldata::kKicker, "Toe,Al");
    Player(kRb, kAway, nfldata::kRunningBack, "Legs,Bo");
    Player(kAwayDefense, kAway, nfldata::kTeamDefense, "Defense");
    Line(kQb).SetSlot(nfldata::kSlotPassingYards, 235);
    Line(kQb).SetSlot(nfldata::kSlotPassingTds, 2);
    Line(kWr).SetSlot(nfldata::kSlotReceivingYards, 90);
    Line(kWr).SetSlot(nfldata::kSlotReceivingTds, 1);
    Line(kWr).SetSlot(nfldata::kSlotReceptions, 6);
    Line(kRb).SetSlot(nfldata::kSlotRushingYards, 48);
    Line(kRb).SetSlot(nfldata::kSlotRushingTds, 1);

    nfldata::ScoringPlay& pass = Play(kHome, nfldata::kPlayPassingTd, 35, 1500);
    pass.scorer = kQb;
    pass.receiver = kWr;
    pass.receiver_yards = 35;
    pass.conversion = nfldata::kXpMade;
    pass.conversion_player = kKicker;
    nfldata::ScoringPlay& field_goal = Play(kHome, nfldata::kPlayFieldGoal, 30, 1700);
    field_goal.scorer = kKicker;
    nfldata::ScoringPlay& run = Play(kAway, nfldata::kPlayRushingTd, 12, 2000);
    run.scorer = kRb;
    run.conversion = nfldata::kXpMissed;
    run.conversion_player = kKicker;  // the wrong team's kicker: named, but nobody's starter
    nfldata::ScoringPlay& missed = Play(kHome, nfldata::kPlayFieldGoal, -1, 2500);
    missed.scorer = kQb;

    LeagueStarters gridiron;
    gridiron.league_name = "Gridiron League";
    gridiron.precision = 1;
    scoring::ParseScoringRules(
        {"QB", "PY 0-999 1/25", "#P 0-99 *4", "", "Def", "TPA 14-20 1", "TPA 21-27 0"},
        gridiron.rules);
    gridiron.mine = {kQb};
    gridiron.theirs = {kAwayDefense};
    LeagueStarters sunday;
    sunday.league_name = "Sunday League";
    sunday.precision = 2;
    scoring::ParseScoringRules({"RB,WR", "RY 0-999 1/10", "#R 0-99 *6", "CY 0-999 1/10",
                                "#C 0-99 *6", "CC 0-99 *1", "RC 30-99 2"},
                               sunday.rules);
    sunday.mine = {kRb};
    sunday.theirs = {kWr};
    leagues_ = {std::move(gridiron), std::move(sunday)};
  }

  nfldata::StatLine& Team(int team) { return stats_.weeks[kWeek][team]; }
  nfldata::StatLine& Line(int id) {
    nfldata::StatLine& line = stats_.weeks[kWeek][nfldata::FindStatLine(stats_, id, kWeek, true)];
    line.team = nfl_->players[id].nfl_team;
    line.opponent = line.team == kHome ? kAway : kHome;
    return line;
  }
  void Player(int id, int team, int position, const char* name) {
    nfldata::ProPlayer& p = nfl_->players[id];
    p.id = static_cast<int16_t>(id);
    p.name = name;
    p.nfl_team = static_cast<uint8_t>(team);
    p.position = p.database_position = p.scoring_position = p.lineup_position =
        static_cast<uint8_t>(position);
  }
  nfldata::ScoringPlay& Play(int team, int type, int length, int game_time) {
    nfldata::ScoringPlay& play = stats_.plays[static_cast<size_t>(nfldata::AddScoringPlay(stats_))];
    play.week = kWeek;
    play.team = static_cast<uint8_t>(team);
    play.play_type = static_cast<uint8_t>(type);
    play.length = static_cast<int16_t>(length);
    play.scorer_yards = static_cast<int16_t>(length);
    play.game_time = static_cast<int16_t>(game_time);
    return play;
  }

  std::unique_ptr<nfldata::NflData> nfl_;
  nfldata::SeasonStats stats_;
  std::vector<LeagueStarters> leagues_;
};

TEST_F(PlaysImpactTest, EachLeagueScoresThePlayByItsOwnRules) {
  const std::vector<PlayImpact> impacts =
      ComputePlayImpacts(*nfl_, stats_, kSeason, kWeek, leagues_);
  // The field goal moves nobody's points (the away defense stays in its
  // 21-27 band) and the missed kick does not count.
  ASSERT_EQ(impacts.size(), 2u);

  // Newest first: the run of 2000 s, then the pass of 1500 s.
  const PlayImpact& run = impacts[0];
  EXPECT_EQ(run.play.play_type, nfldata::kPlayRushingTd);
  ASSERT_EQ(run.effects.size(), 1u);
  // RY 48 -> 4 against 36 -> 3, and a first TD worth 6.
  EXPECT_EQ(run.effects[0].league, 1);
  EXPECT_DOUBLE_EQ(run.effects[0].mine, 7);
  EXPECT_DOUBLE_EQ(run.net, 7);

  const PlayImpact& pass = impacts[1];
  ASSERT_EQ(pass.effects.size(), 2u);
  // Gridiron: the QB's PY 235 -> 9 against 200 -> 8, and TD 2 -> 8 against
  // 1 -> 4: +5. The away defense allowed 24, 7 of them on this play:
  // 0 points against the 1 of 17 allowed, so the opponent loses 1.
  EXPECT_DOUBLE_EQ(pass.effects[0].mine, 5);
  EXPECT_DOUBLE_EQ(pass.effects[0].theirs, -1);
  EXPECT_EQ(pass.effects[0].their_players, std::vector<int>{kAwayDefense});
  // Sunday: the WR's CY 90 -> 9 against 55 -> 5, TD 6, a catch 1, and the
  // 35-yard per-play bonus 2: the opponent gains 13.
  EXPECT_DOUBLE_EQ(pass.effects[1].mine, 0);
  EXPECT_DOUBLE_EQ(pass.effects[1].theirs, 13);
  EXPECT_DOUBLE_EQ(pass.net, 6 - 13);
}

TEST_F(PlaysImpactTest, GridWordsThePlayAndItsEffects) {
  const std::vector<PlayImpact> impacts =
      ComputePlayImpacts(*nfl_, stats_, kSeason, kWeek, leagues_);
  GridModel grid;
  BuildPlaysGrid(nfl_->players, leagues_, impacts, grid);
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Text(kPlTimeColumn, 0), "Time");
  EXPECT_EQ(grid.Text(kPlEffectColumn, 0), "Effect");

  EXPECT_EQ(grid.Text(kPlTimeColumn, 1), "3rd Qtr 11:40");
  EXPECT_EQ(grid.Text(kPlTeamColumn, 1), base::Trim(nfldata::ProTeam(kAway).abbreviation));
  EXPECT_EQ(grid.Text(kPlPlayColumn, 1), "12 yd Rushing TD: Bo Legs, XP Miss Al Toe");
  EXPECT_EQ(grid.Text(kPlNetColumn, 1), "+7.00");
  EXPECT_EQ(grid.At(kPlNetColumn, 1).font_colour, colours::kGreen);
  EXPECT_EQ(grid.Text(kPlEffectColumn, 1), "+7.00 in Sunday League (yours)");

  EXPECT_EQ(grid.Text(kPlTimeColumn, 2), "2nd Qtr 05:00");
  EXPECT_EQ(grid.Text(kPlPlayColumn, 2), "35 yd Passing TD: Joe Arm to Sam Hands, XP Make Al Toe");
  EXPECT_EQ(grid.Text(kPlNetColumn, 2), "-7.00");
  EXPECT_EQ(grid.At(kPlNetColumn, 2).font_colour, colours::kRed);
  EXPECT_EQ(PlainText(grid.Text(kPlEffectColumn, 2)),
            "+6.0 in Gridiron League (yours and opponent's Def), "
            "-13.00 in Sunday League (opponent's WR)");
}

// The run names a running back the Gridiron League's rules give nothing;
// the pass touches the Gridiron League alone, whose points have one
// decimal while the Sunday League's have two.
TEST_F(PlaysImpactTest, OnlyPlaysThatMovedPointsInTheDecimalsOfTheirLeagues) {
  leagues_[0].mine = {kQb, kRb};
  leagues_[1].mine.clear();
  leagues_[1].theirs.clear();
  const std::vector<PlayImpact> impacts =
      ComputePlayImpacts(*nfl_, stats_, kSeason, kWeek, leagues_);
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_EQ(impacts[0].play.play_type, nfldata::kPlayPassingTd);
  EXPECT_EQ(impacts[0].effects[0].my_players, std::vector<int>{kQb});
  GridModel grid;
  BuildPlaysGrid(nfl_->players, leagues_, impacts, grid);
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Text(kPlNetColumn, 1), "+6.0");  // +5 for the QB, and the defense's -1
  EXPECT_EQ(PlainText(grid.Text(kPlEffectColumn, 1)),
            "+6.0 in Gridiron League (yours and opponent's Def)");

  // Both sides gain alike: the net is nothing, without a sign.
  leagues_[0].theirs = {kQb};
  BuildPlaysGrid(nfl_->players, leagues_,
                 ComputePlayImpacts(*nfl_, stats_, kSeason, kWeek, leagues_), grid);
  EXPECT_EQ(grid.Text(kPlNetColumn, 1), "0.0");
  EXPECT_FALSE(grid.At(kPlNetColumn, 1).font_colour.has_value());
}

// Four home touchdowns against the away defense of the Gridiron League's
// opponent, whose rules step down with the points allowed. Each keeps the
// step it made when it was scored, however many come after it.
TEST_F(PlaysImpactTest, EachPlayKeepsTheEffectItHadWhenItHappened) {
  leagues_[0].rules = {};
  scoring::ParseScoringRules(
      {"Def", "TPA 0-0 5", "TPA 1-6 4", "TPA 7-13 3", "TPA 14-20 1", "TPA 21-27 0", "TPA 28-99 -1"},
      leagues_[0].rules);
  leagues_[0].mine.clear();
  leagues_[1].mine.clear();
  leagues_[1].theirs.clear();
  struct Case {
    int touchdowns;
    std::vector<double> theirs;  // newest first
  };
  const Case cases[] = {{1, {-2}}, {2, {-2, -2}}, {3, {-1, -2, -2}}, {4, {-1, -1, -2, -2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.touchdowns);
    nfldata::ClearScoringPlays(stats_);
    for (int n = 1; n <= c.touchdowns; ++n) {
      nfldata::ScoringPlay& play = Play(kHome, nfldata::kPlayRushingTd, 5, 600 * n);
      play.scorer = kQb;
      play.conversion = nfldata::kXpMade;
      play.conversion_player = kKicker;
    }
    Team(kHome).SetSlot(nfldata::kSlotPointsScored, 7 * c.touchdowns);
    std::vector<double> theirs;
    for (const PlayImpact& impact : ComputePlayImpacts(*nfl_, stats_, kSeason, kWeek, leagues_)) {
      ASSERT_EQ(impact.effects.size(), 1u);
      theirs.push_back(impact.effects[0].theirs);
    }
    EXPECT_EQ(theirs, c.theirs);
  }
}

// The play that came in last is the newest, whatever the game clocks
// say: games played at the same time run their clocks apart.
TEST_F(PlaysImpactTest, PlaysThatCameInLaterAreNewer) {
  PlayArrivals arrivals;
  nfldata::ClearScoringPlays(stats_);
  nfldata::ScoringPlay& pass = Play(kHome, nfldata::kPlayPassingTd, 35, 3000);
  pass.scorer = kQb;
  pass.receiver = kWr;
  arrivals.Note(stats_, kWeek, 1000.5);
  nfldata::ScoringPlay& run = Play(kAway, nfldata::kPlayRushingTd, 12, 600);
  run.scorer = kRb;
  arrivals.Note(stats_, kWeek, 1000.6);
  EXPECT_EQ(arrivals.ArrivalOf(stats_.plays[0]), 1000.5);

  std::vector<int> types;
  for (const PlayImpact& impact :
       ComputePlayImpacts(*nfl_, stats_, kSeason, kWeek, leagues_, &arrivals)) {
    types.push_back(impact.play.play_type);
  }
  EXPECT_EQ(types, (std::vector<int>{nfldata::kPlayRushingTd, nfldata::kPlayPassingTd}));
  // Without arrivals, by the game clocks.
  types.clear();
  for (const PlayImpact& impact : ComputePlayImpacts(*nfl_, stats_, kSeason, kWeek, leagues_)) {
    types.push_back(impact.play.play_type);
  }
  EXPECT_EQ(types, (std::vector<int>{nfldata::kPlayPassingTd, nfldata::kPlayRushingTd}));
}

TEST_F(PlaysImpactTest, AWeekWithoutTouchingPlaysShowsOneEmptyRow) {
  leagues_[0].mine.clear();
  leagues_[0].theirs.clear();
  leagues_[1].mine.clear();
  leagues_[1].theirs.clear();
  const std::vector<PlayImpact> impacts =
      ComputePlayImpacts(*nfl_, stats_, kSeason, kWeek, leagues_);
  EXPECT_TRUE(impacts.empty());
  GridModel grid;
  BuildPlaysGrid(nfl_->players, leagues_, impacts, grid);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Text(kPlPlayColumn, 1), "");
}

// The lineups the panel reads from a league file: the week's own, or the
// last earlier week's when the franchise has none; the opponent's from
// the week's matchup.
TEST(StartersOfTest, TakesTheWeeksLineupsOrTheLastEarlierOnes) {
  league::League league;
  league::ResetLeague(league, true);
  league.settings.league_name = "L";
  league.settings.precision = 2;
  league::SetFranchiseCount(league, 3);
  league.settings.franchise_count = 3;
  league.rules_text = {"QB", "PY 0-999 1/25"};
  league::SetLineupEntry(league, 1, 1, 1001, false, false, false, league::kStarter);
  league::SetLineupEntry(league, 1, 1, 1002, false, false, false, league::kNonStarter);
  league::SetLineupEntry(league, 2, 2, 1003, false, false, false, league::kStarter);
  league::SetLineupEntry(league, 1, 2, 1004, false, false, false, league::kStarter);
  league::FantasyGame& game = league.games[league::FindMatchup(league, 2, 1, true)];
  game.away_franchise = 1;
  game.home_franchise = 2;

  const LeagueStarters week2 = StartersOf(league, 1, 2);
  EXPECT_EQ(week2.league_name, "L");
  EXPECT_EQ(week2.precision, 2);
  EXPECT_FALSE(week2.rules.empty());
  EXPECT_EQ(week2.mine, std::vector<int>{1001});
  EXPECT_EQ(week2.theirs, std::vector<int>{1003});

  const LeagueStarters unmatched = StartersOf(league, 3, 2);
  EXPECT_TRUE(unmatched.mine.empty());
  EXPECT_TRUE(unmatched.theirs.empty());
}

}  // namespace
}  // namespace scrimlet::views
