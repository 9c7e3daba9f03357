/*
 * Handles the Top Performers page. Each handler reads the page's options and its position and game
 * selector rows from the Program, lets a views function rebuild, filter or sort
 * program.screen.top_performers, then tells the grids to redraw. Building the page computes the
 * week's points first, while selector clicks only filter the list already built.
 * TopPerformersCellEvent routes the grid events to these handlers.
 */
#include "app/top_performers_page.h"

#include "app/fantasy_games_page.h"
#include "app/nfl_games_page.h"
#include "app/subsystems.h"
#include "base/busy.h"
#include "views/selectors.h"

namespace scrimlet::app {

namespace {

constexpr const char* kNoPlayersMessage =
    "There aren't any players to display, so ALL positions and ALL games will be selected.";

views::TopSelectors SelectorsOf(const Program& program) {
  return views::TopSelectors{program.screen.position_selector.items,
                             program.screen.game_selector.items};
}

// Runs a rebuild of the list (a views function that returns whether the
// selectors left nobody and were reset) under the busy cursor, shows it,
// and tells the user of a reset.
template <typename Rebuild>
void RebuildList(Program& program, platform::Platform& platform, Rebuild rebuild) {
  // The inner block ends the busy section before the grids are redrawn and before the message box
  // can open.
  bool reset = false;
  {
    base::BusySection busy(platform.busy);
    reset = rebuild(ViewDataOf(program), TopPerformersOptionsOf(program.options),
                    SelectorsOf(program), program.screen.top_performers);
  }
  program.Notify(ProgramView::kGrids);
  // A reset means the filters left no player, so the views went back to ALL positions and ALL
  // games.
  if (reset) platform.prompts.ShowInfo(kNoPlayersMessage);
}

void ApplyTopFilter(Program& program, platform::Platform& platform) {
  RebuildList(program, platform, &views::ApplyTopFilter);
}

}  // namespace

// Copies the six top_* options, one by one, into the views' options.
views::TopPerformersOptions TopPerformersOptionsOf(const Options& o) {
  views::TopPerformersOptions options;
  options.status = o.top_status;
  options.franchise = o.top_franchise;
  options.offense = o.top_offense;
  options.tds = o.top_tds;
  options.returns = o.top_returns;
  options.defense = o.top_defense;
  return options;
}

void BuildTopPerformersPage(Program& program, platform::Platform& platform) {
  // With Run Timer on, the points are cleared before they are computed.
  CalculateScores(program, platform, program.season, program.selected_week,
                  program.options.run_timer);
  RebuildList(program, platform, &views::BuildTopPerformers);
}

void ShowTopColumnGroups(Program& program) {
  views::ShowColumnGroups(TopPerformersOptionsOf(program.options),
                          program.screen.top_performers.grid);
  program.Notify(ProgramView::kGrids);
}

void TopPerformersDoubleClick(Program& program, platform::Platform& platform, CellRef cell) {
  const views::TopPerformerRow* row = views::TopRowAt(program.screen.top_performers, cell.row);
  // A cell with no player row behind it does nothing.
  if (row == nullptr) return;
  // The player column opens the NFL game of the player's team, and the franchise column opens the
  // matchup of the franchise marked as the player's owner; other columns do nothing.
  if (cell.column == views::kTopPlayerColumn) {
    ShowNflGameOfTeam(program, platform, row->team);
  } else if (cell.column == views::kTopFranchiseColumn) {
    ShowFranchiseMatchup(program, platform, views::MarkedOwner(ViewDataOf(program), row->player));
  }
}

void TopPerformersHeaderClick(Program& program, platform::Platform&, int column) {
  views::TopPerformersHeaderClick(ViewDataOf(program), TopPerformersOptionsOf(program.options),
                                  SelectorsOf(program), program.screen.top_performers, column);
  program.Notify(ProgramView::kGrids);
}

void SortTopPerformers(Program& program, platform::Platform&, int column, bool descending) {
  views::SortTopPerformers(ViewDataOf(program), TopPerformersOptionsOf(program.options),
                           SelectorsOf(program), program.screen.top_performers, column, descending);
  program.Notify(ProgramView::kGrids);
}

void TopPositionSelectorClick(Program& program, platform::Platform& platform, int row) {
  // The selector's row count goes in with the click so the views can update the position rows; the
  // list is then filtered again without recomputing points.
  views::PositionSelectorClick(static_cast<int>(program.screen.position_selector.items.size()),
                               program.screen.top_performers.position_rows, row);
  ApplyTopFilter(program, platform);
}

void TopGameSelectorClick(Program& program, platform::Platform& platform, int row) {
  views::GameSelectorClick(program.screen.game_selector.items,
                           program.screen.top_performers.game_rows, row);
  ApplyTopFilter(program, platform);
}

void TopPerformersCellEvent(Program& program, platform::Platform& platform,
                            const CellEvent& event) {
  const bool click = event.action == CellAction::kClick;
  switch (event.grid) {
    case Grid::kTopList:
      // A click on row 0 is a header click, and other clicks in the list do nothing; every action
      // that is not a click is taken as a double click.
      if (click && event.cell.row == 0) {
        TopPerformersHeaderClick(program, platform, event.cell.column);
      } else if (!click) {
        TopPerformersDoubleClick(program, platform, event.cell);
      }
      break;
    case Grid::kTopPositions:
      if (click) TopPositionSelectorClick(program, platform, event.cell.row);
      break;
    case Grid::kTopGames:
      if (click) TopGameSelectorClick(program, platform, event.cell.row);
      break;
    default:
      break;
  }
}

}  // namespace scrimlet::app
