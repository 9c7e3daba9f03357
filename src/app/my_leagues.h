// The My Leagues page: the summary grid of the owner's leagues, its
// buttons and the Plays panel.

#ifndef SCRIMLET_APP_MY_LEAGUES_H_
#define SCRIMLET_APP_MY_LEAGUES_H_

#include "app/pages.h"
#include "app/program.h"
#include "platform/platform.h"

namespace scrimlet::app {

// Rebuilds the grid from the league files when the rebuild flag is set or
// the selected week is not the one it shows, and gathers the lineups the
// Plays panel reads; then clears the flag and rebuilds the Plays panel.
// The points shown are those the files hold, and the league on screen is
// left alone. Returns whether the grid was rebuilt.
bool BuildMyLeaguesGrid(Program& program, platform::Platform& platform);

// Every row with live points, as MyLeaguesRowClick gives them, when the
// selected week has statistics; the selection is kept and the league on
// screen loaded back once at the end.
void RefreshMyLeaguesRows(Program& program, platform::Platform& platform);

// The page change of the My Leagues page: BuildMyLeaguesGrid, and after a
// rebuild RefreshMyLeaguesRows, since the files hold the league host's
// points, which lag behind a week being played.
void ShowMyLeagues(Program& program, platform::Platform& platform);

// Recomputes the Plays panel from the season's statistics (loaded first
// when they are not in memory) and the lineups gathered by the last grid
// build.
void BuildPlaysPanel(Program& program, platform::Platform& platform);

// The grid's selected row (0 for none) and its row count, header
// included.
int MyLeaguesSelectedRow(const Program& program);
int MyLeaguesRowCount(const Program& program);

// A click on row `row` of the grid: the row is selected, and its league
// scored live and its row repainted.
void MyLeaguesRowClick(Program& program, platform::Platform& platform, int row);

// The live cycle's rotation: the row after the one it refreshed last
// (the first after the last) is scored live and repainted. The owner's
// selection stays where he put it.
void RotateMyLeagues(Program& program, platform::Platform& platform);

// The grid's clicks.
void MyLeaguesCellEvent(Program& program, platform::Platform& platform, const CellEvent& event);

// "Remove League...": asks, and on Yes takes the league of grid row `row`
// off the list (its file stays), saves and reloads the list and shows the
// page again (ShowMyLeagues). Returns whether it was removed.
bool RemoveLeague(Program& program, platform::Platform& platform, int row);

// "Update All Leagues Starters": imports every league of the grid again,
// then sets the rebuild flag.
void UpdateAllLeaguesStarters(Program& program, platform::Platform& platform);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_MY_LEAGUES_H_
