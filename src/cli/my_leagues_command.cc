// my-leagues --week N [--json]: the My Leagues grid as the page shows it,
// with live points from the home folder's statistics once the week has
// some.

#include "app/my_leagues.h"
#include "app/startup.h"
#include "app/user_actions.h"
#include "board/board_model.h"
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

Json RowsJson(const app::Program& program) {
  Json rows = Json::array();
  for (const views::MyLeaguesRow& row : program.screen.my_leagues.rows) {
    rows.push_back(board::MyLeaguesRowJson(row));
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
