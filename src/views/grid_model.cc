/*
 * Implements the window-free grid that the pages fill and the window draws. Writes go through At()
 * and WritableAt(), which grow the grid on demand and empty a row left "stale" by Reset() on its
 * first write; reads never grow it, and they see a stale row or a cell off the grid as kEmptyCell.
 * Sorting, reordering and filtering move whole Row entries, so a row's cells, lazily made borders
 * and keys travel together. The filter parks failing rows in hidden_rows_ with their pre-filter
 * position, and RemoveFilter() merges them back; Reset() and ApplyFilter() call it first.
 * PlainText() strips markup for comparisons, copying and width estimates.
 */
#include "views/grid_model.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <ostream>

#include "base/text.h"

namespace scrimlet::views {

namespace {

// Returned by const reference for every read off the grid or in a stale row, so no read ever
// allocates.
const Cell kEmptyCell;
const Borders kNoBorders;

// Characters of an average cell font, for content widths.
constexpr int kPixelsPerCharacter = 7;
// Added once per column by ContentWidth(), so even a column of empty cells measures 8 pixels.
constexpr int kCellPadding = 8;
constexpr int kPiePixels = 18;
constexpr int kPicturePixels = 18;

}  // namespace

// Everything from a '<' to the next '>' is dropped, so an unclosed '<' drops the rest of the text.
// Only the six entities listed are decoded, and any other '&' is copied as it stands. For example
// "<b>a &lt;b&gt;</b>" gives "a <b>".
std::string PlainText(const std::string& markup) {
  std::string out;
  out.reserve(markup.size());
  bool in_tag = false;
  for (size_t i = 0; i < markup.size(); ++i) {
    char c = markup[i];
    if (in_tag) {
      if (c == '>') in_tag = false;
      continue;
    }
    if (c == '<') {
      in_tag = true;
      continue;
    }
    if (c == '&') {
      struct Entity {
        const char* name;
        char c;
      };
      static constexpr Entity kEntities[] = {{"&lt;", '<'},   {"&gt;", '>'},   {"&amp;", '&'},
                                             {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}};
      bool matched = false;
      for (const Entity& e : kEntities) {
        std::string_view name(e.name);
        // compare() clips the compared span at the end of the text, so an entity cut short there,
        // such as a trailing "&am", does not match and its '&' is kept.
        if (markup.compare(i, name.size(), name) == 0) {
          out += e.c;
          // One less than the entity's length, because the loop's ++i steps past its last
          // character.
          i += name.size() - 1;
          matched = true;
          break;
        }
      }
      if (matched) continue;
    }
    out += c;
  }
  return out;
}

// Rows come out in the caller's order. A row number outside the grid gives empty cells, because
// the const At() never grows the grid.
std::string RowsAsText(const GridModel& grid, const std::vector<int>& rows) {
  std::string text;
  for (int row : rows) {
    bool first = true;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      if (grid.ColumnHidden(c)) continue;
      if (!first) text += '\t';
      first = false;
      text += base::Trim(PlainText(grid.Text(c, row)));
    }
    text += '\n';
  }
  return text;
}

namespace {

// " ^ "-joined alternatives, each trimmed and in capitals.
std::vector<std::string> SplitAlternatives(const std::string& alternatives) {
  std::vector<std::string> parts;
  size_t pos = 0;
  // Uses <= so that an empty string still yields one empty alternative. A trailing separator
  // yields an empty last alternative, which matches blank cells: "a ^ " gives {"A", ""}.
  while (pos <= alternatives.size()) {
    const size_t next = alternatives.find(" ^ ", pos);
    const std::string_view part =
        std::string_view(alternatives)
            .substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    parts.push_back(base::UpperCase(base::TrimView(part)));
    if (next == std::string::npos) break;
    // Skips the three characters of " ^ ".
    pos = next + 3;
  }
  return parts;
}

// A whole-value match after trimming and upper-casing both sides; a part of a value never matches.
bool MatchesOneOf(std::string_view plain, const std::vector<std::string>& alternatives) {
  const std::string value = base::UpperCase(base::TrimView(plain));
  return std::find(alternatives.begin(), alternatives.end(), value) != alternatives.end();
}

}  // namespace

bool MatchesAlternatives(const std::string& plain, const std::string& alternatives) {
  return MatchesOneOf(plain, SplitAlternatives(alternatives));
}

// Negative sizes count as 0. New columns get width -1 (size to contents), and shrinking drops
// cells and widths past the new edge.
void GridModel::Resize(int columns, int rows) {
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  const int old_rows = RowCount();
  // Rows that keep their place need work only when the columns change;
  // builders grow a grid a row at a time.
  const int first_new = columns == columns_ ? std::min(old_rows, rows) : 0;
  rows_.resize(static_cast<size_t>(rows));
  for (int r = first_new; r < rows; ++r) {
    Row& row = rows_[static_cast<size_t>(r)];
    row.cells.resize(static_cast<size_t>(columns));
    // Keeps a row without borders at an empty vector, so borders are still only stored once set.
    if (!row.borders.empty()) row.borders.resize(static_cast<size_t>(columns));
    if (r >= old_rows) row.original = r;
  }
  columns_ = columns;
  widths_.resize(static_cast<size_t>(columns), -1);
}

// Assigning an empty text to a comment that has none allocates nothing; otherwise the existing
// string is reused.
CellComment& CellComment::operator=(std::string text) {
  if (text_ == nullptr) {
    if (text.empty()) return *this;
    text_ = std::make_unique<std::string>(std::move(text));
  } else {
    *text_ = std::move(text);
  }
  return *this;
}

const std::string& CellComment::str() const {
  static const std::string kNone;
  return text_ != nullptr ? *text_ : kNone;
}

std::ostream& operator<<(std::ostream& out, const OptionalColour& colour) {
  if (!colour) return out << "no colour";
  const Colour c = *colour;
  if (c.system()) return out << "system colour " << static_cast<int>(c.system_colour());
  char hex[12];
  // rgb() is masked to 24 bits, so exactly six upper-case hex digits follow the '#'.
  std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(c.rgb()));
  return out << hex;
}

std::ostream& operator<<(std::ostream& out, const CellComment& comment) {
  return out << comment.str();
}

// Unlike assigning Cell(), this keeps the capacity of the text and comment strings. comment_marked
// goes back to true as in a new cell.
void Cell::Clear() {
  text.clear();
  background.reset();
  font_colour.reset();
  bold = false;
  italic = false;
  align = Align::kDefault;
  comment.clear();
  comment_marked = true;
  pie = -1;
  pie_colour = colours::kGreen;
  span_columns = 1;
  span_rows = 1;
  covered = false;
}

// All widths go back to -1, hidden columns included, unlike AutoSizeColumns(). Rows are only
// marked stale here; their cells are emptied later, by Fresh().
void GridModel::Reset(int columns, int rows) {
  RemoveFilter();  // the hidden rows' memory is used again too
  selected_rows.clear();
  widths_.assign(widths_.size(), -1);
  Resize(columns, rows);
  // A row is emptied when it is first written, while its cells are in the
  // cache anyway; until then it reads as empty.
  for (int r = 0; r < RowCount(); ++r) {
    Row& row = rows_[static_cast<size_t>(r)];
    row.stale = true;
    row.original = r;
  }
}

// Drops the borders and keys along with the cell contents, so a row rebuilt after Reset() keeps
// none of the old row's ids.
GridModel::Row& GridModel::Fresh(Row& row) {
  if (row.stale) {
    for (Cell& cell : row.cells) cell.Clear();
    row.borders.clear();
    row.keys = {};
    row.stale = false;
  }
  return row;
}

// Sorting and filtering read rows through this, so stale rows compare as empty cells.
const Cell& GridModel::CellOf(const Row& row, int column) {
  if (row.stale || column < 0 || static_cast<size_t>(column) >= row.cells.size()) return kEmptyCell;
  return row.cells[static_cast<size_t>(column)];
}

// Negative coordinates are clamped to 0: a write to (-1, 3) lands in cell (0, 3).
Cell& GridModel::WritableAt(int column, int row) {
  if (column < 0) column = 0;
  if (row < 0) row = 0;
  if (column >= columns_ || row >= RowCount()) {
    Resize(std::max(columns_, column + 1), std::max(RowCount(), row + 1));
  }
  return Fresh(rows_[static_cast<size_t>(row)]).cells[static_cast<size_t>(column)];
}

// At(0, row) first grows the grid to the row and empties it if stale; the span stays valid only
// until the grid is next resized.
std::span<Cell> GridModel::WritableRow(int row) {
  At(0, row);
  return rows_[static_cast<size_t>(std::max(row, 0))].cells;
}

// The row is freshened before the key is stored, so a later first write to the row cannot wipe the
// key.
void GridModel::SetRowKey(int row, int slot, int64_t key) {
  if (slot < 0 || slot >= kRowKeySlots) return;
  At(0, row);
  rows_[static_cast<size_t>(std::max(row, 0))].keys[static_cast<size_t>(slot)] = key;
}

int64_t GridModel::RowKey(int row, int slot) const {
  if (row < 0 || row >= RowCount() || slot < 0 || slot >= kRowKeySlots) return 0;
  const Row& entry = rows_[static_cast<size_t>(row)];
  // A stale row's keys will be cleared by Fresh(), so they already read as 0.
  return entry.stale ? 0 : entry.keys[static_cast<size_t>(slot)];
}

const Cell& GridModel::At(int column, int row) const {
  if (row < 0 || row >= RowCount()) return kEmptyCell;
  return CellOf(rows_[static_cast<size_t>(row)], column);
}

// A row's borders are kept only once one is set: few pages draw any.
Borders& GridModel::BordersAt(int column, int row) {
  // Grows the grid to the cell first; the borders vector is then sized to the current column count
  // on every call, which costs nothing once it fits.
  At(column, row);
  column = std::max(column, 0);
  std::vector<Borders>& borders = Fresh(rows_[static_cast<size_t>(std::max(row, 0))]).borders;
  borders.resize(static_cast<size_t>(columns_));
  return borders[static_cast<size_t>(column)];
}

const Borders& GridModel::BordersAt(int column, int row) const {
  if (column < 0 || row < 0 || row >= RowCount()) return kNoBorders;
  const Row& entry = rows_[static_cast<size_t>(row)];
  const std::vector<Borders>& borders = entry.borders;
  if (entry.stale || static_cast<size_t>(column) >= borders.size()) return kNoBorders;
  return borders[static_cast<size_t>(column)];
}

// Twenty-four bytes hold any int64_t, whose longest form is 20 characters with the sign.
void GridModel::SetInt(int column, int row, int64_t value) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  At(column, row).text.assign(digits, end.ptr);
}

void GridModel::SetFloat(int column, int row, double value) {
  SetText(column, row, base::FormatFixed(value, float_decimals));
}

double GridModel::Number(int column, int row) const {
  const std::string& text = Text(column, row);
  // Most cells hold a bare number; only markup needs the plain text made.
  if (text.find_first_of("<&") == std::string::npos) {
    return base::ParseReal(base::TrimView(text)).value_or(0.0);
  }
  return base::ParseReal(base::Trim(PlainText(text))).value_or(0.0);
}

// Assigning Cell() frees the text memory, unlike Cell::Clear(). Row keys and stale flags are left
// as they were.
void GridModel::ClearNonFixed() {
  for (int r = fixed_rows; r < RowCount(); ++r) {
    Row& row = rows_[static_cast<size_t>(r)];
    std::fill(row.cells.begin(), row.cells.end(), Cell());
    std::fill(row.borders.begin(), row.borders.end(), Borders());
  }
}

// The column range is inclusive and clipped to the grid, so ClearColumns(-3, 99) empties every
// column.
void GridModel::ClearColumns(int first_column, int last_column) {
  for (int r = fixed_rows; r < RowCount(); ++r) {
    for (int c = std::max(first_column, 0); c <= last_column && c < columns_; ++c) {
      Row& row = rows_[static_cast<size_t>(r)];
      row.cells[static_cast<size_t>(c)] = Cell();
      if (static_cast<size_t>(c) < row.borders.size())
        row.borders[static_cast<size_t>(c)] = Borders();
    }
  }
}

// Sizes below 1 count as 1. For example, Merge(2, 1, 3, 2) marks cells (2..4, 1..2) covered except
// (2, 1), which gets a span of 3 x 2.
void GridModel::Merge(int column, int row, int columns, int rows) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  // Touching the bottom-right cell grows the grid to the whole block in one step, before the loop
  // writes into it.
  At(column + columns - 1, row + rows - 1);
  for (int r = row; r < row + rows; ++r) {
    for (int c = column; c < column + columns; ++c) At(c, r).covered = (r != row || c != column);
  }
  Cell& top = At(column, row);
  // The span fields are int16_t, so spans are capped at INT16_MAX.
  top.span_columns = static_cast<int16_t>(std::min<int>(columns, INT16_MAX));
  top.span_rows = static_cast<int16_t>(std::min<int>(rows, INT16_MAX));
}

void GridModel::SetRowBackground(int row, const Colour& colour) {
  // Covers only the columns the grid has now; later columns get no background.
  for (int c = 0; c < columns_; ++c) At(c, row).background = colour;
}

void GridModel::SetColumnWidth(int column, int width) {
  if (column < 0) return;
  if (column >= columns_) Resize(column + 1, RowCount());
  widths_[static_cast<size_t>(column)] = width;
}

int GridModel::ColumnWidth(int column) const {
  if (column < 0 || column >= columns_) return -1;
  return widths_[static_cast<size_t>(column)];
}

// A width of 0 stays, so hidden columns remain hidden.
void GridModel::AutoSizeColumns() {
  for (int& w : widths_) {
    if (w != 0) w = -1;
  }
}

// An explicit width wins. Otherwise each cell counts 7 pixels per byte of plain text, plus 18 per
// <IMG and 18 for a pie. For example, "<b>12.5</b>" with a pie gives 4*7+18 = 46, and 46+8 = 54.
// Merged and covered cells are left out.
int GridModel::ContentWidth(int column) const {
  if (ColumnHidden(column)) return 0;
  if (ColumnWidth(column) > 0) return ColumnWidth(column);
  int widest = 0;
  for (int r = 0; r < RowCount(); ++r) {
    const Cell& cell = At(column, r);
    if (cell.covered || cell.span_columns > 1) continue;
    int width = static_cast<int>(PlainText(cell.text).size()) * kPixelsPerCharacter;
    size_t pictures = 0;
    for (size_t at = cell.text.find("<IMG"); at != std::string::npos;
         at = cell.text.find("<IMG", at + 1)) {
      ++pictures;
    }
    width += static_cast<int>(pictures) * kPicturePixels;
    if (cell.pie >= 0) width += kPiePixels;
    widest = std::max(widest, width);
  }
  return widest + kCellPadding;
}

bool GridModel::RowSelected(int row) const {
  return std::find(selected_rows.begin(), selected_rows.end(), row) != selected_rows.end();
}

// A column counts as numeric only when every non-empty cell parses, and then empty cells sort as
// 0: ascending "10", "9", "" becomes "", "9", "10". Otherwise rows compare by upper-cased plain
// text, byte by byte.
void GridModel::SortByColumn(int column, bool descending) {
  if (RowCount() - fixed_rows < 2) return;
  bool numeric = true;
  for (int r = fixed_rows; r < RowCount() && numeric; ++r) {
    std::string plain = base::Trim(PlainText(Text(column, r)));
    if (!plain.empty() && !base::ParseReal(plain)) numeric = false;
  }
  auto key_less = [&](const Row& a, const Row& b) {
    const std::string& ta = CellOf(a, column).text;
    const std::string& tb = CellOf(b, column).text;
    if (numeric) {
      double x = base::ParseReal(base::Trim(PlainText(ta))).value_or(0.0);
      double y = base::ParseReal(base::Trim(PlainText(tb))).value_or(0.0);
      return descending ? x > y : x < y;
    }
    std::string x = base::UpperCase(PlainText(ta));
    std::string y = base::UpperCase(PlainText(tb));
    return descending ? x > y : x < y;
  };
  if (column < 0 || column >= columns_) return;
  std::stable_sort(rows_.begin() + fixed_rows, rows_.end(), key_less);
}

void GridModel::ReorderRows(const std::vector<int>& order) {
  // The order lists absolute row numbers, not offsets from the first movable row. A list of the
  // wrong size, a number out of range or a repeated number leaves the rows untouched.
  const int first = std::min(fixed_rows, RowCount());
  if (static_cast<int>(order.size()) != RowCount() - first) return;
  std::vector<bool> seen(rows_.size(), false);
  for (int r : order) {
    if (r < first || r >= RowCount() || seen[static_cast<size_t>(r)]) return;
    seen[static_cast<size_t>(r)] = true;
  }
  // Rows move in place along the cycles of the order: row i takes the row
  // at order[i], whose place takes the row at order[order[i]], and so on
  // back to i.
  std::vector<bool> placed(order.size(), false);
  auto row_at = [&](size_t i) -> Row& { return rows_[static_cast<size_t>(first) + i]; };
  // With one fixed row and order {3, 1, 2}: old row 1 is held, row 1 takes old row 3, row 3 takes
  // old row 2, and row 2 takes the held row. The result is old rows 3, 1, 2.
  for (size_t start = 0; start < order.size(); ++start) {
    if (placed[start]) continue;
    Row held = std::move(row_at(start));
    size_t i = start;
    for (;;) {
      placed[i] = true;
      const auto from = static_cast<size_t>(order[i] - first);
      if (from == start) break;
      row_at(i) = std::move(row_at(from));
      i = from;
    }
    row_at(i) = std::move(held);
  }
}

void GridModel::ApplyFilter(const std::vector<FilterCondition>& conditions) {
  // Starts again from all rows, so a new filter replaces the old one rather than narrowing it.
  RemoveFilter();
  filter_active_ = true;
  std::vector<std::vector<std::string>> alternatives;
  for (const FilterCondition& condition : conditions) {
    alternatives.push_back(SplitAlternatives(condition.alternatives));
  }
  // Renumbers from the current order, so rows come back in the order they had when the filter was
  // applied, including any earlier sort.
  for (int r = 0; r < RowCount(); ++r) rows_[static_cast<size_t>(r)].original = r;
  // Fixed rows are always kept and are never tested against the conditions.
  std::vector<Row> kept(rows_.begin(), rows_.begin() + std::min(fixed_rows, RowCount()));
  for (int r = fixed_rows; r < RowCount(); ++r) {
    Row& row = rows_[static_cast<size_t>(r)];
    bool keep = true;
    for (size_t i = 0; i < conditions.size() && keep; ++i) {
      const std::string& text = CellOf(row, conditions[i].column).text;
      keep = text.find_first_of("<&") == std::string::npos
                 ? MatchesOneOf(text, alternatives[i])
                 : MatchesOneOf(PlainText(text), alternatives[i]);
    }
    if (keep) {
      kept.push_back(std::move(row));
    } else {
      hidden_rows_.push_back(std::move(row));
    }
  }
  rows_ = std::move(kept);
  // Row numbers have shifted, so the old selection would point at other rows. With no conditions
  // every row is kept, yet the filter still counts as active.
  selected_rows.clear();
}

void GridModel::RemoveFilter() {
  if (!filter_active_) return;
  filter_active_ = false;
  // With nothing hidden the rows have not moved, so the selection is kept.
  if (hidden_rows_.empty()) return;
  std::vector<Row> all;
  all.reserve(rows_.size() + hidden_rows_.size());
  std::move(rows_.begin(), rows_.end(), std::back_inserter(all));
  std::move(hidden_rows_.begin(), hidden_rows_.end(), std::back_inserter(all));
  hidden_rows_.clear();
  // Restores the positions recorded by ApplyFilter(), which also undoes any sort of the visible
  // rows made while the filter was active.
  std::stable_sort(all.begin(), all.end(),
                   [](const Row& a, const Row& b) { return a.original < b.original; });
  rows_ = std::move(all);
  selected_rows.clear();
}

}  // namespace scrimlet::views
