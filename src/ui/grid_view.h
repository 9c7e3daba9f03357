// Draws a views::GridModel: the cell markup, pictures, comment markers,
// progress pies, merged cells, hidden columns and the program's own
// selection colours. Clicks are reported as cells of the model.

#ifndef SCRIMLET_UI_GRID_VIEW_H_
#define SCRIMLET_UI_GRID_VIEW_H_

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

#include "views/grid_model.h"

namespace scrimlet::ui {

class GridTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetGrid(views::GridModel grid);
  const views::GridModel& grid() const { return grid_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  views::GridModel grid_;
};

class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class GridView : public QTableView {
 public:
  explicit GridView(QWidget* parent = nullptr);

  // Shows a new state of the grid.
  void SetGrid(views::GridModel grid);
  const views::GridModel& grid() const { return model_.grid(); }

  // Sum of the visible column widths plus the frame.
  int ContentWidth() const;

  // Every row this high, in pixels.
  void SetRowHeight(int pixels);

  // Back to the first row and column: a grid that now shows something
  // else (another game) starts at its top.
  void ScrollToTop();

  // The cell shown at a point of the view (its own coordinates): the
  // grid's fixed rows and columns stay in place over the scrolled cells.
  // {-1, -1} outside every cell.
  views::CellRef CellAt(const QPoint& point) const;

  // Lets the user select cells and copy them with the usual shortcut: their
  // plain texts, tab between cells and a line per row.
  void AllowCopy();
  // The plain texts of the selected cells as AllowCopy copies them.
  QString SelectedText() const;
  // Lets the user select whole rows (click, Shift, Ctrl) and copy them to
  // the clipboard with the usual shortcuts, as tab-separated text with the
  // header row first.
  void AllowRowCopy();
  // The text a copy puts on the clipboard.
  QString SelectedRowsText() const;

  std::function<void(views::CellRef cell)> on_click;
  std::function<void(views::CellRef cell)> on_double_click;

  // The views that hold the fixed rows, the fixed columns and the corner
  // where they meet in place; null while the grid has none of them.
  QTableView* fixed_rows_view() const { return fixed_rows_; }
  QTableView* fixed_columns_view() const { return fixed_columns_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void updateGeometries() override;
  // The wheel over a fixed part scrolls the grid.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A view over the same model that never scrolls the way its part is
  // fixed in.
  QTableView* MakeFixedView();
  // The fixed views' spans, hidden columns, widths and heights as the
  // view's own.
  void CopyLayoutTo(QTableView* fixed);
  void PlaceFixedViews();
  // The width the column's widest cell needs, over every row: the view
  // itself measures only the rows it shows.
  int ContentsWidthOfColumn(int column) const;

  GridTableModel model_;
  GridDelegate delegate_;
  QTableView* fixed_rows_ = nullptr;
  QTableView* fixed_columns_ = nullptr;
  QTableView* corner_ = nullptr;
  std::vector<views::CellRef> spans_;  // top-left cells of the merged blocks
};

// The cell's markup as Qt rich text (colours named the grid's way become
// Qt colours, pictures become image references "pic:<name>").
QString RichTextOfCell(const std::string& cp1252_markup);

// The background a cell is painted with.
QColor CellBackground(const views::Cell& cell, const QPalette& palette);

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_GRID_VIEW_H_
