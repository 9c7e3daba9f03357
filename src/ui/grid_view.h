// Draws a views::GridModel: the cell markup, pictures, comment markers,
// progress pies, merged cells, hidden columns and the program's own
// selection colours. Clicks are reported as cells of the model.

#ifndef SCRIMLET_UI_GRID_VIEW_H_
#define SCRIMLET_UI_GRID_VIEW_H_

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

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

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  GridTableModel model_;
  GridDelegate delegate_;
};

// The cell's markup as Qt rich text (colours named the grid's way become
// Qt colours, pictures become image references "pic:<name>").
QString RichTextOfCell(const std::string& cp1252_markup);

// The background a cell is painted with.
QColor CellBackground(const views::Cell& cell, const QPalette& palette);

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_GRID_VIEW_H_
