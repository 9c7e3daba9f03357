// The My Leagues page: one summary row per league of the owner's list, his
// franchise and its points against his opponent's in the selected week.

#ifndef SCRIMLET_VIEWS_MY_LEAGUES_H_
#define SCRIMLET_VIEWS_MY_LEAGUES_H_

#include <functional>
#include <string>

#include "league/league.h"
#include "league/league_list.h"
#include "scoring/week_outlook.h"
#include "views/grid_model.h"
#include "views/plays_impact.h"

namespace scrimlet::views {

// Columns of the My Leagues grid.
enum MyLeaguesColumn {
  kMlLeagueIdColumn = 0,            // "League ID"
  kMlLeagueNameColumn = 1,          // "League Name"
  kMlMyFranchiseColumn = 2,         // "My Franchise"
  kMlMyPointsColumn = 3,            // "Pts"
  kMlOpponentColumn = 4,            // "Opponent"
  kMlOpponentPointsColumn = 5,      // "Pts"
  kMlLastUpdatedColumn = 6,         // "Starters Last Updated"
  kMlMyProjectionColumn = 7,        // "Proj"
  kMlOpponentProjectionColumn = 8,  // "Opp Proj"
  kMlWinProbabilityColumn = 9,      // "Win %"
  kMlColumns = 10,
};

// The page's state: the league grid (sfMyLeaguesGrid) and the Plays panel
// with what it was built from.
struct MyLeaguesPage {
  GridModel grid;
  GridModel plays;
  std::vector<LeagueStarters> leagues;
  std::vector<PlayImpact> impacts;
};

// Franchise names are cut to this many characters.
inline constexpr size_t kMlNameLength = 40;

// The league file of an ID as loaded for the grid, or null when it cannot
// be read. The pointer need only stay valid until the next call.
using LeagueFileLoader = std::function<const league::League*(const std::string& league_id)>;

// Refills the whole grid: the header row, then one row per league of the
// list with the points the league files hold for `week`. A league whose
// file cannot be read shows its ID, name and last update only. Selected
// rows that still exist stay selected.
void BuildMyLeaguesGrid(const league::LeagueList& list, int week, const LeagueFileLoader& load,
                        GridModel& grid);

// Fills columns 2 to 5 of `row` from a loaded league: the franchise the
// entry names and its opponent in the last matchup of `week` that has it,
// their week points at the league's precision, the side ahead in bold.
// Franchises outside 1..N leave the columns empty.
void WriteMyLeaguesMatchup(const league::League& league, int franchise, int week, int row,
                           GridModel& grid);

// Fills columns 7 to 9 of `row` from the projections of the loaded
// league's week: the franchise's projection and, in the last matchup of
// the week that has it, its opponent's and its chance to finish ahead.
// Nothing when the week was not projected.
void WriteMyLeaguesProjection(const league::League& league,
                              const scoring::WeekProjections& projections, int franchise, int week,
                              int row, GridModel& grid);

// The opponent of `franchise` in `week`: the other side of the last
// matchup holding it; 0 when none.
int OpponentOf(const league::League& league, int franchise, int week);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_MY_LEAGUES_H_
