/*
 * Checks how league text and files are loaded into a League and written back. LoadLeagueText
 * splits CRLF text into the [LINFO], [RULES], [SCOREADJ], [PLAYERS] and [FRANCHISEnnnn] sections,
 * and fills settings, position rules, schedule, teams, lineup entries, adjustments and players
 * from them. LoadLeagueFile reads "<id>.vrl" from a folder, while FormatLeagueFile and
 * WriteLeagueFile produce that text. Helpers build CRLF text, load it as league 12345 with a
 * chosen selected week, and read back matchups and entries. A fixture league also runs through
 * BuildFranchiseRosters and CarryOverLineups, and the last tests feed invalid ids, failed loads,
 * injected lines and damaged or huge input.
 */
#include "league/league_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/calendar.h"
#include "base/files.h"
#include "base/text.h"
#include "league/fake_roster_players.h"
#include "league/franchise_rosters.h"
#include "league/league.h"
#include "league/league_file_text.h"

namespace scrimlet::league {
namespace {

using nfldata::kCornerback;
using nfldata::kDefensiveBack;
using nfldata::kHeadCoach;
using nfldata::kQuarterback;
using nfldata::kTightEnd;
using nfldata::kWideReceiver;

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  // Every line ends in CRLF, the last one too, matching what the writer produces.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Loads with league id 12345. The selected week, 3 by default, decides which week an undated
// roster falls back into.
League Load(const std::string& text, int selected_week = 3) {
  LeagueLoadOptions options;
  options.selected_week = selected_week;
  return LoadLeagueText(text, "12345", options);
}

// The (away, home) pairs of one week in game order; a home of 0 stands for a bye.
std::vector<std::pair<int, int>> Matchups(const League& league, int week) {
  std::vector<std::pair<int, int>> pairs;
  for (const FantasyGame& game : league.games) {
    if (game.week == week) pairs.emplace_back(game.away_franchise, game.home_franchise);
  }
  return pairs;
}

// The lineup entry, or a default one with week 0 when there is none.
PlayerStarter Entry(const League& league, int week, int franchise, int player) {
  int index = league.starters.Find(week, franchise, player);
  return index < 0 ? PlayerStarter() : league.starters[index];
}

TEST(LeagueSettingsTest, MissingSettingsKeepTheDefaultLineup) {
  // Without a [LINFO] section the defaults stand: the default name, 14 weeks, and built-in lineup
  // rules such as a limited QB and cornerbacks grouped under defensive backs. The rules lines are
  // kept verbatim without their CRLF, and the league still counts as loaded.
  League league = Load(Lines({"[RULES]", "QB", "PY 0-999 1/25"}));
  EXPECT_EQ(league.settings.league_name, "2025 Fantasy Football League");
  EXPECT_EQ(league.settings.league_id, "12345");
  EXPECT_FALSE(league.settings.no_head_to_head);
  EXPECT_EQ(league.settings.franchise_count, 0);
  EXPECT_EQ(league.settings.weeks_per_season, 14);
  EXPECT_TRUE(league.settings.lineup_rules[kQuarterback].limited);
  EXPECT_EQ(league.settings.lineup_rules[kCornerback].lineup_group, kDefensiveBack);
  EXPECT_TRUE(league.settings.league_loaded);
  EXPECT_EQ(league.rules_text, (std::vector<std::string>{"QB", "PY 0-999 1/25"}));
}

TEST(LeagueSettingsTest, SettingsSectionReplacesEveryPositionRule) {
  League league = Load(Lines({"[LINFO]", "LEAGUE_NAME Plain"}));
  // Once [LINFO] is present, every position rule starts cleared and only keys in that section set
  // it; there are none here, so all stay unlimited.
  for (const PositionLineupRule& rule : league.settings.lineup_rules) {
    EXPECT_FALSE(rule.limited);
    EXPECT_EQ(rule.lineup_group, 0);
    EXPECT_EQ(rule.roster_limit, 0);
  }
  // Defaults of keys that are missing.
  EXPECT_EQ(league.settings.start_week, 1);
  // The season has 17 weeks when the section is present, against 14 without it.
  EXPECT_EQ(league.settings.weeks_per_season, 17);
  EXPECT_EQ(league.settings.starters_maximum, 0);
  EXPECT_EQ(league.settings.roster_size, 0);
  EXPECT_FALSE(league.settings.minimum_franchise_score_given);
  EXPECT_FALSE(league.settings.lineup_rules[kQuarterback].minimum_score_given);
  EXPECT_EQ(league.settings.per_unit_rounding_mode, 2);
  EXPECT_TRUE(league.settings.round_player_totals);
}

TEST(LeagueSettingsTest, DelayOptionComesFromTheCaller) {
  LeagueLoadOptions options;
  options.delay_points_against = true;
  // The caller's option reaches the settings only when a [LINFO] section is read; a file with only
  // [RULES] keeps it false.
  EXPECT_TRUE(
      LoadLeagueText(Lines({"[LINFO]", "H2H YES"}), "1", options).settings.delay_points_against);
  EXPECT_FALSE(LoadLeagueText(Lines({"[RULES]", "x"}), "1", options).settings.delay_points_against);
}

struct TextSettingCase {
  const char* name;
  const char* line;
  bool no_head_to_head;
  int player_limit_unit;
};

void PrintTo(const TextSettingCase& c, std::ostream* os) { *os << c.name; }

class TextSettingTest : public testing::TestWithParam<TextSettingCase> {};

TEST_P(TextSettingTest, HeadToHeadAndLimitUnit) {
  // LEAGUE_NAME makes sure the settings section exists, so each row tests only its own line.
  League league = Load(Lines({"[LINFO]", "LEAGUE_NAME x", GetParam().line}));
  EXPECT_EQ(league.settings.no_head_to_head, GetParam().no_head_to_head);
  EXPECT_EQ(league.settings.player_limit_unit, GetParam().player_limit_unit);
}

// For H2H, YES or other text such as 2 means head-to-head, while ALL, NO in any case, an empty
// value or a missing key mean no head-to-head. PLAYER_LIMIT_UNIT reads CONFERENCE as 1 and
// DIVISION as 2, matched case-sensitively; anything else gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TextSettingTest,
    testing::Values(TextSettingCase{"h2h_all_is_total_points", "H2H ALL", true, 0},
                    TextSettingCase{"h2h_yes_is_head_to_head", "H2H YES", false, 0},
                    TextSettingCase{"h2h_no_any_case", "H2H no", true, 0},
                    TextSettingCase{"h2h_empty", "H2H ", true, 0},
                    TextSettingCase{"h2h_missing", "FRANCHISES 4", true, 0},
                    TextSettingCase{"h2h_other_text", "H2H 2", false, 0},
                    TextSettingCase{"limit_conference", "PLAYER_LIMIT_UNIT CONFERENCE", true, 1},
                    TextSettingCase{"limit_division", "PLAYER_LIMIT_UNIT DIVISION", true, 2},
                    TextSettingCase{"limit_case_sensitive", "PLAYER_LIMIT_UNIT division", true, 0}),
    [](const auto& row) { return row.param.name; });

TEST(LeagueSettingsTest, CountsAreKeptWithinBounds) {
  // A count above kMaxFranchises is cut down to it, and a negative or non-numeric count becomes 0.
  EXPECT_EQ(Load(Lines({"[LINFO]", "FRANCHISES 99999"})).settings.franchise_count, kMaxFranchises);
  EXPECT_EQ(Load(Lines({"[LINFO]", "FRANCHISES -3"})).settings.franchise_count, 0);
  EXPECT_EQ(Load(Lines({"[LINFO]", "FRANCHISES twelve"})).settings.franchise_count, 0);
}

TEST(PositionKeysTest, PositionTeamRosterAndGroupKeys) {
  // Position keys use the spellings shown, such as Coach. The TM prefix marks a team position and
  // its range replaces the plain key's, ROSTER_ sets the roster limit, and a key joining positions
  // with '+' sets a group range.
  League league =
      Load(Lines({"[LINFO]", "Coach 0-1", "QB 1-2", "TMQB 0-1", "ROSTER_QB 3", "ROSTER_Coach 1",
                  "ROSTER_TE 0", "TMCoach 2", "WR 1-1", "WR+TE 2-4", "CB+S -2",
                  "BYE_WEEK_CARRYOVER YES", "MIN_PLAYER_SCORE -2.5", "HC 5"}));
  const auto& rules = league.settings.lineup_rules;
  // TMCoach 2, read after Coach 0-1, sets the minimum to 2, and the later HC 5 leaves the
  // head-coach rule as it was.
  EXPECT_TRUE(rules[kHeadCoach].limited);
  EXPECT_TRUE(rules[kHeadCoach].team_position);
  EXPECT_EQ(rules[kHeadCoach].minimum_starters, 2);
  EXPECT_EQ(rules[kHeadCoach].roster_limit, 1);

  // TMQB 0-1 replaces the range of QB 1-2, and ROSTER_QB 3 adds the roster limit.
  EXPECT_TRUE(rules[kQuarterback].limited);
  EXPECT_TRUE(rules[kQuarterback].team_position);
  EXPECT_EQ(rules[kQuarterback].minimum_starters, 0);
  EXPECT_EQ(rules[kQuarterback].maximum_starters, 1);
  EXPECT_EQ(rules[kQuarterback].roster_limit, 3);

  // The group key, read after the positions, wins over the plain key.
  EXPECT_EQ(rules[kWideReceiver].minimum_starters, 2);
  EXPECT_EQ(rules[kWideReceiver].maximum_starters, 4);
  EXPECT_EQ(rules[kWideReceiver].lineup_group, 0);
  // TE joins the WR group, and ROSTER_TE 0 gives it a roster limit of 0.
  EXPECT_TRUE(rules[kTightEnd].limited);
  EXPECT_EQ(rules[kTightEnd].lineup_group, kWideReceiver);
  EXPECT_EQ(rules[kTightEnd].roster_limit, 0);
  // CB+S -2 puts a maximum of 2 on the defensive-back rule and groups cornerbacks under it.
  EXPECT_EQ(rules[kDefensiveBack].maximum_starters, 2);
  EXPECT_EQ(rules[kCornerback].lineup_group, kDefensiveBack);

  // BYE_WEEK_CARRYOVER YES and MIN_PLAYER_SCORE -2.5 reach every position from 1 to the last.
  for (int p = 1; p <= nfldata::kLastPosition; ++p) {
    EXPECT_EQ(rules[static_cast<size_t>(p)].bye_week_carryover, 1);
    EXPECT_TRUE(rules[static_cast<size_t>(p)].minimum_score_given);
    EXPECT_EQ(rules[static_cast<size_t>(p)].minimum_score, -2.5);
  }
}

// One schedule row: the H2H03 value, the pairs it must give, and whether it adds a league-average
// franchise.
struct ScheduleCase {
  const char* name;
  const char* value;
  std::vector<std::pair<int, int>> matchups;
  bool league_average;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class ScheduleTest : public testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleTest, PairsTheTokens) {
  const ScheduleCase& c = GetParam();
  // With six franchises the valid numbers are 1 to 6, and AVG adds franchise 7.
  League league = Load(Lines({"[LINFO]", "FRANCHISES 6", std::string("H2H03 ") + c.value}));
  EXPECT_EQ(Matchups(league, 3), c.matchups);
  // Game numbers count up from 1 in token order, so FindMatchup for week 3 and game k finds the
  // k-th pair.
  for (int k = 1; k <= static_cast<int>(c.matchups.size()); ++k) {
    EXPECT_EQ(league.games[FindMatchup(league, 3, k, false)].game_number, k);
  }
  EXPECT_EQ(league.settings.uses_league_average, c.league_average);
  EXPECT_EQ(league.settings.franchise_count, c.league_average ? 7 : 6);
}

// Tokens pair up as away, home. AVG is the added league-average franchise, and BYE or an empty
// token is 0. A bad second token drops its whole pair, while a bad first token is dropped alone
// and pairing resumes: "-1,2,3,4" skips -1, pairs 2 with 3 and leaves 4 over. A number above the
// count drops the pair, lower-case bye and avg are not recognised, and blanks around tokens are
// trimmed.
INSTANTIATE_TEST_SUITE_P(
    Table, ScheduleTest,
    testing::Values(
        ScheduleCase{"average_and_bye", "1,2,3,AVG,5,BYE", {{1, 2}, {3, 7}, {5, 0}}, true},
        ScheduleCase{"bad_second_drops_pair", "1,x,2,3", {{2, 3}}, false},
        ScheduleCase{"bad_first_dropped_alone", "1,2,x,3,4", {{1, 2}, {3, 4}}, false},
        ScheduleCase{"empty_token_is_bye", "1,,3,4", {{1, 0}, {3, 4}}, false},
        ScheduleCase{"number_naming_no_franchise", "1,9,3,4", {{3, 4}}, false},
        ScheduleCase{"negative_number", "-1,2,3,4", {{2, 3}}, false},
        ScheduleCase{"odd_token_left_over", "1,2,3", {{1, 2}}, false},
        ScheduleCase{"tokens_are_case_sensitive", "bye,1,2,avg", {{1, 2}}, false},
        ScheduleCase{"blanks_around_tokens", " 4 , 5 ", {{4, 5}}, false}),
    [](const auto& row) { return row.param.name; });

TEST(ScheduleTest, WeeksAndLeagueAverageFranchise) {
  League league =
      Load(Lines({"[LINFO]", "FRANCHISES 3", "H2H01 1,2,3,BYE", "H2H22 3,AVG", "H2H23 1,2"}));
  EXPECT_EQ(Matchups(league, 1), (std::vector<std::pair<int, int>>{{1, 2}, {3, 0}}));
  EXPECT_EQ(Matchups(league, 22), (std::vector<std::pair<int, int>>{{3, 4}}));
  EXPECT_TRUE(Matchups(league, 23).empty());
  ASSERT_EQ(league.settings.franchise_count, 4);
  EXPECT_EQ(league.teams[4].name, "[League Average]");
  EXPECT_TRUE(league.teams[4].league_average);
  EXPECT_FALSE(league.teams[3].league_average);
}

// Two franchises with two backups enabled, a roster size of 4 and 2 starters, shared by the
// franchise-key tests.
const std::string kFranchiseSettings =
    Lines({"[LINFO]", "FRANCHISES 2", "BACKUP_PLAYERS 2", "ROSTER_SIZE 4", "STARTERS 2"});

TEST(FranchiseKeysTest, NameDivisionAndUndatedRoster) {
  League league =
      Load(kFranchiseSettings +
               Lines({"[FRANCHISE0002]", "FRANCHISE_NAME Two", "FRANCHISE_DIVISION 3",
                      "ROSTER 101,102,103,0,20000", "INJURED_RESERVE 102", "TAXI_SQUAD 103"}),
           1);
  EXPECT_EQ(league.teams[2].name, "Two");
  // FRANCHISE_DIVISION 3 is stored as 4, and a franchise without the key gets division 1 and an
  // empty name.
  EXPECT_EQ(league.teams[2].division, 4);
  EXPECT_EQ(league.teams[1].name, "");
  EXPECT_EQ(league.teams[1].division, 1);
  // The undated ROSTER gives week-1 entries as non-starters with the IR and taxi flags applied.
  // Ids 0 and 20000 are dropped, leaving 3 entries.
  EXPECT_EQ(Entry(league, 1, 2, 101).lineup_status, kNonStarter);
  EXPECT_TRUE(Entry(league, 1, 2, 102).injured_reserve);
  EXPECT_TRUE(Entry(league, 1, 2, 103).taxi_squad);
  EXPECT_EQ(league.starters.size(), 3);
}

TEST(FranchiseKeysTest, LargestDivisionNumberStays) {
  League league =
      Load(Lines({"[LINFO]", "FRANCHISES 1", "[FRANCHISE0001]", "FRANCHISE_DIVISION 2147483647"}));
  // At the int maximum the division is kept as written instead of being raised by one.
  EXPECT_EQ(league.teams[1].division, 2147483647);
}

TEST(FranchiseKeysTest, WeeklyLineupKeys) {
  League league =
      Load(kFranchiseSettings +
           Lines({"[FRANCHISE0001]", "STARTERS04 101,102", "NONSTARTERS04 103", "BACKUP04 104,105",
                  "TIEBREAKER04 101", "INJURED_RESERVE04 104", "TAXI_SQUAD04 103"}));
  // TIEBREAKER04 flags a starter without changing its status.
  EXPECT_EQ(Entry(league, 4, 1, 101).lineup_status, kStarter);
  EXPECT_TRUE(Entry(league, 4, 1, 101).tiebreaker);
  EXPECT_EQ(Entry(league, 4, 1, 102).lineup_status, kStarter);
  EXPECT_TRUE(Entry(league, 4, 1, 103).taxi_squad);
  // 104 leaves the backups for injured reserve: 105 moves up.
  EXPECT_EQ(Entry(league, 4, 1, 104).lineup_status, kNonStarter);
  EXPECT_TRUE(Entry(league, 4, 1, 104).injured_reserve);
  EXPECT_EQ(Entry(league, 4, 1, 105).lineup_status, 2);
}

TEST(FranchiseKeysTest, BackupsReadOnlyWhenEnabled) {
  const std::string franchise = Lines({"[FRANCHISE0001]", "BACKUP04 101,102"});
  League with = Load(kFranchiseSettings + franchise);
  // BACKUP04 ranks backups from status 2 in listed order. Without BACKUP_PLAYERS the key is not
  // read at all, so no entry exists.
  EXPECT_EQ(Entry(with, 4, 1, 101).lineup_status, 2);
  EXPECT_EQ(Entry(with, 4, 1, 102).lineup_status, 3);
  League without = Load(Lines({"[LINFO]", "FRANCHISES 1"}) + franchise);
  EXPECT_EQ(without.starters.Find(4, 1, 101), -1);
}

TEST(FranchiseKeysTest, WeekResultsNeedTheResultsKey) {
  League league =
      Load(kFranchiseSettings +
           Lines({"[FRANCHISE0001]", "WEEKLY_POINTS05 50", "RESULTS06 88.5",
                  "POTENTIAL_POINTS06 99", "OFFENSIVE_POINTS06 70.25", "DEFENSIVE_POINTS06 18",
                  "WEEKLY_POINTS06 90.5", "RESULTS07 n/a", "WEEKLY_POINTS07 12"}));
  const FantasyTeam& team = league.teams[1];
  // Without RESULTS05 the week-5 points stay 0 even though WEEKLY_POINTS05 is given.
  EXPECT_EQ(team.weeks[5].week_points, 0);
  // RESULTS06 gives the starter points and lets week 6's other point keys be read; bench points,
  // not given, stay 0.
  EXPECT_EQ(team.weeks[6].starter_points, 88.5);
  EXPECT_EQ(team.weeks[6].potential_points, 99);
  EXPECT_EQ(team.weeks[6].offensive_points, 70.25);
  EXPECT_EQ(team.weeks[6].defensive_points, 18);
  EXPECT_EQ(team.weeks[6].week_points, 90.5);
  EXPECT_EQ(team.weeks[6].bench_points, 0);
  // Present but not a number: 0 points, and the week is still read.
  EXPECT_EQ(team.weeks[7].starter_points, 0);
  EXPECT_EQ(team.weeks[7].week_points, 12);
}

// The host's week points are kept whenever they are a number, with or
// without the results key; a file without them loads none.
TEST(FranchiseKeysTest, HostWeekPointsAreKeptApart) {
  League league =
      Load(kFranchiseSettings + Lines({"[FRANCHISE0001]", "WEEKLY_POINTS05 50", "RESULTS06 88.5",
                                       "WEEKLY_POINTS06 90.5", "WEEKLY_POINTS08 n/a"}));
  const FantasyTeam& team = league.teams[1];
  // Week 5 has no RESULTS key, yet its host points are kept. Week 7 has none given and week 8's
  // n/a is not a number, so both stay empty.
  EXPECT_EQ(team.host_week_points[5], 50);
  EXPECT_EQ(team.host_week_points[6], 90.5);
  EXPECT_EQ(team.host_week_points[7], std::nullopt);
  EXPECT_EQ(team.host_week_points[8], std::nullopt);
  // This file has RESULTS alone, with no WEEKLY_POINTS key.
  League old = Load(kFranchiseSettings + Lines({"[FRANCHISE0001]", "RESULTS06 88.5"}));
  for (const std::optional<double>& points : old.teams[1].host_week_points) {
    EXPECT_EQ(points, std::nullopt);
  }
}

TEST(FranchiseKeysTest, FranchiseAdjustments) {
  League league =
      Load(kFranchiseSettings + Lines({"[FRANCHISE0002]", "ADJUST06 -2.5 late lineup",
                                       "ADJUST07 0 nothing", "ADJUST08 x bad", "ADJUST09 3"}));
  // Franchise adjustments keep the week, the points and the text after them, with target -2
  // marking franchise 2. Zero points and non-numeric points are dropped, so ADJUST07 and ADJUST08
  // leave only weeks 6 and 9.
  ASSERT_EQ(league.adjustments.size(), 2u);
  EXPECT_EQ(league.adjustments[0].target, -2);
  EXPECT_EQ(league.adjustments[0].week, 6);
  EXPECT_EQ(league.adjustments[0].points, -2.5);
  EXPECT_EQ(league.adjustments[0].description, "late lineup");
  EXPECT_EQ(league.adjustments[1].week, 9);
  EXPECT_EQ(league.adjustments[1].description, "");
}

TEST(FranchiseKeysTest, WeeksBeyondTheLastBlockAreNotRead) {
  League league =
      Load(Lines({"[LINFO]", "FRANCHISES 1", "WEEKS_PER_SEASON 100000", "[FRANCHISE0001]",
                  "RESULTS23 5", "RESULTS24 6", "STARTERS22 101", "STARTERS23 102"}));
  // Even with 100000 weeks a season, week results are read through week 23 and lineup keys through
  // week 22.
  EXPECT_EQ(league.teams[1].weeks[23].starter_points, 5);
  EXPECT_NE(league.starters.Find(22, 1, 101), -1);
  EXPECT_EQ(league.starters.Find(23, 1, 102), -1);
  League negative = Load(
      Lines({"[LINFO]", "FRANCHISES 1", "WEEKS_PER_SEASON -4", "[FRANCHISE0001]", "RESULTS01 5"}));
  // A negative season length reads no week results, not even week 1.
  EXPECT_EQ(negative.teams[1].weeks[1].starter_points, 0);
}

// One fallback row: the copy key, the roster size, the selected week, an optional week-5 lineup
// line, and the status expected for 101 in week 5.
struct FallbackCase {
  const char* name;
  const char* copy_line;
  int roster_size;
  int selected_week;
  const char* lineup_line;  // a week-5 lineup key, or ""
  int status_of_101;        // -1: no week-5 entry
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class FallbackLineupTest : public testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackLineupTest, RosterBecomesTheSelectedWeeksLineup) {
  const FallbackCase& c = GetParam();
  // Franchise 1 rosters 101, 102 on injured reserve and 103 on the taxi squad, with a starters
  // range of 2-3.
  League league =
      Load(Lines({"[LINFO]", "FRANCHISES 1", "STARTERS 2-3", c.copy_line,
                  "ROSTER_SIZE " + std::to_string(c.roster_size), "[FRANCHISE0001]",
                  "ROSTER 101,102,103", "INJURED_RESERVE 102", "TAXI_SQUAD 103", c.lineup_line}),
           c.selected_week);
  int index = league.starters.Find(5, 1, 101);
  // A negative expected status means the fallback must add no week-5 entry for 101.
  if (c.status_of_101 < 0) {
    EXPECT_EQ(index, -1);
    return;
  }
  ASSERT_GE(index, 0);
  EXPECT_EQ(league.starters[index].lineup_status, c.status_of_101);
  // When the fallback runs, the injured-reserve and taxi flags come along into the selected week.
  if (std::string(c.lineup_line).empty()) {
    EXPECT_EQ(Entry(league, 5, 1, 102).lineup_status, kNonStarter);
    EXPECT_TRUE(Entry(league, 5, 1, 102).injured_reserve);
    EXPECT_TRUE(Entry(league, 5, 1, 103).taxi_squad);
  }
}

// With PREV_COPY NO and ROSTER_SIZE 20, 101 becomes a week-5 non-starter. With ROSTER_SIZE 3 it
// starts, even with FINAL_COPY YES, while PRELIM_COPY YES with size 20 adds nothing and leaves it
// to the carry-over. Only the selected week gets the fallback. A week-5 lineup key stops it,
// unless none of the key's tokens names a player.
INSTANTIATE_TEST_SUITE_P(
    Table, FallbackLineupTest,
    testing::Values(
        FallbackCase{"no_copy_gives_non_starters", "PREV_COPY NO", 20, 5, "", kNonStarter},
        FallbackCase{"whole_roster_starts", "PREV_COPY NO", 3, 5, "", kStarter},
        FallbackCase{"copy_and_whole_roster_starts", "FINAL_COPY YES", 3, 5, "", kStarter},
        FallbackCase{"copy_leaves_it_to_the_carry_over", "PRELIM_COPY YES", 20, 5, "", -1},
        FallbackCase{"only_the_selected_week", "PREV_COPY NO", 20, 6, "", -1},
        FallbackCase{"lineup_key_present", "PREV_COPY NO", 20, 5, "NONSTARTERS05 102", -1},
        FallbackCase{"lineup_key_without_players", "PREV_COPY NO", 20, 5, "STARTERS05 0,x",
                     kNonStarter}),
    [](const auto& row) { return row.param.name; });

TEST(LeagueSectionsTest, AdjustmentAndPlayerLines) {
  // Score-adjustment lines are "player week points [text]" with single blanks between. A bad week
  // or points, player 0 or 20000, or a double blank drops the line, so only 10023 and 10045
  // remain.
  League league =
      Load(Lines({"[SCOREADJ]", "10023 2 -2 Stat correction", "10045 3 1.5", "10046 x 1 bad week",
                  "10047 3 y bad points", "0 3 1 no player", "20000 3 1 no player",
                  "10048  3 1 two blanks", "", "[PLAYERS]", "801 Smith, Jamal|BUF|QB",
                  "802 Ort\xEDz, Jos\xE9|ne|K", "803 Rivers Coaching Staff|KC|Coach",
                  "804 Averyveryverylonglastname, Firstname|XYZ|??", "x Nobody|BUF|QB", "900"}));
  ASSERT_EQ(league.adjustments.size(), 2u);
  EXPECT_EQ(league.adjustments[0].target, 10023);
  EXPECT_EQ(league.adjustments[0].week, 2);
  EXPECT_EQ(league.adjustments[0].points, -2);
  EXPECT_EQ(league.adjustments[0].description, "Stat correction");
  EXPECT_EQ(league.adjustments[1].points, 1.5);
  EXPECT_EQ(league.adjustments[1].description, "");

  // Player lines are "id Last, First|team|position". The blank after the comma is dropped and
  // lower-case ne is still recognised. Coach maps to head coach, unknown codes give 0, and names
  // are cut to 30 bytes. A line without a numeric id is dropped, while a bare id is kept with an
  // empty name.
  ASSERT_EQ(league.league_players.size(), 5u);
  const LeaguePlayer& smith = league.league_players[0];
  EXPECT_EQ(smith.player_id, 801);
  EXPECT_EQ(smith.name, "Smith,Jamal");
  EXPECT_EQ(smith.nfl_team, 1);
  EXPECT_EQ(smith.position, kQuarterback);
  EXPECT_EQ(league.league_players[1].name, "Ort\xEDz,Jos\xE9");
  EXPECT_EQ(league.league_players[1].nfl_team, 4);
  EXPECT_EQ(league.league_players[1].position, nfldata::kKicker);
  EXPECT_EQ(league.league_players[2].nfl_team, 12);
  EXPECT_EQ(league.league_players[2].position, kHeadCoach);
  EXPECT_EQ(league.league_players[3].name, "Averyveryverylonglastname,Firs");
  EXPECT_EQ(league.league_players[3].nfl_team, 0);
  EXPECT_EQ(league.league_players[3].position, 0);
  EXPECT_EQ(league.league_players[4].player_id, 900);
  EXPECT_EQ(league.league_players[4].name, "");
}

class CarryOverTest : public testing::Test {
 protected:
  void SetUp() override {
    // Franchise 1 has only week-4 entries. Franchise 2 has week 4, a week-5 entry for 202, and a
    // roster holding 202, which is what marks it as already rostered.
    SetFranchiseCount(league_, 0);
    SetFranchiseCount(league_, -1);
    SetFranchiseCount(league_, -1);
    SetLineupEntry(league_, 4, 1, 101, false, false, false, kStarter);
    SetLineupEntry(league_, 4, 1, 101, false, false, true, kNonStarter);
    SetLineupEntry(league_, 4, 1, 102, true, false, false, 2);
    SetLineupEntry(league_, 4, 2, 201, false, false, false, kStarter);
    SetLineupEntry(league_, 5, 2, 202, false, false, false, kStarter);
    league_.rosters.resize(3);
    league_.rosters[2].entries.resize(1);
    league_.rosters[2].entries[0].player_id = 202;
  }
  League league_;
};

TEST_F(CarryOverTest, CopiesLastWeekIntoEmptyRosters) {
  league_.settings.lineup_copy = true;
  CarryOverLineups(league_, 5);
  // With lineup copy on, week 5 copies each player's week-4 status and flags.
  EXPECT_EQ(Entry(league_, 5, 1, 101).lineup_status, kStarter);
  EXPECT_TRUE(Entry(league_, 5, 1, 101).tiebreaker);
  EXPECT_EQ(Entry(league_, 5, 1, 102).lineup_status, 2);
  EXPECT_TRUE(Entry(league_, 5, 1, 102).taxi_squad);
  // Franchise 2 has a roster this week: nothing is copied.
  EXPECT_EQ(league_.starters.Find(5, 2, 201), -1);
}

TEST_F(CarryOverTest, WithoutLineupCopyEveryoneSitsTheBench) {
  CarryOverLineups(league_, 5);
  // Without copy the week-5 entries are still created, but as non-starters; flags such as the
  // tiebreaker are kept.
  EXPECT_EQ(Entry(league_, 5, 1, 101).week, 5);
  EXPECT_EQ(Entry(league_, 5, 1, 101).lineup_status, kNonStarter);
  EXPECT_TRUE(Entry(league_, 5, 1, 101).tiebreaker);
  EXPECT_EQ(Entry(league_, 5, 1, 102).lineup_status, kNonStarter);
}

TEST_F(CarryOverTest, NothingBeforeWeekTwoOrAfterTheSeason) {
  // Weeks 1 and 0 have no week before them and 23 lies past the season, so the entry count does
  // not change.
  int before = league_.starters.size();
  CarryOverLineups(league_, 1);
  CarryOverLineups(league_, 0);
  CarryOverLineups(league_, 23);
  EXPECT_EQ(league_.starters.size(), before);
}

// SCRIMLET_FIXTURES must expand to a string literal, since it is joined to "/league" by literal
// concatenation.
const std::string kFixtureHome = SCRIMLET_FIXTURES "/league";

std::string FixtureBytes() {
  std::string bytes;
  // A failed read records a test failure but still returns whatever was read, so the caller goes
  // on.
  EXPECT_TRUE(base::ReadFile(kFixtureHome + "/12345.vrl", bytes).ok());
  return bytes;
}

class FixtureLeagueTest : public testing::Test {
 protected:
  void SetUp() override {
    LeagueLoadOptions options;
    options.selected_week = 3;
    // Week 3 is selected, a week for which franchise 1 has no lineup in the fixture.
    ASSERT_TRUE(LoadLeagueFile(kFixtureHome, "12345", options, league_).ok());
  }
  League league_;
};

TEST_F(FixtureLeagueTest, Settings) {
  const NewFantasyLeague& s = league_.settings;
  EXPECT_EQ(s.league_id, "12345");
  EXPECT_EQ(s.league_name, "Gridiron Brotherhood");
  EXPECT_EQ(league_.server_label, "football7");
  EXPECT_TRUE(s.league_loaded);
  EXPECT_FALSE(s.no_head_to_head);
  EXPECT_EQ(s.conference_count, 2);
  EXPECT_EQ(s.division_count, 4);
  EXPECT_EQ(s.roster_size, 20);
  EXPECT_EQ(s.rosters_per_player, 1);
  EXPECT_EQ(s.player_limit_unit, kLimitPerConference);
  EXPECT_EQ(s.starters_minimum, 8);
  EXPECT_EQ(s.starters_maximum, 9);
  EXPECT_EQ(s.start_week, 1);
  EXPECT_EQ(s.weeks_per_season, 17);
  EXPECT_EQ(s.first_playoff_week, 15);
  EXPECT_TRUE(s.lineup_copy);
  EXPECT_FALSE(s.hide_starters);
  EXPECT_EQ(s.times_player_can_start, 0);
  EXPECT_EQ(s.backup_players, 2);
  EXPECT_TRUE(s.minimum_franchise_score_given);
  EXPECT_EQ(s.minimum_franchise_score, 10);
  EXPECT_EQ(s.precision, 2);
  EXPECT_EQ(s.home_field_advantage, 1.5);
  EXPECT_EQ(s.add_nonstarter_points, 10);
  EXPECT_TRUE(s.exclude_team_average);
  EXPECT_FALSE(s.subtract_defense);
  EXPECT_FALSE(s.use_best_lineup);
  EXPECT_TRUE(s.uses_league_average);
  // The conference and division lines are kept verbatim and in file order.
  EXPECT_EQ(league_.division_conferences,
            (std::vector<std::string>{
                "CONFERENCES 2", "DIVISIONS 4", "CONFERENCE00 Eastern", "CONFERENCE01 Western",
                "DIVISION00 North", "DIVISION01 South", "DIVISION02 Coast", "DIVISION03 Valley",
                "DIV_CONF00 0", "DIV_CONF01 0", "DIV_CONF02 1", "DIV_CONF03 1"}));
}

TEST_F(FixtureLeagueTest, LineupRules) {
  struct Expected {
    int position;
    bool limited;
    int minimum;
    int maximum;
    int roster_limit;
    int group;
    bool team;
  };
  // The expected rule per position: limited, minimum and maximum starters, roster limit, group and
  // team flag. Linebacker and punter are not limited.
  const Expected rules[] = {
      {kHeadCoach, true, 0, 1, 1, 0, false},
      {kQuarterback, true, 0, 1, 3, 0, true},
      {nfldata::kRunningBack, true, 1, 3, 6, 0, false},
      {kWideReceiver, true, 2, 4, 0, 0, false},
      {kTightEnd, true, 0, 0, 0, kWideReceiver, false},
      {nfldata::kKicker, true, 1, 1, 0, 0, false},
      {nfldata::kTeamDefense, true, 1, 1, 0, 0, false},
      {nfldata::kDefensiveLineman, true, 0, 2, 0, 0, false},
      {nfldata::kDefensiveTackle, true, 0, 0, 0, nfldata::kDefensiveLineman, false},
      {kDefensiveBack, true, 0, 2, 0, 0, false},
      {nfldata::kSafety, true, 0, 0, 0, kDefensiveBack, false},
      {nfldata::kLinebacker, false, 0, 0, 0, 0, false},
      {nfldata::kPunter, false, 0, 0, 0, 0, false},
  };
  for (const Expected& e : rules) {
    SCOPED_TRACE(nfldata::PositionOf(e.position).name);
    const PositionLineupRule& rule = league_.settings.lineup_rules[static_cast<size_t>(e.position)];
    EXPECT_EQ(rule.limited, e.limited);
    EXPECT_EQ(rule.minimum_starters, e.minimum);
    EXPECT_EQ(rule.maximum_starters, e.maximum);
    EXPECT_EQ(rule.roster_limit, e.roster_limit);
    EXPECT_EQ(rule.lineup_group, e.group);
    EXPECT_EQ(rule.team_position, e.team);
    // Bye carry-over and the -2.5 minimum score hold for every listed position.
    EXPECT_EQ(rule.bye_week_carryover, 1);
    EXPECT_TRUE(rule.minimum_score_given);
    EXPECT_EQ(rule.minimum_score, -2.5);
  }
}

TEST_F(FixtureLeagueTest, FranchisesAndLeagueAverage) {
  // The fixture's twelve franchise sections plus the added league-average franchise make 13.
  ASSERT_EQ(league_.settings.franchise_count, 13);
  EXPECT_EQ(league_.teams[1].name, "M\xFCller's Marauders");
  EXPECT_EQ(league_.teams[1].division, 1);
  EXPECT_EQ(league_.teams[4].division, 4);
  EXPECT_EQ(league_.teams[9].name, "Se\xF1or Touchdown");
  EXPECT_EQ(league_.teams[12].name, "Two-Minute Warning");
  EXPECT_EQ(league_.teams[12].number, 12);
  EXPECT_FALSE(league_.teams[12].league_average);
  EXPECT_EQ(league_.teams[13].name, "[League Average]");
  EXPECT_TRUE(league_.teams[13].league_average);
  // Division 3 is DIVISION02 in the file, whose DIV_CONF02 value 1 reads as conference 2, each
  // number shown one higher.
  EXPECT_EQ(ConferenceOfDivision(league_, 3), 2);
  // Players are limited per conference, so franchises 1 and 2 share a unit and franchises 1 and 3
  // do not.
  EXPECT_TRUE(SameLimitUnit(league_, 1, 2));
  EXPECT_FALSE(SameLimitUnit(league_, 1, 3));
}

TEST_F(FixtureLeagueTest, Schedule) {
  using Pairs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(Matchups(league_, 1), (Pairs{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}));
  EXPECT_EQ(Matchups(league_, 2), (Pairs{{1, 3}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}}));
  EXPECT_EQ(Matchups(league_, 3),
            (Pairs{{1, 4}, {2, 3}, {5, 8}, {6, 7}, {9, 12}, {10, 13}, {11, 0}}));
  // 6 + 6 + 7 games, where week 3 adds a game against the league average, franchise 13, and a bye
  // for franchise 11.
  EXPECT_EQ(league_.games.count(), 19);
}

TEST_F(FixtureLeagueTest, ResultsRulesAdjustmentsAndPlayers) {
  const FantasyTeam& first = league_.teams[1];
  EXPECT_EQ(first.weeks[1].starter_points, 84.25);
  EXPECT_EQ(first.weeks[1].potential_points, 96.75);
  EXPECT_EQ(first.weeks[1].offensive_points, 74.25);
  EXPECT_EQ(first.weeks[1].defensive_points, 10);
  EXPECT_EQ(first.weeks[1].week_points, 86.25);
  EXPECT_EQ(first.weeks[2].week_points, 89.5);
  // Franchise 1 has no week-3 points, while franchise 12 has them.
  EXPECT_EQ(first.weeks[3].starter_points, 0);
  EXPECT_EQ(first.weeks[5].week_points, 0);
  EXPECT_EQ(league_.teams[12].weeks[3].starter_points, 101.75);

  // All 14 rules lines are kept in order, blank ones included.
  ASSERT_EQ(league_.rules_text.size(), 14u);
  EXPECT_EQ(league_.rules_text[0], "QB");
  EXPECT_EQ(league_.rules_text[4], "");
  EXPECT_EQ(league_.rules_text[12], "EP 0-99 1");
  EXPECT_EQ(league_.rules_text[13], "");

  // The two [SCOREADJ] adjustments come before franchise 1's own, whose target is -1.
  ASSERT_EQ(league_.adjustments.size(), 3u);
  EXPECT_EQ(league_.adjustments[0].target, 10023);
  EXPECT_EQ(league_.adjustments[0].description, "Stat correction");
  EXPECT_EQ(league_.adjustments[1].points, 1.5);
  EXPECT_EQ(league_.adjustments[2].target, -1);
  EXPECT_EQ(league_.adjustments[2].week, 2);
  EXPECT_EQ(league_.adjustments[2].points, -2.5);
  EXPECT_EQ(league_.adjustments[2].description, "late lineup");

  ASSERT_EQ(league_.league_players.size(), 3u);
  EXPECT_EQ(league_.league_players[1].name, "Ort\xEDz,Jos\xE9");
  EXPECT_EQ(league_.league_players[1].nfl_team, 4);
  EXPECT_EQ(league_.league_players[1].position, nfldata::kRunningBack);
  EXPECT_EQ(league_.league_players[2].position, kHeadCoach);
}

TEST_F(FixtureLeagueTest, LineupsAndTheCarryOverIntoTheSelectedWeek) {
  // Week 1: the undated flags come first and the week's keys overwrite them.
  EXPECT_EQ(Entry(league_, 1, 1, 10020).lineup_status, kStarter);
  EXPECT_EQ(Entry(league_, 1, 1, 10031).lineup_status, kNonStarter);
  EXPECT_FALSE(Entry(league_, 1, 1, 10031).injured_reserve);
  EXPECT_EQ(Entry(league_, 1, 1, 801).lineup_status, kNonStarter);
  // Week 2: starters, a tiebreaker, two backups, injured reserve, taxi squad.
  EXPECT_EQ(Entry(league_, 2, 1, 10020).lineup_status, kStarter);
  EXPECT_TRUE(Entry(league_, 2, 1, 10020).tiebreaker);
  EXPECT_EQ(Entry(league_, 2, 1, 10028).lineup_status, 2);
  EXPECT_EQ(Entry(league_, 2, 1, 10029).lineup_status, 3);
  EXPECT_TRUE(Entry(league_, 2, 1, 10031).injured_reserve);
  EXPECT_TRUE(Entry(league_, 2, 1, 10030).taxi_squad);
  EXPECT_EQ(Entry(league_, 2, 1, 10030).lineup_status, kNonStarter);
  // Franchise 1 has no week-3 lineup and the league copies lineups, so the
  // fallback stays away and the carry-over brings week 2 forward.
  EXPECT_EQ(league_.starters.Find(3, 1, 10020), -1);

  // Building week 3 leaves franchise 1 empty while franchise 2's 13 players show. The carry-over
  // then copies franchise 1's 13 week-2 entries into week 3 with status and flags, and a rebuild
  // of franchise 1 shows them.
  FakeRosterPlayers players;
  RosterView view;
  view.selected_week = 3;
  BuildFranchiseRosters(league_, players, 0, base::SeasonCalendar::Get().WeekEnd(2025, 3), view);
  EXPECT_TRUE(league_.rosters[1].entries.empty());
  EXPECT_EQ(league_.rosters[2].count(), 13);
  int before = league_.starters.size();
  CarryOverLineups(league_, 3);
  EXPECT_EQ(league_.starters.size(), before + 13);
  EXPECT_EQ(Entry(league_, 3, 1, 10020).lineup_status, kStarter);
  EXPECT_TRUE(Entry(league_, 3, 1, 10020).tiebreaker);
  EXPECT_EQ(Entry(league_, 3, 1, 10029).lineup_status, 3);
  EXPECT_TRUE(Entry(league_, 3, 1, 10031).injured_reserve);
  BuildFranchiseRosters(league_, players, 1, base::SeasonCalendar::Get().WeekEnd(2025, 3), view);
  EXPECT_EQ(league_.rosters[1].count(), 13);
}

class LeagueFileIoTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder named after the process id and the test name. It is removed
    // before and after the test, so reruns and parallel processes do not see each other's files.
    home_ = std::filesystem::temp_directory_path() /
            ("scrimlet_league_" + std::to_string(::getpid()) + "_" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

  std::string Home() const { return home_.string(); }
  // Counts only the entries directly in the folder, to see that no stray or temporary file is
  // left.
  size_t FileCount() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(home_),
                                             std::filesystem::directory_iterator()));
  }

  std::filesystem::path home_;
};

// A league already in memory, to see that failed loads leave it alone.
League LoadedLeague() {
  return Load(Lines({"[LINFO]", "LEAGUE_NAME Old League", "FRANCHISES 2", "H2H01 1,2"}));
}

TEST_F(LeagueFileIoTest, InvalidIdsAreRefusedBeforeAnyFile) {
  // A file that the path-like ID would reach if it were used.
  ASSERT_TRUE(base::WriteFileAtomically(Home() + "/x.vrl", "[LINFO]\r\nLEAGUE_NAME X\r\n").ok());
  const std::string sub = Home() + "/sub";
  std::filesystem::create_directories(sub);
  // Ids must be 1 to 10 letters or digits. Empty, eleven characters, path parts, a blank, a dot,
  // non-ASCII bytes and a minus sign are all refused, with the same message for load and write.
  for (const char* id : {"", "12345678901", "../x", "a b", "a/b", "x.vrl", "\xE9t\xE9", "-1"}) {
    SCOPED_TRACE(id);
    League league = LoadedLeague();
    base::Status status = LoadLeagueFile(sub, id, LeagueLoadOptions(), league);
    EXPECT_EQ(status.message(), "Invalid league ID: use 1 to 10 letters or digits.");
    EXPECT_EQ(league.settings.league_name, "Old League");
    EXPECT_EQ(WriteLeagueFile(sub, id, LeagueFileSections()).message(),
              "Invalid league ID: use 1 to 10 letters or digits.");
  }
  // Nothing was written into sub, and the home folder still holds only x.vrl and sub.
  EXPECT_TRUE(std::filesystem::is_empty(sub));
  EXPECT_EQ(FileCount(), 2u);
}

TEST_F(LeagueFileIoTest, FailedLoadsLeaveTheLeagueAlone) {
  League league = LoadedLeague();
  base::Status missing = LoadLeagueFile(Home(), "777", LeagueLoadOptions(), league);
  // The missing-file message names the full path of 777.vrl.
  EXPECT_EQ(missing.message(), "No league file: " + Home() + "/777.vrl");
  // A directory named 888.vrl and a file one byte over kMaxLeagueFileBytes both fail to load.
  std::filesystem::create_directories(home_ / "888.vrl");
  EXPECT_FALSE(LoadLeagueFile(Home(), "888", LeagueLoadOptions(), league).ok());
  std::string huge(kMaxLeagueFileBytes + 1, ' ');
  ASSERT_TRUE(base::WriteFileAtomically(Home() + "/999.vrl", huge).ok());
  EXPECT_FALSE(LoadLeagueFile(Home(), "999", LeagueLoadOptions(), league).ok());

  // After three failed loads the old league is untouched.
  EXPECT_EQ(league.settings.league_name, "Old League");
  EXPECT_EQ(league.settings.franchise_count, 2);
  EXPECT_EQ(league.games.count(), 1);
}

TEST_F(LeagueFileIoTest, ALoadReplacesEverything) {
  League league = LoadedLeague();
  league.settings.my_franchise = 2;
  ASSERT_TRUE(base::WriteFileAtomically(Home() + "/A1.vrl", "[RULES]\r\nQB\r\n").ok());
  // A successful load replaces the whole league: the id comes from the argument, the name returns
  // to its default, and my_franchise goes back to 0.
  ASSERT_TRUE(LoadLeagueFile(Home(), "A1", LeagueLoadOptions(), league).ok());
  EXPECT_EQ(league.settings.league_id, "A1");
  EXPECT_EQ(league.settings.league_name, "2025 Fantasy Football League");
  EXPECT_EQ(league.settings.my_franchise, 0);
  // A file without settings brings no schedule: the old one must be gone.
  EXPECT_EQ(league.games.count(), 0);
}

TEST(LeagueFileWriterTest, WritesSectionsInOrderWithCrLf) {
  LeagueFileSections sections;
  sections.server_label = "football7";
  sections.settings = {"LEAGUE_NAME Caf\xE9 League", "FRANCHISES 2"};
  sections.has_rules = true;
  sections.rules = {"QB", "PY 0-999 1/25"};
  sections.score_adjustments = {"1001 2 1.5 Correction"};
  sections.franchises = {{1, {"FRANCHISE_NAME One"}}, {2, {}}};
  // [LINFO] always comes first with its SERVER line, then the settings. Each later section follows
  // an empty line, in the order rules, score adjustments, franchises. Franchise numbers are padded
  // to four digits, and a franchise with no lines still gets its header.
  EXPECT_EQ(FormatLeagueFile(sections),
            "[LINFO]\r\nSERVER football7\r\nLEAGUE_NAME Caf\xE9 League\r\nFRANCHISES 2\r\n"
            "\r\n[RULES]\r\nQB\r\nPY 0-999 1/25\r\n"
            "\r\n[SCOREADJ]\r\n1001 2 1.5 Correction\r\n"
            "\r\n[FRANCHISE0001]\r\nFRANCHISE_NAME One\r\n"
            "\r\n[FRANCHISE0002]\r\n");
}

TEST(LeagueFileWriterTest, EmptyRulesStillWrittenOtherSectionsLeftOut) {
  LeagueFileSections sections;
  sections.has_rules = true;
  // An empty [RULES] section is still written when has_rules is set, while empty sections of other
  // kinds are left out. The SERVER line is always written, even with an empty label.
  EXPECT_EQ(FormatLeagueFile(sections), "[LINFO]\r\nSERVER \r\n\r\n[RULES]\r\n");
  sections.has_rules = false;
  EXPECT_EQ(FormatLeagueFile(sections), "[LINFO]\r\nSERVER \r\n");
}

TEST(LeagueFileWriterTest, NoLineCanStartASection) {
  LeagueFileSections sections;
  sections.server_label = "evil\r\n[FRANCHISE0001]";
  sections.settings = {"FRANCHISES 1", "[FRANCHISE0001]", "X 1\nFRANCHISE_NAME Injected"};
  sections.has_rules = true;
  sections.rules = {"[RB]", "RY 0-999 1/10"};
  std::string text = FormatLeagueFile(sections);
  // CR and LF inside a value each become a blank, and a line starting with '[' gets a leading
  // blank. The text read back therefore opens no extra section: one franchise, no franchise name,
  // and " [RB]" kept as a rules line.
  EXPECT_EQ(text,
            "[LINFO]\r\nSERVER evil  [FRANCHISE0001]\r\nFRANCHISES 1\r\n [FRANCHISE0001]\r\n"
            "X 1 FRANCHISE_NAME Injected\r\n\r\n[RULES]\r\n [RB]\r\nRY 0-999 1/10\r\n");
  League league = Load(text);
  EXPECT_EQ(league.settings.franchise_count, 1);
  EXPECT_EQ(league.teams[1].name, "");
  EXPECT_EQ(league.rules_text, (std::vector<std::string>{" [RB]", "RY 0-999 1/10"}));
}

// The sections of a file as the import would have gathered them: every
// section but the last ends with the empty line the writer puts before
// the next one.
LeagueFileSections SectionsOf(const std::string& bytes, int franchises) {
  LeagueFileText file(bytes);
  auto lines = [&](const std::string& name) {
    std::vector<std::string> l = file.Lines(name);
    // The writer adds the separating empty line itself, so it is dropped here to avoid writing it
    // twice.
    if (!l.empty() && l.back().empty()) l.pop_back();
    return l;
  };
  LeagueFileSections sections;
  sections.settings = lines("LINFO");
  // The first [LINFO] line is "SERVER label"; substr(7) skips "SERVER ", and the line is then
  // removed from the settings.
  sections.server_label = sections.settings.front().substr(7);
  sections.settings.erase(sections.settings.begin());
  sections.has_rules = file.HasLines("RULES");
  sections.rules = lines("RULES");
  sections.score_adjustments = lines("SCOREADJ");
  sections.players = lines("PLAYERS");
  for (int n = 1; n <= franchises; ++n) {
    // Franchise sections are looked up as FRANCHISE0001 onward, one per number up to the count
    // given.
    sections.franchises.push_back({n, lines("FRANCHISE" + base::ZeroPad(n, 4))});
  }
  return sections;
}

TEST(LeagueFileWriterTest, TheFixtureIsInTheWritersFormat) {
  std::string bytes = FixtureBytes();
  // Reading the fixture's 12 franchise sections and writing them back reproduces the file byte for
  // byte.
  EXPECT_EQ(FormatLeagueFile(SectionsOf(bytes, 12)), bytes);
}

TEST_F(LeagueFileIoTest, WrittenFileLoadsBack) {
  LeagueFileSections sections = SectionsOf(FixtureBytes(), 12);
  // Only 12345.vrl remains after the write, so no temporary file is left behind.
  ASSERT_TRUE(WriteLeagueFile(Home(), "12345", sections).ok());
  std::string written;
  ASSERT_TRUE(base::ReadFile(Home() + "/12345.vrl", written).ok());
  EXPECT_EQ(written, FixtureBytes());

  LeagueLoadOptions options;
  options.selected_week = 3;
  League league;
  ASSERT_TRUE(LoadLeagueFile(Home(), "12345", options, league).ok());
  EXPECT_EQ(league.teams[1].name, "M\xFCller's Marauders");
  EXPECT_EQ(league.settings.franchise_count, 13);
  // Thirteen players a week; franchise 1 lists one more on its roster and
  // has no week 3.
  EXPECT_EQ(league.starters.size(), 11 * 3 * 13 + 14 + 13);
  EXPECT_EQ(FileCount(), 1u);
}

TEST(DamagedLeagueFileTest, EveryTruncationLoads) {
  const std::string bytes = FixtureBytes();
  // Every 37th prefix, from empty up to the whole file, must load without going past the fixture's
  // 13 franchises.
  for (size_t size = 0; size <= bytes.size(); size += 37) {
    League league = Load(bytes.substr(0, size));
    EXPECT_TRUE(league.settings.league_loaded);
    EXPECT_LE(league.settings.franchise_count, 13);
  }
  // Cut inside the last franchise: the ones before it are whole.
  League league = Load(bytes.substr(0, bytes.size() - 300));
  EXPECT_EQ(league.settings.franchise_count, 13);
  // Franchise 11's week-3 points survive the cut intact.
  EXPECT_EQ(league.teams[11].weeks[3].week_points, 102.75);
}

TEST(DamagedLeagueFileTest, GarbageAndFlippedBytesLoad) {
  // A fixed seed gives the same random bytes on every run.
  std::mt19937 random(20251);
  std::string garbage(1 << 16, '\0');
  for (char& c : garbage) c = static_cast<char>(random() & 0xFF);
  EXPECT_TRUE(Load(garbage).settings.league_loaded);

  const std::string bytes = FixtureBytes();
  // 200 copies of the fixture, each with 20 random bytes replaced; the franchise count must stay
  // within kMaxFranchiseNumber.
  for (int round = 0; round < 200; ++round) {
    std::string damaged = bytes;
    for (int flips = 0; flips < 20; ++flips) {
      damaged[random() % damaged.size()] = static_cast<char>(random() & 0xFF);
    }
    League league = Load(damaged);
    EXPECT_LE(league.settings.franchise_count, kMaxFranchiseNumber);
  }
}

TEST(DamagedLeagueFileTest, OverlongLinesAndValues) {
  std::string name(1 << 20, 'n');
  std::string ids;
  // 200000 ids cycle through the 19000 values 1000 to 18999, so duplicates collapse into 19000
  // entries.
  for (int i = 0; i < 200000; ++i) ids += std::to_string(1000 + i % 19000) + ",";
  League league =
      Load(Lines({"[LINFO]", "LEAGUE_NAME " + name, "FRANCHISES 1",
                  "H2H01 " + std::string(1 << 20, ','), "[FRANCHISE0001]", "STARTERS03 " + ids}));
  // The 1 MiB league name is kept whole.
  EXPECT_EQ(league.settings.league_name.size(), name.size());
  EXPECT_EQ(league.starters.OfFranchiseWeek(3, 1).size(), 19000u);
  // The million commas fill week 1 up to exactly kMaxMatchupsPerWeek games.
  EXPECT_EQ(static_cast<int>(Matchups(league, 1).size()), kMaxMatchupsPerWeek);
}

TEST(DamagedLeagueFileTest, TenThousandFranchisesLoadQuickly) {
  std::string text = Lines({"[LINFO]", "FRANCHISES 10000", "WEEKS_PER_SEASON 17"});
  std::string schedule;
  // All 10000 franchises in one schedule line give 5000 games a week over 22 weeks.
  for (int n = 1; n <= 10000; ++n) schedule += std::to_string(n) + ",";
  for (int w = 1; w <= 22; ++w) text += "H2H" + base::TwoDigits(w) + " " + schedule + "\r\n";
  for (int n = 1; n <= 10000; ++n) {
    std::string ids;
    // Each franchise gets 15 ids from the values 1000 to 18999, used both as its roster and as its
    // starters for weeks 1 to 3.
    for (int k = 0; k < 15; ++k) ids += std::to_string(1000 + (n * 15 + k) % 19000) + ",";
    text += "\r\n[FRANCHISE" + base::ZeroPad(n, 4) + "]\r\nFRANCHISE_NAME Team " +
            std::to_string(n) + "\r\nROSTER " + ids + "\r\n";
    for (int w = 1; w <= 3; ++w) {
      text += "RESULTS" + base::TwoDigits(w) + " 1\r\nSTARTERS" + base::TwoDigits(w) + " " + ids +
              "\r\n";
    }
  }
  // The timing covers the load, the roster build and the carry-over.
  auto start = std::chrono::steady_clock::now();
  League league = Load(text, 5);
  FakeRosterPlayers players;
  RosterView view;
  view.selected_week = 5;
  BuildFranchiseRosters(league, players, 0, base::SeasonCalendar::Get().WeekEnd(2025, 5), view);
  CarryOverLineups(league, 5);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(league.settings.franchise_count, 10000);
  EXPECT_EQ(league.teams[10000].name, "Team 10000");
  EXPECT_EQ(league.games.count(), 22 * 5000);
  // Weeks 1 to 3 (the roster is week 1's), and the fallback of week 5.
  EXPECT_EQ(league.starters.size(), 10000 * 15 * 4);
  // Linear work: far below a second even unoptimised; quadratic work would
  // take minutes.
  EXPECT_LT(seconds, 30);
}

}  // namespace
}  // namespace scrimlet::league
