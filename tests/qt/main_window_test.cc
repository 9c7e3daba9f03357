#include <QApplication>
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
};

}  // namespace scrimlet::ui

QTEST_MAIN(scrimlet::ui::MainWindowTest)
#include "main_window_test.moc"
