// Owns everything a windowed run needs: the program state, the platform
// implementations, the live cycle and the main window.

#ifndef SCRIMLET_UI_APPLICATION_H_
#define SCRIMLET_UI_APPLICATION_H_

#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/launch.h"
#include "app/live_cycle.h"
#include "app/program.h"
#include "base/busy.h"
#include "platform/curl/curl_http_client.h"
#include "platform/curl/thread_transfers.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/platform.h"
#include "platform/qt/qt_system.h"
#include "platform/sdbus/sdbus_notifier.h"
#include "platform/system_random.h"
#include "ui/dialog_prompts.h"
#include "ui/main_window.h"
#include "ui/update_trace.h"

namespace scrimlet::ui {

class Application {
 public:
  // Resolves the home folder and the servers, restores the settings and
  // builds the window; nothing runs yet.
  explicit Application(const app::LaunchOptions& launch);
  ~Application();

  // Runs the start-up sequence, shows the window and starts the timer.
  void Start();

  // Starts up, lets the timer tick once, shows the window on the pages
  // with these captions in turn (or the page start-up chose), on `week`
  // when it is 1 or more, saves it as a PNG and returns 0 (1 on failure).
  int Screenshot(const std::string& file, const std::vector<std::string>& pages, int week = 0);

  // Starts as Start() does, prints "first-paint" with the wall-clock time
  // (Unix microseconds) at which the page shown was first painted, the
  // resident and peak resident memory (kB) and the processor time used
  // (ms) then, and quits without the shutdown sequence. Returns 0.
  int FirstPaint();

  // Writes a line for each live update to `path` (--trace-updates);
  // false with the reason on the error stream when it cannot be written.
  bool TraceUpdates(const std::string& path);

  app::Program& program() { return *program_; }
  MainWindow& window() { return *window_; }
  app::LiveCycle& live() { return *live_; }
  platform::Platform& platform() { return *platform_; }

  // The shutdown sequence and the settings, as when the window closes.
  void Close();

 private:
  void CheckProgramUpdate();
  void SaveSettings();

  std::unique_ptr<platform::QtSettingsStore> settings_;
  std::unique_ptr<app::Program> program_;
  platform::CurlHttpClient http_;
  platform::CurlHttpClient chat_http_;
  platform::QtSoundPlayer sound_;
  platform::SystemClock clock_;
  platform::SystemRandom random_;
  platform::LibzipReader zip_;
  base::BusyCounter busy_;
  platform::SdBusNotifier notifier_;
  // Reads the clicks on the program's notifications.
  QTimer notification_timer_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<DialogPrompts> prompts_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<app::LiveCycle> live_;
  std::unique_ptr<UpdateTrace> trace_;  // with --trace-updates
  // Transfers post their results to this object's thread, the window's.
  QObject post_target_;
  // Declared last: it goes first, so no result of it arrives after the
  // program it was for.
  std::unique_ptr<platform::ThreadTransfers> transfers_;
  bool closed_ = false;
  bool program_update_running_ = false;
  bool geometry_restored_ = false;  // the window has the size it was closed at
};

// The chat client's settings: no redirections.
platform::HttpOptions ChatHttpOptions();

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_APPLICATION_H_
