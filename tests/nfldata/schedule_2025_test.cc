// The real 2025 schedule, read from the repository's CSV by the database
// maker, written as a schedule database and loaded back.

#include <gtest/gtest.h>

#include "base/calendar.h"
#include "base/files.h"
#include "make_databases/schedule_csv.h"
#include "nfl_test_util.h"
#include "nfldata/nfl_data.h"
#include "support/fakes.h"

namespace scrimlet::nfldata {
namespace {

using testing_util::Header;
using testing_util::TempFolder;

// Before each test, parses the repository's real 2025 CSV, writes it with header version 1 into a
// temporary folder and loads it back into NflData. Setup fails if the load reports any message.
class Schedule2025Test : public testing::Test {
 protected:
  void SetUp() override {
    std::string csv;
    // SCRIMLET_SOURCE_DIR is a string literal that joins the path at compile time.
    ASSERT_TRUE(base::ReadFile(SCRIMLET_SOURCE_DIR "/data/schedule_2025.csv", csv).ok());
    ASSERT_TRUE(maker::ParseScheduleCsv(csv, games_).ok());
    folder_.Put(kScheduleFile, EncodeSchedule(Header(1), games_));
    ASSERT_TRUE(LoadSchedule(folder_.path(), data_).messages.empty());
  }

  TempFolder folder_;
  std::vector<ScheduleGame> games_;
  NflData data_;
};

TEST_F(Schedule2025Test, EveryGameLiesInItsCalendarWeek) {
  // The CSV holds 285 games. The load must reproduce them field for field before each kickoff is
  // checked against the season calendar's week.
  ASSERT_EQ(data_.schedule.size(), 285u);
  EXPECT_EQ(data_.schedule, games_);
  for (const ScheduleGame& g : data_.schedule) {
    const base::SeasonWeek at = base::SeasonCalendar::Get().WeekOfDate(g.kickoff);
    EXPECT_EQ(at.season, 2025) << g.identifier;
    EXPECT_EQ(at.week, g.week) << g.identifier;
  }
}

TEST_F(Schedule2025Test, WeekOneOpensOnThursdayInPhiladelphia) {
  // Week 1, sorted by kickoff, so the first home game found is the earliest one.
  BuildWeekGames(data_, 2025, 1, true);
  std::vector<TeamWeekGame> home_games;
  for (int i = 1; i <= kMaxTeams; ++i) {
    if (data_.week_games[i].home == 1) home_games.push_back(data_.week_games[i]);
  }
  // Sixteen home games means every team plays in week 1.
  ASSERT_EQ(home_games.size(), 16u);
  const TeamWeekGame& opener = home_games.front();
  EXPECT_EQ(ProTeam(opener.team).abbreviation, "PHI");
  EXPECT_EQ(ProTeam(opener.opponent).abbreviation, "DAL");
  EXPECT_EQ(base::FormatIso(opener.kickoff), "2025-09-04 20:20");
  EXPECT_EQ(opener.time_slot, "T");
  // The CSV line DAL,PHI,20,24 puts the away score first, so the home team's own value is 24.
  EXPECT_EQ(opener.own_value, 24);
  EXPECT_EQ(opener.opponent_value, 20);
  EXPECT_EQ(ProTeam(home_games[1].team).abbreviation, "LAC");  // Friday night
  EXPECT_EQ(home_games.back().time_slot, "M");
}

TEST_F(Schedule2025Test, ByeWeeksComeFromTheSchedule) {
  // Abbreviations are three characters, so the two-letter codes carry a trailing space.
  const std::pair<const char*, int> byes[] = {{"PHI", 9}, {"KC ", 10}, {"BUF", 7}, {"LAR", 8},
                                              {"LVR", 8}, {"WAS", 12}, {"JAX", 8}, {"CAR", 14},
                                              {"ATL", 5}, {"NE ", 14}, {"HOU", 6}};
  // The team number is found by scanning every team's abbreviation.
  for (const auto& [abbreviation, week] : byes) {
    int team = 0;
    for (int t = 1; t <= kMaxTeams; ++t) {
      if (ProTeam(t).abbreviation == abbreviation) team = t;
    }
    EXPECT_EQ(ByeWeek(data_, team, 2025), week) << abbreviation;
  }
  // Season 0 stands for the current season; every team's bye falls between weeks 5 and 14.
  for (int team = 1; team <= kMaxTeams; ++team) {
    EXPECT_GE(ByeWeek(data_, team, 0), 5) << team;
    EXPECT_LE(ByeWeek(data_, team, 0), 14) << team;
  }
}

struct CsvCase {
  const char* name;
  const char* csv;
  const char* message;
};

void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class ScheduleCsvTest : public testing::TestWithParam<CsvCase> {};

TEST_P(ScheduleCsvTest, RefusesMalformedLines) {
  // Starts with one game so the test can check that a failed parse leaves the output empty.
  std::vector<ScheduleGame> games(1);
  const base::Status status = maker::ParseScheduleCsv(GetParam().csv, games);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), GetParam().message);
  EXPECT_TRUE(games.empty());
}

// The header row must be the first line; its a and h columns hold the away and home scores.
#define CSV_HEADER "season,week,game_type,gameday,weekday,gametime,away_team,home_team,a,h\n"

INSTANTIATE_TEST_SUITE_P(
    Table, ScheduleCsvTest,
    testing::Values(
        CsvCase{"no_header", "2025,1,REG,2025-09-04,Thursday,20:20,DAL,PHI,20,24\n",
                "schedule: the first line must be the column header"},
        CsvCase{"short_line", CSV_HEADER "2025,1,REG,2025-09-04,Thursday,20:20,DAL,PHI,20\n",
                "schedule line 2: expected 10 columns"},
        CsvCase{"unknown_team", CSV_HEADER "2025,1,REG,2025-09-04,Thursday,20:20,DAL,XXX,,\n",
                "schedule line 2: unknown team code"},
        CsvCase{"bad_time", CSV_HEADER "2025,1,REG,2025-09-04,Thursday,25:20,DAL,PHI,,\n",
                "schedule line 2: bad date or time"},
        CsvCase{"bad_week", CSV_HEADER "2025,x,REG,2025-09-04,Thursday,20:20,DAL,PHI,,\n",
                "schedule line 2: bad season or week"},
        CsvCase{"score_too_big", CSV_HEADER "2025,1,REG,2025-09-04,Thursday,20:20,DAL,PHI,300,0\n",
                "schedule line 2: bad score"}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace scrimlet::nfldata
