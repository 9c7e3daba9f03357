/*
 * Tests the view helpers that turn a team's schedule, live game state and league lineups into
 * status text, possession and red-zone flags, and owner marks. The fixture schedules a season
 * around a week-2 game and derives bye weeks from it. Each test then changes kDal's TeamGameState
 * through InGame, or the league's lineups, and reads the helpers through a ViewData for season
 * 2025, week 2 and a chosen zone. A state counts only when its week matches the week shown. When a
 * player id is given, it decides whether the team is seen from offense or defense.
 */
#include "views/view_helpers.h"

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "league/league.h"
#include "nfldata/positions.h"

namespace scrimlet::views {
namespace {

constexpr int kDal = 16;
constexpr int kPhi = 18;
constexpr int kQuarterback = 1001;  // a Dallas quarterback
constexpr int kLinebacker = 1002;   // a Dallas linebacker

// Week 2: Dallas at home to Philadelphia, Sunday 13:00 Eastern; every
// other team without a game except Buffalo, whose bye week it is.
class ViewHelpersTest : public ::testing::Test {
 protected:
  ViewHelpersTest() {
    for (int week = 1; week <= 17; ++week) {
      nfldata::ScheduleGame game;
      game.season = 2025;
      game.week = static_cast<uint8_t>(week);
      // Kickoffs step by 7 for each week away from week 2, so the week-2 game kicks off at 13:00
      // on the encoded day.
      game.kickoff = base::EncodeDateTime(2025, 9, 14, 13, 0) + 7 * (week - 2);
      game.home_team = kDal;
      game.away_team = kPhi;
      nfl.schedule.push_back(game);
      // Teams 1 and 3 play every week but week 2, which CurrentSeasonByeWeeks then reads as their
      // bye.
      if (week != 2) {
        game.home_team = 1;
        game.away_team = 3;
        nfl.schedule.push_back(game);
      }
    }
    nfl.current_byes = nfldata::CurrentSeasonByeWeeks(nfl.schedule);
    nfldata::BuildWeekGames(nfl, 2025, 2, false);
    nfl.players[kQuarterback].position = nfldata::kQuarterback;
    nfl.players[kLinebacker].position = nfldata::kLinebacker;
    // Week 2's lines start cleared; the finals test later sets game_status on one of them.
    nfldata::ClearWeekLines(stats, 2);
    league::ResetLeague(league, true);
  }

  ViewData Data(int zone = 0) { return ViewData{nfl, stats, league, book, 2025, 2, zone, 0}; }

  nfldata::TeamGameState& Dallas() { return stats.game_states[kDal]; }

  // Sets kDal's live state for week 2, always third and 7; has_ball decides possession, and side
  // is the team whose half holds yard_line.
  void InGame(int period, const char* clock, bool has_ball, int yard_line, int side) {
    nfldata::TeamGameState& s = Dallas();
    s.week = 2;
    s.period = static_cast<uint8_t>(period);
    s.clock = clock;
    s.possession = has_ball ? 1 : 0;
    s.down = 3;
    s.to_go = 7;
    s.yard_line = static_cast<uint8_t>(yard_line);
    s.field_side = static_cast<uint8_t>(side);
  }

  nfldata::NflData nfl;
  nfldata::SeasonStats stats;
  league::League league;
  scoring::ScoreBook book;
};

TEST_F(ViewHelpersTest, ByeAndKickoffInTheChosenZone) {
  // Team 0 and team 1 both read as a bye in week 2.
  EXPECT_EQ(GameStatusText(Data(), 0, 0, false), "<i>BYE</i>");
  EXPECT_EQ(GameStatusText(Data(), 1, 0, true), "<i>BYE</i>");
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, false), "Sun 1:00p");
  // Zone 3 shows the same kickoff three hours earlier.
  EXPECT_EQ(GameStatusText(Data(3), kDal, 0, false), "Sun 10:00a");
}

TEST_F(ViewHelpersTest, QuarterClockAndSituation) {
  InGame(2, "12:34", true, 35, kPhi);
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, false), "2nd Qtr - 12:34 Rem");
  // With the situation flag the clock leads in bold, followed by down, distance and the spot on
  // the named side.
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, true), "<b>12:34 2nd Qtr</b> (3rd & 7 at PHI 35)");
  Dallas().to_go = 100;
  Dallas().yard_line = 50;
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, true), "<b>12:34 2nd Qtr</b> (3rd & Goal at  the 50)");
  Dallas().period = 5;
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, true), "<b>12:34 OT</b> (3rd & Goal at  the 50)");
  // Down 0 drops down and distance and shows only the ball's spot.
  Dallas().down = 0;
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, true), "<b>12:34 OT</b> (ball at  the 50)");
}

TEST_F(ViewHelpersTest, HalfTimeAndFinals) {
  InGame(2, "00:00", true, 35, kPhi);
  // Period 2 with a clock of 00:00, or with no clock, is half time.
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, true), "<b>Half Time</b>");
  InGame(2, "", true, 35, kPhi);
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, false), "<b>Half Time</b>");
  // Period 9 with no time left stays unofficial until kDal's line for the week is marked
  // kGameFinal.
  InGame(9, "00:00", false, 35, kPhi);
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, true), "Final (Unofficial)");
  stats.weeks[2][kDal].game_status = nfldata::kGameFinal;
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, false), "<b>Final</b>");
}

TEST_F(ViewHelpersTest, NoBallSpotIsNoRedZoneAndNoSituation) {
  // After a score, and at half time, the state keeps the side to receive
  // but the ball has no spot yet: down 0, yard line 0, no field side.
  for (const char* clock : {"07:12", "00:00"}) {
    SCOPED_TRACE(clock);
    InGame(2, clock, true, 0, 0);
    Dallas().down = 0;
    EXPECT_TRUE(TeamHasBallFor(Data(), kDal, 0));
    EXPECT_FALSE(TeamInRedZoneFor(Data(), kDal, 0));
    EXPECT_FALSE(TeamInRedZoneFor(Data(), kDal, kLinebacker));
    const GameStatus status = GameStatusOf(Data(), kDal, 0, true);
    EXPECT_FALSE(status.red);
    EXPECT_FALSE(status.situation.has_value());
  }
  // The loop ended on the 00:00 clock, so half time shows.
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, true), "<b>Half Time</b>");
  InGame(2, "07:12", true, 0, 0);
  // Mid-quarter without a spot, only the bold clock and period are shown.
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, true), "<b>07:12 2nd Qtr</b>");
}

TEST_F(ViewHelpersTest, AnotherWeeksStateIsNotThisWeeksGame) {
  // Week 1's game of Dallas is over, and the week on screen is 2.
  InGame(9, "00:00", true, 12, kPhi);
  Dallas().week = 1;
  // A state left over from week 1 is ignored, so both texts fall back to the week-2 kickoff.
  EXPECT_EQ(GameStateOf(Data(), kDal), nullptr);
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, false), "Sun 1:00p");
  EXPECT_EQ(GameStatusText(Data(), kDal, 0, true), "Sun 1:00p");
  InGame(3, "05:00", true, 12, kPhi);
  Dallas().week = 1;
  EXPECT_FALSE(TeamHasBallFor(Data(), kDal, 0));
  EXPECT_FALSE(TeamInRedZoneFor(Data(), kDal, 0));
}

TEST_F(ViewHelpersTest, DefendersSeeTheOtherSide) {
  // Dallas has the ball on the Eagles' 12.
  InGame(3, "05:00", true, 12, kPhi);
  // Player 0 and the quarterback see the side with the ball; the linebacker sees the other side,
  // so the same state gives opposite answers.
  EXPECT_TRUE(TeamHasBallFor(Data(), kDal, kQuarterback));
  EXPECT_TRUE(TeamInRedZoneFor(Data(), kDal, kQuarterback));
  EXPECT_FALSE(TeamHasBallFor(Data(), kDal, kLinebacker));
  EXPECT_FALSE(TeamInRedZoneFor(Data(), kDal, kLinebacker));
  // The red zone turns the status red only for the player whose side is in it.
  EXPECT_EQ(GameStatusText(Data(), kDal, kQuarterback, false),
            "<font color=\"clRed\">3rd Qtr - 05:00 Rem</font>");
  EXPECT_EQ(GameStatusText(Data(), kDal, kLinebacker, false), "3rd Qtr - 05:00 Rem");
  // The Eagles have the ball inside the Dallas 20.
  InGame(3, "05:00", false, 12, kDal);
  // With the Eagles holding the ball at the kDal 12, the defender sees both the ball and the red
  // zone.
  EXPECT_TRUE(TeamHasBallFor(Data(), kDal, kLinebacker));
  EXPECT_TRUE(TeamInRedZoneFor(Data(), kDal, kLinebacker));
  EXPECT_FALSE(TeamHasBallFor(Data(), kDal, 0));
  // Nothing before the game starts.
  Dallas().period = 0;
  EXPECT_FALSE(TeamHasBallFor(Data(), kDal, kLinebacker));
}

TEST_F(ViewHelpersTest, OwnersOfAPlayer) {
  // Until some lineup holds the player, he shows as a free agent with no owners.
  EXPECT_EQ(OwnerMarkText(Data(), kQuarterback), "<b>Free Agent</b>");
  EXPECT_EQ(OwnerNamesText(Data(), kQuarterback), "");
  league::SetFranchiseCount(league, 3);
  league.teams[1].name = "Alpha";
  league.teams[2].name = "Beta";
  league.teams[3].name = "Gamma";
  // A week-2 starter for franchise 1 shows green with (S).
  league::SetLineupEntry(league, 2, 1, kQuarterback, false, false, false, league::kStarter);
  EXPECT_EQ(OwnerMarkText(Data(), kQuarterback), "<font color=\"clGreen\">Alpha (S)</font>");
  league::SetLineupEntry(league, 2, 2, kQuarterback, false, false, false, league::kNonStarter);
  EXPECT_EQ(OwnerMarkText(Data(), kQuarterback), "<font color=\"clBlue\">Beta (B)</font>");
  league::SetLineupEntry(league, 2, 3, kQuarterback, false, false, true, league::kNonStarter);
  EXPECT_EQ(OwnerMarkText(Data(), kQuarterback), "<font color=\"clGray\">Gamma [T]</font>");
  // With the third flag set, franchise 3's entry shows gray with [T], and the names list all three
  // owners separated by carriage returns.
  EXPECT_EQ(OwnerNamesText(Data(), kQuarterback), "Alpha\rBeta\rGamma");
  // Another week's lineups do not count.
  league::SetLineupEntry(league, 3, 1, kLinebacker, false, false, false, league::kStarter);
  EXPECT_EQ(OwnerMarkText(Data(), kLinebacker), "<b>Free Agent</b>");

  // In a league that limits players per division only the owner's
  // division counts.
  league.settings.player_limit_unit = league::kLimitPerDivision;
  league.teams[1].division = 1;
  league.teams[2].division = 2;
  league.teams[3].division = 1;
  ViewData data = Data();
  // Franchise 3 is in division 1, so only the two owners in division 1 are listed.
  data.my_franchise = 3;
  EXPECT_EQ(OwnerNamesText(data, kQuarterback), "Alpha\rGamma");
}

}  // namespace
}  // namespace scrimlet::views
