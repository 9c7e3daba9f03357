/*
 * Exercises the league helpers on a League built fresh in each test, so no state passes from one
 * test to the next. The helpers covered are ResetLeague's defaults, SetFranchiseCount's rules for
 * adding, resetting and growing, SetLineupEntry's update-or-add over the starters index with
 * backup renumbering, FindMatchup's lookup-or-create over games, RosterSlot's one-based lookup,
 * and the DIV_CONF lookup that SameLimitUnit compares through. Several tests first call
 * SetFranchiseCount(league, 0) and then -1 repeatedly: 0 empties the league and each -1 appends
 * one franchise, so the sequence yields franchises 1 to N in order.
 */
#include "league/league.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace scrimlet::league {
namespace {

using nfldata::kCornerback;
using nfldata::kDefensiveBack;
using nfldata::kDefensiveEnd;
using nfldata::kDefensiveLineman;
using nfldata::kDefensiveTackle;
using nfldata::kKicker;
using nfldata::kQuarterback;
using nfldata::kRunningBack;
using nfldata::kSafety;
using nfldata::kTeamDefense;
using nfldata::kTightEnd;
using nfldata::kWideReceiver;

// Precision, my_franchise and a kicker team_position flag are set beforehand to show that
// ResetLeague overwrites earlier values rather than only filling untouched fields. With false as
// the second argument the lineup rules get no limits or groups, and the year passed becomes part
// of the league name.
TEST(ResetLeagueTest, SetsTheResetValuesOverAnyEarlierLeague) {
  League league;
  league.settings.precision = 3;
  league.settings.my_franchise = 4;
  league.settings.lineup_rules[kKicker].team_position = true;
  ResetLeague(league, false, 2025);
  const NewFantasyLeague& s = league.settings;
  EXPECT_EQ(s.league_name, "2025 Fantasy Football League");
  EXPECT_EQ(s.franchise_count, 0);
  EXPECT_EQ(s.rosters_per_player, 1);
  EXPECT_EQ(s.player_limit_unit, kLimitPerLeague);
  EXPECT_EQ(s.start_week, 1);
  EXPECT_EQ(s.weeks_per_season, 14);
  EXPECT_EQ(s.first_playoff_week, 15);
  EXPECT_EQ(s.roster_size, 16);
  EXPECT_EQ(s.starters_minimum, 8);
  EXPECT_EQ(s.starters_maximum, 8);
  EXPECT_EQ(s.precision, 0);
  EXPECT_EQ(s.my_franchise, 0);
  // With the flag false every rule comes back unlimited, not team-only and ungrouped, including
  // the kicker rule dirtied above.
  for (const PositionLineupRule& rule : s.lineup_rules) {
    EXPECT_FALSE(rule.limited);
    EXPECT_FALSE(rule.team_position);
    EXPECT_EQ(rule.lineup_group, 0);
  }
}

// With true (and the year left to its default argument) ResetLeague limits the six positions
// listed below. It also points defensive tackles and ends at the defensive-lineman entry, and
// corners and safeties at the defensive-back entry.
TEST(ResetLeagueTest, DefaultLineupLimitsAndGroups) {
  League league;
  ResetLeague(league, true);
  struct Expected {
    int position;
    int minimum;
    int maximum;
    int roster_limit;
  };
  // Each row holds position, minimum starters, maximum starters and roster limit; for example,
  // wide receivers start 2 to 3 and a roster may carry 5.
  const Expected limits[] = {{kQuarterback, 1, 1, 3},  {kRunningBack, 2, 2, 4},
                             {kWideReceiver, 2, 3, 5}, {kTightEnd, 0, 1, 2},
                             {kKicker, 1, 1, 2},       {kTeamDefense, 1, 1, 2}};
  for (const Expected& e : limits) {
    // Positions are plain ints while lineup_rules is indexed by size_t, hence the cast.
    const PositionLineupRule& rule = league.settings.lineup_rules[static_cast<size_t>(e.position)];
    // Labels any failure with the position number so the failing row can be told apart.
    SCOPED_TRACE(e.position);
    EXPECT_TRUE(rule.limited);
    EXPECT_EQ(rule.minimum_starters, e.minimum);
    EXPECT_EQ(rule.maximum_starters, e.maximum);
    EXPECT_EQ(rule.roster_limit, e.roster_limit);
  }
  const auto& rules = league.settings.lineup_rules;
  EXPECT_EQ(rules[kDefensiveTackle].lineup_group, kDefensiveLineman);
  EXPECT_EQ(rules[kDefensiveEnd].lineup_group, kDefensiveLineman);
  EXPECT_EQ(rules[kCornerback].lineup_group, kDefensiveBack);
  EXPECT_EQ(rules[kSafety].lineup_group, kDefensiveBack);
  // Under these defaults neither the grouped positions nor the group entries themselves are
  // limited.
  EXPECT_FALSE(rules[kCornerback].limited);
  EXPECT_FALSE(rules[kDefensiveLineman].limited);
  // LineupPositionOf returns a position's lineup group when it has one and otherwise the position
  // itself, as the safety and quarterback checks show.
  EXPECT_EQ(LineupPositionOf(league.settings, kSafety), kDefensiveBack);
  EXPECT_EQ(LineupPositionOf(league.settings, kQuarterback), kQuarterback);
}

// The count argument has three modes: 0 empties the league, -1 appends one franchise, and a
// positive N sets the count to N and resets slot N. teams holds at least count + 1 slots, so
// franchise N sits at teams[N].
TEST(SetFranchiseCountTest, AddingResettingAndGrowing) {
  League league;
  SetFranchiseCount(league, 0);
  // Three appends after emptying give franchises 1, 2 and 3.
  for (int i = 0; i < 3; ++i) SetFranchiseCount(league, -1);
  EXPECT_EQ(league.settings.franchise_count, 3);
  league.teams[2].name = "Kept";
  league.teams[3].name = "Gone";
  // Franchise 3 is dirtied so the reset below has something to clear, while franchise 2 serves as
  // the control.
  league.teams[3].weeks[4].week_points = 9;

  // Resetting from 3 clears franchise 3 but leaves N and franchise 2.
  SetFranchiseCount(league, 3);
  EXPECT_EQ(league.settings.franchise_count, 3);
  EXPECT_EQ(league.teams[2].name, "Kept");
  EXPECT_EQ(league.teams[3].name, "");
  EXPECT_EQ(league.teams[3].weeks[4].week_points, 0);
  // A reset slot gets its own number and division 1 back, not zeros.
  EXPECT_EQ(league.teams[3].number, 3);
  EXPECT_EQ(league.teams[3].division, 1);

  // Unlike a positive count, which touched only its own slot, 0 also clears the lower slots, as
  // franchise 2's empty name shows.
  SetFranchiseCount(league, 0);
  EXPECT_EQ(league.settings.franchise_count, 0);
  EXPECT_EQ(league.teams[2].name, "");

  // The array grows with the franchises added, each slot reset on the way.
  league.teams[3].name = "Stale";
  // 120 appends from zero. Each append resets the slot it takes, so the "Stale" name written into
  // slot 3 while the count was 0 is gone once franchise 3 is added again.
  for (int i = 0; i < 120; ++i) SetFranchiseCount(league, -1);
  EXPECT_EQ(league.settings.franchise_count, 120);
  // ASSERT stops the test before the reads of teams[120] could run past the array.
  ASSERT_GE(league.teams.size(), size_t{121});
  EXPECT_EQ(league.teams[3].name, "");
  EXPECT_EQ(league.teams[120].number, 120);
  EXPECT_EQ(league.teams[120].division, 1);

  // A count set directly makes its slot as well.
  League other;
  // Jumping straight from 0 to 12 must still size the array far enough to reach teams[12].
  SetFranchiseCount(other, 12);
  ASSERT_GE(other.teams.size(), size_t{13});
  EXPECT_EQ(other.teams[12].number, 12);
}

// A positive count above kMaxFranchiseNumber and a negative value other than -1 are both ignored,
// leaving the count and the array size unchanged. An append at the limit is refused too, so the
// count stays at kMaxFranchiseNumber.
TEST(SetFranchiseCountTest, RefusesCountsBeyondTheLimit) {
  League league;
  const size_t slots = league.teams.size();
  SetFranchiseCount(league, kMaxFranchiseNumber + 1);
  SetFranchiseCount(league, -7);
  EXPECT_EQ(league.settings.franchise_count, 0);
  EXPECT_EQ(league.teams.size(), slots);
  league.settings.franchise_count = kMaxFranchiseNumber;
  SetFranchiseCount(league, -1);
  EXPECT_EQ(league.settings.franchise_count, kMaxFranchiseNumber);
}

// Entry finds the record for (week, franchise, player) through the starters index. A missing
// record fails the test via EXPECT_GE, and the lookup then uses index 0 rather than -1.
class LineupEntryTest : public testing::Test {
 protected:
  const PlayerStarter& Entry(int week, int franchise, int player) {
    int index = league_.starters.Find(week, franchise, player);
    EXPECT_GE(index, 0);
    return league_.starters[std::max(index, 0)];
  }

  League league_;
};

// The SetLineupEntry arguments are week, franchise, player, taxi squad, injured reserve,
// tiebreaker and lineup status. A second call for the same week, franchise and player overwrites
// that record instead of adding another.
TEST_F(LineupEntryTest, SecondCallUpdatesTheSameEntry) {
  SetLineupEntry(league_, 4, 2, 1001, false, false, false, kStarter);
  SetLineupEntry(league_, 4, 2, 1001, true, false, false, kNonStarter);
  ASSERT_EQ(league_.starters.size(), 1);
  EXPECT_EQ(Entry(4, 2, 1001).lineup_status, kNonStarter);
  EXPECT_TRUE(Entry(4, 2, 1001).taxi_squad);
}

// Week 22 is stored while 0, 23 and -1 are dropped without adding any record.
TEST_F(LineupEntryTest, WeeksOutsideTheSeasonAreIgnored) {
  SetLineupEntry(league_, 0, 1, 1001, false, false, false, kStarter);
  SetLineupEntry(league_, 23, 1, 1001, false, false, false, kStarter);
  SetLineupEntry(league_, -1, 1, 1001, false, false, false, kStarter);
  SetLineupEntry(league_, 22, 1, 1001, false, false, false, kStarter);
  ASSERT_EQ(league_.starters.size(), 1);
  EXPECT_EQ(league_.starters[0].week, 22);
}

// Statuses 2, 3 and 4 act as backup ranks here. Moving player 101 off rank 2 shifts the later
// backups of the same week and franchise up by one, so 3 becomes 2 and 4 becomes 3.
TEST_F(LineupEntryTest, BackupsCloseUpWhenOneLeaves) {
  SetLineupEntry(league_, 3, 1, 101, false, false, false, 2);
  SetLineupEntry(league_, 3, 1, 102, false, false, false, 3);
  SetLineupEntry(league_, 3, 1, 103, false, false, false, 4);
  SetLineupEntry(league_, 3, 1, 200, false, false, false, kStarter);
  // Another franchise's and another week's backups stay where they are.
  SetLineupEntry(league_, 3, 2, 104, false, false, false, 3);
  SetLineupEntry(league_, 4, 1, 105, false, false, false, 3);

  // The injured-reserve flag is set in the same call that takes player 101 off the backup ranks.
  SetLineupEntry(league_, 3, 1, 101, false, true, false, kNonStarter);
  EXPECT_EQ(Entry(3, 1, 101).lineup_status, kNonStarter);
  EXPECT_TRUE(Entry(3, 1, 101).injured_reserve);
  EXPECT_EQ(Entry(3, 1, 102).lineup_status, 2);
  EXPECT_EQ(Entry(3, 1, 103).lineup_status, 3);
  // The starter, the other franchise's backup and the other week's backup keep their statuses.
  EXPECT_EQ(Entry(3, 1, 200).lineup_status, kStarter);
  EXPECT_EQ(Entry(3, 2, 104).lineup_status, 3);
  EXPECT_EQ(Entry(4, 1, 105).lineup_status, 3);
}

// A tiebreaker call keeps the stored status and ignores the kNonStarter passed. The other two
// flags are written as passed, so the taxi and reserve flags from the first call are cleared.
TEST_F(LineupEntryTest, TiebreakerKeepsStatusButResetsTheOtherFlags) {
  SetLineupEntry(league_, 5, 1, 101, true, true, false, kStarter);
  SetLineupEntry(league_, 5, 1, 101, false, false, true, kNonStarter);
  EXPECT_EQ(Entry(5, 1, 101).lineup_status, kStarter);
  EXPECT_TRUE(Entry(5, 1, 101).tiebreaker);
  EXPECT_FALSE(Entry(5, 1, 101).injured_reserve);
  EXPECT_FALSE(Entry(5, 1, 101).taxi_squad);
}

// The backup keeps its rank under a tiebreaker call, so no rank falls empty and the remaining
// backups are not renumbered.
TEST_F(LineupEntryTest, TiebreakerOnABackupLeavesTheOtherBackupsAlone) {
  SetLineupEntry(league_, 5, 1, 101, false, false, false, 2);
  SetLineupEntry(league_, 5, 1, 102, false, false, false, 3);
  SetLineupEntry(league_, 5, 1, 101, false, false, true, kNonStarter);
  EXPECT_EQ(Entry(5, 1, 101).lineup_status, 2);
  EXPECT_EQ(Entry(5, 1, 102).lineup_status, 3);
}

// ClearLineups must empty both the records and the index behind Find and OfFranchiseWeek. A fresh
// SetLineupEntry afterwards then adds exactly one record.
TEST_F(LineupEntryTest, ClearLineupsForgetsTheIndexToo) {
  SetLineupEntry(league_, 5, 1, 101, false, false, false, kStarter);
  ClearLineups(league_);
  EXPECT_TRUE(league_.starters.empty());
  EXPECT_EQ(league_.starters.Find(5, 1, 101), -1);
  EXPECT_TRUE(league_.starters.OfFranchiseWeek(5, 1).empty());
  SetLineupEntry(league_, 5, 1, 101, false, false, false, kNonStarter);
  EXPECT_EQ(league_.starters.size(), 1);
}

// FindMatchup(league, week, game number, create) returns a one-based index into games, or 0 when
// there is none. With create set, a missing game is appended with that week and number and home
// franchise 0, and a repeat lookup returns the existing index. ClearMatchups empties the table, so
// later lookups return 0.
TEST(MatchupTest, FindCreatesOnlyWhenAsked) {
  League league;
  EXPECT_EQ(FindMatchup(league, 3, 1, false), 0);
  int first = FindMatchup(league, 3, 1, true);
  int second = FindMatchup(league, 3, 2, true);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(FindMatchup(league, 3, 1, true), 1);
  EXPECT_EQ(FindMatchup(league, 4, 1, false), 0);
  EXPECT_EQ(league.games[2].week, 3);
  EXPECT_EQ(league.games[2].game_number, 2);
  EXPECT_EQ(league.games[2].home_franchise, 0);
  EXPECT_EQ(league.games.count(), 2);
  ClearMatchups(league);
  EXPECT_EQ(league.games.count(), 0);
  EXPECT_EQ(FindMatchup(league, 3, 1, false), 0);
}

// RosterSlot(league, player, franchise) gives the player's one-based position in that franchise's
// roster entries. It returns 0 when the player is absent, the franchise has no entries, or the
// franchise number is past the rosters array or negative.
TEST(RosterSlotTest, OneBasedSlotOrZero) {
  League league;
  league.rosters.resize(3);
  league.rosters[2].entries = {RosterEntry{}, RosterEntry{}};
  league.rosters[2].entries[0].player_id = 1001;
  league.rosters[2].entries[1].player_id = 1002;
  EXPECT_EQ(RosterSlot(league, 1002, 2), 2);
  EXPECT_EQ(RosterSlot(league, 1003, 2), 0);
  EXPECT_EQ(RosterSlot(league, 1001, 1), 0);
  EXPECT_EQ(RosterSlot(league, 1001, 7), 0);
  EXPECT_EQ(RosterSlot(league, 1001, -1), 0);
}

// One row of the DIV_CONF table: the lines put into the league, the division asked about and the
// conference expected.
struct ConferenceCase {
  const char* name;
  std::vector<std::string> lines;
  int division;
  int conference;
};

// PrintTo makes gtest name a failing row by its case name instead of dumping its bytes.
void PrintTo(const ConferenceCase& c, std::ostream* os) { *os << c.name; }

class ConferenceOfDivisionTest : public testing::TestWithParam<ConferenceCase> {};

TEST_P(ConferenceOfDivisionTest, LooksUpTheDivisionLine) {
  League league;
  league.division_conferences = GetParam().lines;
  EXPECT_EQ(ConferenceOfDivision(league, GetParam().division), GetParam().conference);
}

// A key is DIV_CONF plus the division minus one as two digits, followed by a blank, and the
// conference is the value plus one; for example, DIV_CONF11 3 gives division 12 conference 4. A
// missing line or a value that is not an integer gives conference 1. When a key appears twice the
// later line wins, and the largest int is returned unchanged instead of incremented.
INSTANTIATE_TEST_SUITE_P(
    Table, ConferenceOfDivisionTest,
    testing::Values(ConferenceCase{"value_plus_one", {"DIV_CONF00 1"}, 1, 2},
                    ConferenceCase{"no_line_gives_one", {}, 1, 1},
                    ConferenceCase{"other_division_only", {"DIV_CONF01 1"}, 1, 1},
                    ConferenceCase{"last_line_wins", {"DIV_CONF02 1", "DIV_CONF02 0"}, 3, 1},
                    ConferenceCase{"not_an_integer_counts_zero", {"DIV_CONF00 x"}, 1, 1},
                    ConferenceCase{"key_needs_the_blank", {"DIV_CONF001 1"}, 1, 1},
                    ConferenceCase{"division_lines_are_not_looked_up", {"DIVISION00 1"}, 1, 1},
                    ConferenceCase{"two_digit_division", {"DIV_CONF11 3"}, 12, 4},
                    ConferenceCase{
                        "largest_value_stays", {"DIV_CONF00 2147483647"}, 1, 2147483647}),
    [](const auto& row) { return row.param.name; });

// One row of the SameLimitUnit table: the limit unit, the divisions of franchises 1 and 2, and
// whether they should share a unit.
struct LimitUnitCase {
  const char* name;
  int unit;
  int division_a;
  int division_b;
  bool same;
};

void PrintTo(const LimitUnitCase& c, std::ostream* os) { *os << c.name; }

class SameLimitUnitTest : public testing::TestWithParam<LimitUnitCase> {};

TEST_P(SameLimitUnitTest, ComparesTheUnit) {
  const LimitUnitCase& c = GetParam();
  League league;
  // Empties the league, then appends two franchises so teams[1] and teams[2] exist before their
  // divisions are set.
  SetFranchiseCount(league, 0);
  SetFranchiseCount(league, -1);
  SetFranchiseCount(league, -1);
  league.teams[1].division = c.division_a;
  league.teams[2].division = c.division_b;
  // Divisions 1 and 2 form conference 1, divisions 3 and 4 conference 2.
  league.division_conferences = {"DIV_CONF00 0", "DIV_CONF01 0", "DIV_CONF02 1", "DIV_CONF03 1"};
  // The per-league unit always matches and the per-division unit compares divisions. The
  // per-conference unit compares the conferences looked up from these DIV_CONF lines, and the
  // unknown unit 7 never matches, even within one division.
  league.settings.player_limit_unit = c.unit;
  EXPECT_EQ(SameLimitUnit(league, 1, 2), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SameLimitUnitTest,
    testing::Values(LimitUnitCase{"league_always", kLimitPerLeague, 1, 4, true},
                    LimitUnitCase{"conference_same", kLimitPerConference, 1, 2, true},
                    LimitUnitCase{"conference_different", kLimitPerConference, 2, 3, false},
                    LimitUnitCase{"division_same", kLimitPerDivision, 3, 3, true},
                    LimitUnitCase{"division_different", kLimitPerDivision, 1, 2, false},
                    LimitUnitCase{"unknown_unit_never", 7, 1, 1, false}),
    [](const auto& row) { return row.param.name; });

// Franchise numbers without a team slot do not crash. Two unknown franchises compare equal under
// the division unit, while a known franchise and an unknown one do not.
TEST(SameLimitUnitTest, UnknownFranchisesDoNotCrash) {
  League league;
  SetFranchiseCount(league, -1);  // franchise 1 only, in division 1
  league.settings.player_limit_unit = kLimitPerDivision;
  EXPECT_TRUE(SameLimitUnit(league, 500, 600));
  EXPECT_FALSE(SameLimitUnit(league, 1, 600));
}

}  // namespace
}  // namespace scrimlet::league
