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

const char* StateName(views::NflGameState state) {
  switch (state) {
    case views::NflGameState::kFinal:
      return "final";
    case views::NflGameState::kInProgress:
      return "in progress";
    case views::NflGameState::kNotStarted:
      break;
  }
  return "not started";
}

Json TeamJson(const views::NflTeamLine& line) {
  Json json = Json::object();
  json["team"] = TeamAbbreviation(line.team);
  json["name"] = JsonText(nfldata::ProTeam(line.team).name);
  json["points"] = line.points;
  json["quarters"] = line.quarters;
  json["has_ball"] = line.has_ball;
  json["red_zone"] = line.red_zone;
  return json;
}

Json GamesJson(const app::Program& program, const views::NflGamesRows& rows) {
  Json json = Json::object();
  json["week"] = program.selected_week;
  json["league"] = LeagueIdJson(program);
  Json games = Json::array();
  for (const views::NflGameRow& row : rows.games) {
    Json game = Json::object();
    game["state"] = StateName(row.state);
    game["status"] = JsonText(row.status.Plain());
    game["situation"] = JsonText(row.situation);
    game["away"] = TeamJson(row.away);
    game["home"] = TeamJson(row.home);
    games.push_back(game);
  }
  Json byes = Json::array();
  for (int team : rows.byes) byes.push_back(TeamAbbreviation(team));
  json["games"] = games;
  json["byes"] = byes;
  return json;
}

// The header, then each game's two rows followed by a blank line, then
// the byes.
std::vector<int> TableRows(const views::NflGamesRows& games) {
  std::vector<int> rows = {0};
  int row = 0;
  for (size_t i = 0; i < games.games.size(); ++i) {
    rows.push_back(++row);
    rows.push_back(++row);
    rows.push_back(kBlankLine);
  }
  for (size_t i = 0; i < games.byes.size(); ++i) rows.push_back(++row);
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

  const views::NflGamesPage& page = program.screen.nfl_games;
  if (args.Has("--json")) {
    WriteJson(runtime.out(), GamesJson(program, page.rows));
  } else {
    runtime.out() << GridTable(page.games_unselected, TableRows(page.rows));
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
