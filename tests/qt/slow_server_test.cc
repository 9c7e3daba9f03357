// The window against a server that drips its statistics package, a byte a
// second: while the package comes, the window stays live (its clock goes
// on, another page shows), and closing it lets go of the server at once.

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
#include "platform/status_sink.h"
#include "ui/application.h"

namespace scrimlet::ui {

class SlowServerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    stopping_ = false;
    drip_control_ = false;
    // Packages drip, and the control file once the test says so;
    // everything else is answered at once, and missing.
    server_ = std::make_unique<httplib::Server>();
    server_->Get(R"(.*mast2025\.txt)", [this](const httplib::Request&, httplib::Response& res) {
      if (!drip_control_) {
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
    });
    server_->Get(R"(.*\.zip)", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/zip",
                               [this](size_t, size_t, httplib::DataSink& sink) {
                                 for (int i = 0; i < 100 && !stopping_; ++i) {
                                   std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                 }
                                 if (stopping_) return false;
                                 sink.write("P", 1);
                                 return true;
                               });
    });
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
  }

  void cleanup() {
    application_.reset();
    stopping_ = true;
    server_->stop();
    thread_.join();
  }

  void TheWindowStaysLiveWhileThePackageDripsAndClosesAtOnce() {
    app::Program& program = application_->program();
    MainWindow& window = application_->window();
    program.selected_week = 1;
    program.options.run_timer = true;
    program.live.countdown = 1;
    // The window's own one-second timer starts the update.
    QTRY_VERIFY_WITH_TIMEOUT(program.live.updating, 5000);
    const std::string clock = window.PanelText(platform::kTimePanel);
    QTRY_VERIFY_WITH_TIMEOUT(window.PanelText(platform::kTimePanel) != clock, 4000);
    QVERIFY(program.live.updating);  // still dripping

    window.ShowPage(app::kOptionsPage);
    QCOMPARE(window.tabs()->currentIndex(), static_cast<int>(app::kOptionsPage));
    QTest::qWait(100);
    QVERIFY(window.tabs()->currentWidget()->isVisible());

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
    drip_control_ = true;
    QElapsedTimer closing;
    closing.start();
    application_->window().close();
    QVERIFY2(closing.elapsed() < 4000, std::to_string(closing.elapsed()).c_str());
    QCOMPARE(program.last_database_check, int64_t{0});
  }

 private:
  std::atomic<bool> stopping_{false};
  std::atomic<bool> drip_control_{false};
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  QTemporaryDir home_;
  std::unique_ptr<Application> application_;
};

}  // namespace scrimlet::ui

QTEST_MAIN(scrimlet::ui::SlowServerTest)
#include "slow_server_test.moc"
