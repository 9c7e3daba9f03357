/*
 * Tests the schedule database and what is derived from it. EncodeSchedule and LoadSchedule
 * round-trip ScheduleGame records, merge an update file and zero kickoffs that are not finite.
 * TimeSlotLetter classifies kickoffs by weekday and hour, and BuildWeekGames fills a per-team
 * WeekGameTable for one week. CurrentSeasonByeWeeks and ByeWeek find bye weeks, and SortSchedule
 * orders games. The Game helper fixes season 2025 and leaves the other fields at their defaults.
 */
#include "nfldata/schedule.h"

#include <gtest/gtest.h>

#include <limits>

#include "nfl_test_util.h"
#include "nfldata/nfl_data.h"
#include "support/fakes.h"

namespace scrimlet::nfldata {
namespace {

using testing_util::At;
using testing_util::Header;
using testing_util::TempFolder;

ScheduleGame Game(int away, int home, base::DateTime kickoff, int number = 0) {
  ScheduleGame g;
  g.season = 2025;
  g.kickoff = kickoff;
  g.away_team = static_cast<uint8_t>(away);
  g.home_team = static_cast<uint8_t>(home);
  g.game_number = number;
  return g;
}

// Texts that are too long come back cut to fixed widths: text1 to 20, identifier to 36, text2 to
// 40 and text3 to 10, so "Sunday, late" loads as "Sunday, la". Game number 70000 survives intact.
TEST(ScheduleFileTest, RoundTripsEveryFieldAndCutsTexts) {
  ScheduleGame g;
  g.season = 2025;
  g.week = 3;
  g.game_number = 70000;
  g.text1 = std::string(25, 'a');
  g.identifier = std::string(40, 'b');
  g.kickoff = At(9, 21, 13);
  g.second_date_time = At(9, 21);
  g.flag = 1;
  g.home_team = 18;
  g.away_team = 16;
  g.home_value = 24;
  g.away_value = 20;
  g.text2 = std::string(45, 'c');
  g.text3 = "Sunday, late";
  g.flag2 = 7;
  TempFolder folder;
  folder.Put(kScheduleFile, EncodeSchedule(Header(1), {g, Game(1, 2, At(9, 22, 20))}));
  std::vector<ScheduleGame> schedule;
  DatabaseVersions versions;
  // This overload fills a bare vector and the version record instead of an NflData.
  const LoadReport report = LoadSchedule(folder.path(), schedule, versions);
  EXPECT_TRUE(report.ok());
  ASSERT_EQ(schedule.size(), 2u);
  ScheduleGame expected = g;
  expected.text1.resize(20);
  expected.identifier.resize(36);
  expected.text2.resize(40);
  expected.text3.resize(10);
  EXPECT_EQ(schedule[0], expected);
  EXPECT_EQ(schedule[1], Game(1, 2, At(9, 22, 20)));
  EXPECT_TRUE(report.messages.empty());
}

// renumbered differs from original only in game number, text1 and identifier, while moved has a
// new kickoff. The loaded schedule ends up holding moved alone.
TEST(ScheduleFileTest, MergeIgnoresGameNumberText1AndIdentifier) {
  const ScheduleGame original = Game(16, 18, At(9, 4, 20, 20), 1);
  ScheduleGame renumbered = original;
  renumbered.game_number = 99;
  renumbered.text1 = "REG";
  renumbered.identifier = "x";
  ScheduleGame moved = original;
  moved.kickoff = At(9, 4, 20, 15);  // a changed kickoff is another game
  TempFolder folder;
  folder.Put(kScheduleFile, EncodeSchedule(Header(1), {original}));
  // The update file carries a higher header version than the base file.
  folder.Put(kScheduleUpdateFile, EncodeSchedule(Header(2), {renumbered, moved}));
  std::vector<ScheduleGame> schedule;
  DatabaseVersions versions;
  LoadSchedule(folder.path(), schedule, versions);
  EXPECT_EQ(schedule, std::vector<ScheduleGame>{moved});
}

TEST(ScheduleFileTest, KickoffsThatAreNotNumbersBecomeZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN kickoff and an infinite second date must load as 0.0, and that kickoff then sorts ahead
  // of the real 09-07 game.
  ScheduleGame g = Game(1, 2, nan);
  g.second_date_time = std::numeric_limits<double>::infinity();
  TempFolder folder;
  folder.Put(kScheduleFile, EncodeSchedule(Header(1), {Game(3, 4, At(9, 7, 13)), g}));
  std::vector<ScheduleGame> schedule;
  DatabaseVersions versions;
  LoadSchedule(folder.path(), schedule, versions);
  ASSERT_EQ(schedule.size(), 2u);
  EXPECT_EQ(schedule[1].kickoff, 0.0);
  EXPECT_EQ(schedule[1].second_date_time, 0.0);
  SortSchedule(schedule);  // needs kickoffs that compare
  EXPECT_EQ(schedule[0].home_team, 2);
}

TEST(ScheduleFileTest, InvalidDatabaseMessage) {
  TempFolder folder;
  // Header version 0 makes the whole file invalid: nothing is loaded and exactly one message is
  // reported.
  folder.Put(kScheduleFile, EncodeSchedule(Header(0), {Game(1, 2, At(9, 7, 13))}));
  NflData data;
  const LoadReport report = LoadSchedule(folder.path(), data);
  EXPECT_TRUE(data.schedule.empty());
  EXPECT_EQ(report.messages, std::vector<std::string>{"Invalid Pro Schedule Database"});
}

// One kickoff and the slot letter expected for it.
struct SlotCase {
  const char* name;
  base::DateTime kickoff;
  const char* letter;
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class TimeSlotTest : public testing::TestWithParam<SlotCase> {};

// Sunday splits at 14:00 and 18:00 into E, L and N, with 13:59 and 17:59 still in the earlier
// slot. Monday gives M, Tuesday and Wednesday give no letter, and Thursday to Saturday give T, F
// and S.
TEST_P(TimeSlotTest, LetterOfKickoff) {
  EXPECT_EQ(TimeSlotLetter(GetParam().kickoff), GetParam().letter);
}

// 2025-09-07 is a Sunday.
INSTANTIATE_TEST_SUITE_P(Table, TimeSlotTest,
                         testing::Values(SlotCase{"sunday_london", At(9, 7, 9, 30), "E"},
                                         SlotCase{"sunday_1359", At(9, 7, 13, 59), "E"},
                                         SlotCase{"sunday_1400", At(9, 7, 14, 0), "L"},
                                         SlotCase{"sunday_1759", At(9, 7, 17, 59), "L"},
                                         SlotCase{"sunday_1800", At(9, 7, 18, 0), "N"},
                                         SlotCase{"monday", At(9, 8, 20, 15), "M"},
                                         SlotCase{"tuesday", At(9, 9, 20, 15), ""},
                                         SlotCase{"wednesday", At(12, 24, 13), ""},
                                         SlotCase{"thursday", At(9, 4, 20, 20), "T"},
                                         SlotCase{"friday", At(9, 5, 20), "F"},
                                         SlotCase{"saturday", At(12, 20, 16, 30), "S"}),
                         [](const auto& row) { return row.param.name; });

// Each game fills a row for both teams; the away row has home 0 and the two values swapped. The
// week-2 game, the game with unknown team 40 and the game with away team 0 leave their teams with
// opponent 0. Unsorted, row n still belongs to team n.
TEST(WeekGamesTest, FillsBothTeamsOfEachGameOfTheWeek) {
  ScheduleGame g = Game(16, 18, At(9, 4, 20, 20), 7);
  g.home_value = 24;
  g.away_value = 20;
  g.flag = 3;
  const std::vector<ScheduleGame> schedule = {
      g,
      Game(12, 14, At(9, 5, 20), 8),
      Game(1, 2, At(9, 14, 13), 9),   // week 2
      Game(40, 3, At(9, 7, 13), 10),  // unknown team code
      Game(0, 5, At(9, 7, 13), 11),   // only one team set
  };
  WeekGameTable table;
  BuildWeekGames(schedule, 2025, 1, false, table);
  const TeamWeekGame& home = table[18];
  EXPECT_EQ(home.team, 18);
  EXPECT_EQ(home.home, 1);
  EXPECT_EQ(home.opponent, 16);
  EXPECT_EQ(home.game_number, 7);
  EXPECT_EQ(home.own_value, 24);
  EXPECT_EQ(home.opponent_value, 20);
  EXPECT_EQ(home.kickoff, At(9, 4, 20, 20));
  EXPECT_EQ(home.flag, 3);
  EXPECT_EQ(home.time_slot, "T");
  const TeamWeekGame& away = table[16];
  EXPECT_EQ(away.home, 0);
  EXPECT_EQ(away.opponent, 18);
  EXPECT_EQ(away.own_value, 20);
  EXPECT_EQ(away.opponent_value, 24);
  EXPECT_EQ(table[12].time_slot, "F");
  for (int team : {1, 2, 3, 5}) {
    EXPECT_EQ(table[team].team, team);
    EXPECT_EQ(table[team].opponent, 0) << team;
  }
}

TEST(WeekGamesTest, SortedByKickoff) {
  const std::vector<ScheduleGame> schedule = {
      Game(3, 4, At(9, 7, 16, 25)), Game(1, 2, At(9, 4, 20, 20)), Game(5, 6, At(9, 7, 13))};
  WeekGameTable table;
  // Sorted, the 32 rows put the 26 idle teams first in team order, so row 1 holds team 7. Then
  // come each game's away and home teams in kickoff order: 09-04 20:20, 09-07 13:00, 09-07 16:25.
  BuildWeekGames(schedule, 2025, 1, true, table);
  // 26 teams without a game first, in team order, then the games.
  EXPECT_EQ(table[1].team, 7);
  std::vector<int> playing;
  for (int i = 27; i <= 32; ++i) playing.push_back(table[i].team);
  EXPECT_EQ(playing, (std::vector<int>{1, 2, 5, 6, 3, 4}));
}

struct HistoryCase {
  int season;
  std::vector<int> playing_themselves;
};

class MissingTeamsTest : public testing::TestWithParam<HistoryCase> {};

// With no games at all, some team numbers are set to face themselves, depending on the season:
// none in 2025, 32 in 2001, 7 and 32 in 1997, and so on.
TEST_P(MissingTeamsTest, TeamsThatDidNotPlayFaceThemselves) {
  WeekGameTable table;
  BuildWeekGames({}, GetParam().season, 1, false, table);
  std::vector<int> self;
  for (int n = 1; n <= kMaxTeams; ++n) {
    if (table[n].opponent == n) self.push_back(n);
  }
  EXPECT_EQ(self, GetParam().playing_themselves);
}

INSTANTIATE_TEST_SUITE_P(Table, MissingTeamsTest,
                         testing::Values(HistoryCase{2025, {}}, HistoryCase{2001, {32}},
                                         HistoryCase{1997, {7, 32}}, HistoryCase{1995, {31, 32}},
                                         HistoryCase{1994, {9, 27, 31, 32}}));

// A team's bye is its last free week. Team 3 is idle in weeks 1-8 and 10-18, yet its bye is 17, so
// week 18 is not chosen here. Season 0 matches 2025 and other seasons come from the static table,
// where 2015 gives 0; team 33 also gives 0.
TEST(ByeWeekTest, LastWeekWithoutAGameBecomesTheBye) {
  std::vector<ScheduleGame> schedule;
  const base::DateTime week1_sunday = At(9, 7, 13);
  for (int week = 1; week <= 18; ++week) {
    const base::DateTime sunday = week1_sunday + 7 * (week - 1);
    // Team 1 rests in week 9 while the others play.
    schedule.push_back(week == 9 ? Game(3, 4, sunday) : Game(2, 1, sunday));
  }
  NflData data;
  data.schedule = schedule;
  // The byes are computed from the schedule and stored in data before ByeWeek reads them.
  data.current_byes = CurrentSeasonByeWeeks(data.schedule);
  EXPECT_EQ(ByeWeek(data, 1, 2025), 9);
  EXPECT_EQ(ByeWeek(data, 1, 0), 9);
  EXPECT_EQ(ByeWeek(data, 2, 2025), 9);
  // Teams 3 and 4 play only in week 9; the last of their free weeks is 17.
  EXPECT_EQ(ByeWeek(data, 3, 2025), 17);
  // Other seasons come from the static table.
  EXPECT_EQ(ByeWeek(data, 1, 1999), 13);
  EXPECT_EQ(ByeWeek(data, 1, 2015), 0);
  EXPECT_EQ(ByeWeek(data, 33, 2025), 0);
}

// An empty schedule gives an all-zero table. With games only in weeks 1-4, team 1 plays each of
// them and has no bye, while idle team 5 gets week 4, the last of those weeks.
TEST(ByeWeekTest, WeeksWithoutAnyGameAreNobodysBye) {
  EXPECT_EQ(CurrentSeasonByeWeeks({}), ByeWeekTable{});
  // A schedule known only up to week 4 gives no byes yet.
  std::vector<ScheduleGame> schedule;
  for (int week = 1; week <= 4; ++week)
    schedule.push_back(Game(1, 2, At(9, 7, 13) + 7 * (week - 1)));
  const ByeWeekTable byes = CurrentSeasonByeWeeks(schedule);
  EXPECT_EQ(byes[1], 0);
  EXPECT_EQ(byes[5], 4);
}

// LoadSchedule fills the byes itself. Teams 8 and 9 skip only week 6, and the week-6 game between
// 10 and 11 makes that week count.
TEST(ByeWeekTest, LoadScheduleComputesByes) {
  TempFolder folder;
  std::vector<ScheduleGame> games;
  for (int week = 1; week <= 17; ++week) {
    if (week != 6) games.push_back(Game(8, 9, At(9, 7, 13) + 7 * (week - 1)));
  }
  games.push_back(Game(10, 11, At(10, 12, 13)));  // week 6
  folder.Put(kScheduleFile, EncodeSchedule(Header(1), games));
  NflData data;
  LoadSchedule(folder.path(), data);
  EXPECT_EQ(ByeWeek(data, 8, 0), 6);
  EXPECT_EQ(ByeWeek(data, 9, 0), 6);
}

// Ties on kickoff are broken by home team in ascending order: after the Thursday game, the two
// 09-07 13:00 games come out as home 4, then home 9.
TEST(SortScheduleTest, ByKickoffThenHomeTeam) {
  std::vector<ScheduleGame> schedule = {Game(1, 9, At(9, 7, 13)), Game(2, 4, At(9, 7, 13)),
                                        Game(3, 5, At(9, 4, 20, 20))};
  SortSchedule(schedule);
  EXPECT_EQ(schedule[0].home_team, 5);
  EXPECT_EQ(schedule[1].home_team, 4);
  EXPECT_EQ(schedule[2].home_team, 9);
}

}  // namespace
}  // namespace scrimlet::nfldata
