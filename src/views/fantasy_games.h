// The Fantasy Games page: the games grid of the week's matchups (or of
// every franchise in a total-points league) and the detail grid of the
// selected franchise, or of both franchises of the selected matchup.

#ifndef SCRIMLET_VIEWS_FANTASY_GAMES_H_
#define SCRIMLET_VIEWS_FANTASY_GAMES_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "scoring/week_outlook.h"
#include "views/grid_model.h"
#include "views/view_helpers.h"

namespace scrimlet::views {

// The options the page reads.
struct FantasyGamesOptions {
  bool potential_bench = false;           // "Potential/Bench"
  bool offense_defense = false;           // "Offense/Defense"
  bool two_franchises = true;             // "Two"
  bool stats_detail = false;              // "Stats Detail"
  bool starters_only = false;             // "Starters Only"
  bool separate_starters = true;          // "Separate Starters"
  bool indicate_shoulda = true;           // "Indicate Shoulda Started"
  bool time_line = false;                 // "Display Fantasy Franchise Score TimeLine"
  bool time_line_cumulative = false;      // "Use Cumulative Scores for TimeLine"
  bool stats_detail_only_active = false;  // "Only Show Stats Detail for Games In Progress "
  bool hide_minutes_pie_chart = false;    // "Hide Time Remaining Pie Charts"
  bool sort_by_total_points = false;      // "Sort Franchises by Total Points"
  bool show_jersey = false;               // "Show Player Jersey Numbers next to their Name"
};

// Columns of the games grid.
enum GamesColumn {
  kFranchiseColumn = 0,
  kPointsColumn = 1,
  kIdColumn = 2,
  kProjectionColumn = 3,      // "Proj"
  kWinProbabilityColumn = 4,  // "Win %"
  kPotentialColumn = 5,
  kBenchColumn = 6,
  kOffenseColumn = 7,
  kDefenseColumn = 8,
  kInProgressColumn = 9,
  kTimeColumn = 10,
  kNotStartedColumn = 11,
  kFirstTimeLineColumn = 12,  // "T", "F", "S", "E", "L", "N", "M"
  kLastTimeLineColumn = 18,
  kGamesColumns = 19,
};

inline constexpr size_t kTimeLineSlots = kLastTimeLineColumn - kFirstTimeLineColumn + 1;

// What the starters of a franchise still have to play, and their points
// by kickoff slot.
struct FranchiseClock {
  int in_progress = 0;  // starters whose game is under way
  int not_started = 0;  // starters whose game has not begun
  int remaining = 0;    // seconds of their games still to play
  int elapsed = 0;      // seconds played, or over (a final game, a bye)
  std::array<double, kTimeLineSlots> time_line{};
  std::array<bool, kTimeLineSlots> time_line_used{};
};

// One row of the games grid: a franchise of the week.
struct FantasyGameRow {
  int franchise = 0;
  // One side of a matchup; matchup rows come in pairs, away side first.
  bool matched = false;
  double points = 0;  // the matchup's score, or the franchise's week points
  // Points the league host published for the final week, when they differ.
  std::optional<double> host_points;
  std::optional<scoring::FranchiseProjection> projection;
  // In a projected matchup: the opponent's projection and the chance to
  // finish ahead of him.
  std::optional<scoring::FranchiseProjection> opponent_projection;
  std::optional<double> chance;
  double potential = 0;
  double bench = 0;
  double offense = 0;
  double defense = 0;
  FranchiseClock clock;
};

// The page's own state: its rows, its two grids and the selected pair.
struct FantasyGamesPage {
  std::vector<FantasyGameRow> rows;  // the games grid's rows from row 1 on
  GridModel games;                   // sfGamesGrid
  GridModel detail;                  // sfGrid
  int selected_game_row = 0;         // first row of the selected pair; 0 = none
  // The games grid as built, before the selection was painted on it.
  GridModel games_unselected;
};

// The rows of the games grid, in the order shown: the week's matchups
// (side by side in pairs), then the franchises no matchup lists, greyed;
// in a total-points league every franchise, by points with "Sort
// Franchises by Total Points".
// REQUIRES: as BuildFantasyGamesGrid.
std::vector<FantasyGameRow> FantasyGameRows(const ViewData& data,
                                            const FantasyGamesOptions& options);

// The games grid of the rows, before any selection is painted on it.
GridModel PaintFantasyGamesGrid(const ViewData& data, const FantasyGamesOptions& options,
                                const std::vector<FantasyGameRow>& rows);

// The row of the games grid (1..) of a franchise; 0 when it has none.
int FantasyGamesRowOf(const FantasyGamesPage& page, int franchise);

// Rebuilds the games grid from the week's scores and refills the detail
// grid for the current selection. Beside each franchise's points stand
// its projection and, in a matchup, its chance to finish ahead, each with
// a comment that shows how it was worked out; once the week is final, a
// franchise whose points the league host published differently has a
// comment "host: <points>" on its points.
// REQUIRES: the week's franchise scores are computed (scoring::ScoreWeek);
// the projections are shown when scoring::ProjectWeek projected the week.
void BuildFantasyGamesGrid(const ViewData& data, const FantasyGamesOptions& options,
                           FantasyGamesPage& page);

// The clock of a franchise's starters; empty without a roster.
// REQUIRES: the week's rosters are built and its player points computed.
FranchiseClock ClockOf(const ViewData& data, const FantasyGamesOptions& options, int franchise);

// Columns 9-18 of one row of the games grid: starters in progress, not
// started, their playing time still to come with a pie, and the time line.
void PaintFranchiseClock(const FantasyGamesOptions& options, const FranchiseClock& clock, int row,
                         GridModel& grid);

// Block 1 (columns 0-5) or 2 (columns 6-11) of the detail grid.
// REQUIRES: the week's franchise scores are computed (scoring::ScoreWeek),
// which leaves the lineup marks and scoring lines the block shows.
void BuildFranchiseBlock(const ViewData& data, const FantasyGamesOptions& options, int franchise,
                         int block, int first_row, GridModel& detail);

// A click on the games grid: fills the detail grid with the clicked
// franchise (and, with "Two", its partner of the pair) and selects them.
void GamesGridClick(const ViewData& data, const FantasyGamesOptions& options,
                    FantasyGamesPage& page, CellRef cell);

// The player whose name stands in the detail grid's cell (column, row);
// 0 for any other cell: a header, a scoring line, another column.
int DetailPlayerAt(const GridModel& detail, CellRef cell);

// Clicks the first row of the owner's franchise; false when it has none.
bool SelectFranchiseRow(const ViewData& data, const FantasyGamesOptions& options,
                        FantasyGamesPage& page);

// The time a franchise's starters still have to play, as the "Time"
// column shows it: "m:ss", or whole minutes above an hour.
std::string FormatTimeRemaining(int seconds);

// A chance as the "Win %" column shows it: a whole percent, 0 and 100 only
// when the outcome is certain.
int WinPercent(double chance);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_FANTASY_GAMES_H_
