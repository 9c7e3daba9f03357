// The Top Performers page: every player and team unit of the week that
// the league scores, one row each with his points, game status, owner and
// game statistics; sorted by a chosen column and narrowed to chosen
// positions and games by the two selectors beside it.

#ifndef SCRIMLET_VIEWS_TOP_PERFORMERS_H_
#define SCRIMLET_VIEWS_TOP_PERFORMERS_H_

#include <array>
#include <string>
#include <vector>

#include "views/grid_model.h"
#include "views/view_helpers.h"

namespace scrimlet::views {

// The row keys (GridModel::RowKey) of the list: the NFL team the "Team"
// column shows, and the player of the row.
inline constexpr int kTopTeamKey = 0;
inline constexpr int kTopPlayerKey = 1;

// The column groups, each shown or hidden by its check box.
struct TopPerformersOptions {
  bool status = true;     // "Status"
  bool franchise = true;  // "Franchise"
  bool offense = true;    // "Offense"
  bool tds = true;        // "TDs/FGs"
  bool returns = true;    // "Returns"
  bool defense = true;    // "Defense"
};

enum TopColumn {
  kTopPosColumn = 0,
  kTopPlayerColumn = 1,
  kTopTeamColumn = 2,
  kTopPointsColumn = 3,
  kTopStatusColumn = 4,
  kTopFranchiseColumn = 5,
  kTopCompletionsColumn = 6,
  kTopAttemptsColumn = 7,
  kTopPassingYardsColumn = 8,
  kTopInterceptionsThrownColumn = 9,
  kTopRushesColumn = 10,
  kTopRushingYardsColumn = 11,
  kTopReceptionsColumn = 12,
  kTopReceivingYardsColumn = 13,
  kTopTargetsColumn = 14,
  kTopExtraPointsColumn = 15,
  kTopScoresColumn = 16,
  kTopPuntReturnsColumn = 17,
  kTopPuntReturnYardsColumn = 18,
  kTopKickoffReturnsColumn = 19,
  kTopKickoffReturnYardsColumn = 20,
  kTopPuntsColumn = 21,
  kTopTacklesColumn = 22,
  kTopSacksColumn = 23,
  kTopInterceptionsColumn = 24,
  kTopInterceptionYardsColumn = 25,
  kTopPassesDefensedColumn = 26,
  // The player id of the row; always hidden.
  kTopPlayerIdColumn = 27,
  kTopColumns = 28,
};

// The header texts, by column.
extern const char* const kTopHeaders[kTopColumns];

// One player or team unit of the list, as numbers and ids.
struct TopPerformerRow {
  int player = 0;
  int team = 0;            // the NFL team the "Team" column shows
  bool team_line = false;  // his numbers are his team's line
  int position = 0;        // his position
  double points = 0;       // his week points as the list shows them
  int game_status = 0;     // of his statistics line
  // The numbers of each number column: a count, or the two of a pair
  // ("made-tried", "punts-yards", "tackles-assists", "sacks-yards").
  std::array<int, kTopColumns> first{};
  std::array<int, kTopColumns> second{};
  bool half_sacks = false;  // sacks and their yards are kept doubled
};

// The page's own state: its rows, the list and what survives its rebuilds
// (the sort and the selectors' selections).
struct TopPerformersPage {
  std::vector<TopPerformerRow> rows;  // every row of the week, in statistics-line order
  std::vector<size_t> order;          // `rows` indices in the sort order
  std::vector<size_t> shown;          // those the selectors leave, in the sort order
  GridModel grid;                     // sfStatsGrid: the rows shown
  int sort_column = kTopPointsColumn;
  bool sort_descending = true;
  // Selected rows of the position and game selectors, in the order they
  // were selected; row 0 ("ALL", "All Games") alone at first.
  std::vector<int> position_rows = {0};
  std::vector<int> game_rows = {0};
};

// The rows of the two selectors (views/selectors.h).
struct TopSelectors {
  const std::vector<std::string>& positions;
  const std::vector<std::string>& games;
};

// Rebuilds the list from the week's statistics lines, sorts it by the
// page's sort column and applies the selectors (ApplyTopFilter). Returns
// what ApplyTopFilter returns.
// REQUIRES: the week's player points are computed (scoring::CalculateScores).
bool BuildTopPerformers(const ViewData& data, const TopPerformersOptions& options,
                        const TopSelectors& selectors, TopPerformersPage& page);

// Fills `rows` with the rows of the week, in the order of the statistics
// lines; the vector's memory is used again.
// REQUIRES: as BuildTopPerformers.
void CollectTopPerformerRows(const ViewData& data, std::vector<TopPerformerRow>& rows);

// The list of the shown rows, with the sort column's header marked.
void PaintTopPerformersGrid(const ViewData& data, const TopPerformersOptions& options,
                            TopPerformersPage& page);

// Whether a column holds a number ("Pts", the counts and the player id);
// the others hold texts, the pairs among them ("3-4").
bool TopNumberColumn(int column);
// A row's number in a number column.
double TopCellNumber(const TopPerformerRow& row, int column);
// A row's cell as plain text, as the list shows it without its marks.
std::string TopCellText(const ViewData& data, const TopPerformerRow& row, int column);

// The row a list row (1..) shows; null for none.
const TopPerformerRow* TopRowAt(const TopPerformersPage& page, int row);

// Sizes the columns to their contents and hides the groups whose check box
// is off.
void ShowColumnGroups(const TopPerformersOptions& options, GridModel& grid);

// Narrows the list to the selected positions (with the positions the
// league groups with them) and games; a selector with no row selected
// after row 0 does not narrow. A list of one player is left whole. When
// nothing would be left, the list stays whole, every row of both
// selectors is selected and the function returns true: the caller tells
// the user so.
bool ApplyTopFilter(const ViewData& data, const TopPerformersOptions& options,
                    const TopSelectors& selectors, TopPerformersPage& page);

// Sorts the list by `column`: numbers by value, texts that start with a
// number ("3-4", "1.5-7.0") by their numbers, other texts alphabetically.
// Rows equal in the column are in order of points, highest first, then
// of player id. The selectors stay applied.
void SortTopPerformers(const ViewData& data, const TopPerformersOptions& options,
                       const TopSelectors& selectors, TopPerformersPage& page, int column,
                       bool descending);

// A click on a header cell: sorts by that column, highest first on the
// first click and the other way round on the next.
void TopPerformersHeaderClick(const ViewData& data, const TopPerformersOptions& options,
                              const TopSelectors& selectors, TopPerformersPage& page, int column);

// The player id of a row of the list; 0 for none.
int TopPlayerOfRow(const GridModel& grid, int row);

// The words that name the columns on the command line, unique where the
// headers repeat ("pass-yds", "rush-yds"): "pos", "player", ... "pd".
const std::string& TopColumnKey(int column);
// The column of a key or of a header that names one column only (any
// case); -1 when none.
int TopColumnOfKey(const std::string& key);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_TOP_PERFORMERS_H_
