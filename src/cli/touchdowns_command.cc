// touchdowns [--league ID] --week N [--json]: the week's scoring plays as
// the Touchdowns page lists them, game by game in kickoff order and
// within a game by the game clock, missed kicks left out. --json prints
// {"week", "league", "plays": [{"game", "time", "game_time", "team",
// "yards", "type", "players", "conversion", "conversion_players",
// "scorer", "receiver", "conversion_player", "conversion_receiver"}]}:
// ids as numbers, "game" the game's number in kickoff order.

#include "app/subsystems.h"
#include "app/user_actions.h"
#include "cli/command.h"
#include "cli/grid_table.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "cli/scored_week.h"
#include "views/touchdowns.h"

namespace scrimlet::cli {

namespace {

constexpr Flag kFlags[] = {
    LeagueFlag("the league whose owner's plays the page marks (default: the first of the league "
               "list)"),
    WeekFlag("the week", true),
    {.name = "--json", .help = "print the plays as JSON"},
};

Json PlayJson(const views::TouchdownRow& row) {
  const nfldata::ScoringPlay& play = row.play;
  Json json = Json::object();
  json["game"] = row.game;
  json["time"] = views::PlayTimeText(play.game_time);
  json["game_time"] = play.game_time;
  json["team"] = TeamAbbreviation(play.team);
  json["yards"] = play.length;
  json["type"] = nfldata::PlayTypeName(play.play_type);
  json["players"] = JsonText(row.players);
  json["conversion"] = play.conversion == nfldata::kNoConversion
                           ? Json(nullptr)
                           : Json(nfldata::ConversionName(play.conversion));
  json["conversion_players"] = JsonText(row.conversion_players);
  json["scorer"] = play.scorer;
  json["receiver"] = play.receiver;
  json["conversion_player"] = play.conversion_player;
  json["conversion_receiver"] = play.conversion_receiver;
  return json;
}

Json PlaysJson(const app::Program& program) {
  const views::TouchdownsPage& page = program.screen.touchdowns;
  Json json = Json::object();
  json["week"] = program.selected_week;
  json["league"] = LeagueIdJson(program);
  Json plays = Json::array();
  for (size_t index : page.shown) plays.push_back(PlayJson(page.rows[index]));
  json["plays"] = plays;
  return json;
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  const base::Status loaded =
      LoadPageWeek(program, platform, args.Text("--league"), args.Int("--week"));
  if (!loaded.ok()) return runtime.Fail(Utf8(loaded.message()));
  app::SelectPage(program, platform, app::kTouchdownsPage);

  const views::TouchdownsPage& page = program.screen.touchdowns;
  if (args.Has("--json")) {
    WriteJson(runtime.out(), PlaysJson(program));
    return kExitOk;
  }
  std::vector<int> table = {0};
  for (size_t i = 0; i < page.shown.size(); ++i) table.push_back(static_cast<int>(i) + 1);
  runtime.out() << GridTable(page.grid, table);
  return kExitOk;
}

}  // namespace

extern const Command kTouchdownsCommand{
    .name = "touchdowns",
    .summary = "List a week's touchdowns and field goals as the Touchdowns page does",
    .details =
        "Every scoring play of the week, game by game in kickoff order, each game's plays "
        "by the game clock; missed kicks are left out.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
