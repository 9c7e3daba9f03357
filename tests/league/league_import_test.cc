/*
 * Checks CheckLeagueReply, which judges one download's reply by its type and the current week. A
 * reply that fails gives a status whose message comes from UnusableReplyMessage. The table fixes
 * where accepted and refused replies part: key case, which lines may repeat, the matchup week, and
 * the fields that adjustment, player and franchise lines need.
 */
#include "league/league_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrimlet::league {
namespace {

// What each download's reply must look like to go into the league file.
// The import's own tests go through every position with whole replies;
// these are the finer lines.
TEST(CheckLeagueReplyTest, TellsEachKindOfReplyFromOthers) {
  // An empty why marks a reply that must be accepted. Otherwise it holds the reason, which quotes
  // the 1-based line number and the line itself.
  const struct {
    const char* name;
    const char* type;
    std::vector<std::string> reply;
    const char* why;  // empty: usable
  } kCases[] = {
      {"lookup", "LEAGUE_INFO", {"LEAGUE_ID=1", "", "SUBDOMAIN=www2"}, ""},
      {"lookup in lower case",
       "LEAGUE_INFO",
       {"subdomain=www2"},
       "line 1 (\"subdomain=www2\") is not KEY=value"},
      {"settings kept once, others free",
       "LINFO",
       {"LEAGUE_NAME X", "STADIUM a", "STADIUM a", "H2H01 1,2", "H2H02 2,1"},
       ""},
      {"a schedule week twice",
       "LINFO",
       {"LEAGUE_NAME X", "H2H01 1,2", "H2H01 2,1"},
       "line 3 (\"H2H01 2,1\") comes twice"},
      {"matchups of the week", "MATCHUPS", {"H2H12 1,2,3,4", ""}, ""},
      {"matchups of another week",
       "MATCHUPS",
       {"H2H11 1,2"},
       "line 1 (\"H2H11 1,2\") is not a matchup line of week 12"},
      {"adjustment without points",
       "PLAYER_ADJUSTMENTS",
       {"1001 3 two Bonus"},
       "line 1 (\"1001 3 two Bonus\") is not an adjustment"},
      {"two adjustments of one player", "PLAYER_ADJUSTMENTS", {"1001 3 2 A", "1001 4 2 A"}, ""},
      {"player without team and position",
       "PLAYERS",
       {"900 Smith, Jim"},
       "line 1 (\"900 Smith, Jim\") is not a player"},
      {"one player twice",
       "PLAYERS",
       {"900 Smith, Jim|DAL|QB", "900 Jones, Al|NYG|RB"},
       "line 2 (\"900 Jones, Al|NYG|RB\") comes twice"},
      {"franchise", "FRANCHISE0003", {"FRANCHISE_NAME C", "PASSWORD x", "PASSWORD x"}, ""},
      {"franchise roster twice",
       "FRANCHISE0003",
       {"FRANCHISE_NAME C", "ROSTER 1", "ROSTER 2"},
       "line 3 (\"ROSTER 2\") comes twice"},
      {"franchise without a name", "FRANCHISE0003", {"ROSTER 1"}, "it names no franchise"},
  };
  for (const auto& c : kCases) {
    // Week 12 is the week that MATCHUPS lines must carry, as "H2H12".
    const base::Status checked = CheckLeagueReply(c.type, 12, c.reply);
    // The expected text is built with the same message function, so the table only holds the
    // reason part.
    const std::string expected = *c.why == '\0' ? "" : UnusableReplyMessage(c.type, c.why);
    EXPECT_EQ(checked.ok() ? "" : checked.message(), expected) << c.name;
  }
  // Fixes the full wording around a reason once.
  EXPECT_EQ(UnusableReplyMessage("RULES", "it was cut short"),
            "The league host's reply to RULES cannot be used: it was cut short. Nothing was "
            "changed.");
}

}  // namespace
}  // namespace scrimlet::league
