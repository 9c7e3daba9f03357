/*
 * Tests the start-up helpers: picking the opening week from kickoff times, the state StartUp
 * leaves with an empty league list, the window caption, saving and loading options,
 * launch-argument parsing with a server override, and the program-update version check. The update
 * check runs against a fake HTTP client and a temporary folder.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/launch.h"
#include "app/options.h"
#include "app/program_update.h"
#include "base/date_time.h"
#include "support/fakes.h"
#include "support/program_fixture.h"

namespace scrimlet::app {
namespace {

using base::EncodeDateTime;

// Kickoffs of a season's first weeks: week 1 opens on Thursday 2025-09-04,
// week 2 on Thursday 2025-09-11.
std::vector<base::DateTime> Kickoffs() {
  // Three week-1 kickoffs (Thursday, Sunday, Monday) followed by two for week 2 (Thursday,
  // Sunday).
  return {EncodeDateTime(2025, 9, 4, 20, 20), EncodeDateTime(2025, 9, 7, 13, 0),
          EncodeDateTime(2025, 9, 8, 20, 15), EncodeDateTime(2025, 9, 11, 20, 15),
          EncodeDateTime(2025, 9, 14, 13, 0)};
}

struct WeekChoiceCase {
  const char* name;
  base::DateTime now;
  int week;
};

// Lets gtest print a failing case by its name.
void PrintTo(const WeekChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChooseStartWeekTest : public ::testing::TestWithParam<WeekChoiceCase> {};

TEST_P(ChooseStartWeekTest, PicksWeek) {
  EXPECT_EQ(ChooseStartWeek(GetParam().now, 2025, Kickoffs()), GetParam().week);
}

// A new week starts at the beginning of the day of its first kickoff: just after midnight on the
// Thursday already gives week 2, while the Tuesday and Wednesday before it stay on week 1. Dates
// before the first game or after the season give week 1. The lambda names each case.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseStartWeekTest,
    ::testing::Values(
        WeekChoiceCase{"tuesday_before_thursday_game_shows_previous_week",
                       EncodeDateTime(2025, 9, 9, 10, 0), 1},
        WeekChoiceCase{"wednesday_still_previous_week", EncodeDateTime(2025, 9, 10, 23, 0), 1},
        WeekChoiceCase{"thursday_morning_is_new_week", EncodeDateTime(2025, 9, 11, 0, 5), 2},
        WeekChoiceCase{"following_monday_same_week", EncodeDateTime(2025, 9, 15, 21, 0), 2},
        WeekChoiceCase{"before_the_season_week_1", EncodeDateTime(2025, 7, 1, 12, 0), 1},
        WeekChoiceCase{"after_the_season_week_1", EncodeDateTime(2026, 3, 1, 12, 0), 1},
        WeekChoiceCase{"opening_tuesday_before_any_game", EncodeDateTime(2025, 9, 2, 12, 0), 1},
        WeekChoiceCase{"week_without_games_shows_previous", EncodeDateTime(2025, 10, 1, 12, 0), 4}),
    [](const auto& row) { return row.param.name; });

// The fixture's clock is set to a Sunday during week 2. With no leagues, StartUp opens the
// get-league page, leaves the timer off and fills 22 week items.
TEST(StartUpTest, EmptyLeagueListStartsOnGetLeague) {
  testing_support::ProgramFixture f;
  f.clock.Set(EncodeDateTime(2025, 9, 14, 13, 30));
  StartUp(f.program, f.platform, f.live);
  EXPECT_EQ(f.program.screen.active_page, kGetLeaguePage);
  EXPECT_TRUE(f.program.screen.page_visible[kGetLeaguePage]);
  EXPECT_FALSE(f.program.options.run_timer);
  EXPECT_EQ(f.program.screen.week_selector.items.size(), 22u);
  EXPECT_EQ(f.program.screen.week_selector.items[0], "Week #1");
  EXPECT_EQ(f.program.live.countdown, 3);
  for (const std::string& mirror : f.program.live.mirrors) {
    EXPECT_EQ(mirror, "http://srv:1/scrimlet/scrimlet.zip");
  }
  // rfind with position 0 only matches at the start, so this checks a prefix.
  EXPECT_EQ(f.program.screen.caption.rfind("2025 Vorlane Scrimlet - (Version ", 0), 0u);
}

TEST(StartUpTest, CaptionTakesNineCharactersOfTheVersion) {
  // The version is cut to nine characters, so 2025.8.1.0 becomes 2025.8.1. with its trailing dot.
  EXPECT_EQ(WindowCaption(2025, "2025.8.1.0"), "2025 Vorlane Scrimlet - (Version 2025.8.1.)");
}

// Booleans are stored as text such as false, and run_timer is never written, so it restores as
// false. A non-numeric Voice value leaves the default 0.
TEST(OptionsTest, PersistedOptionsRoundTripAndBadValuesAreIgnored) {
  platform::MemorySettingsStore store;
  Options options;
  options.league_id = "10001";
  options.two_franchises = false;
  options.time_zone = 3;
  options.alarm_file = "/tmp/a.wav";
  options.enable_league_chat = true;
  options.run_timer = true;  // not persisted
  SaveOptions(options, store);
  EXPECT_EQ(store.values["Main/TwoFranchises"], "false");
  EXPECT_EQ(store.values.count("Main/RunTimer"), 0u);

  store.values["Main/Voice"] = "loud";  // not a number: default kept
  Options restored;
  LoadOptions(store, restored);
  EXPECT_EQ(restored.league_id, "10001");
  EXPECT_FALSE(restored.two_franchises);
  EXPECT_EQ(restored.time_zone, 3);
  EXPECT_EQ(restored.voice, 0);
  EXPECT_EQ(restored.alarm_file, "/tmp/a.wav");
  EXPECT_TRUE(restored.enable_league_chat);
  EXPECT_FALSE(restored.run_timer);
}

TEST(LaunchTest, FlagsAndServerOverride) {
  // Both --home value and --server=value forms are accepted. The first plain word and everything
  // after it, even --date, go to rest, and a --home with no value sets error.
  LaunchOptions launch =
      ParseLaunchOptions({"--home", "/h", "--server=http://127.0.0.1:9", "week", "--date", "x"});
  EXPECT_EQ(launch.home, "/h");
  EXPECT_EQ(launch.server, "http://127.0.0.1:9");
  EXPECT_EQ(launch.rest, (std::vector<std::string>{"week", "--date", "x"}));
  EXPECT_FALSE(ParseLaunchOptions({"--home"}).error.empty());

  platform::MemorySettingsStore settings;
  settings.values["Servers/UpdateServer"] = "http://updates.example";
  // With an empty override the stored UpdateServer is used. A host:port override gains an http
  // scheme and also becomes the default server label.
  EXPECT_EQ(LoadServerConfig(settings, "").update_server, "http://updates.example");
  base::ServerConfig one = LoadServerConfig(settings, "127.0.0.1:9");
  EXPECT_EQ(one.update_server, "http://127.0.0.1:9");
  EXPECT_EQ(one.default_server_label, "127.0.0.1:9");
}

TEST(ProgramUpdateTest, ComparesTheServersVersion) {
  // The comment line is skipped. A missing fourth part compares as 0, and parts compare as
  // numbers, so 9 sorts before 12.
  EXPECT_EQ(VersionOfUpdateInfo("[update]\r\n; note\r\nversion = 2026.1.0.0\r\n"), "2026.1.0.0");
  EXPECT_EQ(CompareVersions("2025.12.1", "2025.12.1.0"), 0);
  EXPECT_EQ(CompareVersions("2025.9.1.0", "2025.12.1.0"), -1);
  testing_support::TempDir dir;
  platform::FakeHttpClient http;
  base::ServerConfig servers = base::ServerConfig::ForServer("u:1");
  http.SetReply("http://u:1/scrimlet/Scrimlet.INF", "version=2099.1.0.0\n");
  // The newer version served by the fake client sets newer and latest. A refused connection clears
  // reached and carries the error text into message.
  ProgramUpdateCheck check =
      CheckProgramUpdate(http, servers, "2025.12.1.0", dir.File("WUPDATE.LOG"), "now");
  EXPECT_TRUE(check.newer);
  EXPECT_EQ(check.latest, "2099.1.0.0");
  http.SetFailure("http://u:1/scrimlet/Scrimlet.INF", "Connection refused");
  check = CheckProgramUpdate(http, servers, "2025.12.1.0", dir.File("WUPDATE.LOG"), "now");
  EXPECT_FALSE(check.reached);
  EXPECT_NE(check.message.find("Connection refused"), std::string::npos);
}

}  // namespace
}  // namespace scrimlet::app
