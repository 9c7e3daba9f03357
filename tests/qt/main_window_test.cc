#include <QApplication>
#include <QTabWidget>
#include <QtTest>

#include "app/launch.h"
#include "app/program.h"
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

  void EnableLeagueChatShowsTheChatTab() {
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    Application application(launch);
    application.Start();
    application.window().StopTimer();
    QTabWidget* tabs = application.window().tabs();
    QCheckBox* on_chat = nullptr;
    QCheckBox* on_options = nullptr;
    for (QCheckBox* box : application.window().findChildren<QCheckBox*>()) {
      if (box->text() != "Enable League Chat") continue;
      if (tabs->widget(app::kChatPage)->isAncestorOf(box)) on_chat = box;
      if (tabs->widget(app::kOptionsPage)->isAncestorOf(box)) on_options = box;
    }
    // The Options page is always there to turn the chat on.
    QVERIFY(on_chat != nullptr);
    QVERIFY(on_options != nullptr);
    QVERIFY(!tabs->isTabVisible(app::kChatPage));

    on_options->click();
    QVERIFY(tabs->isTabVisible(app::kChatPage));
    QVERIFY(on_chat->isChecked());
    tabs->setCurrentIndex(app::kChatPage);
    QCOMPARE(application.program().screen.active_page, static_cast<int>(app::kChatPage));

    // Turned off on the Chat page itself: the tab goes, and the page with it.
    on_chat->click();
    QVERIFY(!tabs->isTabVisible(app::kChatPage));
    QVERIFY(!on_options->isChecked());
    QVERIFY(tabs->currentIndex() != app::kChatPage);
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
