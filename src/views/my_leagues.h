// The My Leagues page: one summary row per league of the owner's list, his
// franchise and its points against his opponent's in the selected week.

#ifndef SCRIMLET_VIEWS_MY_LEAGUES_H_
#define SCRIMLET_VIEWS_MY_LEAGUES_H_

#include <optional>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/league_list.h"
#include "scoring/week_outlook.h"
#include "views/grid_model.h"
#include "views/plays_impact.h"
#include "views/rooting_guide.h"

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

// One league of the list with the owner's side of the week. Names are the
// league host's own texts (Windows-1252), unescaped.
struct MyLeaguesRow {
  std::string league_id;
  std::string league_name;
  int franchise = 0;  // the owner's franchise as the list gives it
  std::string last_update;
  int precision = 0;  // the league's PRECISION, for the texts

  // The owner's franchise and its week points; only when the franchise is
  // one of the league's.
  std::optional<double> my_points;
  std::string my_name;
  // His opponent in the last matchup of the week that holds him: 0 when
  // none (a bye, no matchup, no franchise).
  int opponent = 0;
  std::string opponent_name;
  std::optional<double> opponent_points;
  // Once the week is projected: both franchises' week projections and the
  // owner's chance to finish ahead in that matchup (0 to 1).
  std::optional<double> my_projection;
  std::optional<double> opponent_projection;
  std::optional<double> win_probability;
};

// The page's state: the rows, the league grid painted from them
// (sfMyLeaguesGrid) and the Plays panel with what it was built from.
struct MyLeaguesPage {
  std::vector<MyLeaguesRow> rows;  // one per league of the list, in its order
  GridModel grid;
  GridModel plays;
  std::vector<LeagueStarters> leagues;
  std::vector<PlayImpact> impacts;
  RootingGuide guide;  // the rooting guide across the leagues
  GridModel guide_grid;
  // The row the live cycle's rotation refreshed last (0: none). It is
  // not the selection: "Remove League..." acts on the row the owner chose.
  int rotation_row = 0;
};

// Franchise names are cut to this many characters on the page.
inline constexpr size_t kMlNameLength = 40;

// The row of a league of the list. Without `league` (its file could not
// be read) the row holds the entry's ID, name and last update only;
// `projections` count only when they are of `week`.
MyLeaguesRow MyLeaguesRowOf(const league::LeagueRecord& entry, const league::League* league,
                            const scoring::WeekProjections* projections, int week);

// Refills the whole grid: the header row, then one row per row given.
// Selected rows that still exist stay selected.
void PaintMyLeaguesGrid(const std::vector<MyLeaguesRow>& rows, GridModel& grid);

// Repaints grid row `grid_row` (1-based) from `row`: the points at the
// league's precision, the side ahead in bold, the chance as a whole
// percent, and the selection's colour when it is selected.
void PaintMyLeaguesRow(const MyLeaguesRow& row, int grid_row, GridModel& grid);

// The whole-row selection in sky blue, every other row without a
// background.
void PaintMyLeaguesSelection(GridModel& grid);

// The opponent of `franchise` in `week`: the other side of the last
// matchup holding it; 0 when none.
int OpponentOf(const league::League& league, int franchise, int week);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_MY_LEAGUES_H_
