/*
 * Checks reading and writing the list of leagues, with its fallbacks for bad fields and its cap of
 * kMaxLeagues entries. It also covers the import text helpers: which LINFO and franchise lines are
 * kept, how fresh matchup lines merge into the settings, the layout of the written league file,
 * integer lookup in a reply, and which server labels are accepted.
 */
#include "league/league_list.h"

#include <gtest/gtest.h>

#include "league/league_file.h"
#include "league/league_import.h"

namespace scrimlet::league {
namespace {

TEST(LeagueListTest, ReadsEntriesWithFallbacks) {
  // Each LEAGUE_ID line starts a new record. The TIME_STAMP line goes to last_database_check, and
  // unknown keys such as SOMETHING are ignored.
  LeagueList list = ParseLeagueList(
      "TIME_STAMP=1700000000\r\n"
      "LEAGUE_ID=10001\r\nLEAGUE_NAME=Gridiron Brotherhood\r\nFRANCHISE_ID=0007\r\n"
      "LAST_UPDATE=09/14/2025 01:05pm\r\nLEAGUE_TIMESTAMP=1757855100\r\n"
      "LEAGUE_ID= 10002\r\nFRANCHISE_ID=x\r\nLEAGUE_TIMESTAMP=abc\r\nSOMETHING=else\r\n"
      "LEAGUE_ID=10003\r\nFRANCHISE_ID=-0003\r\n",
      /*now=*/42);
  EXPECT_EQ(list.last_database_check, 1700000000);
  ASSERT_EQ(list.leagues.size(), 3u);
  EXPECT_EQ(list.leagues[0].league_name, "Gridiron Brotherhood");
  // "0007" reads as 7, while "x" gives franchise 1.
  EXPECT_EQ(list.leagues[0].franchise, 7);
  EXPECT_EQ(list.leagues[0].last_update, "09/14/2025 01:05pm");
  EXPECT_EQ(list.leagues[1].league_id, "10002");
  EXPECT_EQ(list.leagues[1].franchise, 1);
  // A LEAGUE_TIMESTAMP that does not parse falls back to the now argument.
  EXPECT_EQ(list.leagues[1].league_timestamp, 42);
  // No franchise has a negative number; one would not even be written
  // back as itself.
  EXPECT_EQ(list.leagues[2].franchise, 1);
  const std::string written = FormatLeagueList(list);
  // Text written from parsed values must come back unchanged when read and written again, even
  // with a different now.
  EXPECT_EQ(FormatLeagueList(ParseLeagueList(written, 43)), written);
}

TEST(LeagueListTest, RoundTripsAndStopsAtNinetyNine) {
  LeagueList list;
  list.last_database_check = 5;
  for (int i = 0; i < 100; ++i) {
    LeagueRecord record;
    record.league_id = std::to_string(20000 + i);
    record.league_name = "League " + std::to_string(i);
    record.franchise = i % 12;
    record.league_timestamp = 1000 + i;
    list.leagues.push_back(record);
  }
  const std::string text = FormatLeagueList(list);
  // rfind at position 0 tests for a prefix. Franchises are written as four digits padded with
  // zeros.
  EXPECT_EQ(text.rfind("TIME_STAMP=5\r\nLEAGUE_ID=20000\r\nLEAGUE_NAME=League 0\r\n"
                       "FRANCHISE_ID=0000\r\n",
                       0),
            0u);
  LeagueList read = ParseLeagueList(text, 0);
  // Of the 100 records written, reading keeps only the first kMaxLeagues.
  ASSERT_EQ(read.leagues.size(), kMaxLeagues);
  EXPECT_EQ(read.leagues[98].league_id, "20098");
  EXPECT_EQ(read.leagues[98].league_timestamp, 1098);
  // FindLeague gives a 1-based position, so 20005 at index 5 gives 6. A league that was not kept
  // gives 0.
  EXPECT_EQ(FindLeague(read, "20005"), 6);
  EXPECT_EQ(FindLeague(read, "20099"), 0);
  // Item 1 is the first league, written as "id- name".
  EXPECT_EQ(LeagueSelectorItems(read)[1], "20000- League 0");
}

TEST(LeagueImportTextTest, KeyPrefixesAndMatchupMerge) {
  EXPECT_TRUE(KeepLinfoLine("LEAGUE_NAME Test"));
  // The short keys S and ST are kept, but SERVER and STADIUM are not, and keys must be upper case.
  EXPECT_TRUE(KeepLinfoLine("S 0-2"));
  EXPECT_TRUE(KeepLinfoLine("ST 0-1"));
  EXPECT_FALSE(KeepLinfoLine("SERVER x"));
  EXPECT_FALSE(KeepLinfoLine("STADIUM Big"));
  EXPECT_FALSE(KeepLinfoLine("league_name lower"));
  EXPECT_TRUE(KeepFranchiseLine("STARTERS01 1001,1002"));
  EXPECT_FALSE(KeepFranchiseLine("FRIEND x"));

  std::vector<std::string> leading;
  std::vector<std::string> settings = {"LEAGUE_NAME X", "H2H12 1,2,3,4", "H2H13 1,3"};
  // H2H12 already sits in settings, so it is replaced in place and H2H13 stays untouched. Weeks 14
  // and 15 are missing there, so they go to leading in reverse order.
  MergeMatchups({"H2H12 3,4,1,2", "H2H14 2,1", "H2H15 4,3"}, leading, settings);
  EXPECT_EQ(leading, (std::vector<std::string>{"H2H15 4,3", "H2H14 2,1"}));
  EXPECT_EQ(settings, (std::vector<std::string>{"LEAGUE_NAME X", "H2H12 3,4,1,2", "H2H13 1,3"}));
  // A later merge finds the lines it inserted before.
  MergeMatchups({"H2H14 1,2"}, leading, settings);
  EXPECT_EQ(leading, (std::vector<std::string>{"H2H15 4,3", "H2H14 1,2"}));

  // Inserted lines come right after "[LINFO]", before the server line.
  LeagueFileSections sections;
  sections.leading = leading;
  sections.server_label = "srv";
  sections.settings = {"LEAGUE_NAME X"};
  // The order is header, leading lines, SERVER line, then settings, each line ending in \r\n.
  EXPECT_EQ(FormatLeagueFile(sections),
            "[LINFO]\r\nH2H15 4,3\r\nH2H14 1,2\r\nSERVER srv\r\nLEAGUE_NAME X\r\n");
  // The last matching line wins, and a value that is not a number gives 0.
  EXPECT_EQ(ReplyInteger({"FRANCHISES 10", "FRANCHISES 12"}, "FRANCHISES"), 12);
  EXPECT_EQ(ReplyInteger({"FRANCHISES twelve"}, "FRANCHISES"), 0);
}

TEST(LeagueImportTextTest, ServerLabelsMustBeHostNames) {
  // Letters, digits, dots and a port after a colon are accepted. A slash, a question mark, an @ or
  // an empty label is refused.
  EXPECT_TRUE(IsSafeServerLabel("football27"));
  EXPECT_TRUE(IsSafeServerLabel("127.0.0.1:8642"));
  EXPECT_FALSE(IsSafeServerLabel("evil.example/x?"));
  EXPECT_FALSE(IsSafeServerLabel("user@host"));
  EXPECT_FALSE(IsSafeServerLabel(""));
}

}  // namespace
}  // namespace scrimlet::league
