// top [--league ID] --week N [--position POS]... [--sort COLUMN]
// [--limit N] [--json]: the week's players as the Top Performers page
// lists them, highest points first (or by --sort COLUMN, highest first),
// narrowed to the positions given; every column of the page, aligned.
// --json prints {"week", "league", "sort", "players": [{"rank", "id",
// and one key per column: "pos", "player", ... "pd"}]}, numbers as
// numbers and the other cells as their text.

#include <algorithm>

#include "app/subsystems.h"
#include "app/top_performers_page.h"
#include "app/user_actions.h"
#include "base/text.h"
#include "cli/command.h"
#include "cli/grid_table.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "cli/scored_week.h"
#include "views/top_performers.h"

namespace scrimlet::cli {

namespace {

// The limit is bounded 1..100000 by the flag parser, so a given --limit is never zero or negative.
constexpr Flag kFlags[] = {
    LeagueFlag("the league whose points the page shows (default: the first of the league list)"),
    WeekFlag("the week", true),
    {.name = "--position",
     .kind = FlagKind::kText,
     .value_name = "POS",
     .help = "list only this position (with the positions the league groups into it)",
     .repeats = true},
    {.name = "--sort",
     .kind = FlagKind::kText,
     .value_name = "COLUMN",
     .help = "sort by this column, highest first (default: pts)"},
    {.name = "--limit",
     .kind = FlagKind::kInt,
     .value_name = "N",
     .help = "list at most N players",
     .min = 1,
     .max = 100000},
    {.name = "--json", .help = "print the players as JSON"},
};

// Lists the keys of the columns before the id column, which are the only ones --sort accepts; it
// fills the usage error's text.
std::string ColumnKeys() {
  std::string keys;
  for (int c = 0; c < views::kTopPlayerIdColumn; ++c) {
    keys += (keys.empty() ? "" : ", ") + views::TopColumnKey(c);
  }
  return keys;
}

// The selector row of a position, -1 when the selector has none.
int PositionRow(const std::vector<std::string>& items, const std::string& position) {
  // Comparison ignores surrounding blanks and case, so " rb" matches "RB"; row 0 is never matched
  // and the first matching row wins.
  const std::string wanted = base::UpperCase(base::Trim(position));
  for (size_t row = 1; row < items.size(); ++row) {
    if (base::UpperCase(base::Trim(items[row])) == wanted) return static_cast<int>(row);
  }
  return -1;
}

// Chooses the positions in the selector as clicks on their rows would.
bool SelectPositions(Runtime& runtime, const std::vector<std::string>& positions) {
  app::Program& program = runtime.program();
  for (const std::string& position : positions) {
    // The items are read inside the loop so each lookup sees the selector as the previous click
    // left it.
    const std::vector<std::string>& items = program.screen.position_selector.items;
    const int row = PositionRow(items, position);
    if (row < 0) {
      std::string known;
      for (size_t r = 1; r < items.size(); ++r) known += (known.empty() ? "" : ", ") + items[r];
      // The error lists the selector's rows from 1 on; positions given before the unknown one have
      // already been clicked.
      runtime.UsageError("the league lists no position " + Utf8(position) + " (it lists " +
                         Utf8(known) + ")");
      return false;
    }
    app::TopPositionSelectorClick(program, runtime.platform(), row);
  }
  return true;
}

// Builds one object per rank 1..rows; rows never exceeds the shown count, so each rank has a row.
Json PlayersJson(const app::Program& program, int rows) {
  const views::TopPerformersPage& page = program.screen.top_performers;
  const views::ViewData data = app::ViewDataOf(program);
  Json json = Json::object();
  json["week"] = program.selected_week;
  json["league"] = LeagueIdJson(program);
  json["sort"] = views::TopColumnKey(page.sort_column);
  Json players = Json::array();
  for (int rank = 1; rank <= rows; ++rank) {
    const views::TopPerformerRow& row = *views::TopRowAt(page, rank);
    Json player = Json::object();
    player["rank"] = rank;
    player["id"] = row.player;
    for (int c = 0; c < views::kTopPlayerIdColumn; ++c) {
      // Number columns become JSON numbers and the rest the cell's text, under the same keys
      // --sort takes.
      player[views::TopColumnKey(c)] = views::TopNumberColumn(c)
                                           ? JsonNumber(views::TopCellNumber(row, c))
                                           : JsonText(views::TopCellText(data, row, c));
    }
    players.push_back(player);
  }
  json["players"] = players;
  return json;
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  // Defaults to the points column; an unknown key gives a negative column, and the id column is
  // rejected too.
  int sort_column = views::kTopPointsColumn;
  if (args.Has("--sort")) {
    sort_column = views::TopColumnOfKey(args.Text("--sort"));
    if (sort_column < 0 || sort_column == views::kTopPlayerIdColumn) {
      return runtime.UsageError("--sort takes one of " + ColumnKeys());
    }
  }
  const base::Status loaded =
      LoadPageWeek(program, platform, args.Text("--league"), args.Int("--week"));
  if (!loaded.ok()) return runtime.Fail(Utf8(loaded.message()));
  // The page is chosen before the positions are clicked and the sort applied, since both act on
  // the Top Performers page.
  app::SelectPage(program, platform, app::kTopPerformersPage);
  // SelectPositions has already reported the usage error, so only the exit code is returned here.
  if (!SelectPositions(runtime, args.Texts("--position"))) return kExitUsage;
  app::SortTopPerformers(program, platform, sort_column, true);

  const views::GridModel& grid = program.screen.top_performers.grid;
  const int listed = static_cast<int>(program.screen.top_performers.shown.size());
  // The limit is clipped to the players shown: --limit 50 with 30 shown prints 30.
  const int rows = args.Has("--limit") ? std::min(args.Int("--limit"), listed) : listed;
  if (args.Has("--json")) {
    WriteJson(runtime.out(), PlayersJson(program, rows));
  } else {
    // Holds 0 followed by ranks 1..rows, so rows 3 gives {0, 1, 2, 3}.
    std::vector<int> table(static_cast<size_t>(rows) + 1);
    for (int i = 0; i <= rows; ++i) table[static_cast<size_t>(i)] = i;
    runtime.out() << GridTable(grid, table);
  }
  return kExitOk;
}

}  // namespace

extern const Command kTopCommand{
    .name = "top",
    .summary = "List a week's top performers as the Top Performers page does",
    .details =
        "Every player and team unit the league scores, highest points first. Columns "
        "for --sort: pos, player, team, pts, status, franchise, cmp, att, pass-yds, int, "
        "rush, rush-yds, rec, rec-yds, tgt, xp, scores, pr, pr-yds, kr, kr-yds, punts, tk, "
        "sk, def-int, def-int-yds, pd.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
