// The Fantasy Games page: its build, its clicks and its options.

#ifndef SCRIMLET_APP_FANTASY_GAMES_PAGE_H_
#define SCRIMLET_APP_FANTASY_GAMES_PAGE_H_

#include "app/options.h"
#include "app/pages.h"
#include "app/program.h"
#include "platform/platform.h"
#include "views/fantasy_games.h"

namespace scrimlet::app {

// The page's options.
views::FantasyGamesOptions FantasyGamesOptionsOf(const Options& options);

// The week scored afresh, then the games grid and the detail grid of the
// selected pair.
void BuildFantasyGamesPage(Program& program, platform::Platform& platform);

// A click on the games grid: the clicked franchise (and with "Two" its
// partner) fills the detail grid.
void FantasyGamesClick(Program& program, platform::Platform& platform, CellRef cell);

// A double click on the detail grid: on a player, the NFL Games page
// shows his NFL game.
void FantasyGamesDoubleClick(Program& program, platform::Platform& platform, CellRef cell);

// Shows the owner's matchup, when the owner has chosen a franchise.
void SelectFranchiseRow(Program& program, platform::Platform& platform);

// Shows the page with the matchup of `franchise`, when the page lists it.
void ShowFranchiseMatchup(Program& program, platform::Platform& platform, int franchise);

// The page's grids' clicks.
void FantasyGamesCellEvent(Program& program, platform::Platform& platform, const CellEvent& event);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_FANTASY_GAMES_PAGE_H_
