// The window against a server that drips its replies, a byte a second:
// while a statistics package, a chat poll, a database check or a league
// import comes, the window stays live (its clock goes on, another page
// shows), and closing it lets go of the server at once.

#include <httplib.h>

#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/pages.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/files.h"
#include "platform/status_sink.h"
#include "ui/application.h"

namespace scrimlet::ui {

class SlowServerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    stopping_ = false;
    dripping_ = false;
    // Once the test says so, every reply drips, a byte a second; before
    // that (the first start) everything is missing.
    server_ = std::make_unique<httplib::Server>();
    const auto reply = [this](const httplib::Request&, httplib::Response& res) {
      if (!dripping_) {
        res.status = 404;
        return;
      }
      res.set_content_provider(1000, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
        for (int i = 0; i < 100 && !stopping_; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (stopping_) return false;
        sink.write(";", 1);
        return true;
      });
    };
    server_->Get(".*", reply);
    server_->Post(".*", reply);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    QVERIFY(home_.isValid());
    app::LaunchOptions launch;
    launch.home = home_.path().toStdString();
    launch.server = "http://127.0.0.1:" + std::to_string(port_);
    launch.unattended = true;
    application_ = std::make_unique<Application>(launch);
    application_->Start();
    dripping_ = true;
  }

  void cleanup() {
    application_.reset();
    stopping_ = true;
    server_->stop();
    thread_.join();
  }

  void TheWindowStaysLiveWhileADownloadDripsAndClosesAtOnce_data() {
    QTest::addColumn<int>("download");
    QTest::newRow("statistics package") << int{kPackage};
    QTest::newRow("chat poll") << int{kChatPoll};
    QTest::newRow("database check") << int{kDatabaseCheck};
    QTest::newRow("league import") << int{kImport};
  }

  void TheWindowStaysLiveWhileADownloadDripsAndClosesAtOnce() {
    QFETCH(int, download);
    app::Program& program = application_->program();
    platform::Platform& platform = application_->platform();
    MainWindow& window = application_->window();
    std::function<bool()> under_way;
    QElapsedTimer starting;
    starting.start();
    switch (download) {
      case kPackage:
        program.selected_week = 1;
        program.options.run_timer = true;
        program.live.countdown = 1;
        // The window's own one-second timer starts the update.
        under_way = [&program] { return program.live.updating; };
        break;
      case kChatPoll: {
        const std::string league = std::string(SCRIMLET_FIXTURES) + "/league/12345.vrl";
        std::string text;
        QVERIFY(base::ReadFile(league, text).ok());
        QVERIFY(base::WriteFileAtomically(program.folders.HomeFile("12345.vrl"), text).ok());
        app::LoadLeague(program, platform, "12345", true, true);
        QVERIFY(program.session.league.settings.league_loaded);
        program.options.enable_league_chat = true;
        app::ChatOptionChanged(program, platform);
        // Showing the Chat page polls the chat.
        app::SelectPage(program, platform, app::kChatPage);
        under_way = [&program] { return program.chat.busy; };
        break;
      }
      case kDatabaseCheck:
        app::StartDatabaseCheck(program, platform);
        under_way = [&program] { return program.database_check_running; };
        break;
      case kImport:
        program.options.league_id = "10001";
        QVERIFY(!app::ImportLeague(program, platform));
        under_way = [&program] { return program.import_running; };
        break;
    }
    // Nothing waited for the server, which takes 1000 s to answer.
    QVERIFY2(starting.elapsed() < 2000, std::to_string(starting.elapsed()).c_str());
    QTRY_VERIFY_WITH_TIMEOUT(under_way(), 5000);
    if (program.options.run_timer) {
      // The clock goes on (an import or a database check pauses the timer
      // that shows it).
      const std::string clock = window.PanelText(platform::kTimePanel);
      QTRY_VERIFY_WITH_TIMEOUT(window.PanelText(platform::kTimePanel) != clock, 4000);
    }
    QVERIFY(under_way());  // still dripping

    window.ShowPage(app::kOptionsPage);
    QCOMPARE(window.tabs()->currentIndex(), static_cast<int>(app::kOptionsPage));
    QTest::qWait(100);
    QVERIFY(window.tabs()->currentWidget()->isVisible());
    QVERIFY(under_way());

    QElapsedTimer closing;
    closing.start();
    window.close();
    application_.reset();
    QVERIFY2(closing.elapsed() < 2000, std::to_string(closing.elapsed()).c_str());
  }

  // The weekly database check at closing time is cut off after 2 s, and
  // counts as not done.
  void AShutdownCheckOnASlowServerIsCutOffAndLeftForTheNextStart() {
    app::Program& program = application_->program();
    program.last_database_check = 0;  // long due
    QElapsedTimer closing;
    closing.start();
    application_->window().close();
    QVERIFY2(closing.elapsed() < 4000, std::to_string(closing.elapsed()).c_str());
    QCOMPARE(program.last_database_check, int64_t{0});
  }

 private:
  std::atomic<bool> stopping_{false};
  enum Download { kPackage, kChatPoll, kDatabaseCheck, kImport };

  std::atomic<bool> dripping_{false};
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  QTemporaryDir home_;
  std::unique_ptr<Application> application_;
};

}  // namespace scrimlet::ui

QTEST_MAIN(scrimlet::ui::SlowServerTest)
#include "slow_server_test.moc"
