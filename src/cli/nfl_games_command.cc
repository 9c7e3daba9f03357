// nfl-games [--league ID] --week N [--quarters] [--json]: the week's NFL
// games as the NFL Games page lists them, two lines a game (away team,
// then home team) with the points, the status of the game on the away
// line and the down and distance on the home line; the teams on their bye
// last; "*" marks the team with the ball. --quarters adds the points by
// quarter. --json prints the games as
// JSON: {"week", "league", "games": [{"state", "status", "situation",
// "away": {"team", "name", "points", "quarters", "has_ball",
// "red_zone"}, "home": {...}}], "byes": ["ABR", ...]}.

#include "app/subsystems.h"
#include "app/user_actions.h"
#include "cli/command.h"
#include "cli/grid_table.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "cli/scored_week.h"
#include "nfldata/teams.h"
#include "views/nfl_games.h"

namespace scrimlet::cli {

namespace {

constexpr Flag kFlags[] = {
    LeagueFlag("the league whose points the page shows (default: the first of the league list)"),
    WeekFlag("the week", true),
    {.name = "--quarters", .help = "add the points by quarter"},
    {.name = "--json", .help = "print the games as JSON"},
};

int TeamOfRow(const views::GridModel& grid, int row) {
  return static_cast<int>(grid.Number(views::kTeamIdColumn, row));
}

// Games stand in pairs of rows with a score; the teams on their bye follow
// with none.
bool IsGameRow(const views::GridModel& grid, int row) {
  return !grid.Text(views::kNflPointsColumn, row).empty();
}

// How far the game of the row has come, as the page colours it.
std::string GameState(const views::GridModel& grid, int row) {
  const std::optional<views::Colour>& background = grid.At(views::kNflTeamColumn, row).background;
  if (background == views::colours::kWindow) return "final";
  if (background == views::colours::kMoneyGreen) return "in progress";
  return "not started";
}

Json TeamJson(const views::GridModel& grid, int row) {
  const int team = TeamOfRow(grid, row);
  const views::Cell& name = grid.At(views::kNflTeamColumn, row);
  Json json = Json::object();
  json["team"] = TeamAbbreviation(team);
  json["name"] = JsonText(nfldata::ProTeam(team).name);
  json["points"] = static_cast<int>(grid.Number(views::kNflPointsColumn, row));
  Json quarters = Json::array();
  for (int c = views::kFirstQuarterColumn; c <= views::kLastQuarterColumn; ++c) {
    quarters.push_back(static_cast<int>(grid.Number(c, row)));
  }
  json["quarters"] = quarters;
  json["has_ball"] = name.text.find("possession.gif") != std::string::npos;
  json["red_zone"] = name.font_colour == views::colours::kRed;
  return json;
}

Json GamesJson(const app::Program& program, const views::GridModel& grid) {
  Json json = Json::object();
  json["week"] = program.selected_week;
  json["league"] = program.session.league.settings.league_loaded
                       ? JsonText(program.session.league.settings.league_id)
                       : Json(nullptr);
  Json games = Json::array();
  Json byes = Json::array();
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (!IsGameRow(grid, row)) {
      byes.push_back(TeamAbbreviation(TeamOfRow(grid, row)));
      continue;
    }
    Json game = Json::object();
    game["state"] = GameState(grid, row);
    game["status"] = CellText(grid, views::kGameStatusColumn, row);
    game["situation"] = CellText(grid, views::kGameStatusColumn, row + 1);
    game["away"] = TeamJson(grid, row);
    game["home"] = TeamJson(grid, row + 1);
    games.push_back(game);
    ++row;
  }
  json["games"] = games;
  json["byes"] = byes;
  return json;
}

// The header, then each game's two rows followed by a blank line, then
// the byes.
std::vector<int> TableRows(const views::GridModel& grid) {
  std::vector<int> rows = {0};
  for (int row = 1; row < grid.RowCount(); ++row) {
    rows.push_back(row);
    if (IsGameRow(grid, row) && row % 2 == 0) rows.push_back(kBlankLine);
  }
  if (rows.back() == kBlankLine) rows.pop_back();
  return rows;
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  const base::Status loaded =
      LoadPageWeek(program, platform, args.Text("--league"), args.Int("--week"));
  if (!loaded.ok()) return runtime.Fail(Utf8(loaded.message()));
  app::SelectPage(program, platform, app::kNflGamesPage);
  if (args.Has("--quarters"))
    app::ChangeOption(program, platform, &app::Options::show_quarters, true);

  const views::GridModel& grid = program.screen.nfl_games.games_unselected;
  if (args.Has("--json")) {
    WriteJson(runtime.out(), GamesJson(program, grid));
  } else {
    runtime.out() << GridTable(grid, TableRows(grid));
  }
  return kExitOk;
}

}  // namespace

extern const Command kNflGamesCommand{
    .name = "nfl-games",
    .summary = "Show a week's NFL games as the NFL Games page does",
    .details =
        "Two lines a game, away team first: points, the game's status and the down and "
        "distance; teams on their bye last.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
