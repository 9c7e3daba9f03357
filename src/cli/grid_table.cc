/*
 * Renders a views::GridModel as text by stripping the markup from each cell and converting it to
 * UTF-8. GridTable makes two passes over the requested rows: the first measures each visible
 * column's width in characters, and the second pads and aligns the cells. TabSeparated and
 * CellText read cells directly, without padding.
 */
#include "cli/grid_table.h"

#include <algorithm>

#include "base/text.h"
#include "cli/output.h"

namespace scrimlet::cli {

namespace {

size_t Characters(const std::string& utf8) {
  size_t count = 0;
  // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte "é" counts as
  // one.
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

// A cell as the table shows it: the ball's picture becomes a "*".
std::string TableText(const views::GridModel& grid, int column, int row) {
  // The image tag is replaced with "*" before PlainText runs on the text.
  const std::string text =
      base::ReplaceAll(grid.Text(column, row), "<IMG src=\"possession.gif\">", "*");
  return Utf8(base::Trim(views::PlainText(text)));
}

}  // namespace

std::string TabSeparated(const views::GridModel& grid, int columns) {
  std::string text;
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int c = 0; c < columns; ++c) {
      if (c > 0) text += '\t';
      text += Utf8(views::PlainText(grid.Text(c, row)));
    }
    text += '\n';
  }
  return text;
}

std::string CellText(const views::GridModel& grid, int column, int row) {
  return Utf8(base::Trim(views::PlainText(grid.Text(column, row))));
}

std::string GridTable(const views::GridModel& grid, const std::vector<int>& rows) {
  std::vector<int> columns;
  for (int c = 0; c < grid.ColumnCount(); ++c) {
    if (!grid.ColumnHidden(c)) columns.push_back(c);
  }
  std::vector<size_t> widths(columns.size(), 0);
  for (int row : rows) {
    if (row == kBlankLine) continue;
    for (size_t i = 0; i < columns.size(); ++i) {
      // Widths come from the same TableText used for printing, so the "*" substitution and
      // trimming are counted in the padding.
      widths[i] = std::max(widths[i], Characters(TableText(grid, columns[i], row)));
    }
  }
  std::string out;
  for (int row : rows) {
    std::string line;
    // A kBlankLine row skips the loop and leaves an empty line.
    for (size_t i = 0; row != kBlankLine && i < columns.size(); ++i) {
      const std::string text = TableText(grid, columns[i], row);
      const std::string padding(widths[i] - Characters(text), ' ');
      if (i > 0) line += "  ";
      const bool right = grid.At(columns[i], row).align == views::Align::kRight;
      line += right ? padding + text : text + padding;
    }
    // This trims the padding after the last cell when it is left-aligned.
    out += base::TrimRight(line) + "\n";
  }
  return out;
}

}  // namespace scrimlet::cli
