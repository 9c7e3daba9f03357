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
    {.name = "--week",
     .kind = FlagKind::kWeek,
     .value_name = "N",
     .help = "the week to show (default: this week)"},
    {.name = "--json", .help = "print the rows as JSON"},
};

// A points cell as a number; null when the cell is empty.
Json PointsJson(const views::GridModel& grid, int column, int row) {
  if (grid.Text(column, row).empty()) return Json();
  return JsonNumber(grid.Number(column, row));
}

Json RowsJson(const app::Program& program) {
  const views::GridModel& grid = program.screen.my_leagues.grid;
  Json rows = Json::array();
  for (int row = 1; row < grid.RowCount(); ++row) {
    Json item;
    item["league"] = JsonText(grid.Text(views::kMlLeagueIdColumn, row));
    item["name"] = JsonText(grid.Text(views::kMlLeagueNameColumn, row));
    item["franchise"] = program.league_list.leagues[static_cast<size_t>(row - 1)].franchise;
    item["my_franchise"] = JsonText(grid.Text(views::kMlMyFranchiseColumn, row));
    item["my_points"] = PointsJson(grid, views::kMlMyPointsColumn, row);
    item["opponent"] = JsonText(grid.Text(views::kMlOpponentColumn, row));
    item["opponent_points"] = PointsJson(grid, views::kMlOpponentPointsColumn, row);
    item["last_update"] = JsonText(grid.Text(views::kMlLastUpdatedColumn, row));
    item["my_projection"] = PointsJson(grid, views::kMlMyProjectionColumn, row);
    item["opponent_projection"] = PointsJson(grid, views::kMlOpponentProjectionColumn, row);
    // A chance from 0 to 1, as `live --json` gives it; the page shows a
    // whole percent.
    const Json percent = PointsJson(grid, views::kMlWinProbabilityColumn, row);
    item["win_probability"] =
        percent.is_null() ? Json()
                          : JsonNumber(grid.Number(views::kMlWinProbabilityColumn, row) / 100);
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
