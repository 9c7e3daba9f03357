/*
 * Fills the Chat page's grid in two passes. The first writes the header row and each message into
 * its row below it. The second goes over the finished texts, marking cells and drawing a line
 * between days, then sizes the columns.
 */
#include "views/chat_grid.h"

#include "base/html_text.h"

namespace scrimlet::views {

namespace {

// A timestamp begins with its date ("mm/dd/yyyy").
constexpr size_t kDateLength = 10;

// Compares the cell's text with its markup removed, so any column whose whole text is the
// commissioner's name, or the owner's franchise, is marked.
void PaintCell(Cell& cell, const std::string& my_franchise) {
  const std::string plain = PlainText(cell.text);
  if (plain == kCommissioner) cell.bold = true;
  if (!my_franchise.empty() && plain == my_franchise) cell.background = colours::kTooltip;
}

}  // namespace

void BuildChatGrid(const std::vector<ChatLine>& lines, const std::string& my_franchise,
                   GridModel& grid) {
  // Replaces whatever the grid held; the extra row is the header.
  grid = GridModel(kChatColumns, static_cast<int>(lines.size()) + 1);
  grid.fixed_rows = 1;
  grid.SetText(kChatFranchiseColumn, 0, "Franchise");
  grid.SetText(kChatMessageColumn, 0, "Message");
  grid.SetText(kChatTimestampColumn, 0, "Timestamp");
  grid.SetRowBackground(0, colours::kButtonFace);

  for (size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    // Franchise and timestamp arrive as plain text, so they are escaped; the message is already
    // markup and is stored as is.
    grid.SetText(kChatFranchiseColumn, row, base::EscapeHtml(lines[i].franchise));
    grid.SetText(kChatMessageColumn, row, lines[i].message);
    grid.SetText(kChatTimestampColumn, row, base::EscapeHtml(lines[i].posted));
  }

  // Starting at row 1 skips the header. Row 1 is compared with the header's text "Timestamp",
  // which differs from a date, so the first message gets its line too.
  for (int row = 1; row < grid.RowCount(); ++row) {
    for (int column = 0; column < kChatColumns; ++column) {
      PaintCell(grid.At(column, row), my_franchise);
    }
    // substr is safe on texts shorter than ten characters. Two rows whose timestamps share the
    // mm/dd/yyyy part get no line between them.
    const std::string day = PlainText(grid.Text(kChatTimestampColumn, row)).substr(0, kDateLength);
    const std::string day_above =
        PlainText(grid.Text(kChatTimestampColumn, row - 1)).substr(0, kDateLength);
    if (day != day_above) {
      for (int column = 0; column < kChatColumns; ++column) grid.BordersAt(column, row).top = true;
    }
  }
  grid.AutoSizeColumns();
}

}  // namespace scrimlet::views
