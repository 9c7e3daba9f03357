/*
 * Exercises GridModel, the cell table the views paint into, together with the PlainText,
 * EscapeHtml and OptionalColour helpers its cells rely on. TeamGrid builds a shared fixture of one
 * fixed header row over four team rows. Column reads one column below the fixed rows, so a test
 * can compare the visible row order after a sort, reorder or filter as a single list. The other
 * tests probe one behaviour each: growth on out-of-range writes, merges, hidden columns, number
 * formatting, row keys that travel with their rows, and how Reset, ClearNonFixed and copying leave
 * no trace of earlier contents.
 */
#include "views/grid_model.h"

#include <gtest/gtest.h>

#include "base/html_text.h"

namespace scrimlet::views {
namespace {

// Each data row is appended at the current RowCount, which works only because SetText grows the
// grid when written past its end. The header is row 0 and counts as fixed, so sorts and filters
// leave it alone.
GridModel TeamGrid() {
  GridModel grid(3, 1);
  grid.fixed_rows = 1;
  grid.SetText(0, 0, "Pos");
  grid.SetText(1, 0, "Pts");
  grid.SetText(2, 0, "Team");
  // The data is chosen for edge cases: QB and TE share 12.5 points to test a stable sort, WR has
  // an empty points cell, and QB's team carries an image tag so filtering and RowsAsText are seen
  // to work on the plain text DAL.
  const char* rows[][3] = {{"QB", "12.5", "DAL<IMG src=\"possession.gif\">"},
                           {"RB", "3", "PHI"},
                           {"WR", "", "DAL"},
                           {"TE", "12.5", "NYG"}};
  for (auto& row : rows) {
    int r = grid.RowCount();
    for (int c = 0; c < 3; ++c) grid.SetText(c, r, row[c]);
  }
  return grid;
}

// Starts at fixed_rows and stops at RowCount, so the header is never included and, while a filter
// is on, only the rows it kept are read.
std::vector<std::string> Column(const GridModel& grid, int column) {
  std::vector<std::string> out;
  for (int r = grid.fixed_rows; r < grid.RowCount(); ++r) out.push_back(grid.Text(column, r));
  return out;
}

TEST(GridModelTest, NumericSortKeepsEqualRowsInOrder) {
  GridModel grid = TeamGrid();
  // With true the rows run highest first: 12.5, 12.5, 3, then WR's empty cell last. QB stays ahead
  // of TE because rows with equal keys keep their earlier order.
  grid.SortByColumn(1, true);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"QB", "TE", "RB", "WR"}));
  EXPECT_EQ(grid.Text(0, 0), "Pos");  // fixed rows stay
  // Sorting the already sorted grid by position with false gives ascending text order, QB, RB, TE,
  // WR, which differs from both the insertion order and the previous result.
  grid.SortByColumn(0, false);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"QB", "RB", "TE", "WR"}));
}

TEST(GridModelTest, ReorderRowsTakesOnlyAWholeOrder) {
  struct Case {
    const char* name;
    std::vector<int> order;
    std::vector<std::string> positions;
  };
  // Each order lists the old data-row numbers for the new rows 1 to 4: {4, 2, 1, 3} puts old row 4
  // (TE) first, then RB, QB and WR. An order that repeats a row, names the fixed row 0, is one
  // short or points past the last row is refused as a whole, so the grid keeps its insertion
  // order.
  const Case cases[] = {
      {"a permutation", {4, 2, 1, 3}, {"TE", "RB", "QB", "WR"}},
      {"two swaps", {2, 1, 4, 3}, {"RB", "QB", "TE", "WR"}},
      {"one long cycle", {2, 3, 4, 1}, {"RB", "WR", "TE", "QB"}},
      {"the same order", {1, 2, 3, 4}, {"QB", "RB", "WR", "TE"}},
      {"a row twice", {4, 4, 1, 3}, {"QB", "RB", "WR", "TE"}},
      {"the fixed row", {0, 2, 1, 3}, {"QB", "RB", "WR", "TE"}},
      {"a row missing", {2, 1, 3}, {"QB", "RB", "WR", "TE"}},
      {"a row past the end", {5, 2, 1, 3}, {"QB", "RB", "WR", "TE"}},
  };
  for (const Case& c : cases) {
    // A fresh grid per case, so each case starts from QB, RB, WR, TE and no accepted order carries
    // over to the next case.
    GridModel grid = TeamGrid();
    grid.ReorderRows(c.order);
    EXPECT_EQ(Column(grid, 0), c.positions) << c.name;
    EXPECT_EQ(grid.Text(0, 0), "Pos") << c.name;
  }
}

TEST(GridModelTest, RowsAsTextLeavesOutMarkupAndHiddenColumns) {
  GridModel grid = TeamGrid();
  grid.HideColumn(1);
  // Row numbers are grid rows, so 1 is QB and 3 is WR. Each row comes out tab-separated and ends
  // in a newline, hidden column 1 is left out, and the image tag in QB's team cell is dropped.
  EXPECT_EQ(RowsAsText(grid, {0, 1, 3}), "Pos\tTeam\nQB\tDAL\nWR\tDAL\n");
  EXPECT_EQ(RowsAsText(grid, {}), "");
}

TEST(GridModelTest, FilterMatchesPlainTextAlternativesAndRestoresOrder) {
  GridModel grid = TeamGrid();
  // A caret separates alternatives and matching ignores case, so "dal" matches DAL. QB's cell
  // still matches although its text holds an image tag after DAL.
  grid.ApplyFilter({{2, "dal ^ NYG"}});
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"QB", "WR", "TE"}));
  // Both conditions must hold. RB reappears although the previous filter had removed it, so each
  // ApplyFilter starts from all rows rather than from the rows currently shown.
  grid.ApplyFilter({{2, "DAL ^ PHI"}, {0, "RB ^ WR"}});
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"RB", "WR"}));
  grid.ApplyFilter({{2, "SEA"}});
  EXPECT_EQ(grid.RowCount(), 1);
  // Removing the filter brings back every row in the order it had before filtering.
  grid.RemoveFilter();
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"QB", "RB", "WR", "TE"}));
}

TEST(GridModelTest, EmptyConditionKeepsOnlyEmptyCells) {
  GridModel grid = TeamGrid();
  // An empty condition matches only an empty cell: of the points 12.5, 3, empty and 12.5, only
  // WR's row is kept.
  grid.ApplyFilter({{1, ""}});
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"WR"}));
}

TEST(GridModelTest, ClearNonFixedResetsCellsButKeepsHeader) {
  GridModel grid = TeamGrid();
  grid.At(0, 1).bold = true;
  grid.At(1, 2).pie = 40;
  // Bold, a pie value and a three-column merge on row 3 are set first, so the clear has something
  // of each kind to undo. The merge marks row 3's columns 1 and 2 as covered.
  grid.Merge(0, 3, 3, 1);
  grid.ClearNonFixed();
  EXPECT_EQ(grid.Text(0, 0), "Pos");
  for (int r = 1; r < grid.RowCount(); ++r) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_TRUE(grid.Text(c, r).empty());
      EXPECT_FALSE(grid.At(c, r).bold);
      EXPECT_FALSE(grid.At(c, r).covered);
      EXPECT_EQ(grid.At(c, r).pie, -1);
    }
  }
}

// The window keeps a copy of each built page while the next is built in
// the original: a copy's comments must be its own.
TEST(GridModelTest, ACopyKeepsItsOwnComments) {
  GridModel grid(2, 2);
  grid.At(0, 1).comment = "before";
  const GridModel copy = grid;
  // Edit gives write access to the original's comment. Appending through it must not change the
  // text the copy holds.
  grid.At(0, 1).comment.Edit() += " and after";
  grid.At(1, 1).comment = "new";
  // Resetting the original must also leave the copy's cells as they were, while it clears the
  // original's own comments.
  grid.Reset(2, 2);
  EXPECT_EQ(copy.At(0, 1).comment, "before");
  EXPECT_TRUE(copy.At(1, 1).comment.empty());
  EXPECT_TRUE(grid.At(0, 1).comment.empty());
}

// A rebuilt list reuses the old cells' memory; nothing of the old list may
// show through: not its texts, styles, comments, borders, filter or
// selection, whether a row is written again or not.
TEST(GridModelTest, ResetLeavesNothingOfTheOldGrid) {
  GridModel grid = TeamGrid();
  grid.At(1, 1).bold = true;
  grid.At(1, 1).comment = "old";
  grid.At(2, 2).background = colours::kYellow;
  grid.BordersAt(0, 3).bottom = true;
  grid.selected_rows = {2};
  // The filter keeps the header plus QB and WR, the two DAL rows, hence three rows before the
  // reset.
  grid.ApplyFilter({{2, "DAL"}});
  ASSERT_EQ(grid.RowCount(), 3);

  // The new row count ignores the rows the filter removed. The filter and the selection are
  // dropped along with the old contents.
  grid.Reset(3, 5);
  ASSERT_EQ(grid.RowCount(), 5);
  EXPECT_FALSE(grid.filtered());
  EXPECT_TRUE(grid.selected_rows.empty());
  grid.SetText(0, 1, "K");  // rows 1 and 2 written again, the others not
  // WritableRow hands out the row's cells directly; a row written this way must also start blank.
  grid.WritableRow(2)[2].text = "NYG";
  for (int r = 0; r < grid.RowCount(); ++r) {
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      const Cell& cell = grid.At(c, r);
      const char* written = c == 0 && r == 1 ? "K" : c == 2 && r == 2 ? "NYG" : "";
      EXPECT_EQ(cell.text, written) << c << "," << r;
      EXPECT_FALSE(cell.bold);
      EXPECT_TRUE(cell.comment.empty());
      EXPECT_FALSE(cell.background.has_value());
      EXPECT_FALSE(grid.BordersAt(c, r).any());
    }
  }
  // Unwritten rows read as empty in sorting and filtering too.
  grid.fixed_rows = 1;
  // Empty cells sort after K and keep their order among themselves, so row 2's NYG stays second in
  // column 2.
  grid.SortByColumn(0, true);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"K", "", "", ""}));
  EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"", "NYG", "", ""}));
  // Rows 2 to 4 have an empty column 0, so the filter keeps those three plus the header: four
  // rows.
  grid.ApplyFilter({{0, ""}});
  EXPECT_EQ(grid.RowCount(), 4);
}

// A cell's colours take four bytes each; none of the colours may read as
// another or as no colour (black among them).
TEST(OptionalColourTest, HoldsEveryColourApart) {
  // Black, white and a colour one step from black sit beside named colours. Each must read back as
  // itself through OptionalColour and std::optional and compare unequal to every other entry, so
  // every entry here must be distinct.
  const Colour kinds[] = {Colour::Rgb(0),   Colour::Rgb(0xFFFFFF), Colour::Rgb(0x000001),
                          colours::kWindow, colours::kButtonFace,  colours::kTooltip,
                          colours::kSkyBlue};
  const OptionalColour none;
  EXPECT_FALSE(none.has_value());
  EXPECT_EQ(std::optional<Colour>(none), std::nullopt);
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const OptionalColour held = kinds[i];
    ASSERT_TRUE(held.has_value()) << i;
    EXPECT_EQ(*held, kinds[i]) << i;
    EXPECT_EQ(std::optional<Colour>(held), kinds[i]) << i;
    EXPECT_EQ(OptionalColour(std::optional<Colour>(kinds[i])), held) << i;
    EXPECT_NE(held, none) << i;
    // held == kinds[j] may be true only where i equals j, so black is never taken for an empty
    // value and no named colour equals an RGB entry in the list.
    for (size_t j = 0; j < std::size(kinds); ++j) EXPECT_EQ(held == kinds[j], i == j) << i;
  }
}

TEST(GridModelTest, MergeMarksCoveredCells) {
  GridModel grid(6, 2);
  // Merge takes a column, a row and a three-column span. Columns 1 and 2 are marked covered, and
  // column 3, just past the span, is not.
  grid.Merge(0, 0, 3, 1);
  EXPECT_EQ(grid.At(0, 0).span_columns, 3);
  EXPECT_TRUE(grid.At(1, 0).covered);
  EXPECT_TRUE(grid.At(2, 0).covered);
  EXPECT_FALSE(grid.At(3, 0).covered);
}

TEST(GridModelTest, NumbersFollowTheGridsDecimals) {
  GridModel grid(2, 2);
  grid.float_decimals = 2;
  grid.SetFloat(0, 1, 12.5);
  grid.SetInt(1, 1, 540);
  // SetFloat formats with the grid's two decimals, so 12.5 becomes "12.50"; SetInt ignores
  // float_decimals.
  EXPECT_EQ(grid.Text(0, 1), "12.50");
  EXPECT_EQ(grid.Text(1, 1), "540");
  // Number reads the value back from the text. An empty cell, here in the unwritten row 0, reads
  // as 0.
  EXPECT_EQ(grid.Number(0, 1), 12.5);
  EXPECT_EQ(grid.Number(0, 0), 0.0);
}

TEST(GridModelTest, HiddenColumnsAndWidths) {
  GridModel grid = TeamGrid();
  grid.HideColumn(1);
  EXPECT_TRUE(grid.ColumnHidden(1));
  EXPECT_EQ(grid.ContentWidth(1), 0);
  grid.AutoSizeColumns();
  EXPECT_TRUE(grid.ColumnHidden(1));  // hiding survives a resize to contents
  // The team column's contents measure wider than the position column's.
  EXPECT_GT(grid.ContentWidth(2), grid.ContentWidth(0));
}

TEST(GridModelTest, OutOfRangeReadsAreEmptyAndWritesGrow) {
  GridModel grid(1, 1);
  // A read outside the grid returns an empty string and does not grow the grid.
  EXPECT_EQ(grid.Text(5, 9), "");
  EXPECT_EQ(grid.RowCount(), 1);
  grid.SetText(3, 4, "x");
  // Writing to column 3, row 4 grows the grid to that index plus one in each direction: 4 columns
  // and 5 rows.
  EXPECT_EQ(grid.ColumnCount(), 4);
  EXPECT_EQ(grid.RowCount(), 5);
}

// The id tied to a row goes where the row goes, and a rebuild forgets it.
TEST(GridModelTest, RowKeysMoveWithTheirRows) {
  GridModel grid(2, 4);
  grid.fixed_rows = 1;
  const char* names[] = {"", "Cee", "Ay", "Bee"};
  // Each row gets keys in slots 0 and 1: row 1 (Cee) 101 and 201, row 2 (Ay) 102 and 202, row 3
  // (Bee) 103 and 203.
  for (int row = 1; row <= 3; ++row) {
    grid.SetText(0, row, names[row]);
    grid.SetRowKey(row, 0, 100 + row);
    grid.SetRowKey(row, 1, 200 + row);
  }
  // Ascending by name gives Ay, Bee, Cee, so row 1 now holds 102/202, row 2 103/203 and row 3
  // 101/201.
  grid.SortByColumn(0, false);
  EXPECT_EQ(grid.RowKey(1, 0), 102);
  EXPECT_EQ(grid.RowKey(2, 1), 203);
  EXPECT_EQ(grid.RowKey(3, 0), 101);
  grid.ApplyFilter({{0, "Bee"}});
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.RowKey(1, 0), 103);
  grid.RemoveFilter();
  // Removing the filter returns to the sorted order, not the insertion order, so row 3 is Cee with
  // 201.
  EXPECT_EQ(grid.RowKey(3, 1), 201);
  EXPECT_EQ(grid.RowKey(9, 0), 0);  // outside the grid
  EXPECT_EQ(grid.RowKey(1, 2), 0);  // no such slot
  grid.Reset(2, 4);
  EXPECT_EQ(grid.RowKey(1, 0), 0);
}

TEST(PlainTextTest, StripsTagsAndEntities) {
  EXPECT_EQ(PlainText("<b>Final</b>"), "Final");
  // Tags of any kind are dropped, including an image tag with no closing tag, and the text between
  // them is kept.
  EXPECT_EQ(PlainText("Smith <font color=\"clRed\">(Q)</font><IMG src=\"taxi.jpg\">"), "Smith (Q)");
  EXPECT_EQ(PlainText("&lt;_&lt; &amp;"), "<_< &");
}

// Outside text escaped for a cell reads back as itself and holds no tag.
TEST(PlainTextTest, EscapedOutsideTextReadsBackAsItself) {
  for (const std::string text : {"<font color=red>PAID</font> <s>Blitz</s>", "Ja'Marr Chase",
                                 "A&M \"Aggies\"", "&amp; stays &amp;", "plain"}) {
    SCOPED_TRACE(text);
    const std::string escaped = base::EscapeHtml(text);
    // No angle bracket or quote may survive escaping, so a cell shows the text instead of reading
    // it as markup.
    EXPECT_EQ(escaped.find_first_of("<>\"'"), std::string::npos);
    // "&amp; stays &amp;" must come back unchanged, so its ampersands are escaped again and not
    // left as entities.
    EXPECT_EQ(PlainText(escaped), text);
  }
}

}  // namespace
}  // namespace scrimlet::views
