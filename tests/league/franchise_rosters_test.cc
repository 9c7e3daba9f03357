/*
 * Checks BuildFranchiseRosters, which turns the week's lineup entries into each franchise's sorted
 * roster and calls a RosterPlayers object for positions, names, status and league values. Also
 * checks PlayerTableRosterPlayers, which serves those calls from a player table. The fixture
 * readies a loaded league with franchises 1 and 2, selects week 3, and gives five players
 * positions and names through FakeRosterPlayers. Each test records entries with SetLineupEntry and
 * builds for franchise 0, meaning all of them, or for one franchise at a moment in the 2025
 * season. It then checks roster order, flags, capacity, hidden starters and the calls recorded on
 * the players object.
 */
#include "league/franchise_rosters.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/calendar.h"
#include "base/date_time.h"
#include "league/fake_roster_players.h"
#include "league/league.h"

namespace scrimlet::league {
namespace {

using nfldata::kQuarterback;
using nfldata::kRunningBack;
using nfldata::kTeamDefense;
using nfldata::kWideReceiver;

constexpr int kWeek = 3;

// The moment at the end of the given 2025 season week, used as the build time in most tests.
base::DateTime EndOfWeek(int week) { return base::SeasonCalendar::Get().WeekEnd(2025, week); }

// Player ids in the order the built roster holds them.
std::vector<int> Ids(const TeamRoster& roster) {
  std::vector<int> ids;
  for (const RosterEntry& e : roster.entries) ids.push_back(e.player_id);
  return ids;
}

class FranchiseRostersTest : public testing::Test {
 protected:
  void SetUp() override {
    // After these three SetFranchiseCount calls the rosters vector has slots 0 to 2, as the tests
    // assert, so franchises 1 and 2 exist and franchise 3 does not.
    ResetLeague(league_, false);
    SetFranchiseCount(league_, 0);
    SetFranchiseCount(league_, -1);
    SetFranchiseCount(league_, -1);
    league_.settings.league_loaded = true;
    view_.selected_week = kWeek;
    players_.Add(1001, kWideReceiver, "Brown,Antonio");
    players_.Add(1002, kQuarterback, "Zeller,Quinn");
    players_.Add(1003, kRunningBack, "Adams,Ray");
    players_.Add(1004, kWideReceiver, "Allen,Keenan");
    players_.Add(501, kTeamDefense, "Buffalo");
  }

  void Build(int franchise, base::DateTime moment) {
    BuildFranchiseRosters(league_, players_, franchise, moment, view_);
  }

  League league_;
  FakeRosterPlayers players_;
  RosterView view_;
};

// SetLineupEntry's arguments after the player are taxi squad, injured reserve, tiebreaker and
// lineup status, as the flags checked below show.
TEST_F(FranchiseRostersTest, BuildsTheWeekSortedByPositionThenName) {
  SetLineupEntry(league_, kWeek, 1, 1001, false, false, false, kStarter);
  SetLineupEntry(league_, kWeek, 1, 501, false, false, false, kStarter);
  SetLineupEntry(league_, kWeek, 1, 1002, false, true, false, kNonStarter);
  SetLineupEntry(league_, kWeek, 1, 1003, true, false, false, 2);
  SetLineupEntry(league_, kWeek, 1, 1004, false, false, false, kStarter);
  // A second entry for 1004 carrying only the tiebreaker flag: the built roster keeps its starter
  // status and adds the flag.
  SetLineupEntry(league_, kWeek, 1, 1004, false, false, true, kNonStarter);
  // 1005 is entered for franchise 1 only in week 2, so it stays off franchise 1's week-3 roster
  // but lands on franchise 2's.
  SetLineupEntry(league_, kWeek - 1, 1, 1005, false, false, false, kStarter);
  SetLineupEntry(league_, kWeek, 2, 1005, false, false, false, kStarter);

  Build(0, EndOfWeek(kWeek));

  ASSERT_EQ(league_.rosters.size(), 3u);
  const TeamRoster& roster = league_.rosters[1];
  // Players are sorted by position display order, then by name. The quarterback 1002 comes first,
  // then the running back 1003, then the wide receivers by name (Allen 1004 before Brown 1001),
  // then the team defense 501.
  EXPECT_EQ(Ids(roster), (std::vector<int>{1002, 1003, 1004, 1001, 501}));
  EXPECT_EQ(roster.entries[0].lineup_status, kNonStarter);
  EXPECT_TRUE(roster.entries[0].injured_reserve);
  EXPECT_EQ(roster.entries[1].lineup_status, 2);
  EXPECT_TRUE(roster.entries[1].taxi_squad);
  EXPECT_EQ(roster.entries[2].lineup_status, kStarter);
  EXPECT_TRUE(roster.entries[2].tiebreaker);
  EXPECT_EQ(Ids(league_.rosters[2]), std::vector<int>{1005});
  EXPECT_TRUE(league_.rosters[0].entries.empty());

  // A build for all franchises applies player status once, at the build moment, and clears league
  // values once.
  EXPECT_EQ(players_.applied, std::vector<base::DateTime>{EndOfWeek(kWeek)});
  EXPECT_EQ(players_.league_value_clears, 1);
}

TEST_F(FranchiseRostersTest, NothingIsRosteredBeforeTheLeagueIsLoaded) {
  league_.settings.league_loaded = false;
  SetLineupEntry(league_, kWeek, 1, 1001, false, false, false, kStarter);
  Build(0, EndOfWeek(kWeek));
  ASSERT_EQ(league_.rosters.size(), 3u);
  // The rosters are still sized for the franchises but stay empty.
  EXPECT_TRUE(league_.rosters[1].entries.empty());
}

TEST_F(FranchiseRostersTest, AFranchiseWithoutEntriesGetsAnEmptyRoster) {
  SetLineupEntry(league_, kWeek, 1, 1001, false, false, false, kStarter);
  Build(0, EndOfWeek(kWeek));
  EXPECT_TRUE(league_.rosters[2].entries.empty());
}

TEST_F(FranchiseRostersTest, TheEightyFirstPlayerReplacesTheEightieth) {
  // Adds one more running back than the roster holds, ids 2001 up to 2000 plus capacity plus one,
  // all non-starters, whose names sort in id order. The checked ids assume a capacity of 80: the
  // last player is kept, the one before it is dropped, and the earlier ones stay.
  for (int i = 1; i <= kRosterCapacity + 1; ++i) {
    int id = 2000 + i;
    players_.Add(id, kRunningBack, "Player" + std::to_string(id));
    SetLineupEntry(league_, kWeek, 1, id, false, false, false, kNonStarter);
  }
  Build(0, EndOfWeek(kWeek));
  const TeamRoster& roster = league_.rosters[1];
  EXPECT_EQ(roster.count(), kRosterCapacity);
  // RosterSlot gives a positive slot for a rostered player and 0 for one not rostered.
  EXPECT_GT(RosterSlot(roster, 2081), 0);
  EXPECT_EQ(RosterSlot(roster, 2080), 0);
  EXPECT_GT(RosterSlot(roster, 2079), 0);
}

TEST_F(FranchiseRostersTest, OneFranchiseRebuildLeavesTheOthers) {
  SetLineupEntry(league_, kWeek, 1, 1001, false, false, false, kStarter);
  SetLineupEntry(league_, kWeek, 2, 1002, false, false, false, kStarter);
  Build(0, EndOfWeek(kWeek));
  SetLineupEntry(league_, kWeek, 1, 1003, false, false, false, kStarter);
  SetLineupEntry(league_, kWeek, 2, 1004, false, false, false, kStarter);

  // Rebuilding franchise 1 alone picks up 1003, which sorts before the wide receiver 1001.
  // Franchise 2 keeps its first build, so 1004 does not show there. Status is applied on both
  // builds, but league values are cleared only by the build of all franchises.
  Build(1, EndOfWeek(kWeek));
  EXPECT_EQ(Ids(league_.rosters[1]), (std::vector<int>{1003, 1001}));
  EXPECT_EQ(Ids(league_.rosters[2]), std::vector<int>{1002});
  EXPECT_EQ(players_.league_value_clears, 1);
  EXPECT_EQ(players_.applied.size(), 2u);
}

TEST_F(FranchiseRostersTest, UnknownFranchiseChangesNoRoster) {
  SetLineupEntry(league_, kWeek, 1, 1001, false, false, false, kStarter);
  Build(0, EndOfWeek(kWeek));
  // Franchise numbers outside 1 and 2, such as 3 and -1, change neither any roster nor the roster
  // count.
  Build(3, EndOfWeek(kWeek));
  Build(-1, EndOfWeek(kWeek));
  ASSERT_EQ(league_.rosters.size(), 3u);
  EXPECT_EQ(Ids(league_.rosters[1]), std::vector<int>{1001});
}

TEST_F(FranchiseRostersTest, BeforeTheFirstWeekTheLoadedLeagueShowsWeekOne) {
  SetLineupEntry(league_, 1, 1, 1001, false, false, false, kStarter);
  // The selected week is 3 from SetUp, yet a moment before week 1 builds the week-1 lineup.
  Build(0, base::EncodeDate(2025, 8, 1));
  EXPECT_EQ(Ids(league_.rosters[1]), std::vector<int>{1001});
}

// One row of the hidden-starter table; each run enters 1001 as franchise 1's week-3 starter before
// building.
struct HiddenCase {
  const char* name;
  bool hide_starters;
  int times_player_can_start;
  int selected_week;
  bool week_has_games;
  std::vector<int> ids;  // the roster afterwards
  int status;            // of its first entry
};

// gtest prints a row by its name alone.
void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class HiddenStartersTest : public FranchiseRostersTest,
                           public testing::WithParamInterface<HiddenCase> {};

// With hiding on, a week-3 starter built at the end of week 3 shows as status 0 when the start
// limit is 0, and the roster is emptied when the limit is 2. Once the week has games, or another
// week is selected, the starter shows as a starter again.
TEST_P(HiddenStartersTest, StartersStayHiddenUntilTheWeekHasGames) {
  const HiddenCase& c = GetParam();
  league_.settings.hide_starters = c.hide_starters;
  league_.settings.times_player_can_start = c.times_player_can_start;
  view_.selected_week = c.selected_week;
  view_.selected_week_has_games = c.week_has_games;
  SetLineupEntry(league_, kWeek, 1, 1001, false, false, false, kStarter);
  Build(0, EndOfWeek(kWeek));
  EXPECT_EQ(Ids(league_.rosters[1]), c.ids);
  if (!c.ids.empty()) {
    EXPECT_EQ(league_.rosters[1].entries[0].lineup_status, c.status);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HiddenStartersTest,
    testing::Values(HiddenCase{"not_hidden", false, 0, kWeek, false, {1001}, kStarter},
                    HiddenCase{"hidden_as_non_starters", true, 0, kWeek, false, {1001}, 0},
                    HiddenCase{"hidden_and_emptied", true, 2, kWeek, false, {}, 0},
                    HiddenCase{"games_have_begun", true, 2, kWeek, true, {1001}, kStarter},
                    HiddenCase{"another_week", true, 0, kWeek + 1, false, {1001}, kStarter}),
    [](const auto& row) { return row.param.name; });

TEST_F(FranchiseRostersTest, EarlyMomentsBelongToThePreviousSeason) {
  // Long before the opening weekend the season counts as the last one, so
  // starters of the selected week 1 are not hidden.
  league_.settings.hide_starters = true;
  view_.selected_week = 1;
  SetLineupEntry(league_, 1, 1, 1001, false, false, false, kStarter);
  Build(0, base::EncodeDate(2025, 8, 1));
  EXPECT_EQ(league_.rosters[1].entries[0].lineup_status, kStarter);
  // By 3 September the hidden week-1 starter shows as a non-starter.
  Build(0, base::EncodeDate(2025, 9, 3));
  EXPECT_EQ(league_.rosters[1].entries[0].lineup_status, kNonStarter);
}

TEST(PlayerTableRosterPlayersTest, ReadsAndClearsThePlayerTable) {
  nfldata::PlayerTable table;
  table[1001].name = "Allen,Josh";
  table[1001].lineup_position = kQuarterback;
  table[1001].position = kRunningBack;
  table[249].season_points = 5;
  table[250].season_points = 6;
  table[250].league_values = {1, 2, 3, 4};
  table[20000].season_points = 7;
  std::vector<base::DateTime> applied;
  PlayerTableRosterPlayers players(table, [&](base::DateTime t) { applied.push_back(t); });

  // DisplayOrder follows the table's lineup_position, not position: 1001 is listed as a running
  // back yet sorts as a quarterback.
  EXPECT_EQ(players.DisplayOrder(1001), nfldata::PositionOf(kQuarterback).display_order);
  EXPECT_EQ(players.Name(1001), "Allen,Josh");
  // ApplyStatus hands the moment straight to the callback.
  players.ApplyStatus(45000.5);
  EXPECT_EQ(applied, std::vector<base::DateTime>{45000.5});
  players.ClearLeagueValues();
  // ClearLeagueValues zeroes the season points and league values of ids 250 and 20000 but keeps
  // those of id 249.
  EXPECT_EQ(table[249].season_points, 5);
  EXPECT_EQ(table[250].season_points, 0);
  EXPECT_EQ(table[250].league_values[3], 0);
  EXPECT_EQ(table[20000].season_points, 0);

  PlayerTableRosterPlayers without_status(table, nullptr);
  // With a null callback ApplyStatus must still be callable.
  without_status.ApplyStatus(1);
}

}  // namespace
}  // namespace scrimlet::league
