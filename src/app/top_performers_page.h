// The Top Performers page: its build, its clicks and its options.

#ifndef SCRIMLET_APP_TOP_PERFORMERS_PAGE_H_
#define SCRIMLET_APP_TOP_PERFORMERS_PAGE_H_

#include "app/options.h"
#include "app/pages.h"
#include "app/program.h"
#include "platform/platform.h"
#include "views/top_performers.h"

namespace scrimlet::app {

// The page's options.
views::TopPerformersOptions TopPerformersOptionsOf(const Options& options);

// The week's points (computed afresh while "Run Timer!" is on), then the
// list, sorted and narrowed by the selectors; a selection that leaves
// nobody is reset and the user told.
void BuildTopPerformersPage(Program& program, platform::Platform& platform);

// The column groups after their check boxes changed.
void ShowTopColumnGroups(Program& program);

// A double click on the list: on a player, his NFL game; on an owner
// mark, that franchise's matchup.
void TopPerformersDoubleClick(Program& program, platform::Platform& platform, CellRef cell);

// A click on a header cell of the list: sorts by that column, highest
// first, then the other way round on the next click.
void TopPerformersHeaderClick(Program& program, platform::Platform& platform, int column);

// Sorts the list by a column in the given direction.
void SortTopPerformers(Program& program, platform::Platform& platform, int column, bool descending);

// A click on a row of the position or game selector; the list is narrowed
// to the selection at once.
void TopPositionSelectorClick(Program& program, platform::Platform& platform, int row);
void TopGameSelectorClick(Program& program, platform::Platform& platform, int row);

// The page's grids' clicks.
void TopPerformersCellEvent(Program& program, platform::Platform& platform, const CellEvent& event);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_TOP_PERFORMERS_PAGE_H_
