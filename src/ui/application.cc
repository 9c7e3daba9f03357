#include "ui/application.h"

#include <sys/resource.h>

#include <QApplication>
#include <QByteArray>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "app/alerts.h"
#include "app/options.h"
#include "app/program_update.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/date_time.h"
#include "base/text.h"
#include "league/league_import.h"

namespace scrimlet::ui {

namespace {

constexpr const char* kGeometryKey = "WindowGeometry";
// How often the clicks on notifications are read.
constexpr int kNotificationPollMs = 300;
constexpr const char* kLastPageKey = "LastPage";  // the caption of the page shown at close

}  // namespace

platform::HttpOptions ChatHttpOptions() {
  platform::HttpOptions options;
  options.follow_redirects = false;
  return options;
}

Application::Application(const app::LaunchOptions& launch)
    : chat_http_(ChatHttpOptions()), sound_([] { QApplication::beep(); }) {
  app::Folders folders = app::PrepareFolders(app::ResolveHome(launch.home));
  settings_ = std::make_unique<platform::QtSettingsStore>(folders.SettingsFile());
  program_ =
      std::make_unique<app::Program>(folders, app::LoadServerConfig(*settings_, launch.server));
  app::LoadOptions(*settings_, program_->options);
  // One server named on the command line keeps every request, and every
  // redirection, on it.
  http_.SetSameServerOnly(program_->servers.single_server);
  chat_http_.SetSameServerOnly(program_->servers.single_server);

  transfers_ = std::make_unique<platform::ThreadTransfers>(
      platform::HttpOptions(), ChatHttpOptions(), [this](std::function<void()> run) {
        QMetaObject::invokeMethod(&post_target_, std::move(run), Qt::QueuedConnection);
      });
  transfers_->SetSameServerOnly(program_->servers.single_server);

  window_ = std::make_unique<MainWindow>(*program_);
  prompts_ = std::make_unique<DialogPrompts>(window_.get(), launch.unattended);
  platform_ = std::make_unique<platform::Platform>(
      platform::Platform{http_, chat_http_, sound_, *prompts_, *window_, clock_, random_, zip_,
                         busy_, transfers_.get()});
  transfers_->SetProgress([this](const std::string& label, uint64_t bytes, uint64_t total) {
    const auto kb = [](uint64_t n) { return std::to_string((n + 1023) / 1024) + " kB"; };
    window_->SetPanelText(platform::kProgressPanel,
                          "Fetching the " + label + ": " + kb(bytes) +
                              (total > 0 ? " of " + kb(total) : std::string()));
    if (total > 0) window_->SetProgress(static_cast<int>(bytes * 100 / total), 100);
  });
  busy_.SetListener([this](bool busy) { window_->SetBusy(busy); });
  // Alerts go to the desktop from the window the owner runs, not from its
  // unattended runs (screenshots, checks).
  program_->alerts.enabled = program_->options.desktop_alerts && !launch.unattended;
  if (program_->alerts.enabled) {
    platform_->notifier = &notifier_;
    QObject::connect(&notification_timer_, &QTimer::timeout, &post_target_, [this] {
      if (app::HandleChosenActions(*program_, *platform_).empty()) return;
      window_->showNormal();
      window_->raise();
      window_->activateWindow();
    });
    notification_timer_.start(kNotificationPollMs);
  }
  live_ = std::make_unique<app::LiveCycle>(*program_, *platform_);
  window_->Attach(*platform_, *live_);
  window_->on_close = [this] { Close(); };
  // The request trace of the debug league ID, from the worker's client.
  transfers_->SetRequestObserver([this](const std::string& line) {
    if (base::Trim(program_->options.league_id) == league::kDebugLeagueId) {
      window_->AppendMemoLine(line);
    }
  });
  window_->on_check_program_update = [this] { CheckProgramUpdate(); };

  if (auto geometry = settings_->Value(app::kMainSection, kGeometryKey)) {
    geometry_restored_ =
        window_->restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*geometry)));
  }
}

Application::~Application() {
  if (program_) program_->SetView(nullptr);
}

bool Application::TraceUpdates(const std::string& path) {
  std::string error;
  std::FILE* file = UpdateTrace::Open(path, error);
  if (file == nullptr) {
    std::fprintf(stderr, "scrimlet: %s\n", error.c_str());
    return false;
  }
  trace_ = std::make_unique<UpdateTrace>(file, [this] { return window_->tabs()->currentWidget(); });
  live_->SetUpdateObserver(trace_.get());
  return true;
}

namespace {

// Larger screens get the compact tab font; hints stay up for five seconds.
void ApplyScreenSettings(MainWindow& window) {
  QScreen* screen = window.screen();
  if (screen != nullptr && screen->logicalDotsPerInch() > 96) {
    QFont font = window.tabs()->tabBar()->font();
    font.setPointSize(8);
    window.tabs()->tabBar()->setFont(font);
  }
  for (QWidget* widget : window.findChildren<QWidget*>()) widget->setToolTipDuration(5000);
}

}  // namespace

void Application::Start() {
  ApplyScreenSettings(*window_);
  app::StartUp(*program_, *platform_, *live_);
  // Back on the page of the last session, unless start-up hid it (the Get
  // League page once a league exists).
  if (auto caption = settings_->Value(app::kMainSection, kLastPageKey)) {
    const int page = app::PageOfCaption(*caption);
    if (page >= 0 && program_->screen.page_visible[static_cast<size_t>(page)]) {
      app::SelectPage(*program_, *platform_, page);
    }
  }
  window_->Changed(~0u);
  window_->show();
  if (!geometry_restored_) window_->WidenForFantasyGames();
  window_->StartTimer();
}

int Application::Screenshot(const std::string& file, const std::vector<std::string>& pages,
                            int week) {
  app::StartUp(*program_, *platform_, *live_);
  if (week > 0) live_->ChangeWeek(week - 1);
  // The window one second into the session: the timer's first tick (far
  // from an update) has put the time and the countdown in the status bar.
  live_->Tick();
  live_->SetRunTimer(false);
  window_->Changed(~0u);
  for (const std::string& caption : pages) {
    const int page = app::PageOfCaption(caption);
    if (page < 0) {
      std::fprintf(stderr, "scrimlet: no page named \"%s\"\n", caption.c_str());
      return 1;
    }
    window_->ShowPage(page);
  }
  window_->show();
  if (!geometry_restored_) window_->WidenForFantasyGames();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  QPixmap shot = window_->grab();
  if (shot.isNull() || !shot.save(QString::fromStdString(file), "PNG")) {
    std::fprintf(stderr, "scrimlet: cannot write %s\n", file.c_str());
    return 1;
  }
  return 0;
}

namespace {

// Waits for the first paint of a widget or anything inside it.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget* target, std::function<void()> painted)
      : target_(target), painted_(std::move(painted)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        (watched == target_ || target_->isAncestorOf(static_cast<QWidget*>(watched)))) {
      seen_ = true;
      // Once this paint and the rest of its round are done.
      QTimer::singleShot(0, painted_);
    }
    return false;
  }

 private:
  QWidget* target_;
  std::function<void()> painted_;
  bool seen_ = false;
};

// A "Vm...:" line of /proc/self/status, in kB; 0 when missing.
long StatusKilobytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
  }
  return 0;
}

}  // namespace

int Application::FirstPaint() {
  Start();
  QWidget* page = window_->tabs()->currentWidget();
  PaintWatch watch(page != nullptr ? page : window_.get(), [] {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long cpu_ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
                        (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
    std::printf(
        "first-paint %lld %ld %ld %ld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()),
        StatusKilobytes("VmRSS"), StatusKilobytes("VmHWM"), cpu_ms);
    std::fflush(stdout);
    QApplication::exit(0);
  });
  qApp->installEventFilter(&watch);
  const int result = QApplication::exec();
  qApp->removeEventFilter(&watch);
  window_->StopTimer();
  return result;
}

namespace {

// Ends the blocking client's requests once `limit` has passed, unless it
// is let go first: the shutdown may not keep the user waiting on a slow
// server.
class CutOff {
 public:
  CutOff(platform::CurlHttpClient& http, std::chrono::milliseconds limit)
      : thread_([this, &http, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return released_; })) {
            fired_ = true;
            http.Abort();
          }
        }) {}
  ~CutOff() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    done_.notify_one();
    thread_.join();
  }
  bool fired() {
    std::lock_guard lock(mutex_);
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool released_ = false;
  bool fired_ = false;
  std::thread thread_;  // last: it starts once the rest is ready
};

constexpr std::chrono::milliseconds kShutdownLimit{2000};

}  // namespace

void Application::Close() {
  if (closed_) return;
  closed_ = true;
  // Nothing in flight may outlast the window, nor arrive during shutdown.
  transfers_->CancelAll();
  window_->StopTimer();
  const int64_t last_check = program_->last_database_check;
  bool cut_off = false;
  {
    CutOff limit(http_, kShutdownLimit);
    app::ShutDown(*program_, *platform_);
    cut_off = limit.fired();
  }
  if (cut_off) {
    // The database check was cut short: it counts as not done, and the
    // next start runs it.
    program_->last_database_check = last_check;
    app::SaveLeagueList(*program_, *platform_);
  }
  SaveSettings();
}

void Application::SaveSettings() {
  app::SaveOptions(program_->options, *settings_);
  settings_->SetValue(app::kMainSection, kGeometryKey,
                      window_->saveGeometry().toBase64().toStdString());
  settings_->SetValue(app::kMainSection, kLastPageKey,
                      app::PageInfoOf(program_->screen.active_page).caption);
  settings_->Sync();
}

void Application::CheckProgramUpdate() {
  // One check at a time; the window stays live while it runs.
  if (program_update_running_) return;
  program_update_running_ = true;
  const bool was_running = program_->options.run_timer;
  live_->SetRunTimer(false);
  platform::Transfer transfer;
  transfer.url = base::ProgramUpdateInfoUrl(program_->servers);
  transfer.label = "version file";
  transfers_->Start(std::move(transfer), [this, was_running](platform::TransferResult got) {
    const app::ProgramUpdateCheck check = app::ReadProgramUpdate(
        got.status, got.response, app::ProgramVersion(), program_->folders.HomeFile("WUPDATE.LOG"),
        base::FormatDateTime("mm/dd/yyyy hh:mm:ss", clock_.Now()));
    if (check.reached) {
      QMessageBox::information(window_.get(), "Scrimlet Update",
                               QString::fromStdString(check.message));
    } else {
      QMessageBox::warning(window_.get(), "Scrimlet Update", QString::fromStdString(check.message));
    }
    live_->SetRunTimer(was_running);
    program_update_running_ = false;
  });
}

}  // namespace scrimlet::ui
