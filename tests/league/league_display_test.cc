/*
 * Checks the league display helpers on a three-franchise league loaded from CRLF text. These are
 * the printf format chosen for grid numbers, the franchise selector's rows and chosen index, and
 * the text summary's franchise, lineup-rule and matchup lines.
 */
#include "league/league_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/league_file.h"

namespace scrimlet::league {
namespace {

TEST(GridFloatFormatTest, PrecisionWithinBounds) {
  EXPECT_EQ(GridFloatFormat(2), "%.2f");
  // The precision is clamped to 0 through 15, so -1 gives %.0f and 999999 gives %.15f.
  EXPECT_EQ(GridFloatFormat(-1), "%.0f");
  EXPECT_EQ(GridFloatFormat(999999), "%.15f");
}

League ThreeFranchises() {
  LeagueLoadOptions options;
  return LoadLeagueText(
      "[LINFO]\r\nLEAGUE_NAME Three Teams\r\nFRANCHISES 3\r\nH2H YES\r\nQB 1\r\nWR+TE 2-3\r\nH2H04 "
      "1,2,3,BYE\r\n"
      "[FRANCHISE0001]\r\nFRANCHISE_NAME One\r\n[FRANCHISE0002]\r\nFRANCHISE_NAME Two\r\n"
      "[FRANCHISE0003]\r\nFRANCHISE_NAME Three\r\nFRANCHISE_DIVISION 1\r\n",
      "777", options);
}

TEST(FranchiseSelectorTest, RowsAndTheListedFranchise) {
  League league = ThreeFranchises();
  FranchiseSelectorRows rows = FranchiseSelectorFor(league, {});
  // The items start with a placeholder, then the franchise names in number order, so an index
  // equals a franchise number.
  EXPECT_EQ(rows.items, (std::vector<std::string>{"(Select Franchise)", "One", "Two", "Three"}));
  EXPECT_EQ(rows.index, 0);
  // The list {2,3} selects franchise 3, {2,4} skips 4 and selects 2, and {-1,99} falls back to the
  // placeholder at 0.
  EXPECT_EQ(FranchiseSelectorFor(league, {2, 3}).index, 3);
  // Numbers naming no franchise select nothing.
  EXPECT_EQ(FranchiseSelectorFor(league, {2, 4}).index, 2);
  EXPECT_EQ(FranchiseSelectorFor(league, {-1, 99}).index, 0);
}

TEST(LeagueSummaryTest, ListsFranchisesRulesAndTheWeeksMatchups) {
  std::string summary = LeagueSummary(ThreeFranchises(), 4);
  EXPECT_NE(summary.find("League 777: Three Teams\n"), std::string::npos);
  EXPECT_NE(summary.find("Head-to-head: yes\nFranchises: 3\n"), std::string::npos);
  // FRANCHISE_DIVISION 1 is shown as division 2, one higher than the file's number.
  EXPECT_NE(summary.find("     3  Three                            division 2\n"),
            std::string::npos);
  EXPECT_NE(summary.find("  QB     yes      1-1       -       -      no\n"), std::string::npos);
  // TE, covered only by the WR+TE key, shows a 0-0 range with WR as its group.
  EXPECT_NE(summary.find("  TE     yes      0-0       -       WR     no\n"), std::string::npos);
  // The H2H04 pairs become numbered games, with the first of each pair playing at the second; BYE
  // leaves franchise 3 without an opponent.
  EXPECT_NE(summary.find("Week 4 matchups:\n  Game 1: One (1) at Two (2)\n  Game 2: Three (3) has "
                         "a bye\n"),
            std::string::npos);
  // A week with no schedule key prints "(none)" under its heading.
  EXPECT_NE(LeagueSummary(ThreeFranchises(), 5).find("Week 5 matchups:\n  (none)\n"),
            std::string::npos);
}

}  // namespace
}  // namespace scrimlet::league
