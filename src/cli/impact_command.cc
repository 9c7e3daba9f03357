// impact --week N [--json]: the Plays panel of the My Leagues page, every
// scoring play of the week that touched a lineup of the owner's leagues,
// newest first, with what it did in each league.

#include "app/my_leagues.h"
#include "app/startup.h"
#include "app/user_actions.h"
#include "cli/command.h"
#include "cli/grid_table.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "views/my_leagues.h"
#include "views/touchdowns.h"

namespace scrimlet::cli {

namespace {

constexpr Flag kFlags[] = {
    WeekFlag("the week to show (default: this week)"),
    {.name = "--json", .help = "print the plays as JSON"},
};

// Builds {"week", "plays"} from the My Leagues page state left by Run; each play carries one entry
// per league it affected.
Json PlaysJson(const app::Program& program) {
  const views::MyLeaguesPage& page = program.screen.my_leagues;
  const nfldata::PlayerTable& players = program.nfl.players;
  Json plays = Json::array();
  for (const views::PlayImpact& impact : page.impacts) {
    Json item;
    item["time"] = views::PlayTimeText(impact.play.game_time);
    item["team"] = impact.play.team;
    item["play"] = JsonText(views::PlayWords(players, impact.play));
    item["net"] = JsonNumber(impact.net);
    Json effects = Json::array();
    for (const views::LeagueEffect& effect : impact.effects) {
      // effect.league indexes the page's league list directly.
      const views::LeagueStarters& league = page.leagues[static_cast<size_t>(effect.league)];
      effects.push_back(Json{{"league", JsonText(league.league_id)},
                             {"name", JsonText(league.league_name)},
                             {"mine", JsonNumber(effect.mine)},
                             {"theirs", JsonNumber(effect.theirs)},
                             {"net", JsonNumber(effect.net())},
                             {"text", JsonText(views::EffectText(players, league, effect))}});
    }
    item["leagues"] = std::move(effects);
    plays.push_back(std::move(item));
  }
  // The week reported is the program's selected week, after PrepareHeadless was given --week (0
  // when not given).
  return Json{{"week", program.selected_week}, {"plays", std::move(plays)}};
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  // PrepareHeadless runs before SelectPage. Both outputs below read program.screen.my_leagues once
  // the page is selected.
  app::PrepareHeadless(program, platform, args.Int("--week"));
  app::SelectPage(program, platform, app::kMyLeaguesPage);

  std::ostream& out = runtime.out();
  if (args.Has("--json")) {
    WriteJson(out, PlaysJson(program));
    return kExitOk;
  }
  // Without --json, every row of the plays grid's first views::kPlColumns columns is printed
  // tab-separated.
  out << TabSeparated(program.screen.my_leagues.plays, views::kPlColumns);
  return kExitOk;
}

}  // namespace

extern const Command kImpactCommand{
    .name = "impact",
    .summary = "Show what each scoring play of the week did in every league of the list",
    .details =
        "Newest play first: its time, team and words, the net effect, and per league the "
        "points it gave the owner's and the opponent's starters.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
