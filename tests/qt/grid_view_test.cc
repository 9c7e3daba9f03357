/*
 * Checks GridView and its helpers, which show a views::GridModel in a Qt table. Cell markup is
 * turned into Qt rich text and pictures are looked up by file name. Hidden columns, merged cells
 * and comments reach the view through its model. The tests then follow that path on screen: a
 * painted pie in a cell, clicks reported as cells, fixed header rows and columns that stay in view
 * while scrolling, column widths taken from every row, and copying the selection as plain text.
 * GridModel coordinates are column then row, while Qt model indexes are row then column.
 */
#include "ui/grid_view.h"

#include <QAbstractItemModelTester>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QtTest>

#include "ui/pictures.h"

namespace scrimlet::ui {

// QTEST_MAIN creates an application, because these tests build and show widgets.
class GridViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Colour names become CSS hex colours: color maps to color and bgcolor to background-color. IMG
  // sources gain a "pic:" prefix, and a carriage return becomes <br>. A single Latin-1 byte comes
  // out as its UTF-8 form.
  void TranslatesCellMarkup() {
    QCOMPARE(RichTextOfCell("Joe <font color=\"clRed\">(Q)</font>"),
             QString("Joe <span style=\"color:#ff0000\">(Q)</span>"));
    QCOMPARE(RichTextOfCell("<font bgcolor=\"clRed\"> Updating </font>"),
             QString("<span style=\"background-color:#ff0000\"> Updating </span>"));
    QCOMPARE(RichTextOfCell("DAL<IMG src=\"possession.gif\">"),
             QString("DAL<img src=\"pic:possession.gif\">"));
    QCOMPARE(RichTextOfCell("a\rb"), QString("a<br>b"));
    QCOMPARE(RichTextOfCell("Caf\xE9"), QString::fromUtf8("Caf\xC3\xA9"));
  }

  void DrawsEveryPictureThePagesName() {
    for (const char* name : {"possession.gif", "up_arrow_green.gif", "down_arrow_red.gif",
                             "tag-ir.gif", "taxi.jpg", "sound.bmp"}) {
      // Each picture file name that the pages use must resolve to an image.
      QVERIFY2(!Picture(name).isNull(), name);
    }
    // The chat's smileys, each a face of its own.
    QList<QImage> faces;
    for (const char* name : {"smile.gif", "wink.gif", "sad.gif", "ohmy.gif", "tongue.gif",
                             "mad.gif", "blink.gif", "unsure.gif", "huh.gif", "biggrin.gif",
                             "laugh.gif", "cool.gif", "rolleyes.gif", "dry.gif", "ph34r.gif"}) {
      const QImage face = Picture(name);
      QVERIFY2(!face.isNull(), name);
      // QImage compares by pixels, so this fails if two smiley names map to the same drawing.
      QVERIFY2(!faces.contains(face), name);
      faces << face;
    }
    // An unknown name gives a null image rather than a placeholder.
    QVERIFY(Picture("unknown.gif").isNull());
    QCOMPARE(MarkupColour("clGray"), QColor(128, 128, 128));
    QCOMPARE(MarkupColour("#00DD00"), QColor(0, 0xDD, 0));
  }

  void ShowsSpansHiddenColumnsAndComments() {
    // The grid has 4 columns and 3 rows. The first row is fixed.
    views::GridModel grid(4, 3);
    grid.fixed_rows = 1;
    grid.SetText(0, 0, "<b>Franchise</b>");
    // Merges column 0, row 0 across 3 columns and 1 row, so the view reports columnSpan 3.
    grid.Merge(0, 0, 3, 1);
    grid.SetText(0, 1, "Joe <font color=\"clRed\">(P)</font><IMG src=\"taxi.jpg\">");
    grid.At(1, 1).pie = 100;
    grid.At(1, 1).pie_colour = views::colours::kGreen;
    grid.SetText(1, 1, "540");
    grid.At(2, 1).comment = " 12 Passing Yards \r 1 Passing TDs ";
    // Column 3 stays in the model but is hidden in the view.
    grid.HideColumn(3);
    grid.At(0, 2).background = views::colours::kSkyBlue;

    GridView view;
    QAbstractItemModelTester tester(view.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.SetGrid(grid);
    view.resize(500, 200);
    view.show();
    QCOMPARE(view.model()->rowCount(), 3);
    QCOMPARE(view.rowSpan(0, 0), 1);
    QCOMPARE(view.columnSpan(0, 0), 3);
    QVERIFY(view.isColumnHidden(3));
    QVERIFY(!view.isColumnHidden(2));
    // The comment of grid cell column 2, row 1 is at model row 1, column 2. Its carriage return
    // becomes a newline in the tooltip.
    QCOMPARE(view.model()->data(view.model()->index(1, 2), Qt::ToolTipRole).toString(),
             QString(" 12 Passing Yards \n 1 Passing TDs "));
    // The display text drops the markup and the picture, keeping only the visible words.
    QCOMPARE(view.model()->data(view.model()->index(1, 0)).toString(), QString("Joe (P)"));
    // CellBackground resolves the sky-blue constant against the palette to the colour 166,202,240.
    QCOMPARE(CellBackground(grid.At(0, 2), view.palette()), QColor(166, 202, 240));

    // The rendered cell shows the pie: the full green disc in its left part.
    QImage shot = view.grab().toImage();
    // visualRect is in viewport coordinates while grab covers the whole widget, so the scan below
    // adds the frame width.
    const QRect cell = view.visualRect(view.model()->index(1, 1));
    bool saw_green = false;
    // Scans the left 18 pixels across the cell's middle row for exact green, the colour of a full
    // pie.
    for (int x = cell.left(); x < cell.left() + 18 && !saw_green; ++x) {
      if (shot.pixelColor(x + view.frameWidth(), cell.center().y() + view.frameWidth()) ==
          QColor(0, 128, 0)) {
        saw_green = true;
      }
    }
    QVERIFY(saw_green);

    int clicked_column = -1, clicked_row = -1;
    view.on_click = [&](views::CellRef clicked) {
      clicked_column = clicked.column;
      clicked_row = clicked.row;
    };
    // A click in the centre of the pie cell reports column 1, row 1.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(clicked_column, 1);
    QCOMPARE(clicked_row, 1);
  }

  // A long list with a header row and a name column, scrolled to its
  // last row and column: the header and the names stay in view, in step
  // with the scrolled cells, and clicks on them report their own cells.
  void KeepsTheFixedRowsAndColumnsInView() {
    // 12 columns and 200 rows, with row 0 and column 0 fixed.
    views::GridModel grid(12, 200);
    grid.fixed_rows = 1;
    grid.fixed_columns = 1;
    for (int c = 0; c < 12; ++c) grid.SetText(c, 0, "Header " + std::to_string(c));
    for (int r = 1; r < 200; ++r) {
      for (int c = 0; c < 12; ++c) grid.SetText(c, r, "Cell " + std::to_string(r));
    }
    GridView view;
    view.resize(300, 200);
    view.show();
    view.SetGrid(grid);
    QVERIFY(view.fixed_rows_view() != nullptr && view.fixed_columns_view() != nullptr);
    const QPoint top_left = view.viewport()->geometry().topLeft() + QPoint(3, 3);
    // CellRef is written as row then column here: top right is {0, 11} and bottom left is {199,
    // 0}.
    QCOMPARE(view.CellAt(top_left), (views::CellRef{0, 0}));

    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    // Even when scrolled to both maxima, the top-left corner still shows the fixed corner cell,
    // because the fixed views cover the scrolled cells.
    QCOMPARE(view.CellAt(top_left), (views::CellRef{0, 0}));
    const QRect area = view.viewport()->geometry();
    QCOMPARE(view.CellAt(QPoint(area.right() - 3, area.top() + 3)), (views::CellRef{0, 11}));
    QCOMPARE(view.CellAt(QPoint(area.left() + 3, area.bottom() - 3)), (views::CellRef{199, 0}));
    // Under the header the scrolled cells are near the end.
    QVERIFY(view.indexAt(view.viewport()->mapFrom(&view, top_left)).row() > 150);

    views::CellRef clicked{-1, -1};
    view.on_click = [&](views::CellRef cell) { clicked = cell; };
    QTableView* fixed_rows = view.fixed_rows_view();
    const QPoint last_header(area.right() - 3, area.top() + 3);
    // The click goes to the fixed-rows view's own viewport, so the cell reported comes from that
    // view, not from the table behind it.
    QTest::mouseClick(fixed_rows->viewport(), Qt::LeftButton, {},
                      fixed_rows->viewport()->mapFrom(&view, last_header));
    QCOMPARE(clicked, (views::CellRef{0, 11}));

    // A grid without fixed parts shows none.
    view.SetGrid(views::GridModel(2, 2));
    QVERIFY(!view.fixed_rows_view()->isVisible());
    QVERIFY(!view.fixed_columns_view()->isVisible());
  }

  // A long text far down a list, out of sight, still widens its column.
  void SizesColumnsToEveryRow() {
    // 2 columns and 300 rows. Only the last row has the wide text, far below the 100-pixel-high
    // view.
    views::GridModel grid(2, 300);
    for (int r = 0; r < 300; ++r) grid.SetText(0, r, "x");
    const std::string wide = "A text far wider than any other cell of the column";
    grid.SetText(0, 299, "<b>" + wide + "</b>");
    grid.At(0, 299).bold = true;
    // The column widths are computed in the model before SetGrid and must take in row 299.
    grid.AutoSizeColumns();
    GridView view;
    view.resize(200, 100);
    view.show();
    view.SetGrid(grid);
    QFont bold = view.font();
    bold.setBold(true);
    // The column must be wider than the text measured in bold, so the sizing counted the bold
    // flag.
    QVERIFY(view.columnWidth(0) >
            QFontMetrics(bold).horizontalAdvance(QString::fromStdString(wide)));
  }

  // Copying works only after AllowCopy is called.
  void CopiesTheSelectedCellsAsPlainText() {
    views::GridModel grid(3, 3);
    grid.SetText(0, 1, "Bears");
    grid.SetText(1, 1, "&lt;b&gt;hi&lt;/b&gt; <IMG src=\"smile.gif\">");
    grid.SetText(2, 1, "09/08/2025");
    grid.SetText(0, 2, "Commissioner");
    grid.SetText(2, 2, "09/07/2025");
    GridView view;
    view.AllowCopy();
    view.SetGrid(grid);
    view.resize(400, 120);
    view.show();
    view.selectAll();
    // Rows are joined by newlines and cells by tabs, with empty cells kept, so row 0 gives two
    // tabs. Entities are decoded, the smiley picture is dropped and its trailing space stays.
    QCOMPARE(view.SelectedText(),
             QString("\t\t\nBears\t<b>hi</b> \t09/08/2025\nCommissioner\t\t09/07/2025"));
    view.clearSelection();
    // Only two cells are selected, at model row 2, column 0 and model row 1, column 2. They are
    // not in one rectangle.
    view.selectionModel()->select(view.model()->index(2, 0), QItemSelectionModel::Select);
    view.selectionModel()->select(view.model()->index(1, 2), QItemSelectionModel::Select);
    // Only the selected cells are copied, each on its own line in row order, whatever order they
    // were selected in.
    QCOMPARE(view.SelectedText(), QString("09/08/2025\nCommissioner"));
  }
};

}  // namespace scrimlet::ui

QTEST_MAIN(scrimlet::ui::GridViewTest)
#include "grid_view_test.moc"
