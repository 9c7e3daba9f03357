/*
 * Builds the NFL Games page and routes clicks on its two grids. A build recomputes the selected
 * week's points, rebuilds every NFL team's roster as of the end of that week, then fills the games
 * grid from the program's view data and notifies the window that its grids changed.
 * NflGamesCellEvent passes on only single clicks on the games grid and double clicks on the
 * players grid; other grid events are ignored. ShowNflGameOfTeam runs a full build before it looks
 * up the team's row, so the lookup searches the current week's grid.
 */
#include "app/nfl_games_page.h"

#include "app/fantasy_games_page.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/calendar.h"
#include "base/seasons.h"
#include "league/pool_rules.h"
#include "nfldata/player_pool.h"
#include "nfldata/teams.h"

namespace scrimlet::app {

namespace {

// Every NFL team's players as of the end of the selected week.
void BuildNflTeamRostersOfWeek(Program& program, platform::Platform& platform) {
  const nfldata::PoolRules rules = league::PoolRulesOf(program.session.league);
  const base::DateTime week_end =
      base::SeasonCalendar::Get().WeekEnd(program.season, program.selected_week);
  // Team numbers run from 1 through kMaxTeams inclusive, and every team is rebuilt with the same
  // week end and the current clock time.
  for (int team = 1; team <= nfldata::kMaxTeams; ++team) {
    nfldata::BuildNflTeamRosters(program.nfl, rules, team, week_end, platform.clock.Now());
  }
}

}  // namespace

views::NflGamesOptions NflGamesOptionsOf(const Options& o) {
  views::NflGamesOptions options;
  options.show_quarters = o.show_quarters;
  options.stats_detail = o.stats_detail_nfl;
  options.only_players_with_stats = o.only_players_with_stats;
  options.franchise = o.franchise_nfl;
  options.show_jersey = o.show_jersey_numbers;
  return options;
}

void BuildNflGamesPage(Program& program, platform::Platform& platform) {
  // Points come first and rosters second, so the grid built from ViewDataOf sees this week's
  // numbers.
  CalculateScores(program, platform, program.season, program.selected_week, true);
  BuildNflTeamRostersOfWeek(program, platform);
  views::BuildNFLGamesGrid(ViewDataOf(program), NflGamesOptionsOf(program.options),
                           program.screen.nfl_games);
  program.Notify(ProgramView::kGrids);
}

void NflGamesClick(Program& program, platform::Platform&, CellRef cell) {
  views::NflGamesGridClick(ViewDataOf(program), NflGamesOptionsOf(program.options),
                           program.screen.nfl_games, cell);
  program.Notify(ProgramView::kGrids);
}

void NflGamesDoubleClick(Program& program, platform::Platform& platform, CellRef cell) {
  const int franchise =
      views::FranchiseAtPlayersCell(ViewDataOf(program), program.screen.nfl_games.players, cell);
  ShowFranchiseMatchup(program, platform, franchise);
}

void ShowNflGameOfTeam(Program& program, platform::Platform& platform, int team) {
  // A team outside 1..TeamsInSeason for the season, such as 0, changes nothing.
  if (team < 1 || team > base::TeamsInSeason(program.season)) return;
  BuildNflGamesPage(program, platform);
  const int row = views::NflGamesRowOfTeam(program.screen.nfl_games, team);
  // 0 means the freshly built grid has no row for the team, so the page is built but not switched
  // to.
  if (row == 0) return;
  // The build that showing the page runs selects the game.
  program.screen.nfl_games.selected_game_row = row % 2 == 1 ? row : row - 1;
  SelectPage(program, platform, kNflGamesPage);
}

void NflGamesCellEvent(Program& program, platform::Platform& platform, const CellEvent& event) {
  // Any other pairing of grid and action falls through and does nothing.
  if (event.grid == Grid::kNflGames && event.action == CellAction::kClick) {
    NflGamesClick(program, platform, event.cell);
  } else if (event.grid == Grid::kNflPlayers && event.action == CellAction::kDoubleClick) {
    NflGamesDoubleClick(program, platform, event.cell);
  }
}

}  // namespace scrimlet::app
