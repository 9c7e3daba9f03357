// my-leagues --week N [--json]: the My Leagues grid as the page shows it,
// with live points from the home folder's statistics once the week has
// some.

#include "app/my_leagues.h"
#include "app/startup.h"
#include "app/user_actions.h"
#include "cli/command.h"
#include "cli/grid_table.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "views/my_leagues.h"

namespace scrimlet::cli {

namespace {

constexpr Flag kFlags[] = {
    WeekFlag("the week to show (default: this week)"),
    {.name = "--json", .help = "print the rows as JSON"},
};

Json OptionalNumber(const std::optional<double>& value) {
  return value ? JsonNumber(*value) : Json();
}

Json RowsJson(const app::Program& program) {
  Json rows = Json::array();
  for (const views::MyLeaguesRow& row : program.screen.my_leagues.rows) {
    Json item;
    item["league"] = JsonText(row.league_id);
    item["name"] = JsonText(row.league_name);
    item["franchise"] = row.franchise;
    item["my_franchise"] = JsonText(row.my_name);
    item["my_points"] = OptionalNumber(row.my_points);
    item["opponent"] = JsonText(row.opponent_name);
    item["opponent_franchise"] = row.opponent;
    item["opponent_points"] = OptionalNumber(row.opponent_points);
    item["last_update"] = JsonText(row.last_update);
    item["my_projection"] = OptionalNumber(row.my_projection);
    item["opponent_projection"] = OptionalNumber(row.opponent_projection);
    // A chance from 0 to 1, as `live --json` gives it.
    item["win_probability"] = OptionalNumber(row.win_probability);
    rows.push_back(std::move(item));
  }
  return Json{{"week", program.selected_week}, {"leagues", std::move(rows)}};
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  app::PrepareHeadless(program, platform, args.Int("--week"));
  // As the page shows it: built from the league files, then every row
  // scored live once the week has statistics.
  app::SelectPage(program, platform, app::kMyLeaguesPage);

  std::ostream& out = runtime.out();
  if (args.Has("--json")) {
    WriteJson(out, RowsJson(program));
    return kExitOk;
  }
  out << TabSeparated(program.screen.my_leagues.grid, views::kMlColumns);
  return kExitOk;
}

}  // namespace

extern const Command kMyLeaguesCommand{
    .name = "my-leagues",
    .summary = "Show every league of the list: the owner's franchise and his opponent",
    .details = "One row per league with live points of the week, tab-separated after a header.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
