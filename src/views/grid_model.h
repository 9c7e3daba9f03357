// A grid of cells as the pages show them, without any window: text in a
// small markup subset, colours, font styles, alignment, comments, progress
// pies, merged cells, fixed rows, column widths, selection, sorting and
// filtering. View builders fill one; the window draws it.
//
// Cells are addressed (column, row) as the page descriptions do; row 0 is
// the first fixed row when the grid has fixed rows.
//
// Markup understood in cell text: <b>, <i>, <font color="..."> and
// <font bgcolor="..."> (colour names such as clRed, clGray, or #RRGGBB),
// and <IMG src="name"> for the program's own pictures.

#ifndef SCRIMLET_VIEWS_GRID_MODEL_H_
#define SCRIMLET_VIEWS_GRID_MODEL_H_

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scrimlet::views {

// Colours as 0xRRGGBB, plus the system colours the views name.
enum class SystemColour : uint8_t {
  kWindow,      // the background of a final game's rows
  kButtonFace,  // header rows, bench rows, unmatched franchises
  kTooltip,     // a game not yet started
};

// Four bytes, as a grid holds tens of thousands of them: the colour in the
// low 24 bits, a system colour's number above them.
class Colour {
 public:
  constexpr Colour() = default;
  static constexpr Colour Rgb(uint32_t rgb) { return Colour(rgb & 0xFFFFFF); }
  static constexpr Colour System(SystemColour c) {
    return Colour(kSystemBit | static_cast<uint32_t>(c));
  }

  constexpr bool system() const { return (value_ & kSystemBit) != 0; }
  constexpr SystemColour system_colour() const {
    return static_cast<SystemColour>(system() ? value_ & 0xFF : 0);
  }
  constexpr uint32_t rgb() const { return system() ? 0 : value_; }
  bool operator==(const Colour&) const = default;

 private:
  friend class OptionalColour;
  static constexpr uint32_t kSystemBit = uint32_t{1} << 24;
  explicit constexpr Colour(uint32_t value) : value_(value) {}
  uint32_t value_ = 0;
};

namespace colours {
inline constexpr Colour kSkyBlue = Colour::Rgb(0xA6CAF0);     // selection
inline constexpr Colour kMoneyGreen = Colour::Rgb(0xC0DCC0);  // game in progress
inline constexpr Colour kYellow = Colour::Rgb(0xFFFF00);
inline constexpr Colour kGreen = Colour::Rgb(0x008000);
inline constexpr Colour kRed = Colour::Rgb(0xFF0000);
inline constexpr Colour kWindow = Colour::System(SystemColour::kWindow);
inline constexpr Colour kButtonFace = Colour::System(SystemColour::kButtonFace);
inline constexpr Colour kTooltip = Colour::System(SystemColour::kTooltip);
}  // namespace colours

// A colour or none, as std::optional<Colour> reads, in the four bytes of a
// colour: every cell holds two.
class OptionalColour {
 public:
  constexpr OptionalColour() = default;
  constexpr OptionalColour(std::nullopt_t) {}  // NOLINT: as optional
  constexpr OptionalColour(Colour colour) : bits_(colour.value_ | kSetBit) {}  // NOLINT
  constexpr OptionalColour(const std::optional<Colour>& colour)                // NOLINT
      : bits_(colour ? colour->value_ | kSetBit : 0) {}
  constexpr operator std::optional<Colour>() const {  // NOLINT: reads as one
    if (!has_value()) return std::nullopt;
    return **this;
  }

  constexpr bool has_value() const { return bits_ != 0; }
  constexpr explicit operator bool() const { return has_value(); }
  // REQUIRES: has_value().
  constexpr Colour operator*() const { return Colour(bits_ & ~kSetBit); }
  constexpr Colour value_or(Colour other) const { return has_value() ? **this : other; }
  constexpr void reset() { bits_ = 0; }

  friend constexpr bool operator==(const OptionalColour& a, const OptionalColour& b) {
    return a.bits_ == b.bits_;
  }
  friend constexpr bool operator==(const OptionalColour& a, const Colour& b) {
    return a == OptionalColour(b);
  }
  friend constexpr bool operator==(const OptionalColour& a, std::nullopt_t) {
    return !a.has_value();
  }

 private:
  static constexpr uint32_t kSetBit = uint32_t{1} << 31;
  uint32_t bits_ = 0;
};
std::ostream& operator<<(std::ostream& out, const OptionalColour& colour);

enum class Align : uint8_t { kDefault, kLeft, kRight, kCenter };

// A cell's comment: most cells have none, so it takes the room of a
// pointer until one is set; a cleared comment keeps its memory.
class CellComment {
 public:
  CellComment() = default;
  CellComment(const CellComment& other) { *this = other; }
  CellComment(CellComment&&) noexcept = default;
  CellComment& operator=(const CellComment& other) {
    if (this != &other) *this = other.str();
    return *this;
  }
  CellComment& operator=(CellComment&&) noexcept = default;
  CellComment& operator=(std::string text);
  CellComment& operator=(const char* text) { return *this = std::string(text); }

  bool empty() const { return text_ == nullptr || text_->empty(); }
  const std::string& str() const;
  operator const std::string&() const { return str(); }  // NOLINT: reads as the text
  void clear() {
    if (text_ != nullptr) text_->clear();
  }
  // The text to write in place, keeping the memory of the last one.
  std::string& Edit() {
    if (text_ == nullptr) text_ = std::make_unique<std::string>();
    return *text_;
  }
  friend bool operator==(const CellComment& a, std::string_view b) { return a.str() == b; }

 private:
  std::unique_ptr<std::string> text_;
};
std::ostream& operator<<(std::ostream& out, const CellComment& comment);

struct Cell {
  // Back to an empty cell, keeping the memory of its texts.
  void Clear();

  // Long lists hold tens of thousands of cells: the members are small and
  // ordered so that they pack into a cache line (64 bytes).
  std::string text;
  // Shown when the mouse rests on the cell; a red marker in the corner
  // says a cell has one, unless it is only a hint (a header's).
  CellComment comment;
  OptionalColour background;
  OptionalColour font_colour;
  Colour pie_colour = colours::kGreen;
  int16_t pie = -1;          // progress pie 0..100 drawn before the text; -1 = none
  int16_t span_columns = 1;  // on the top-left cell of a merged block
  int16_t span_rows = 1;
  bool bold = false;
  bool italic = false;
  bool covered = false;  // inside a merged block, not its top-left cell
  bool comment_marked = true;
  Align align = Align::kDefault;
};
static_assert(sizeof(Cell) <= 64, "a cell fills one cache line at most");

// A sides of cell borders the program draws itself.
struct Borders {
  bool left = false, top = false, right = false, bottom = false;
  int width = 1;
  bool any() const { return left || top || right || bottom; }
};

// A cell of a grid, as a click reports it.
struct CellRef {
  int row = 0;
  int column = 0;
  friend bool operator==(const CellRef&, const CellRef&) = default;
};

class GridModel {
 public:
  GridModel() = default;
  GridModel(int columns, int rows) { Resize(columns, rows); }

  int ColumnCount() const { return columns_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }

  // Keeps the cells that still fit; new cells are empty.
  void Resize(int columns, int rows);
  void SetColumnCount(int columns) { Resize(columns, RowCount()); }
  void SetRowCount(int rows) { Resize(columns_, rows); }
  // Empties the grid to `columns` x `rows` empty cells, as a new grid, but
  // in the memory the old cells took: builders that rebuild a long list
  // on every update use it. Keeps fixed rows, fixed columns and decimals;
  // drops the filter, the selection and column widths.
  void Reset(int columns, int rows);

  int fixed_rows = 0;
  int fixed_columns = 0;

  // Cells outside the grid read as an empty cell; writes grow the grid.
  Cell& At(int column, int row) {
    // Builders write every cell of a long list through here.
    if (static_cast<unsigned>(column) < static_cast<unsigned>(columns_) &&
        static_cast<size_t>(static_cast<unsigned>(row)) < rows_.size()) {
      Row& entry = rows_[static_cast<size_t>(row)];
      if (!entry.stale) return entry.cells[static_cast<size_t>(column)];
    }
    return WritableAt(column, row);
  }
  const Cell& At(int column, int row) const;
  // The cells of a row, for a builder that writes a whole row at once;
  // as At() for each of them.
  std::span<Cell> WritableRow(int row);
  // Ids a builder ties to a row, one per block of a grid made of blocks:
  // what a click on the row acts on, so that no click reads an id back
  // out of cell text. They move with the row through sorts and filters.
  static constexpr int kRowKeySlots = 2;
  void SetRowKey(int row, int slot, int64_t key);
  // 0 for a row or slot without one.
  int64_t RowKey(int row, int slot) const;

  const std::string& Text(int column, int row) const { return At(column, row).text; }
  void SetText(int column, int row, std::string text) { At(column, row).text = std::move(text); }

  // Numbers as the grid's number setters write them; reals with the
  // grid's number of decimals ("%.<decimals>f").
  void SetInt(int column, int row, int64_t value);
  void SetFloat(int column, int row, double value);
  int float_decimals = 0;

  // The cell's number: its plain text read as a number, 0 when it is none.
  double Number(int column, int row) const;

  // Empties every cell below the fixed rows (text, colours, styles,
  // comments, pies and merges).
  void ClearNonFixed();
  // Empties the cells of some columns below the fixed rows.
  void ClearColumns(int first_column, int last_column);

  // Merges a block; its top-left cell holds text and style.
  void Merge(int column, int row, int columns, int rows);

  // Whole-row background, style and so on.
  void SetRowBackground(int row, const Colour& colour);

  // Column widths in pixels; -1 sizes a column to its contents, 0 hides it.
  void SetColumnWidth(int column, int width);
  int ColumnWidth(int column) const;
  bool ColumnHidden(int column) const { return ColumnWidth(column) == 0; }
  void HideColumn(int column) { SetColumnWidth(column, 0); }
  // Every column back to "size to contents", except hidden ones.
  void AutoSizeColumns();
  // Estimated content width of a column in pixels (text length based), for
  // builders that place grids side by side.
  int ContentWidth(int column) const;

  // Borders the program paints on a cell (set by the page's painter).
  Borders& BordersAt(int column, int row);
  const Borders& BordersAt(int column, int row) const;

  // Selection: rows in the order they were selected.
  std::vector<int> selected_rows;
  bool RowSelected(int row) const;

  // Sorts the rows below the fixed rows by one column, numerically when
  // every non-empty cell of the column is a number, else by plain text.
  // Equal rows keep their order.
  void SortByColumn(int column, bool descending);

  // Puts the rows below the fixed rows in the order `order` gives: it lists
  // each of their current row numbers once. Any other list changes nothing.
  void ReorderRows(const std::vector<int>& order);

  // The filter: each condition names a column and alternatives joined with
  // " ^ "; a row stays when every condition's column holds (as plain text,
  // ignoring case and surrounding blanks) one of its alternatives. Applying
  // the filter hides the other rows; removing it brings them back in their
  // order.
  struct FilterCondition {
    int column = 0;
    std::string alternatives;
  };
  void ApplyFilter(const std::vector<FilterCondition>& conditions);
  void RemoveFilter();
  bool filtered() const { return !hidden_rows_.empty() || filter_active_; }

 private:
  struct Row {
    std::vector<Cell> cells;
    std::vector<Borders> borders;  // empty until a border is set
    std::array<int64_t, kRowKeySlots> keys{};
    int original = 0;    // position before the filter
    bool stale = false;  // left from before a Reset: reads as empty
  };
  // The row, emptied first if it is stale, for writing.
  static Row& Fresh(Row& row);
  static const Cell& CellOf(const Row& row, int column);
  // At() for a cell outside the grid or in a stale row.
  Cell& WritableAt(int column, int row);

  int columns_ = 0;
  std::vector<Row> rows_;
  std::vector<int> widths_;
  std::vector<Row> hidden_rows_;  // rows the filter took out
  bool filter_active_ = false;
};

// The text of a cell without its markup tags, entities decoded.
std::string PlainText(const std::string& markup);

// The plain text of some rows, cells separated by tabs and rows ended by
// a newline; hidden columns are left out.
std::string RowsAsText(const GridModel& grid, const std::vector<int>& rows);

// Whether a plain cell text is one of " ^ "-joined alternatives.
bool MatchesAlternatives(const std::string& plain, const std::string& alternatives);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_GRID_MODEL_H_
