// The NFL Games and Top Performers pages: their builds in the page
// dispatch, and what clicks on them (and the jumps between the pages) do.

#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/calendar.h"
#include "base/seasons.h"
#include "league/pool_rules.h"
#include "nfldata/player_pool.h"
#include "nfldata/teams.h"
#include "views/fantasy_games.h"
#include "views/nfl_games.h"
#include "views/selectors.h"
#include "views/top_performers.h"

namespace scrimlet::app {

namespace {

// Shown after the Top Performers view reports that the selectors left nobody and were reset.
constexpr const char* kNoPlayersMessage =
    "There aren't any players to display, so ALL positions and ALL games will be selected.";

// Pairs the current position and game selector items; which rows are chosen is held separately in
// screen.top_performers.
views::TopSelectors SelectorsOf(const Program& program) {
  return views::TopSelectors{program.screen.position_selector.items,
                             program.screen.game_selector.items};
}

// Every NFL team's players as of the end of the selected week.
void BuildNflTeamRostersOfWeek(Program& program, platform::Platform& platform) {
  const nfldata::PoolRules rules = league::PoolRulesOf(program.session.league);
  const base::DateTime week_end =
      base::SeasonCalendar::Get().WeekEnd(program.season, program.selected_week);
  // Team numbers run from 1 through kMaxTeams inclusive, and all of them share the same week end
  // and the same clock reading.
  for (int team = 1; team <= nfldata::kMaxTeams; ++team) {
    nfldata::BuildNflTeamRosters(program.nfl, rules, team, week_end, platform.clock.Now());
  }
}

// Applies the Top Performers selectors, telling the user when a selection
// left nobody and was reset.
void ApplyTopFilter(Program& program, platform::Platform& platform) {
  // The busy state covers only the view's filtering. The grids are redrawn before the message box,
  // so the user sees the reset selection behind it.
  platform.busy.BeginBusy();
  const bool reset = views::ApplyTopFilter(ViewDataOf(program), SelectorsOf(program),
                                           program.screen.top_performers);
  platform.busy.EndBusy();
  program.Notify(ProgramView::kGrids);
  if (reset) platform.prompts.ShowInfo(kNoPlayersMessage);
}

// Shows the NFL game of `team` on the NFL Games page, when the week has
// one.
void ShowNflGameOfTeam(Program& program, platform::Platform& platform, int team) {
  // A team outside 1..TeamsInSeason for the season, such as 0, changes nothing.
  if (team < 1 || team > base::TeamsInSeason(program.season)) return;
  // The page is built before the lookup so that NflGamesRowOfTeam searches this week's games.
  BuildNflGamesPage(program, platform);
  const int row = views::NflGamesRowOfTeam(program.screen.nfl_games, team);
  // 0 means the team has no row this week; the page was rebuilt but stays hidden.
  if (row == 0) return;
  // The build that showing the page runs selects the game.
  program.screen.nfl_games.selected_game_row = row % 2 == 1 ? row : row - 1;
  SelectPage(program, platform, kNflGamesPage);
}

// Shows the matchup of the franchise named in an owner mark on the Fantasy
// Games page, when the mark names one that the page lists.
void ShowFranchiseOfOwnerMark(Program& program, platform::Platform& platform,
                              const std::string& mark) {
  // An empty name means the mark names no franchise, and nothing changes.
  const std::string name = views::FranchiseNameOfOwnerMark(mark);
  if (name.empty()) return;
  // Scans rows from 1 upward for an exact match in the franchise column and returns 0 when no row
  // matches.
  auto row_of_name = [&program, &name] {
    const views::GridModel& games = program.screen.fantasy_games.games_unselected;
    for (int row = 1; row < games.RowCount(); ++row) {
      if (games.Text(views::kFranchiseColumn, row) == name) return row;
    }
    return 0;
  };
  // The page is built before the first lookup so the search runs on the current week's list.
  BuildPageContent(program, platform, kFantasyGamesPage);
  // When no row matches, the Fantasy Games page is built but not switched to.
  if (row_of_name() == 0) return;
  SelectPage(program, platform, kFantasyGamesPage);
  // The page's build may have sorted the rows and selected the owner's
  // franchise; the row is looked up again in what it shows now.
  if (const int row = row_of_name(); row != 0) FantasyGamesClick(program, platform, row, 0);
}

}  // namespace

// Copies the five option fields that the NFL Games view reads.
views::NflGamesOptions NflGamesOptionsOf(const Options& o) {
  views::NflGamesOptions options;
  options.show_quarters = o.show_quarters;
  options.stats_detail = o.stats_detail_nfl;
  options.only_players_with_stats = o.only_players_with_stats;
  options.franchise = o.franchise_nfl;
  options.show_jersey = o.show_jersey_numbers;
  return options;
}

// Copies the six top_ option fields that the Top Performers build and ShowTopColumnGroups read.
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

// Points come first and rosters second, so the grid built from ViewDataOf sees this week's
// numbers.
void BuildNflGamesPage(Program& program, platform::Platform& platform) {
  CalculateScores(program, platform, program.season, program.selected_week, true);
  BuildNflTeamRostersOfWeek(program, platform);
  views::BuildNFLGamesGrid(ViewDataOf(program), NflGamesOptionsOf(program.options),
                           program.screen.nfl_games);
  program.Notify(ProgramView::kGrids);
}

// Points are recomputed first, then the view is built under the busy state. A reset selection is
// reported only after the grids have been redrawn.
void BuildTopPerformersPage(Program& program, platform::Platform& platform) {
  CalculateScores(program, platform, program.season, program.selected_week,
                  program.options.run_timer);
  platform.busy.BeginBusy();
  const bool reset =
      views::BuildTopPerformers(ViewDataOf(program), TopPerformersOptionsOf(program.options),
                                SelectorsOf(program), program.screen.top_performers);
  platform.busy.EndBusy();
  program.Notify(ProgramView::kGrids);
  if (reset) platform.prompts.ShowInfo(kNoPlayersMessage);
}

// Changes only which column groups are shown; nothing is recalculated.
void ShowTopColumnGroups(Program& program) {
  views::ShowColumnGroups(TopPerformersOptionsOf(program.options),
                          program.screen.top_performers.grid);
  program.Notify(ProgramView::kGrids);
}

void NflGamesClick(Program& program, platform::Platform&, int row, int column) {
  views::NflGamesGridClick(ViewDataOf(program), NflGamesOptionsOf(program.options),
                           program.screen.nfl_games, row, column);
  program.Notify(ProgramView::kGrids);
}

// Acts only on a column whose row 1 reads "Franchise" once PlainText has stripped it; rows below 1
// are ignored.
void NflGamesDoubleClick(Program& program, platform::Platform& platform, int row, int column) {
  const views::GridModel& players = program.screen.nfl_games.players;
  if (row < 1 || views::PlainText(players.Text(column, 1)) != "Franchise") return;
  const std::string mark = players.Text(column, row);
  ShowFranchiseOfOwnerMark(program, platform, mark);
}

void FantasyGamesDoubleClick(Program& program, platform::Platform& platform, int row, int column) {
  const int player = views::DetailPlayerAt(program.screen.fantasy_games.detail, row, column);
  // 0 means the clicked cell holds no player.
  if (player == 0) return;
  ShowNflGameOfTeam(program, platform, views::TeamOfPlayer(ViewDataOf(program), player));
}

void TopPerformersDoubleClick(Program& program, platform::Platform& platform, int row, int column) {
  const views::GridModel& grid = program.screen.top_performers.grid;
  // Only rows 1 through RowCount() - 1 are acted on.
  if (row < 1 || row >= grid.RowCount()) return;
  if (column == views::kTopPlayerColumn) {
    // The team comes from the row's kTopTeamKey key rather than from the cell's text.
    ShowNflGameOfTeam(program, platform, static_cast<int>(grid.RowKey(row, views::kTopTeamKey)));
  } else if (column == views::kTopFranchiseColumn) {
    const std::string mark = grid.Text(column, row);
    ShowFranchiseOfOwnerMark(program, platform, mark);
  }
}

// The selectors are passed along so the view can apply the current position and game choices.
void TopPerformersHeaderClick(Program& program, platform::Platform&, int column) {
  views::TopPerformersHeaderClick(ViewDataOf(program), SelectorsOf(program),
                                  program.screen.top_performers, column);
  program.Notify(ProgramView::kGrids);
}

// The selectors are passed along so that sorting applies the current position and game choices.
void SortTopPerformers(Program& program, platform::Platform&, int column, bool descending) {
  views::SortTopPerformers(ViewDataOf(program), SelectorsOf(program), program.screen.top_performers,
                           column, descending);
  program.Notify(ProgramView::kGrids);
}

// The click updates position_rows against the item count, then the filter is reapplied with its
// busy state and a possible reset message.
void TopPositionSelectorClick(Program& program, platform::Platform& platform, int row) {
  views::PositionSelectorClick(static_cast<int>(program.screen.position_selector.items.size()),
                               program.screen.top_performers.position_rows, row);
  ApplyTopFilter(program, platform);
}

// The click updates game_rows from the items, then the filter is reapplied with its busy state and
// a possible reset message.
void TopGameSelectorClick(Program& program, platform::Platform& platform, int row) {
  views::GameSelectorClick(program.screen.game_selector.items,
                           program.screen.top_performers.game_rows, row);
  ApplyTopFilter(program, platform);
}

}  // namespace scrimlet::app
