// The rows of the selectors above the Top Performers and Touchdowns pages.

#ifndef SCRIMLET_VIEWS_SELECTORS_H_
#define SCRIMLET_VIEWS_SELECTORS_H_

#include <string>
#include <vector>

#include "nfldata/nfl_data.h"
#include "views/grid_model.h"

namespace scrimlet::views {

// "All Games", then for the week game table (nfl.week_games, sorted by
// kickoff) a kickoff-time row ("Sun 1:00p", shifted west by `zone` hours)
// before each new kickoff time and one "AWY@HOM" row per game.
std::vector<std::string> GameSelectorItems(const nfldata::NflData& nfl, int zone);

// "ALL", then the league's starter positions in display order.
std::vector<std::string> PositionSelectorItems(const nfldata::NflData& nfl);

// A click on row `row` of the position selector, whose `row_count` rows
// are "ALL" and the positions: "ALL" selects every row; a position row is
// added to the selection or taken out of it, and "ALL" no longer holds.
void PositionSelectorClick(int row_count, std::vector<int>& selected, int row);

// A click on row `row` of a game selector of rows `items`: "All Games"
// selects it and every game row; a kickoff-time row adds the games after
// it up to the next time row; a game row is added or taken out, and "All
// Games" no longer holds. Time rows themselves are never selected.
void GameSelectorClick(const std::vector<std::string>& items, std::vector<int>& selected, int row);

// Whether a game selector row is a kickoff-time row ("Sun 1:00p").
bool IsTimeRow(const std::string& item);

// A selector as a page draws it: one column of `items`, the selected rows
// in the window colour, the others in the button-face colour, kickoff-time
// rows in blue.
GridModel SelectorGrid(const std::vector<std::string>& items, const std::vector<int>& selected);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_SELECTORS_H_
