#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include "app/launch.h"
#include "support/temp_dir.h"
#include "ui/application.h"

namespace scrimlet::ui {

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("SCRIMLET_SERVER", "http://127.0.0.1:9"); }

  void ShowsTabsWithHiddenPages() {
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    Application application(launch);
    application.Start();
    QTabWidget* tabs = application.window().tabs();
    QCOMPARE(tabs->count(), 9);
    QCOMPARE(tabs->tabText(0), QString("Fantasy Games"));
    QCOMPARE(tabs->tabText(8), QString("News"));
    QVERIFY(!tabs->isTabVisible(4));  // Chat
    QVERIFY(!tabs->isTabVisible(8));  // News
    // No league yet: the program starts on Get League with the timer off.
    QVERIFY(tabs->isTabVisible(6));
    QCOMPARE(tabs->currentIndex(), 6);
    QVERIFY(!application.window().run_timer_box()->isChecked());
    application.window().StopTimer();
  }

  void KeepsSettingsAcrossARestart() {
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    {
      Application first(launch);
      first.Start();
      QCheckBox* two = first.window().findChild<QCheckBox*>();
      QVERIFY(two != nullptr);
      const QList<QCheckBox*> boxes = first.window().findChildren<QCheckBox*>();
      for (QCheckBox* box : boxes) {
        if (box->text() == "Two") box->setChecked(false);
        if (box->text() == "Announce NFL scores") box->setChecked(true);
      }
      first.program().options.league_id = "10002";
      first.Close();
    }
    Application second(launch);
    QVERIFY(!second.program().options.two_franchises);
    QVERIFY(second.program().options.announce_nfl_scores);
    QCOMPARE(second.program().options.league_id, std::string("10002"));
    second.Start();
    for (QCheckBox* box : second.window().findChildren<QCheckBox*>()) {
      if (box->text() == "Two") QVERIFY(!box->isChecked());
    }
    second.window().StopTimer();
  }

  void KeepsGeometryAndPageAcrossARestart() {
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    QSize size;
    QPoint position;
    {
      Application first(launch);
      first.Start();
      // Away from the size and place a new window gets.
      first.window().resize(first.window().size() + QSize(110, 70));
      first.window().move(60, 40);
      QCoreApplication::processEvents();
      size = first.window().size();
      position = first.window().pos();
      first.window().ShowPage(app::kOptionsPage);
      first.Close();
    }
    Application second(launch);
    second.Start();
    QCOMPARE(second.window().size(), size);
    QCOMPARE(second.window().pos(), position);
    QCOMPARE(second.window().tabs()->currentIndex(), static_cast<int>(app::kOptionsPage));
    QCOMPARE(second.program().screen.active_page, static_cast<int>(app::kOptionsPage));
    second.window().StopTimer();
  }

  // The stopped cycle's warning covers the box, caption and all.
  void PaintsTheWholeRunTimerBoxRed() {
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    Application application(launch);
    application.Start();
    application.window().StopTimer();
    QCheckBox* box = application.window().run_timer_box();
    const auto red_points = [box] {
      const QImage picture = box->grab().toImage();
      const QPoint points[] = {{1, 1},
                               {picture.width() - 2, 1},
                               {picture.width() - 2, picture.height() - 2},
                               {1, picture.height() - 2},
                               {picture.width() - 3, picture.height() / 2}};
      int red = 0;
      for (const QPoint& point : points) red += picture.pixelColor(point) == QColor(255, 0, 0);
      return red;
    };
    application.program().screen.run_timer_red = true;
    application.window().Changed(app::ProgramView::kRunTimer);
    QCOMPARE(red_points(), 5);
    box->click();  // checking it again takes the colour away
    QVERIFY(!application.program().screen.run_timer_red);
    QCOMPARE(red_points(), 0);
  }

  void StatusPanelsFitTheirText_data() {
    QTest::addColumn<int>("point_size");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("text");
    for (int size : {8, 12, 20}) {
      const QByteArray font = QByteArray::number(size) + " pt: ";
      QTest::newRow(font + "time") << size << "Time"
                                   << "01:39:02 AM";
      QTest::newRow(font + "late time") << size << "Time"
                                        << "12:59:58 PM";
      QTest::newRow(font + "countdown") << size << "Status"
                                        << "Next Update: <b>36</b>";
      QTest::newRow(font + "updating") << size << "Status"
                                       << "<font bgcolor=\"clRed\"> Updating Stats... </font>";
    }
  }

  void StatusPanelsFitTheirText() {
    QFETCH(int, point_size);
    QFETCH(QString, panel);
    QFETCH(QString, text);
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    Application application(launch);
    application.Start();
    application.window().StopTimer();
    QFont font = application.window().font();
    font.setPointSize(point_size);
    application.window().setFont(font);
    application.window().SetPanelText(
        panel == "Time" ? platform::kTimePanel : platform::kStatusPanel, text.toStdString());
    QCoreApplication::processEvents();
    auto* label = application.window().findChild<QLabel*>(panel);
    QVERIFY(label != nullptr);
    QVERIFY2(
        label->width() >= label->sizeHint().width(),
        qPrintable(
            QString("%1 px wide, needs %2").arg(label->width()).arg(label->sizeHint().width())));
  }

  void Shortcuts_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("page");
    QTest::newRow("Ctrl+1") << QKeySequence("Ctrl+1") << static_cast<int>(app::kFantasyGamesPage);
    QTest::newRow("Ctrl+2") << QKeySequence("Ctrl+2") << static_cast<int>(app::kNflGamesPage);
    QTest::newRow("Ctrl+3") << QKeySequence("Ctrl+3") << static_cast<int>(app::kTopPerformersPage);
    QTest::newRow("Ctrl+4") << QKeySequence("Ctrl+4") << static_cast<int>(app::kTouchdownsPage);
    QTest::newRow("Ctrl+5") << QKeySequence("Ctrl+5") << static_cast<int>(app::kMyLeaguesPage);
    QTest::newRow("Ctrl+6") << QKeySequence("Ctrl+6") << static_cast<int>(app::kOptionsPage);
  }

  void Shortcuts() {
    QFETCH(QKeySequence, keys);
    QFETCH(int, page);
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    Application application(launch);
    application.Start();
    MainWindow& window = application.window();
    window.StopTimer();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keySequence(&window, keys);
    QCOMPARE(window.tabs()->currentIndex(), page);
    QCOMPARE(application.program().screen.active_page, page);

    const bool running = application.program().options.run_timer;
    QTest::keySequence(&window, QKeySequence("Ctrl+T"));
    QCOMPARE(application.program().options.run_timer, !running);
    QCOMPARE(window.run_timer_box()->isChecked(), !running);

    application.program().live.countdown = 30;
    QTest::keySequence(&window, QKeySequence(Qt::Key_F5));
    QCOMPARE(application.program().live.countdown, 2);
  }

  void TerseOptionsHaveHints() {
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    Application application(launch);
    QStringList terse = {"Potential/Bench", "Offense/Defense", "Two",
                         "Franchise",       "Show Quarters",   "Use Alternate Protocol"};
    for (QCheckBox* box : application.window().findChildren<QCheckBox*>()) {
      if (!terse.contains(box->text())) continue;
      QVERIFY2(!box->toolTip().isEmpty(), qPrintable(box->text()));
      terse.removeAll(box->text());
    }
    QVERIFY2(terse.isEmpty(), qPrintable(terse.join(", ")));
  }
};

}  // namespace scrimlet::ui

QTEST_MAIN(scrimlet::ui::MainWindowTest)
#include "main_window_test.moc"
