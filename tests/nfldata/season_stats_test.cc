/*
 * Exercises the season statistics store, where each week holds an array of lines: the first 32 are
 * team lines, with line n carrying id and team n, and later lines are appended for other ids.
 * ClearWeekLines sets up a week's team lines, FindStatLine finds or appends lines, and WeekStatus
 * and WeekIsLive read a week's state. ClearWeekData drops a team's or a whole week's lines,
 * scoring plays and game states together. The scoring-play helpers keep plays ordered by week,
 * then game time. Copy is checked to give lines that no longer depend on the source object.
 */
#include "nfldata/season_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "base/page_block.h"

namespace scrimlet::nfldata {
namespace {

TEST(SeasonStatsTest, ClearedWeeksHaveTheirTeamLinesOrNothing) {
  SeasonStats stats;
  // Cleared team lines carry no opponent, so week 4 has no games set up yet.
  ClearWeekLines(stats, 4);
  const StatArray& week = stats.weeks[4];
  ASSERT_EQ(week.line_count(), 32);
  for (int team = 1; team <= 32; ++team) {
    EXPECT_EQ(week[team].id, team);
    EXPECT_EQ(week[team].team, team);
    EXPECT_EQ(week[team].opponent, 0);
  }
  // A freshly cleared week reads as status 1; WeekStatusIsOneOutsideOneToFour shows that a stored
  // 0 would read the same.
  EXPECT_EQ(WeekStatus(stats, 4), 1);
  ClearAllWeeks(stats);
  EXPECT_EQ(stats.weeks[4].line_count(), 0);
  ClearWeekLines(stats, 0);   // ignored
  ClearWeekLines(stats, 24);  // ignored
}

// The cases show that status 2 ends a week outright and that a week without lines is not live.
// Lines without an opponent keep a week live when no line has one, but not once the lines that do
// have one are all final.
TEST(SeasonStatsTest, AWeekIsLiveWhileAGameOfItIsNotFinal) {
  struct Case {
    const char* name;
    void (*arrange)(StatArray& week);
    bool live;
  };
  const Case cases[] = {
      {"never loaded", [](StatArray&) {}, false},
      {"games not started", [](StatArray&) {}, true},
      {"one game final, one under way",
       [](StatArray& week) { week[1].game_status = week[2].game_status = kGameFinal; }, true},
      {"every game final",
       [](StatArray& week) {
         for (int team = 1; team <= 4; ++team) week[team].game_status = kGameFinal;
       },
       false},
      {"status says the week is over", [](StatArray& week) { week.set_status(2); }, false},
      {"lines without games",
       [](StatArray& week) {
         for (int team = 1; team <= 4; ++team) week[team].opponent = 0;
       },
       true},
      {"the only game final, the other teams without one",
       [](StatArray& week) {
         week[1].game_status = week[3].game_status = kGameFinal;
         week[2].opponent = week[4].opponent = 0;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeasonStats stats;
    // The never-loaded case leaves week 3 with no lines at all.
    if (std::string_view(c.name) != "never loaded") {
      ClearWeekLines(stats, 3);
      // Team t gets opponent (t + 1) % 4 + 1, so team 1 gets 2 % 4 + 1 = 3 and team 3 gets 4 % 4 +
      // 1 = 1, pairing 1 with 3 and 2 with 4.
      for (int team = 1; team <= 4; ++team) stats.weeks[3][team].opponent = (team + 1) % 4 + 1;
    }
    c.arrange(stats.weeks[3]);
    EXPECT_EQ(WeekIsLive(stats, 3), c.live);
  }
  // Week 0 of an empty season is never live.
  EXPECT_FALSE(WeekIsLive(SeasonStats(), 0));
}

// FindStatLine takes an id, a week and whether to append, and returns 0 when it neither finds nor
// appends a line, so real lines are counted from 1.
TEST(SeasonStatsTest, FindStatLine) {
  SeasonStats stats;
  ClearWeekLines(stats, 2);
  EXPECT_EQ(FindStatLine(stats, 7, 2, false), 7);  // a team is its own line
  EXPECT_EQ(FindStatLine(stats, 1500, 2, false), 0);
  const int line = FindStatLine(stats, 1500, 2, true);
  // The first appended line follows the 32 team lines.
  EXPECT_EQ(line, 33);
  EXPECT_EQ(stats.weeks[2][line].id, 1500);
  EXPECT_EQ(FindStatLine(stats, 1500, 2, true), line);  // found, not appended again
  EXPECT_EQ(FindStatLine(stats, 7, 2, true), 7);        // never appended
  EXPECT_EQ(stats.weeks[2].line_count(), 33);
  EXPECT_EQ(FindStatLine(stats, 1500, 3, false), 0);  // another week
  EXPECT_EQ(FindStatLine(stats, 40000, 2, true), 0);  // not a 16-bit id
  EXPECT_EQ(FindStatLine(stats, 0, 2, true), 0);
  EXPECT_EQ(FindStatLine(stats, 1500, 24, true), 0);
  // The last of two lines with one id wins, as a backward search finds.
  const int twin = AddStatLine(stats, 2, 1500);
  EXPECT_EQ(FindStatLine(stats, 1500, 2, false), twin);
}

// Appending to a week whose lines were never set up first lays down its 32 team lines, so the new
// line is still 33. The status stored beforehand survives.
TEST(SeasonStatsTest, AWeekNeverSetUpGetsItsTeamLinesFirst) {
  SeasonStats stats;
  stats.weeks[9].set_status(3);
  const int line = FindStatLine(stats, 1500, 9, true);
  EXPECT_EQ(line, 33);
  EXPECT_EQ(stats.weeks[9][5].id, 5);
  EXPECT_EQ(WeekStatus(stats, 9), 3);
}

// SeasonStats(4) sets teams to 4, and week 3's lines are reserved in a PageBlock before the player
// line is appended.
TEST(SeasonStatsTest, ACopyOutlivesTheOriginalsBlockAndIndex) {
  auto original = std::make_unique<SeasonStats>(4);
  // Lines in a block, as a large season file's are.
  original->weeks[3].Reserve(8, base::PageBlock::Make(base::PageBlock::kSmallestBlock));
  const int line = FindStatLine(*original, 1500, 3, true);
  original->weeks[3][line].SetSlot(9, 77);
  original->loaded_season = 2025;

  // The copy is taken before the original's slot is overwritten and the original freed, so reading
  // 77 afterwards shows that the copy's lines and lookups live in storage of their own.
  SeasonStats copy = original->Copy();
  original->weeks[3][line].SetSlot(9, 1);
  original.reset();
  EXPECT_EQ(copy.teams, 4);
  EXPECT_EQ(copy.loaded_season, 2025);
  ASSERT_EQ(FindStatLine(copy, 1500, 3, false), line);
  EXPECT_EQ(copy.weeks[3][line].Slot(9), 77);
  // Appending to the copy continues from the copy's own line count, so 1501 lands right after
  // 1500.
  EXPECT_EQ(FindStatLine(copy, 1501, 3, true), line + 1);  // the copy grows on its own
}

// Stored statuses 2 to 4 read back as stored; 0, 5, negatives and 70000 read as 1, as do weeks 0
// and 30, which lie outside the table.
TEST(SeasonStatsTest, WeekStatusIsOneOutsideOneToFour) {
  SeasonStats stats;
  const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {4, 4}, {5, 1}, {-3, 1}, {70000, 1}};
  for (const auto& [stored, shown] : cases) {
    stats.weeks[6].set_status(stored);
    EXPECT_EQ(WeekStatus(stats, 6), shown) << stored;
  }
  EXPECT_EQ(WeekStatus(stats, 0), 1);
  EXPECT_EQ(WeekStatus(stats, 30), 1);
}

// Weeks 5 and 6 each get the 32 team lines, status 2, five player lines and one play per team.
// Each player line's team is id / 1000, so 1001 and 1002 are on team 1 and 3001 is on team 3.
// Plays are pushed with game times 999, 998, 997, latest first, so a later sort has something to
// reorder.
class ClearWeekDataTest : public testing::Test {
 protected:
  ClearWeekDataTest() {
    for (int week : {5, 6}) {
      ClearWeekLines(stats_, week);
      stats_.weeks[week].set_status(2);
      for (int id : {1001, 2001, 1002, 2002, 3001}) {
        StatLine& line = stats_.weeks[week][FindStatLine(stats_, id, week, true)];
        line.team = static_cast<uint8_t>(id / 1000);
        line.SetSlot(kSlotRushingYards, 10);
      }
      stats_.weeks[week][1].SetSlot(kSlotRushingYards, 20);
      // Team 1's line gets yards and an opponent so the tests can see both reset.
      stats_.weeks[week][1].opponent = 2;
      for (int team : {1, 2, 3}) {
        ScoringPlay play;
        play.team = static_cast<uint8_t>(team);
        play.week = static_cast<uint8_t>(week);
        play.game_time = static_cast<int16_t>(1000 - team);
        stats_.plays.push_back(play);
      }
    }
    // The game states of teams 1 and 2 point at week 6; the tests expect a clear to zero only the
    // states it targets.
    for (int team : {1, 2}) stats_.game_states[static_cast<size_t>(team)].week = 6;
  }

  int PlaysOf(int week, int team) const {
    int n = 0;
    // The bool comparison adds as 0 or 1.
    for (const ScoringPlay& play : stats_.plays) n += play.week == week && play.team == team;
    return n;
  }

  SeasonStats stats_;
};

TEST_F(ClearWeekDataTest, OneTeam) {
  ClearWeekData(stats_, 6, 1);
  const StatArray& week = stats_.weeks[6];
  EXPECT_EQ(week.line_count(), 32 + 3);
  EXPECT_EQ(FindStatLine(stats_, 1001, 6, false), 0);
  EXPECT_EQ(FindStatLine(stats_, 1002, 6, false), 0);
  for (int id : {2001, 2002, 3001}) {
    const int line = FindStatLine(stats_, id, 6, false);
    ASSERT_GT(line, 32) << id;
    EXPECT_EQ(week[line].id, id);  // the moved lines are still found
    EXPECT_EQ(week[line].Slot(kSlotRushingYards), 10);
  }
  EXPECT_EQ(week[1].id, 1);
  EXPECT_EQ(week[1].team, 1);
  EXPECT_EQ(week[1].opponent, 0);
  EXPECT_EQ(week[1].Slot(kSlotRushingYards), 0);
  // Only team 1's week-6 play goes; its week-5 play and team 2's play stay, as do team 2's game
  // state and the week's status.
  EXPECT_EQ(PlaysOf(6, 1), 0);
  EXPECT_EQ(PlaysOf(6, 2), 1);
  EXPECT_EQ(PlaysOf(5, 1), 1);
  EXPECT_EQ(stats_.game_states[1].week, 0);
  EXPECT_EQ(stats_.game_states[2].week, 6);
  EXPECT_EQ(WeekStatus(stats_, 6), 2);
  EXPECT_EQ(stats_.weeks[5].line_count(), 32 + 5);
}

// Team 0 means every team: the week falls back to its team lines and status 1, its three plays go,
// and every game state pointing at it is zeroed.
TEST_F(ClearWeekDataTest, WholeWeek) {
  ClearWeekData(stats_, 6, 0);
  EXPECT_EQ(stats_.weeks[6].line_count(), 32);
  EXPECT_EQ(WeekStatus(stats_, 6), 1);
  EXPECT_EQ(stats_.plays.size(), 3u);
  EXPECT_EQ(PlaysOf(5, 1) + PlaysOf(5, 2) + PlaysOf(5, 3), 3);
  EXPECT_EQ(stats_.game_states[2].week, 0);
  EXPECT_EQ(stats_.weeks[5].line_count(), 32 + 5);
  // The plays are sorted afterwards.
  for (size_t i = 1; i < stats_.plays.size(); ++i) {
    // The three week-5 plays were pushed with times 999, 998, 997, so this passes only if the sort
    // reversed them.
    EXPECT_LE(stats_.plays[i - 1].game_time, stats_.plays[i].game_time);
  }
}

// Week 0 resets every week to its 32 team lines, including weeks that were never set up, and drops
// all plays.
TEST_F(ClearWeekDataTest, WeekZeroClearsEverything) {
  ClearWeekData(stats_, 0, 0);
  for (int week = 1; week <= kStatWeeks; ++week) EXPECT_EQ(stats_.weeks[week].line_count(), 32);
  EXPECT_TRUE(stats_.plays.empty());
  EXPECT_EQ(stats_.game_states[1].week, 0);
}

// Week 24, team 33 and week -1 are each out of range, so the 37 lines and 6 plays stay.
TEST_F(ClearWeekDataTest, NumbersOutsideTheTablesChangeNothing) {
  ClearWeekData(stats_, 24, 0);
  ClearWeekData(stats_, 6, 33);
  ClearWeekData(stats_, -1, 1);
  EXPECT_EQ(stats_.weeks[6].line_count(), 32 + 5);
  EXPECT_EQ(stats_.plays.size(), 6u);
}

// AddScoringPlay returns the new play's index. Sorting orders by week, then game time: (2, 100)
// team 4, (2, 900) team 2, (3, 100) team 3, (3, 500) team 1.
TEST(ScoringPlaysTest, SortRemoveAndNames) {
  SeasonStats stats;
  const int order[][3] = {{3, 500, 1}, {2, 900, 2}, {3, 100, 3}, {2, 100, 4}};
  for (const auto& [week, time, team] : order) {
    ScoringPlay& play = stats.plays[static_cast<size_t>(AddScoringPlay(stats))];
    play.week = static_cast<uint8_t>(week);
    play.game_time = static_cast<int16_t>(time);
    play.team = static_cast<uint8_t>(team);
  }
  SortScoringPlays(stats);
  std::vector<int> teams;
  for (const ScoringPlay& play : stats.plays) teams.push_back(play.team);
  EXPECT_EQ(teams, (std::vector<int>{4, 2, 3, 1}));
  // Week 3, team 1 removes one play; then team 0 removes both week-2 plays, leaving only team 3's.
  RemoveScoringPlays(stats, 3, 1);
  EXPECT_EQ(stats.plays.size(), 3u);
  RemoveScoringPlays(stats, 2, 0);
  ASSERT_EQ(stats.plays.size(), 1u);
  EXPECT_EQ(stats.plays[0].team, 3);
  ClearScoringPlays(stats);
  EXPECT_TRUE(stats.plays.empty());

  EXPECT_EQ(PlayTypeName(kPlayPassingTd), "Passing TD");
  EXPECT_EQ(PlayTypeName(kPlayTwoPointReturn), "2Pt Return");
  // Unknown play types and conversions give empty text.
  EXPECT_EQ(PlayTypeName(15), "");
  EXPECT_EQ(ConversionName(kTwoPointRushFailed), "Miss Rush");
  EXPECT_EQ(ConversionName(-1), "");
  // Game time counts elapsed seconds in 900-second quarters, so 901 is one second into quarter 2,
  // leaving 899.
  EXPECT_EQ(QuarterOf(900), 1);
  EXPECT_EQ(QuarterOf(901), 2);
  EXPECT_EQ(SecondsLeftInQuarter(901), 899);
}

// Slot 150 lies between the two slot ranges a line keeps, so writing it does nothing and reading
// it gives 0; slot 0 also reads 0.
TEST(StatLineTest, SlotsOutsideTheLineAreZeroAndIgnored) {
  StatLine line;
  line.SetSlot(234, 7);
  line.SetSlot(111, -3);
  line.SetSlot(150, 9);  // no such slot
  // Slots hold 16-bit values, so 70000 is cut down when stored.
  line.SetSlot(6, 70000);
  EXPECT_EQ(line.Slot(234), 7);
  EXPECT_EQ(line.Slot(111), -3);
  EXPECT_EQ(line.Slot(150), 0);
  EXPECT_EQ(line.Slot(0), 0);
  EXPECT_EQ(line.Slot(6), static_cast<int16_t>(70000));  // the low 16 bits
}

}  // namespace
}  // namespace scrimlet::nfldata
