// A page's grid as the command line prints it for people: aligned plain
// text columns.

#ifndef SCRIMLET_CLI_GRID_TABLE_H_
#define SCRIMLET_CLI_GRID_TABLE_H_

#include <string>
#include <vector>

#include "views/grid_model.h"

namespace scrimlet::cli {

// Stands for a blank line among the rows of GridTable.
inline constexpr int kBlankLine = -1;

// The visible columns of `rows` (the header row among them when wanted)
// as UTF-8 lines: cells without markup (the ball's picture shows as
// "*"), padded to the widest cell of
// their column, right-aligned where the grid aligns them right, two
// blanks between columns; kBlankLine gives an empty line.
std::string GridTable(const views::GridModel& grid, const std::vector<int>& rows);

// Every row of the first `columns` columns as UTF-8 lines of plain cell
// text separated by tabs, for scripts that cut columns.
std::string TabSeparated(const views::GridModel& grid, int columns);

// The plain text of a cell, trimmed, as UTF-8.
std::string CellText(const views::GridModel& grid, int column, int row);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_GRID_TABLE_H_
