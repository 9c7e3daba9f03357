// The main window: selectors above the tab pages, the disclaimer line and
// the three-panel status bar. It shows the program's state and turns the
// user's actions into calls of the application layer.

#ifndef SCRIMLET_UI_MAIN_WINDOW_H_
#define SCRIMLET_UI_MAIN_WINDOW_H_

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <memory>

#include "app/live_cycle.h"
#include "app/program.h"
#include "platform/platform.h"
#include "platform/status_sink.h"
#include "ui/pages.h"

namespace scrimlet::ui {

class MainWindow : public QMainWindow, public app::ProgramView, public platform::StatusSink {
 public:
  explicit MainWindow(app::Program& program);
  ~MainWindow() override;

  // Connects the window to the platform and the live cycle; the window
  // reacts to the user only after this.
  void Attach(platform::Platform& platform, app::LiveCycle& live);

  // Starts the one-second timer.
  void StartTimer() { timer_.start(1000); }
  void StopTimer() { timer_.stop(); }

  // Makes the page with this index visible and active, and builds it.
  void ShowPage(int page);

  // Widens the shown window so that the Fantasy Games detail grid fits
  // whole, up to 90% of the screen's width; never narrows it.
  void WidenForFantasyGames();

  // Called before the window closes (shutdown sequence) and after
  // (settings stored); set by the application.
  std::function<void()> on_close;
  std::function<void()> on_check_program_update;

  QTabWidget* tabs() { return tabs_; }
  QCheckBox* run_timer_box() { return run_timer_; }

  // app::ProgramView
  void Changed(unsigned what) override;
  void FocusLeagueIdField() override;

  // platform::StatusSink
  void SetPanelText(int panel, const std::string& html) override;
  std::string PanelText(int panel) const override;
  void SetProgress(int position, int maximum) override;
  void AppendMemoLine(const std::string& line) override;
  void ClearMemo() override;
  void SetBusy(bool busy) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTopBar(QWidget* parent, QVBoxLayout* layout);
  void BuildStatusBar();
  void BuildMenus();
  // Widens the status bar's panels to what their texts need in the
  // current font, never below their designed widths.
  void FitStatusPanels();
  void ShowAbout();
  void SyncSelectors();
  void SyncRunTimer();
  void SyncPages();

  class Actions;

  // Passed to the application's functions; the window itself only reads it.
  app::Program& program_;
  platform::Platform* platform_ = nullptr;
  std::unique_ptr<Actions> actions_;
  app::LiveCycle* live_ = nullptr;
  std::unique_ptr<class BoardShare> board_share_;
  // Starts or stops the live board as its option says.
  void SyncBoardShare();

  QComboBox* league_box_;
  QComboBox* franchise_box_;
  QComboBox* week_box_;
  QCheckBox* run_timer_;
  QPushButton* update_starters_;
  QPushButton* league_chat_;
  QTabWidget* tabs_;
  QLabel* disclaimer_;
  QLabel* time_panel_;
  QLabel* status_panel_;
  QProgressBar* progress_panel_;
  std::array<Page*, app::kPageCount> pages_{};
  GetLeaguePage* get_league_page_;
  OptionsPage* options_page_;
  QTimer timer_;
  std::array<std::string, 3> panel_markup_;  // as the program wrote it
  bool busy_cursor_ = false;
  bool closing_ = false;
};

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_MAIN_WINDOW_H_
