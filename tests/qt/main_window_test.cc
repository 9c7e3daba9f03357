/*
 * Qt Test cases for MainWindow, mostly built through Application with a fresh QTemporaryDir as
 * home and an unattended launch, so each case starts with no saved settings. They check the tab
 * set and its hidden pages, keeping two chat checkboxes in step, posting chat through fake HTTP
 * clients, and options, geometry and page surviving a close and restart. They also cover
 * Touchdowns page clicks, the red run-timer warning, status panel widths, keyboard shortcuts and
 * tooltips on terse options. Most cases call StopTimer right after Start, so the live cycle's
 * timer stays off while the test runs.
 */
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include "app/launch.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/busy.h"
#include "platform/libzip/libzip_reader.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/application.h"
#include "ui/grid_view.h"
#include "views/touchdowns.h"

namespace scrimlet::ui {

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // initTestCase runs once before any other slot, so every Application built later sees this
  // SCRIMLET_SERVER value.
  void initTestCase() { qputenv("SCRIMLET_SERVER", "http://127.0.0.1:9"); }

  void ShowsTabsWithHiddenPages() {
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    Application application(launch);
    application.Start();
    QTabWidget* tabs = application.window().tabs();
    // There are nine tabs in all. Hidden tabs keep their index, so 4 and 8 still count toward the
    // total.
    QCOMPARE(tabs->count(), 9);
    QCOMPARE(tabs->tabText(0), QString("Fantasy Games"));
    QCOMPARE(tabs->tabText(8), QString("News"));
    QVERIFY(!tabs->isTabVisible(4));  // Chat
    QVERIFY(!tabs->isTabVisible(8));  // News
    // No league yet: the program starts on Get League with the timer off.
    QVERIFY(tabs->isTabVisible(6));
    QCOMPARE(tabs->currentIndex(), 6);
    QVERIFY(!application.window().run_timer_box()->isChecked());
    // Stopping the timer before the Application is destroyed matches what the other cases do right
    // after Start.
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
    // The same caption appears on both the Chat and Options pages, so each box is told apart by
    // which page widget contains it.
    for (QCheckBox* box : application.window().findChildren<QCheckBox*>()) {
      if (box->text() != "Enable League Chat") continue;
      if (tabs->widget(app::kChatPage)->isAncestorOf(box)) on_chat = box;
      if (tabs->widget(app::kOptionsPage)->isAncestorOf(box)) on_options = box;
    }
    // The Options page is always there to turn the chat on.
    QVERIFY(on_chat != nullptr);
    QVERIFY(on_options != nullptr);
    QVERIFY(!tabs->isTabVisible(app::kChatPage));

    // Clicking the Options copy shows the Chat tab and also checks the Chat page's copy, so the
    // two boxes stay in step.
    on_options->click();
    QVERIFY(tabs->isTabVisible(app::kChatPage));
    QVERIFY(on_chat->isChecked());
    tabs->setCurrentIndex(app::kChatPage);
    // Selecting a tab is passed on to program().screen.active_page.
    QCOMPARE(application.program().screen.active_page, static_cast<int>(app::kChatPage));

    // Turned off on the Chat page itself: the tab goes, and the page with it.
    on_chat->click();
    QVERIFY(!tabs->isTabVisible(app::kChatPage));
    QVERIFY(!on_options->isChecked());
    // Hiding the tab that is showing moves the current index to another tab.
    QVERIFY(tabs->currentIndex() != app::kChatPage);
  }

  // The window is built by hand rather than through Application, so fake HTTP clients, scripted
  // prompts, a fixed clock and scripted randomness can be plugged into the Platform.
  void EnterPostsTheMessageAndTheGridShowsIt() {
    QTemporaryDir home;
    app::Program program(app::PrepareFolders(home.path().toStdString()),
                         base::ServerConfig::ForServer("srv:1"));
    platform::FakeHttpClient http;
    platform::FakeHttpClient chat_http;
    platform::RecordingSoundPlayer sound;
    platform::ScriptedPrompts prompts;
    platform::FixedClock clock;
    platform::ScriptedRandom random;
    platform::LibzipReader zip;
    base::BusyCounter busy;
    MainWindow window(program);
    // The Platform takes the window as one of its parts, so the window is built first, and Attach
    // comes last, once LiveCycle exists.
    platform::Platform platform{http, chat_http, sound, prompts, window, clock, random, zip, busy};
    app::LiveCycle live(program, platform);
    window.Attach(platform, live);
    // League state is set directly, so chat acts as franchise 1 of league 10001 without an import.
    program.session.league.settings.league_loaded = true;
    program.session.league.settings.league_id = "10001";
    program.session.league.settings.my_franchise = 1;
    // Item 1 of the selector is "Aces", the name expected later in the posted row's franchise
    // column.
    program.screen.franchise_selector = {{"(Select Franchise)", "Aces"}, 1};

    const std::string document = "http://srv:1/dynamic2025/10001_chat.xml";
    // The chat reply puts the newest message before the fixed "Welcome" entry.
    auto chat = [](const std::string& newest) {
      return "<chat>" + newest +
             "<m franchise_id=\"0\" message=\"Welcome\" posted=\"09/01\"/></chat>";
    };
    chat_http.SetReply(document, chat(""));
    app::ChangeOption(program, platform, &app::Options::enable_league_chat, true);
    window.ShowPage(app::kChatPage);
    auto* grid = window.findChild<GridView*>("sfChatGrid");
    auto* box = window.findChild<QLineEdit*>("sfChatMessage");
    QVERIFY(grid != nullptr && box != nullptr);
    // One message gives two rows and two messages give three later on, so the grid holds one more
    // row than there are messages.
    QCOMPARE(grid->model()->rowCount(), 2);

    // Refused: the message stays in the box.
    chat_http.SetReply("http://srv:1/2025/chat_save?L=10001&MESSAGE=hello+there", "Intruder Alert");
    QTest::keyClicks(box, "hello there");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QString("hello there"));
    QCOMPARE(prompts.errors.size(), size_t{1});

    // The second Return finds a reply ready for each step: a login with the prompted password "pw"
    // and franchise 1 padded to 0001, which sets a cookie; a save answered "Saved"; and a reread
    // that includes the new message.
    prompts.passwords = {"pw"};
    chat_http.SetReply("http://srv:1/2025/login?L=10001&FRANCHISE_ID=0001&PASSWORD=pw", "", 200,
                       {"Set-Cookie: S=1; Path=/"});
    chat_http.SetReply("http://srv:1/2025/chat_save?L=10001&MESSAGE=hello+there", "Saved");
    chat_http.SetReply(document,
                       chat("<m franchise_id=\"1\" message=\"hello there\" posted=\"09/02\"/>"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QString());
    QCOMPARE(grid->model()->rowCount(), 3);
    // The newest message lands in row 1, with its text in column 1 and the selector's name for
    // franchise 1 in column 0.
    QCOMPARE(grid->model()->data(grid->model()->index(1, 1)).toString(), QString("hello there"));
    QCOMPARE(grid->model()->data(grid->model()->index(1, 0)).toString(), QString("Aces"));
  }

  void KeepsSettingsAcrossARestart() {
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    {
      // The first Application lives inside a block, so it is closed and destroyed before the
      // second one reads the same home folder.
      Application first(launch);
      first.Start();
      QCheckBox* two = first.window().findChild<QCheckBox*>();
      QVERIFY(two != nullptr);
      const QList<QCheckBox*> boxes = first.window().findChildren<QCheckBox*>();
      for (QCheckBox* box : boxes) {
        if (box->text() == "Two") box->setChecked(false);
        if (box->text() == "Announce NFL scores") box->setChecked(true);
      }
      // league_id is changed on the program directly, not through the window, and Close still
      // saves it.
      first.program().options.league_id = "10002";
      first.Close();
    }
    Application second(launch);
    // These checks come before Start, so the options must already have been loaded when the second
    // Application was constructed.
    QVERIFY(!second.program().options.two_franchises);
    QVERIFY(second.program().options.announce_nfl_scores);
    QCOMPARE(second.program().options.league_id, std::string("10002"));
    second.Start();
    for (QCheckBox* box : second.window().findChildren<QCheckBox*>()) {
      if (box->text() == "Two") QVERIFY(!box->isChecked());
    }
    second.window().StopTimer();
  }

  // The Touchdowns page's list and selector reach the program: a double
  // click on a handled play gives it back its speaker (it will be said
  // again), a click on a game row narrows the list to that game.
  void TouchdownsPageClicks() {
    QTemporaryDir home;
    app::LaunchOptions launch;
    launch.home = home.path().toStdString();
    launch.unattended = true;
    Application application(launch);
    application.Start();
    application.window().StopTimer();
    app::Program& program = application.program();
    program.selected_week = 1;
    program.stats.loaded_season = program.season;  // nothing to load from disk
    // Each game fills week_games for both teams, indexed by team number. Only the home side gets
    // home = 1, and each side names the other as its opponent.
    auto game = [&](int home_team, int away_team) {
      auto& games = program.nfl.week_games;
      games[static_cast<size_t>(home_team)] = {};
      games[static_cast<size_t>(home_team)].team = static_cast<uint8_t>(home_team);
      games[static_cast<size_t>(home_team)].home = 1;
      games[static_cast<size_t>(home_team)].opponent = static_cast<uint8_t>(away_team);
      games[static_cast<size_t>(away_team)] = {};
      games[static_cast<size_t>(away_team)].team = static_cast<uint8_t>(away_team);
      games[static_cast<size_t>(away_team)].opponent = static_cast<uint8_t>(home_team);
    };
    game(1, 16);  // DAL@BUF
    game(3, 5);   // NYJ@MIA
    // Each play adds a week 1 safety for the team, plus an audio_tds entry with the same team and
    // game time.
    auto play = [&](int team, int game_time) {
      nfldata::ScoringPlay& p = program.stats.plays.emplace_back();
      p.team = static_cast<uint8_t>(team);
      p.week = 1;
      p.play_type = nfldata::kPlaySafety;
      p.game_time = static_cast<int16_t>(game_time);
      program.announcer.audio_tds.push_back({p.team, 1, true, p.game_time});
    };
    play(1, 700);
    play(5, 800);
    program.screen.game_selector.items = {"All Games", "Sun 1:00p", "DAL@BUF", "NYJ@MIA"};
    application.window().ShowPage(app::kTouchdownsPage);

    auto* list = application.window().findChild<GridView*>("sfTDGrid");
    auto* selector = application.window().findChild<GridView*>("sfTDSelect");
    QVERIFY(list != nullptr && selector != nullptr);
    // Two plays give three rows, with row 0 above the plays.
    QCOMPARE(list->grid().RowCount(), 3);
    const QString speaker = QString::fromUtf8(views::kSpeakerMark);
    auto players = [&](int row) {
      return QString::fromStdString(list->grid().Text(views::kTdPlayersColumn, row));
    };
    QVERIFY(!players(1).endsWith(speaker));

    const QModelIndex cell = list->model()->index(1, views::kTdTypeColumn);
    // A synthetic double click does not reach an item view reliably; the
    // view's own signal does.
    emit list->doubleClicked(cell);
    // The double click on row 1 adds the speaker mark to that row alone and removes one of the two
    // audio_tds entries.
    QVERIFY(players(1).endsWith(speaker));
    QVERIFY(!players(2).endsWith(speaker));
    QCOMPARE(program.announcer.audio_tds.size(), size_t{1});

    // Selector row 3 is "NYJ@MIA", the game(3, 5) pairing, so only team 5's play is left beneath
    // the top row.
    const QModelIndex miami = selector->model()->index(3, 0);
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {},
                      selector->visualRect(miami).center());
    QCOMPARE(list->grid().RowCount(), 2);
    QCOMPARE(list->grid().Text(views::kTdTeamIdColumn, 1), std::string("5"));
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
      // The window's size and position are read only after pending events are processed, so they
      // include the resize and move.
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
    // red_points grabs the box as an image and counts exact pure red at four points 1 px inside
    // the corners, plus one near the right edge halfway down.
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
    // All five points are red, so the colour covers the caption side as well as the box.
    QCOMPARE(red_points(), 5);
    box->click();  // checking it again takes the colour away
    QVERIFY(!application.program().screen.run_timer_red);
    QCOMPARE(red_points(), 0);
  }

  void StatusPanelsFitTheirText_data() {
    QTest::addColumn<int>("point_size");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("text");
    // Each of the three font sizes gets four rows: the two time strings and the two status texts,
    // one of which is HTML.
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
    // The font is set before the text, and processEvents lets the layout settle, so the label's
    // width reflects the larger font.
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
    // Ctrl+1 to Ctrl+6 each map to a page constant, and the test expects both the tab index and
    // active_page to match it.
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
    // Shortcuts only reach an active window, so the test waits for activation before sending keys.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keySequence(&window, keys);
    QCOMPARE(window.tabs()->currentIndex(), page);
    QCOMPARE(application.program().screen.active_page, page);

    // Ctrl+T flips run_timer from whatever state it starts in, and the checkbox must follow it.
    const bool running = application.program().options.run_timer;
    QTest::keySequence(&window, QKeySequence("Ctrl+T"));
    QCOMPARE(application.program().options.run_timer, !running);
    QCOMPARE(window.run_timer_box()->isChecked(), !running);

    application.program().live.countdown = 30;
    QTest::keySequence(&window, QKeySequence(Qt::Key_F5));
    // F5 drops a countdown of 30 straight to 2.
    QCOMPARE(application.program().live.countdown, 2);
  }

  // Start is never called here, so the tooltips must already exist once the Application is
  // constructed.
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
      // Each caption that has a tooltip is removed from the list, so any names left at the end are
      // captions that no checkbox had.
      terse.removeAll(box->text());
    }
    QVERIFY2(terse.isEmpty(), qPrintable(terse.join(", ")));
  }
};

}  // namespace scrimlet::ui

// QTEST_MAIN supplies main, which creates the application and runs each private slot. The moc
// include is needed because the Q_OBJECT class is defined in this .cc file.
QTEST_MAIN(scrimlet::ui::MainWindowTest)
#include "main_window_test.moc"
