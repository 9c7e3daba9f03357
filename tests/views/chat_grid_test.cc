/*
 * Checks how BuildChatGrid turns chat lines (franchise, message, timestamp; newest first) into a
 * grid with one fixed header row. It covers the column texts, markup escaping of franchise names,
 * bold for "Commissioner", the tooltip background for the owner's franchise, a top border where
 * the day changes, and the reset of a grid that already holds rows.
 */
#include "views/chat_grid.h"

#include <gtest/gtest.h>

namespace scrimlet::views {
namespace {

// Newest first: two messages of the 8th, one of the 7th, one of the 1st.
const std::vector<ChatLine> kLines = {
    {"Bears", "Monday night", "09/08/2025 08:11:09 PM"},
    {"Commissioner", "Week 1 is final", "09/08/2025 10:00:00 AM"},
    {"Aces", "Commissioner", "09/07/2025 02:47:10 PM"},
    {"<b>Colts</b> & Co", "Bears", "09/01/2025 09:15:00 AM"},
};

TEST(ChatGridTest, AHeaderRowThenOneRowPerLine) {
  GridModel grid;
  BuildChatGrid(kLines, "Bears", grid);
  ASSERT_EQ(grid.ColumnCount(), 3);
  ASSERT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.fixed_rows, 1);
  // Text and At take the column first and then the row, so (0, 0) is the first header cell.
  EXPECT_EQ(grid.Text(0, 0), "Franchise");
  EXPECT_EQ(grid.Text(1, 0), "Message");
  EXPECT_EQ(grid.Text(2, 0), "Timestamp");
  EXPECT_EQ(grid.Text(1, 1), "Monday night");
  EXPECT_EQ(grid.Text(2, 3), "09/07/2025 02:47:10 PM");
  // A franchise name is text, not markup.
  EXPECT_EQ(PlainText(grid.Text(0, 4)), "<b>Colts</b> & Co");
  EXPECT_FALSE(grid.At(0, 4).bold);
}

TEST(ChatGridTest, CommissionerBoldAndTheOwnersCellsHighlighted) {
  GridModel grid;
  BuildChatGrid(kLines, "Bears", grid);
  for (int row = 1; row < grid.RowCount(); ++row) {
    for (int column = 0; column < 3; ++column) {
      const std::string plain = PlainText(grid.Text(column, row));
      // The rule matches cell text in any column: in row 3 the message "Commissioner" is bold just
      // like the franchise cell in row 2.
      EXPECT_EQ(grid.At(column, row).bold, plain == "Commissioner") << column << "," << row;
      EXPECT_EQ(grid.At(column, row).background == colours::kTooltip, plain == "Bears")
          << column << "," << row;
    }
  }
  EXPECT_TRUE(grid.At(0, 2).bold);
  EXPECT_TRUE(grid.At(0, 1).background == colours::kTooltip);
  EXPECT_FALSE(grid.At(0, 0).bold);
}

TEST(ChatGridTest, NoFranchiseChosenHighlightsNothing) {
  GridModel grid;
  // An empty owner name must not match the empty cells of a line with no text.
  BuildChatGrid({{"", "", ""}}, "", grid);
  EXPECT_FALSE(grid.At(0, 1).background.has_value());
  EXPECT_FALSE(grid.At(1, 1).background.has_value());
}

TEST(ChatGridTest, ALineAboveTheFirstMessageOfEachDay) {
  GridModel grid;
  BuildChatGrid(kLines, "", grid);
  // Row 1 differs from the header's text; rows 3 and 4 start other days.
  const bool expected[] = {false, true, false, true, true};
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(grid.BordersAt(column, row).top, expected[row]) << column << "," << row;
      EXPECT_FALSE(grid.BordersAt(column, row).bottom);
    }
  }
}

TEST(ChatGridTest, AnEmptyChatIsTheHeaderRow) {
  // The grid starts with nine rows and stale text, to show that building shrinks it to the header
  // row and keeps none of the old text.
  GridModel grid(3, 9);
  grid.SetText(1, 5, "old");
  BuildChatGrid({}, "Bears", grid);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.Text(1, 1), "");
}

}  // namespace
}  // namespace scrimlet::views
