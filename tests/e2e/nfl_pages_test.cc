// The NFL Games and Top Performers pages against the demo server: the
// week played to its end, the command line's twins of the pages, and the
// double clicks that jump between the pages.

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "app/live_cycle.h"
#include "app/pages.h"
#include "app/program.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/busy.h"
#include "base/date_time.h"
#include "base/text.h"
#include "e2e/demo_server_fixture.h"
#include "platform/libzip/libzip_reader.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "views/nfl_games.h"
#include "views/top_performers.h"

namespace scrimlet::e2e {
namespace {

using Json = nlohmann::json;

// A team's points from its scoring plays of the week: touchdowns 6, field
// goals 3, safeties and defensive conversion returns 2, with 1 for a made
// kick and 2 for a converted try after a touchdown. Missed kicks count
// nothing.
int PointsOfPlays(const nfldata::SeasonStats& stats, int week, int team) {
  // Adds up every play of the given week and team; the switch below gives each play its base
  // points and the conversion is added on top of them.
  int points = 0;
  for (const nfldata::ScoringPlay& play : stats.plays) {
    // A play of another week or team, or one with a negative length, adds nothing at all, not even
    // its conversion.
    if (play.week != week || play.team != team || play.length < 0) continue;
    // Any play type other than a field goal, safety or two-point return falls to the default and
    // counts as a touchdown's 6.
    switch (play.play_type) {
      case nfldata::kPlayFieldGoal:
        points += 3;
        break;
      case nfldata::kPlaySafety:
      case nfldata::kPlayTwoPointReturn:
        points += 2;
        break;
      default:
        points += 6;
        break;
    }
    // Example: a touchdown with a made kick gives 6 + 1 = 7; a touchdown with a two-point rush
    // gives 6 + 2 = 8.
    if (play.conversion == nfldata::kXpMade) points += 1;
    if (play.conversion == nfldata::kTwoPointPass || play.conversion == nfldata::kTwoPointRush) {
      points += 2;
    }
  }
  return points;
}

// The program on a fresh home folder with league 10001 imported, talking
// to the demo server with the real client and zip reader.
class NflPagesTest : public DemoServerTest {
 protected:
  NflPagesTest()
      : program_(app::PrepareFolders(home_.path()), config_),
        platform_{http_, chat_http_, sound_, prompts_, status_, clock_, random_, zip_, busy_},
        live_(program_, platform_) {
    for (const auto& entry : std::filesystem::directory_iterator(ServerWorkFolder() + "/nfl")) {
      std::filesystem::copy_file(
          entry.path(), program_.folders.resource + "/" + entry.path().filename().string());
    }
    // Headless preparation and the import of league 10001 follow the copy, so the demo server's
    // data files are already in the resource folder when they run.
    app::PrepareHeadless(program_, platform_, 1);
    program_.options.league_id = "10001";
    // EXPECT rather than ASSERT, because fatal assertions can't be used in a constructor; a failed
    // import fails the test but lets it run on.
    EXPECT_TRUE(app::ImportLeague(program_, platform_));
  }

  // One update of the live cycle at demo time `seconds`.
  void UpdateAt(int64_t seconds) {
    // The demo clock is set before the tick, so the update reads the server's state at `seconds`;
    // run_timer and countdown are reset on every call, so each call ticks from the same settings.
    SetDemoTime(seconds);
    program_.options.run_timer = true;
    program_.live.countdown = 1;
    live_.Tick();
  }

  // The fixture's RunCli runs the command line on this fixture's home folder.
  std::string Cli(const std::string& arguments) { return RunCli(home_.path(), arguments); }

  int ScheduledGames(int week) const {
    int games = 0;
    for (const nfldata::ScheduleGame& game : program_.nfl.schedule) {
      // The comparison adds 1 for each game of season 2025 in `week` and 0 for any other.
      games += game.season == 2025 && game.week == week;
    }
    return games;
  }

  // The two teams of the selected NFL game.
  std::pair<int, int> SelectedGame() const {
    const views::NflGamesPage& page = program_.screen.nfl_games;
    const int row = page.selected_game_row;
    // A game fills two consecutive rows starting at selected_game_row, so the pair is (team of
    // that row, team of the next); callers accept a team in either place.
    return {views::NflTeamOfRow(page.rows, row), views::NflTeamOfRow(page.rows, row + 1)};
  }

  testing_support::TempDir home_;
  platform::CurlHttpClient http_;
  platform::FakeHttpClient chat_http_;
  platform::RecordingSoundPlayer sound_;
  platform::ScriptedPrompts prompts_;
  platform::RecordingStatusSink status_;
  platform::FixedClock clock_{base::EncodeDateTime(2025, 9, 7, 14, 0)};
  platform::ScriptedRandom random_;
  platform::LibzipReader zip_;
  base::BusyCounter busy_;
  app::Program program_;
  platform::Platform platform_;
  app::LiveCycle live_;
};

TEST_F(NflPagesTest, WeekPlayedToItsEndIsFinalWithThePointsOfItsScoringPlays) {
  // Demo time 30000: by then the week has been played to its end, as the test name expects.
  UpdateAt(30000);
  app::SelectPage(program_, platform_, app::kNflGamesPage);
  const views::GridModel& grid = program_.screen.nfl_games.games_unselected;
  const int games = ScheduledGames(1);
  ASSERT_GT(games, 10);
  // Row 0 is the header and each game takes two team rows, so 16 games need at least 33 rows.
  ASSERT_GE(grid.RowCount(), 1 + 2 * games);
  for (int row = 1; row <= 2 * games; ++row) {
    const int team = static_cast<int>(grid.Number(views::kTeamIdColumn, row));
    SCOPED_TRACE(nfldata::ProTeam(team).name);
    // Only odd rows, the first of each game's pair, carry the game's status text.
    if (row % 2 == 1) {
      EXPECT_EQ(grid.Text(views::kGameStatusColumn, row), "<b>Final</b>");
    }
    // Every team row, odd or even, must show the points rebuilt from the scoring plays.
    EXPECT_EQ(grid.Number(views::kNflPointsColumn, row), PointsOfPlays(program_.stats, 1, team));
  }

  // The command line lists the same games with the same points.
  const Json json = Json::parse(Cli("nfl-games --week 1 --json"));
  ASSERT_EQ(json["games"].size(), static_cast<size_t>(games));
  for (const Json& game : json["games"]) {
    EXPECT_EQ(game["state"], "final");
    for (const char* side : {"away", "home"}) {
      int team = 0;
      // The team is found by its trimmed abbreviation; if none matches, team stays 0 and the `<<
      // team` message shows it.
      for (int t = 1; t <= nfldata::kMaxTeams; ++t) {
        if (base::Trim(nfldata::ProTeam(t).abbreviation) == game[side]["team"]) team = t;
      }
      EXPECT_EQ(game[side]["points"], PointsOfPlays(program_.stats, 1, team)) << team;
    }
  }
}

TEST_F(NflPagesTest, TopTenAreTheTenHighestOfThePointsCommand) {
  UpdateAt(5200);
  std::map<int, double> points;
  std::vector<double> highest;
  for (const std::string& line : base::SplitLines(Cli("points --league 10001 --week 1"))) {
    const std::vector<std::string> cells = base::Split(line, '\t');
    // Only five-cell tab-separated lines count, with the header line skipped; cells[0] is the
    // player id and cells[4] his points.
    if (cells.size() != 5 || cells[0] == "player_id") continue;
    points[std::stoi(cells[0])] = std::stod(cells[4]);
    highest.push_back(std::stod(cells[4]));
  }
  // Reverse iterators sort the points in descending order: {3, 9, 5} becomes {9, 5, 3}, so
  // highest[i] is the i-th best.
  std::sort(highest.rbegin(), highest.rend());
  ASSERT_GE(highest.size(), 10u);

  const Json json = Json::parse(Cli("top --week 1 --limit 10 --json"));
  EXPECT_EQ(json["league"], "10001");
  ASSERT_EQ(json["players"].size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    const Json& player = json["players"][i];
    SCOPED_TRACE(player["player"].get<std::string>());
    // operator[] inserts 0 for an id the points command never listed, so such a player is compared
    // against 0.0.
    EXPECT_EQ(player["pts"].get<double>(), points[player["id"].get<int>()]);
    // Each player must also sit at his rank: the i-th listed player has the i-th highest points.
    EXPECT_EQ(player["pts"].get<double>(), highest[i]);
  }
}

TEST_F(NflPagesTest, DoubleClicksJumpBetweenThePages) {
  UpdateAt(2600);
  // A player of the owner's matchup: his NFL game.
  app::SelectPage(program_, platform_, app::kFantasyGamesPage);
  // A click on row 1, column 0 of the fantasy games grid; the detail grid read next holds that
  // matchup's players.
  app::HandleCellEvent(program_, platform_,
                       {app::Grid::kFantasyGames, app::CellAction::kClick, {1, 0}});
  const views::GridModel& detail = program_.screen.fantasy_games.detail;
  // Number takes (column, row) while CellRef is {row, column}: this reads column 4 of row 2, and
  // the double click below lands on row 2, column 1.
  const int player = static_cast<int>(detail.Number(4, 2));
  ASSERT_GT(player, 0);
  const int team = views::TeamOfPlayer(app::ViewDataOf(program_), player);
  app::HandleCellEvent(program_, platform_,
                       {app::Grid::kFantasyDetail, app::CellAction::kDoubleClick, {2, 1}});
  EXPECT_EQ(program_.screen.active_page, app::kNflGamesPage);
  const auto [away, home] = SelectedGame();
  // The player's team must be one of the two teams of the game the jump selected.
  EXPECT_TRUE(team == away || team == home) << team;

  // A franchise's owner mark in that game: the franchise's matchup.
  const views::GridModel& players = program_.screen.nfl_games.players;
  views::CellRef mark;
  int franchise = 0;
  // Rows are scanned from 2, stepping over the franchise column of each block; both loops stop at
  // the first cell with a franchise, and `mark` keeps that cell for the double click.
  for (int row = 2; row < players.RowCount() && franchise == 0; ++row) {
    for (int column = views::kNflBlockFranchise; column < players.ColumnCount();
         column += views::kNflBlockColumns) {
      mark = views::CellRef{row, column};
      franchise = views::FranchiseAtPlayersCell(app::ViewDataOf(program_), players, mark);
      if (franchise != 0) break;
    }
  }
  ASSERT_NE(franchise, 0);
  app::HandleCellEvent(program_, platform_,
                       {app::Grid::kNflPlayers, app::CellAction::kDoubleClick, mark});
  EXPECT_EQ(program_.screen.active_page, app::kFantasyGamesPage);
  const views::FantasyGamesPage& fantasy = program_.screen.fantasy_games;
  const int selected = fantasy.selected_game_row;
  // The ASSERT keeps selected - 1 from going below 0; the matchup spans the entries at selected -
  // 1 and selected, and the franchise may be on either side.
  ASSERT_GE(selected, 1);
  EXPECT_TRUE(fantasy.rows[static_cast<size_t>(selected - 1)].franchise == franchise ||
              fantasy.rows[static_cast<size_t>(selected)].franchise == franchise)
      << franchise;

  // The top performer's name: his NFL game.
  app::SelectPage(program_, platform_, app::kTopPerformersPage);
  const views::GridModel& top = program_.screen.top_performers.grid;
  // The team of the first listed top performer, read before the double click on that same row's
  // player cell.
  const int top_team =
      views::TeamOfPlayer(app::ViewDataOf(program_), views::TopPlayerOfRow(top, 1));
  app::HandleCellEvent(
      program_, platform_,
      {app::Grid::kTopList, app::CellAction::kDoubleClick, {1, views::kTopPlayerColumn}});
  EXPECT_EQ(program_.screen.active_page, app::kNflGamesPage);
  const auto [top_away, top_home] = SelectedGame();
  EXPECT_TRUE(top_team == top_away || top_team == top_home) << top_team;
}

}  // namespace
}  // namespace scrimlet::e2e
