/*
 * Checks the JSON the command line writes. Numbers are rounded to ten significant digits, with no
 * point on whole numbers. Windows-1252 text is turned into escaped UTF-8. LeagueScoresJson's keys,
 * order and values for one week are checked first without projections and then with one. Written
 * renders a value through WriteJson, whose output ends in a newline.
 */
#include "cli/json_output.h"

#include <gtest/gtest.h>

#include <sstream>

#include "league/league.h"
#include "support/program_fixture.h"

namespace scrimlet::cli {
namespace {

std::string Written(const Json& value) {
  std::ostringstream out;
  WriteJson(out, value);
  return out.str();
}

TEST(JsonNumberTest, TenSignificantDigitsAndWholeNumbersWithoutPoint) {
  struct Case {
    double value;
    const char* text;
  };
  // 43.400000000000006 has more than ten significant digits, so rounding prints 43.4. 1/3 keeps
  // ten threes, and 32.0 drops its point.
  const Case cases[] = {
      {43.400000000000006, "43.4"},
      {32.0, "32"},
      {-2.5, "-2.5"},
      {0.0, "0"},
      {1.0 / 3.0, "0.3333333333"},
      {123456.75, "123456.75"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(JsonNumber(c.value)), c.text + std::string("\n"));
}

// The high bytes come out in their multi-byte UTF-8 form, while the quote and the backslash each
// gain a backslash.
TEST(JsonTextTest, Windows1252BecomesUtf8AndIsEscaped) {
  EXPECT_EQ(Written(JsonText("Caf\xE9 \"Club\"\\\x80")),
            "\"Caf\xC3\xA9 \\\"Club\\\"\\\\\xE2\x82\xAC\"\n");
}

// The keys in the order the live command has always printed them, the
// projections last.
TEST(LeagueScoresJsonTest, KeysInOrderAndNumbersAsPrinted) {
  testing_support::ProgramFixture fixture;
  league::League& league = fixture.program.session.league;
  league.settings.league_id = "77001";
  league.settings.league_name = "H\xE9 League";
  // Teams are indexed from 1, as teams[1] and teams[2] below show.
  league::SetFranchiseCount(league, 2);
  league.settings.franchise_count = 2;
  league.teams[1].name = "Alpha";
  league::WeekResults& alpha = league.teams[1].weeks[5];
  alpha.starter_points = 42.5;
  alpha.bench_points = 4.5;
  alpha.bonus_points = 0.9000000000000001;
  alpha.week_points = 43.400000000000006;
  league.teams[2].name = "Beta";
  league.teams[2].weeks[5].week_points = 32;
  // A week-4 game is set up too. The expected matchups hold only the week-5 game, numbered 1, so
  // games of other weeks are left out.
  const int other_week = league::FindMatchup(league, 4, 1, true);
  league.games[other_week].away_franchise = 2;
  const int game = league::FindMatchup(league, 5, 1, true);
  league.games[game].away_franchise = 1;
  league.games[game].away_score = 43.400000000000006;
  league.games[game].home_franchise = 2;
  league.games[game].home_score = 32;

  // Without projections, every projection, chance and playing time is null. The bonus
  // 0.9000000000000001 prints as 0.9 by the same ten-digit rounding as above.
  EXPECT_EQ(Written(LeagueScoresJson(fixture.program, 5)),
            "{\"league\":\"77001\",\"name\":\"H\xC3\xA9 League\",\"week\":5,\"week_status\":1,"
            "\"franchises\":["
            "{\"number\":1,\"name\":\"Alpha\",\"starter_points\":42.5,\"bench_points\":4.5,"
            "\"backup_points\":0,\"potential_points\":0,\"bonus_points\":0.9,"
            "\"offensive_points\":0,\"defensive_points\":0,\"week_points\":43.4,"
            "\"in_progress\":0,\"not_started\":0,\"projection\":null},"
            "{\"number\":2,\"name\":\"Beta\",\"starter_points\":0,\"bench_points\":0,"
            "\"backup_points\":0,\"potential_points\":0,\"bonus_points\":0,"
            "\"offensive_points\":0,\"defensive_points\":0,\"week_points\":32,"
            "\"in_progress\":0,\"not_started\":0,\"projection\":null}],"
            "\"matchups\":[{\"game\":1,\"away\":1,\"away_score\":43.4,\"home\":2,"
            "\"home_score\":32,\"away_projection\":null,\"away_win_probability\":null,"
            "\"home_projection\":null,\"home_win_probability\":null,"
            "\"playing_time_left\":null}]}\n");

  // Once the week is projected, each side's projection and chance follow
  // its score.
  scoring::WeekProjections& projected = fixture.program.session.score_book.projections;
  // The projections are stamped with the fixture's season and with week 5, the week asked for.
  projected.season = fixture.program.season;
  projected.week = 5;
  // Three entries, so that index 1, Alpha, exists.
  projected.franchises.assign(3, scoring::FranchiseProjection{});
  // The printed projection is the sum of the first two fields: 43.4 + 20.1 gives 63.5, and on the
  // home side 32 + 10 gives 42.
  projected.franchises[1] = {43.4, 20.1, 9, 3};
  // Sized so that the week-5 game's index is in range.
  projected.games.assign(static_cast<size_t>(game) + 1, scoring::MatchupProjection{});
  scoring::MatchupProjection& matchup = projected.games[static_cast<size_t>(game)];
  matchup.valid = true;
  matchup.away = {43.4, 20.1, 9, 3};
  matchup.home = {32, 10, 4, 1};
  matchup.away_win = 0.75;
  matchup.home_win = 0.25;
  const Json json = LeagueScoresJson(fixture.program, 5);
  EXPECT_EQ(json["franchises"][0]["projection"].dump(), "63.5");
  EXPECT_EQ(json["matchups"][0]["away_projection"].dump(), "63.5");
  EXPECT_EQ(json["matchups"][0]["home_projection"].dump(), "42");
  EXPECT_EQ(json["matchups"][0]["away_win_probability"].dump(), "0.75");
  EXPECT_EQ(json["matchups"][0]["home_win_probability"].dump(), "0.25");
}

}  // namespace
}  // namespace scrimlet::cli
