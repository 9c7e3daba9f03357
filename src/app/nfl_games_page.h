// The NFL Games page: its build, its clicks and its options.

#ifndef SCRIMLET_APP_NFL_GAMES_PAGE_H_
#define SCRIMLET_APP_NFL_GAMES_PAGE_H_

#include "app/options.h"
#include "app/pages.h"
#include "app/program.h"
#include "platform/platform.h"
#include "views/nfl_games.h"

namespace scrimlet::app {

// The page's options.
views::NflGamesOptions NflGamesOptionsOf(const Options& options);

// The week's points computed afresh, the rosters of the NFL teams as of
// the end of the week, then the page's grids.
void BuildNflGamesPage(Program& program, platform::Platform& platform);

// A click on the games grid: the clicked game's players fill the players
// grid.
void NflGamesClick(Program& program, platform::Platform& platform, CellRef cell);

// A double click on the players grid: on an owner mark, the Fantasy Games
// page shows that franchise's matchup.
void NflGamesDoubleClick(Program& program, platform::Platform& platform, CellRef cell);

// Shows the page with the NFL game of `team`, when the week has one.
void ShowNflGameOfTeam(Program& program, platform::Platform& platform, int team);

// The page's grids' clicks.
void NflGamesCellEvent(Program& program, platform::Platform& platform, const CellEvent& event);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_NFL_GAMES_PAGE_H_
