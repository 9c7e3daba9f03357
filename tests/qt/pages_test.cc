// The NFL Games and Top Performers pages in the window, offscreen, after a
// live update from the demo server: what they show and what clicks,
// double clicks and the copy shortcut do; and the Get League page against
// the demo server answering one request badly.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/program.h"
#include "base/files.h"
#include "board/board_server.h"
#include "board/board_settings.h"
#include "demo_server.h"
#include "nfldata/teams.h"
#include "platform/curl/curl_http_client.h"
#include "ui/application.h"
#include "ui/grid_view.h"
#include "views/nfl_games.h"
#include "views/top_performers.h"

namespace scrimlet::ui {

class PagesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(work_.isValid() && home_.isValid());
    demo::ServerOptions options;
    options.port = 0;
    options.work_folder = work_.path().toStdString();
    options.speed = 0;
    server_ = std::make_unique<demo::DemoServer>(options);
    std::string error;
    QVERIFY2(server_->Start(error), error.c_str());
    server_->RunInBackground();
    // The early Sunday games in their second quarter.
    server_->Advance(1800);

    app::LaunchOptions launch;
    launch.home = home_.path().toStdString();
    launch.server = server_->BaseUrl();
    launch.unattended = true;
    application_ = std::make_unique<Application>(launch);
    application_->Start();
    application_->window().StopTimer();
    app::Program& program = application_->program();
    program.options.league_id = "10001";
    QPushButton* start = Start();
    QVERIFY(start != nullptr);
    start->click();
    // The import's downloads run beside the window.
    QTRY_VERIFY_WITH_TIMEOUT(program.session.league.settings.league_loaded, 30000);
    application_->live().ChangeWeek(0);
    program.options.run_timer = true;
    program.live.countdown = 1;
    application_->live().Tick();
    // The package arrives beside the window and is loaded from its event
    // loop.
    QVERIFY(program.live.updating);
    QTRY_VERIFY_WITH_TIMEOUT(!program.live.updating, 20000);
    QVERIFY(program.stats.weeks[1].line_count() > 100);
  }

  // A league host that answers one request of a re-import badly changes
  // nothing the window keeps: the league file, the list, the league shown.
  void ABadReplyAtGetLeagueChangesNothing_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("as");
    for (const char* type : {"LEAGUE_INFO", "LINFO", "MATCHUPS", "RULES", "PLAYER_ADJUSTMENTS",
                             "PLAYERS", "FRANCHISE0001", "FRANCHISE0005", "FRANCHISE0012"}) {
      QTest::newRow((std::string(type) + " error page").c_str()) << type << "page";
    }
    QTest::newRow("RULES repeated") << "RULES"
                                    << "repeated";
    QTest::newRow("FRANCHISE0005 repeated") << "FRANCHISE0005"
                                            << "repeated";
    QTest::newRow("RULES short") << "RULES"
                                 << "short";
    QTest::newRow("FRANCHISE0012 short") << "FRANCHISE0012"
                                         << "short";
    QTest::newRow("FRANCHISE0003 refused") << "FRANCHISE0003"
                                           << "refused";
  }

  void ABadReplyAtGetLeagueChangesNothing() {
    QFETCH(QString, type);
    QFETCH(QString, as);
    app::Program& program = application_->program();
    const std::string home = home_.path().toStdString();
    const std::string file = Read(home + "/10001.vrl");
    const std::string list = Read(home + "/leagues2025.vrl");
    const int week = program.selected_week;
    // From week 10 on the import asks for the week's matchups too; the
    // lookup is made again only for another league.
    program.selected_week = 12;
    program.league_host.looked_up_id.clear();
    server_->FaultReply(type.toStdString(), as.toStdString());

    Start()->click();

    server_->FaultReply("", "");
    program.selected_week = week;
    QCOMPARE(Read(home + "/10001.vrl"), file);
    QCOMPARE(Read(home + "/leagues2025.vrl"), list);
    QVERIFY(program.screen.import.status != "Complete.");
    QVERIFY(!application_->window().run_timer_box()->isChecked());
    QCOMPARE(program.session.league.settings.league_name,
             std::string("Scrimlet Demo Gridiron League"));
    QCOMPARE(program.session.league.settings.franchise_count, 12);
  }

  void cleanupTestCase() {
    application_.reset();
    server_.reset();
  }

  // The option serves the window's own state to the network with the
  // kept token, and unchecking it closes the port.
  void ShareLiveBoardServesTheWindowsLeagues() {
    auto* share = application_->window().findChild<QCheckBox*>("ShareBoard");
    QVERIFY(share != nullptr);
    // The addresses dialog (or a warning) is modal: it is closed once shown.
    QTimer::singleShot(300, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    share->click();
    QVERIFY(application_->program().options.share_board);
    const std::string token =
        board::LoadBoardSettings(board::BoardSettingsPath(home_.path().toStdString())).token;
    QCOMPARE(token.size(), size_t{24});
    const std::string state =
        "http://127.0.0.1:" + std::to_string(board::kDefaultBoardPort) + "/api/state";
    platform::CurlHttpClient client;
    platform::HttpResponse response;
    QVERIFY(client.Get(state + "?token=" + token, response).ok());
    QCOMPARE(response.status_code, 200);
    QVERIFY(response.body.find("\"league\":\"10001\"") != std::string::npos);
    client.Get(state, response);  // a refusal is no download
    QCOMPARE(response.status_code, 403);

    share->click();
    QVERIFY(!application_->program().options.share_board);
    QVERIFY(!client.Get(state + "?token=" + token, response).ok());
  }

  void NflGamesShowsTheWeeksGamesAndTheClickedGamesPlayers() {
    application_->window().ShowPage(app::kNflGamesPage);
    QCOMPARE(application_->window().tabs()->currentIndex(), int(app::kNflGamesPage));
    GridView* games = View("sfNFLGamesGrid");
    QCOMPARE(Text(games, views::kNflTeamColumn, 0), QString("NFL Team"));
    QCOMPARE(games->grid().RowCount(), 33);  // 16 games, no byes in week 1
    // The Thursday game is over; the early Sunday games are being played.
    QCOMPARE(Text(games, views::kGameStatusColumn, 1), QString("Final"));
    bool under_way = false;
    for (int row = 1; row < 33; row += 2) {
      under_way = under_way || Text(games, views::kGameStatusColumn, row).contains("Qtr");
    }
    QVERIFY(under_way);

    Click(games, views::kNflTeamColumn, 3);
    const int team = static_cast<int>(games->grid().Number(views::kTeamIdColumn, 3));
    GridView* players = View("sfNFLGrid");
    QCOMPARE(Text(players, 0, 0), QString::fromStdString(nfldata::ProTeam(team).name));
    QCOMPARE(Text(players, views::kNflBlockPlayer, 1), QString("Player"));
    QVERIFY(players->grid().RowCount() > 10);
    QCOMPARE(games->grid().At(views::kNflTeamColumn, 3).background, views::colours::kSkyBlue);

    // Scrolled down, the team names stay in view; another game's players
    // start at the top.
    players->verticalScrollBar()->setValue(players->verticalScrollBar()->maximum());
    QVERIFY(players->verticalScrollBar()->value() > 0);
    const QPoint top_left = players->viewport()->geometry().topLeft() + QPoint(3, 3);
    QCOMPARE(players->CellAt(top_left), (views::CellRef{0, 0}));
    Click(games, views::kNflTeamColumn, 5);
    QCOMPARE(players->verticalScrollBar()->value(), 0);
  }

  void TopPerformersSortsNarrowsCopiesAndJumps() {
    application_->window().ShowPage(app::kTopPerformersPage);
    GridView* stats = View("sfStatsGrid");
    QVERIFY(stats->grid().RowCount() > 20);
    QVERIFY(Points(stats, 1) >= Points(stats, 2));
    QVERIFY(Points(stats, 2) >= Points(stats, 3));

    // A click on the "Player" header sorts by name, last first.
    Click(stats, views::kTopPlayerColumn, 0);
    QVERIFY(Text(stats, views::kTopPlayerColumn, 1).toUpper() >=
            Text(stats, views::kTopPlayerColumn, 2).toUpper());

    // Scrolled to its end, the column titles stay in view.
    stats->verticalScrollBar()->setValue(stats->verticalScrollBar()->maximum());
    const QPoint top_left = stats->viewport()->geometry().topLeft() + QPoint(3, 3);
    QCOMPARE(stats->CellAt(top_left).row, 0);
    QVERIFY(stats->indexAt(stats->viewport()->mapFrom(stats, top_left)).row() > 0);
    stats->ScrollToTop();

    // "QB" in the position selector leaves the quarterbacks.
    GridView* positions = View("sfPosSelect");
    int qb = -1;
    for (int row = 0; row < positions->grid().RowCount(); ++row) {
      if (Text(positions, 0, row) == "QB") qb = row;
    }
    QVERIFY(qb > 0);
    Click(positions, 0, qb);
    QVERIFY(stats->grid().RowCount() > 2);
    for (int row = 1; row < stats->grid().RowCount(); ++row) {
      QCOMPARE(Text(stats, views::kTopPosColumn, row), QString("QB"));
    }

    // Ctrl+C copies the selected row under the header.
    Click(stats, views::kTopTeamColumn, 1);
    QTest::keyClick(stats, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    QVERIFY(lines.size() >= 2);
    QVERIFY(lines[0].startsWith("Pos\tPlayer\tTeam\tPts\tStatus"));
    QVERIFY(lines[1].startsWith("QB\t" + Text(stats, views::kTopPlayerColumn, 1)));

    // A double click on a player's name shows his NFL game.
    const QString team = Text(stats, views::kTopTeamColumn, 1);
    DoubleClick(stats, views::kTopPlayerColumn, 1);
    QCOMPARE(application_->window().tabs()->currentIndex(), int(app::kNflGamesPage));
    const views::NflGamesPage& nfl = application_->program().screen.nfl_games;
    QVERIFY(nfl.selected_game_row > 0);
    GridView* players = View("sfNFLGrid");
    const QString away = Text(players, 0, 0);
    const QString home = Text(players, views::kNflBlockColumns, 0);
    bool found = false;
    for (int t = 1; t <= nfldata::kMaxTeams; ++t) {
      if (QString::fromStdString(nfldata::ProTeam(t).display_abbreviation) != team) continue;
      const QString name = QString::fromStdString(nfldata::ProTeam(t).name);
      found = name == away || name == home;
    }
    QVERIFY(found);
  }

 private:
  QPushButton* Start() {
    for (QPushButton* button : application_->window().findChildren<QPushButton*>()) {
      if (button->text() == "Start") return button;
    }
    return nullptr;
  }

  static std::string Read(const std::string& path) {
    std::string text;
    base::ReadFile(path, text);
    return text;
  }

  GridView* View(const char* name) {
    auto* view = application_->window().findChild<GridView*>(name);
    if (view == nullptr) qFatal("no grid %s", name);
    return view;
  }

  // The text a cell shows.
  static QString Text(GridView* view, int column, int row) {
    return view->model()->data(view->model()->index(row, column)).toString().trimmed();
  }

  static double Points(GridView* view, int row) {
    return view->grid().Number(views::kTopPointsColumn, row);
  }

  static QPoint CellCentre(GridView* view, int column, int row) {
    view->scrollTo(view->model()->index(row, column));
    return view->visualRect(view->model()->index(row, column)).center();
  }

  static void Click(GridView* view, int column, int row) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(view, column, row));
  }

  static void DoubleClick(GridView* view, int column, int row) {
    const QPoint at = CellCentre(view, column, row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  }

  QTemporaryDir work_;
  QTemporaryDir home_;
  std::unique_ptr<demo::DemoServer> server_;
  std::unique_ptr<Application> application_;
};

}  // namespace scrimlet::ui

QTEST_MAIN(scrimlet::ui::PagesTest)
#include "pages_test.moc"
