/*
 * Table tests of the team and position lookups. They cover FindTeam matched by code, full name,
 * nickname or city, the derived fields of ProTeam, sorting teams, PositionIndex with its two
 * flags, and the display order of positions.
 */
#include <gtest/gtest.h>

#include "nfldata/positions.h"
#include "nfldata/teams.h"

namespace scrimlet::nfldata {
namespace {

struct FindTeamCase {
  const char* name;
  const char* text;
  // With prefix true, the name must open the text. In full_name_prefix_only, the same text that
  // matches anywhere gives 0.
  bool prefix;
  FindTeamMode mode;
  // 0 is the expected result when nothing matches.
  int team;
};

void PrintTo(const FindTeamCase& c, std::ostream* os) { *os << c.name; }

class FindTeamTest : public testing::TestWithParam<FindTeamCase> {};

TEST_P(FindTeamTest, FindsTeam) {
  const FindTeamCase& c = GetParam();
  EXPECT_EQ(FindTeam(c.text, c.prefix, c.mode), c.team);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FindTeamTest,
    testing::Values(FindTeamCase{"old_arizona_code", "Arz", true, FindTeamMode::kAny, 19},
                    FindTeamCase{"two_letter_code", "NE", true, FindTeamMode::kAny, 4},
                    FindTeamCase{"oilers_are_titans", "Houston Oilers", false,
                                 FindTeamMode::kFullName, 8},
                    FindTeamCase{"full_name_anywhere", "the Dallas Cowboys", false,
                                 FindTeamMode::kFullName, 16},
                    FindTeamCase{"full_name_prefix_only", "the Dallas Cowboys", true,
                                 FindTeamMode::kFullName, 0},
                    FindTeamCase{"nickname", "Packers", false, FindTeamMode::kNickname, 23},
                    FindTeamCase{"ny_jets_city", "NY Jets", false, FindTeamMode::kCity, 5},
                    FindTeamCase{"las_vegas_code", "LV", true, FindTeamMode::kAny, 13},
                    FindTeamCase{"display_code", "JAC", true, FindTeamMode::kAny, 9},
                    FindTeamCase{"alternate_code", "WSH", true, FindTeamMode::kAny, 20},
                    FindTeamCase{"unknown", "Orbiters", false, FindTeamMode::kAny, 0}),
    [](const auto& row) { return row.param.name; });

TEST(TeamTableTest, DerivedNames) {
  EXPECT_EQ(ProTeam(30).nickname, "49ers");
  EXPECT_EQ(ProTeam(30).city, "San Francisco");
  EXPECT_EQ(ProTeam(4).division_name, "AFC East");
  EXPECT_EQ(ProTeam(0).display_abbreviation, "FA");
  // A number outside the table yields an entry whose number is 0.
  EXPECT_EQ(ProTeam(99).number, 0);
  EXPECT_EQ(HistoricalByeWeek(1, 1999), 13);
  // Team 2 has no bye recorded for 1999, which shows as 0.
  EXPECT_EQ(HistoricalByeWeek(2, 1999), 0);
}

TEST(TeamTableTest, SortByAbbreviationGivesRanks) {
  TeamOrder order = SortTeams(TeamSortKind::kAbbreviation);
  // 33 entries, including entry 0, which sorts first as "---".
  ASSERT_EQ(order.sorted.size(), 33u);
  EXPECT_EQ(order.sorted[0], 0);   // "---"
  EXPECT_EQ(order.sorted[1], 19);  // "ARI"
  // rank is the inverse of sorted: sorted[1] is 19, so rank[19] is 1.
  EXPECT_EQ(order.rank[19], 1);
}

TEST(PositionTest, IndexOfCodes) {
  EXPECT_EQ(PositionIndex("SLB", true, false), kLinebacker);
  EXPECT_EQ(PositionIndex("K", true, false), kKicker);
  EXPECT_EQ(PositionIndex("xyz", true, false), kUnassigned);
  // The third flag splits CB: false gives kDefensiveBack and true gives kCornerback. Below, FB
  // gives kRunningBack or kFullback depending on the second flag.
  EXPECT_EQ(PositionIndex("CB", false, false), kDefensiveBack);
  EXPECT_EQ(PositionIndex("CB", false, true), kCornerback);
  // Lower-case codes match as well.
  EXPECT_EQ(PositionIndex("fs", true, true), kSafety);
  // A full position name is accepted as well as a code.
  EXPECT_EQ(PositionIndex("Quarterback", false, false), kQuarterback);
  EXPECT_EQ(PositionIndex("FB", true, true), kRunningBack);
  EXPECT_EQ(PositionIndex("FB", false, true), kFullback);
}

TEST(PositionTest, DisplayOrder) {
  const auto& order = PositionsInDisplayOrder();
  EXPECT_EQ(order[0], kUnassigned);
  EXPECT_EQ(order[4], kFullback);
  EXPECT_EQ(order[13], kTeamUnit);
  EXPECT_EQ(order[23], kTackle);
  EXPECT_EQ(PositionOf(kHeadCoach).display_abbreviation, "Coach");
  EXPECT_TRUE(IsTeamPosition(kTeamUnit));
  EXPECT_TRUE(IsDefensivePosition(kSafety));
  EXPECT_FALSE(IsDefensivePosition(kFullback));
}

}  // namespace
}  // namespace scrimlet::nfldata
