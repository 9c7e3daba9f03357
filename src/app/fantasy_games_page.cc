/*
 * Connects the Fantasy Games page to the program: turns the program's options into view options,
 * scores the selected week before building the grids, and routes the page's clicks and double
 * clicks. Each handler builds fresh view options from program.options, so a grid always follows
 * the current settings. Changes to the grids end in Notify(ProgramView::kGrids) so the window
 * redraws them. ShowFranchiseMatchup builds the page, selects it and then replays a click on the
 * franchise's row.
 */
#include "app/fantasy_games_page.h"

#include "app/nfl_games_page.h"
#include "app/subsystems.h"
#include "app/user_actions.h"

namespace scrimlet::app {

// Copies the page's display flags one by one; show_jersey is filled from show_jersey_numbers, the
// one field whose name differs.
views::FantasyGamesOptions FantasyGamesOptionsOf(const Options& o) {
  views::FantasyGamesOptions options;
  options.potential_bench = o.potential_bench;
  options.offense_defense = o.offense_defense;
  options.two_franchises = o.two_franchises;
  options.stats_detail = o.stats_detail;
  options.starters_only = o.starters_only;
  options.separate_starters = o.separate_starters;
  options.indicate_shoulda = o.indicate_shoulda;
  options.time_line = o.time_line;
  options.time_line_cumulative = o.time_line_cumulative;
  options.stats_detail_only_active = o.stats_detail_only_active;
  options.hide_minutes_pie_chart = o.hide_minutes_pie_chart;
  options.sort_by_total_points = o.sort_by_total_points;
  options.show_jersey = o.show_jersey_numbers;
  return options;
}

void BuildFantasyGamesPage(Program& program, platform::Platform& platform) {
  // Scoring comes first so the grid is built from points of the selected week, not from an earlier
  // scoring.
  ScoreWeek(program, platform, program.selected_week);
  views::BuildFantasyGamesGrid(ViewDataOf(program), FantasyGamesOptionsOf(program.options),
                               program.screen.fantasy_games);
  program.Notify(ProgramView::kGrids);
}

void FantasyGamesClick(Program& program, platform::Platform&, CellRef cell) {
  views::GamesGridClick(ViewDataOf(program), FantasyGamesOptionsOf(program.options),
                        program.screen.fantasy_games, cell);
  program.Notify(ProgramView::kGrids);
}

void FantasyGamesDoubleClick(Program& program, platform::Platform& platform, CellRef cell) {
  const int player = views::DetailPlayerAt(program.screen.fantasy_games.detail, cell);
  // A 0 from DetailPlayerAt is taken as no player at the cell, so nothing is opened.
  if (player == 0) return;
  ShowNflGameOfTeam(program, platform, views::TeamOfPlayer(ViewDataOf(program), player));
}

void SelectFranchiseRow(Program& program, platform::Platform&) {
  // Redraws only when the view reports that it changed the selection.
  if (views::SelectFranchiseRow(ViewDataOf(program), FantasyGamesOptionsOf(program.options),
                                program.screen.fantasy_games)) {
    program.Notify(ProgramView::kGrids);
  }
}

void ShowFranchiseMatchup(Program& program, platform::Platform& platform, int franchise) {
  // Franchises are counted from 1; 0 or a negative number leaves the page untouched.
  if (franchise < 1) return;
  BuildPageContent(program, platform, kFantasyGamesPage);
  // A franchise with no row stops here, before the page is switched, so the user stays where they
  // were.
  if (views::FantasyGamesRowOf(program.screen.fantasy_games, franchise) == 0) return;
  SelectPage(program, platform, kFantasyGamesPage);
  // The page's build may have sorted the rows and selected the owner's
  // franchise; the row is looked up again in what it shows now.
  if (const int row = views::FantasyGamesRowOf(program.screen.fantasy_games, franchise); row != 0) {
    // Uses the same path as a user's click on the franchise column, so the detail grid fills just
    // as it would by hand.
    FantasyGamesClick(program, platform, CellRef{row, views::kFranchiseColumn});
  }
}

void FantasyGamesCellEvent(Program& program, platform::Platform& platform, const CellEvent& event) {
  // Any other grid or action is ignored.
  if (event.grid == Grid::kFantasyGames && event.action == CellAction::kClick) {
    FantasyGamesClick(program, platform, event.cell);
  } else if (event.grid == Grid::kFantasyDetail && event.action == CellAction::kDoubleClick) {
    FantasyGamesDoubleClick(program, platform, event.cell);
  }
}

}  // namespace scrimlet::app
