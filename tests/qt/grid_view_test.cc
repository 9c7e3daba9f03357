#include "ui/grid_view.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QtTest>

#include "ui/pictures.h"

namespace scrimlet::ui {

class GridViewTest : public QObject {
  Q_OBJECT

 private slots:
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
      QVERIFY2(!Picture(name).isNull(), name);
    }
    // The chat's smileys, each a face of its own.
    QList<QImage> faces;
    for (const char* name : {"smile.gif", "wink.gif", "sad.gif", "ohmy.gif", "tongue.gif",
                             "mad.gif", "blink.gif", "unsure.gif", "huh.gif", "biggrin.gif",
                             "laugh.gif", "cool.gif", "rolleyes.gif", "dry.gif", "ph34r.gif"}) {
      const QImage face = Picture(name);
      QVERIFY2(!face.isNull(), name);
      QVERIFY2(!faces.contains(face), name);
      faces << face;
    }
    QVERIFY(Picture("unknown.gif").isNull());
    QCOMPARE(MarkupColour("clGray"), QColor(128, 128, 128));
    QCOMPARE(MarkupColour("#00DD00"), QColor(0, 0xDD, 0));
  }

  void ShowsSpansHiddenColumnsAndComments() {
    views::GridModel grid(4, 3);
    grid.fixed_rows = 1;
    grid.SetText(0, 0, "<b>Franchise</b>");
    grid.Merge(0, 0, 3, 1);
    grid.SetText(0, 1, "Joe <font color=\"clRed\">(P)</font><IMG src=\"taxi.jpg\">");
    grid.At(1, 1).pie = 100;
    grid.At(1, 1).pie_colour = views::colours::kGreen;
    grid.SetText(1, 1, "540");
    grid.At(2, 1).comment = " 12 Passing Yards \r 1 Passing TDs ";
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
    QCOMPARE(view.model()->data(view.model()->index(1, 2), Qt::ToolTipRole).toString(),
             QString(" 12 Passing Yards \n 1 Passing TDs "));
    QCOMPARE(view.model()->data(view.model()->index(1, 0)).toString(), QString("Joe (P)"));
    QCOMPARE(CellBackground(grid.At(0, 2), view.palette()), QColor(166, 202, 240));

    // The rendered cell shows the pie: the full green disc in its left part.
    QImage shot = view.grab().toImage();
    const QRect cell = view.visualRect(view.model()->index(1, 1));
    bool saw_green = false;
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
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(clicked_column, 1);
    QCOMPARE(clicked_row, 1);
  }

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
    QCOMPARE(view.SelectedText(),
             QString("\t\t\nBears\t<b>hi</b> \t09/08/2025\nCommissioner\t\t09/07/2025"));
    view.clearSelection();
    view.selectionModel()->select(view.model()->index(2, 0), QItemSelectionModel::Select);
    view.selectionModel()->select(view.model()->index(1, 2), QItemSelectionModel::Select);
    QCOMPARE(view.SelectedText(), QString("09/08/2025\nCommissioner"));
  }
};

}  // namespace scrimlet::ui

QTEST_MAIN(scrimlet::ui::GridViewTest)
#include "grid_view_test.moc"
