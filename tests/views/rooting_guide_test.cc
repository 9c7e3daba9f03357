/*
 * Checks how the rooting guide turns per-player stakes into a ranked list of games. Each stake is
 * placed in its team's game of the week and summed per side and per league; games already final
 * are dropped, and games are ordered by the total swing they carry. The fixture sets up the
 * schedule, the opponents and the final flags once. Each test hands Build a list of stakes and
 * reads the guide, or the grid PaintRootingGuide draws from it. StakeBar is checked on its own.
 */
#include "views/rooting_guide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "league/league.h"
#include "nfldata/nfl_data.h"
#include "nfldata/positions.h"
#include "nfldata/schedule.h"
#include "scoring/score_book.h"

namespace scrimlet::views {
namespace {

constexpr int kWeek = 2;
constexpr int kDal = 16;  // at home to Philadelphia, early
constexpr int kPhi = 18;
constexpr int kSea = 15;  // at home to Arizona, late
constexpr int kAri = 19;
constexpr int kBuf = 1;  // at home to Miami, over
constexpr int kMia = 3;

// Three games of week 2, Buffalo's already final; stakes are given as
// the stake model would hand them over.
class RootingGuideTest : public ::testing::Test {
 protected:
  // Kickoffs are fractions of a day added to Sunday midnight, so 13.0 / 24 is 1 p.m.
  // BuildWeekGames runs only after all three games are pushed.
  RootingGuideTest() {
    const base::DateTime sunday = base::EncodeDateTime(2025, 9, 14, 0, 0);
    AddGame(kDal, kPhi, sunday + 13.0 / 24);
    AddGame(kSea, kAri, sunday + 16.0 / 24);
    AddGame(kBuf, kMia, sunday + 13.0 / 24);
    nfldata::BuildWeekGames(*nfl, 2025, kWeek, false);
    nfldata::ClearWeekLines(stats, kWeek);
    for (auto [team, opponent] : {std::pair{kDal, kPhi},
                                  {kPhi, kDal},
                                  {kSea, kAri},
                                  {kAri, kSea},
                                  {kBuf, kMia},
                                  {kMia, kBuf}}) {
      stats.weeks[kWeek][team].opponent = static_cast<uint8_t>(opponent);
    }
    // Only Buffalo and Miami are final, which is what drops player 1005's stake from the guide in
    // the first test.
    stats.weeks[kWeek][kBuf].game_status = nfldata::kGameFinal;
    stats.weeks[kWeek][kMia].game_status = nfldata::kGameFinal;
    league::ResetLeague(league, true);
  }

  void AddGame(int home, int away, base::DateTime kickoff) {
    nfldata::ScheduleGame game;
    game.season = 2025;
    game.week = static_cast<uint8_t>(kWeek);
    game.kickoff = kickoff;
    game.home_team = static_cast<uint8_t>(home);
    game.away_team = static_cast<uint8_t>(away);
    nfl->schedule.push_back(game);
  }

  // The stake is not passed in but summed from the league parts: for player 1001 it is 0.03 + 0.01
  // + 0.01 = 0.05. The swing is kept as given.
  static scoring::PlayerStake Stake(int player, int team, double swing,
                                    std::vector<scoring::LeagueStake> parts) {
    scoring::PlayerStake s{player, team, 0.5, 0, swing, std::move(parts)};
    for (const scoring::LeagueStake& part : s.leagues) s.stake += part.stake;
    return s;
  }

  RootingGuide Build(const std::vector<scoring::PlayerStake>& stakes) {
    // The last field is the owner's franchise, 1. The name pairs give the league names the painted
    // rows show, such as Money for league 0.
    const ViewData data{*nfl, stats, league, book, 2025, kWeek, 0, 1};
    return BuildRootingGuide(data, stakes, {{"10001", "Money"}, {"10002", "Friends"}});
  }

  std::unique_ptr<nfldata::NflData> nfl = std::make_unique<nfldata::NflData>();
  nfldata::SeasonStats stats;
  league::League league;
  scoring::ScoreBook book;
};

TEST_F(RootingGuideTest, GroupsByGameSumsEachSideAndRanksByWhatIsAtPlay) {
  const std::vector<scoring::PlayerStake> stakes = {
      // Starts for the owner in both leagues, twice in the second (a
      // matchup against the league average too).
      Stake(1001, kSea, 0.30,
            {{0, 1, true, 0.03, 4}, {1, 1, true, 0.01, 4}, {1, 2, true, 0.01, 4}}),
      Stake(1002, kDal, 0.12, {{0, 1, true, 0.03, 4}}),
      Stake(1003, kPhi, -0.08, {{0, 1, false, -0.02, 4}}),
      Stake(1004, kDal, -0.04, {{1, 1, false, -0.01, 4}}),
      Stake(1005, kBuf, 0.50, {{0, 1, true, 0.05, 10}}),  // his game is over
  };
  const RootingGuide guide = Build(stakes);
  ASSERT_EQ(guide.games.size(), 2u);

  // Seattle ranks first on a swing of 0.30 against Dallas's 0.24, although it kicks off later.
  const RootingGame& first = guide.games[0];
  EXPECT_EQ(first.away.team, kAri);
  EXPECT_EQ(first.home.team, kSea);
  EXPECT_DOUBLE_EQ(first.importance, 0.30);
  EXPECT_DOUBLE_EQ(first.home.stake, 0.05);
  EXPECT_EQ(first.away.stake, 0);
  ASSERT_EQ(first.players.size(), 1u);
  // The two league-1 parts of 0.01 merge into one part of 0.02, leaving one part per league.
  ASSERT_EQ(first.players[0].parts.size(), 2u);
  EXPECT_EQ(first.players[0].parts[1].league, 1u);
  EXPECT_DOUBLE_EQ(first.players[0].parts[1].stake, 0.02);

  const RootingGame& second = guide.games[1];
  EXPECT_EQ(second.away.team, kPhi);
  EXPECT_EQ(second.home.team, kDal);
  // Importance adds the size of each swing, so the negative 0.08 and 0.04 count as positive.
  // Dallas's side nets 0.03 - 0.01 = 0.02.
  EXPECT_NEAR(second.importance, 0.12 + 0.08 + 0.04, 1e-12);
  EXPECT_NEAR(second.home.stake, 0.02, 1e-12);
  EXPECT_NEAR(second.away.stake, -0.02, 1e-12);
  ASSERT_EQ(second.players.size(), 3u);
  // Within a game, players go by the size of their swing, 0.12 first.
  EXPECT_EQ(second.players[0].player, 1002);

  EXPECT_DOUBLE_EQ(guide.largest_stake, 0.05);
}

TEST_F(RootingGuideTest, NoStakesNoGames) {
  EXPECT_TRUE(Build({}).games.empty());
  GridModel grid;
  PaintRootingGuide(Build({}), grid);
  EXPECT_EQ(grid.RowCount(), 1);
}

TEST(StakeBarTest, SizeAndColourFollowTheStake) {
  struct Case {
    const char* name;
    double value;
    int blocks;
    const char* colour;
  };
  const Case cases[] = {
      {"largest", 0.04, 10, "#1E7B34"},         {"quarter against", -0.01, 3, "#C0282D"},
      {"tiny still shows", 1e-9, 1, "#1E7B34"}, {"zero", 0, 0, ""},
      {"not a number", std::nan(""), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With 0.04 as the largest stake over 10 blocks, -0.01 scales to 2.5 and shows as 3 blocks, a
    // tiny positive still shows one, and zero or NaN shows none. Blocks are counted by their HTML
    // entity.
    const std::string bar = StakeBar(c.value, 0.04, 10);
    size_t blocks = 0;
    for (size_t at = bar.find("&#9608;"); at != std::string::npos; at = bar.find("&#9608;", at + 1))
      ++blocks;
    EXPECT_EQ(blocks, static_cast<size_t>(c.blocks));
    if (c.blocks > 0) {
      EXPECT_NE(bar.find(c.colour), std::string::npos) << bar;
    }
  }
}

TEST_F(RootingGuideTest, PaintsAGameRowThenItsPlayersWithSignedStakes) {
  const RootingGuide guide = Build({Stake(1003, kPhi, -0.08, {{0, 1, false, -0.02, 4}})});
  GridModel grid;
  PaintRootingGuide(guide, grid);
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(PlainText(grid.Text(0, 1)), "PHI @ DAL");
  // The side worth more to the owner: Dallas, at nothing, over
  // Philadelphia at minus two.
  EXPECT_EQ(grid.Text(1, 1), "DAL");
  // A stake of -0.02 shows as -2.0 and its bar takes the colour for stakes against. Column 5 names
  // the league and marks the player as working against the owner there.
  EXPECT_EQ(grid.Text(2, 2), "-2.0");
  EXPECT_NE(grid.Text(3, 2).find("#C0282D"), std::string::npos);
  EXPECT_EQ(grid.Text(5, 2), "Money (against)");
}

}  // namespace
}  // namespace scrimlet::views
