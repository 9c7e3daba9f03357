/*
 * Shows the program's state in a window: a top bar of selectors, a tab per page, a disclaimer
 * label, a status bar with three panels, and menus. Changed(what) reads program_.screen and
 * program_.options into the widgets, with signals blocked so that showing state does not echo back
 * as user input. User input is passed to app functions only after Attach has supplied the platform
 * and live cycle, and is dropped before then. Pages send their requests through Actions. The
 * window registers as the program's view in the constructor and unregisters in the destructor, and
 * closing runs on_close only once.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/my_leagues.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/encoding.h"
#include "ui/board_share.h"
#include "ui/grid_view.h"

namespace scrimlet::ui {

namespace {

QString FromCp1252(const std::string& text) {
  return QString::fromStdString(base::Cp1252ToUtf8(text));
}

// The status bar speaks the grids' markup ("<font bgcolor=\"clRed\">").
QString StatusHtml(const std::string& html) { return RichTextOfCell(html); }

}  // namespace

// The pages' requests, run on the program with the window's platform.
// Before the window is attached to a platform there is nothing to run
// them with, and requests are dropped.
class MainWindow::Actions : public PageActions {
 public:
  explicit Actions(MainWindow& window) : window_(window) {}

  // Returns false and runs nothing until Attach has set the platform.
  bool Run(const Action& action) override {
    if (window_.platform_ == nullptr) return false;
    action(window_.program_, *window_.platform_);
    return true;
  }
  // Forwards to the optional on_check_program_update hook.
  void CheckProgramUpdate() override {
    if (window_.on_check_program_update) window_.on_check_program_update();
  }

 private:
  MainWindow& window_;
};

MainWindow::MainWindow(app::Program& program) : program_(program) {
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 0);
  BuildTopBar(central, layout);

  // Created before the pages, since each page keeps a reference to it.
  actions_ = std::make_unique<Actions>(*this);
  PageActions& actions = *actions_;

  tabs_ = new QTabWidget;
  pages_[app::kFantasyGamesPage] = new FantasyGamesPage(program_, actions);
  pages_[app::kNflGamesPage] = new NflGamesPage(program_, actions);
  pages_[app::kTopPerformersPage] = new TopPerformersPage(program_, actions);
  pages_[app::kTouchdownsPage] = new TouchdownsPage(program_, actions);
  pages_[app::kChatPage] = new ChatPage(program_, actions);
  pages_[app::kMyLeaguesPage] = new MyLeaguesPage(program_, actions);
  get_league_page_ = new GetLeaguePage(program_, actions);
  pages_[app::kGetLeaguePage] = get_league_page_;
  options_page_ = new OptionsPage(program_, actions);
  pages_[app::kOptionsPage] = options_page_;
  pages_[app::kNewsPage] = new NewsPage(program_, actions);
  // Tabs are added in PageTable order. The tab index is later passed to SelectPage and used by
  // SyncPages as a page number, so the two orders are treated as the same.
  for (const app::PageInfo& info : app::PageTable()) {
    tabs_->addTab(pages_[static_cast<size_t>(info.page)], QString::fromUtf8(info.caption));
  }
  layout->addWidget(tabs_, 1);

  disclaimer_ = new QLabel;
  disclaimer_->setTextFormat(Qt::RichText);
  disclaimer_->setOpenExternalLinks(true);
  layout->addWidget(disclaimer_);
  setCentralWidget(central);
  BuildStatusBar();
  BuildMenus();
  // The first sync runs before currentChanged is connected, so setting the initial tab sends no
  // SelectPage.
  SyncPages();

  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index >= 0 && platform_ != nullptr) app::SelectPage(program_, *platform_, index);
  });
  // The timer drives the live cycle only once it is attached.
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (live_ != nullptr) live_->Tick();
  });
  program_.SetView(this);
  resize(1200, 760);
}

// The page needs detail's x, plus its content width, plus the vertical scroll bar, plus the page's
// right margin, and the window grows by the difference. The result is capped at 90% of the
// available screen width and the window never shrinks. Example: window 1200, page 1180 and a
// needed 1400 give 1420; with a 1920 px screen the cap is 1728, so the window resizes to 1420.
void MainWindow::WidenForFantasyGames() {
  auto* page = static_cast<FantasyGamesPage*>(pages_[app::kFantasyGamesPage]);
  if (page == nullptr || screen() == nullptr) return;
  GridView* detail = page->detail_view();
  const int right_margin = page->width() - detail->geometry().right() - 1;
  const int page_width = detail->x() + detail->ContentWidth() +
                         detail->verticalScrollBar()->sizeHint().width() + right_margin;
  constexpr double kMostOfTheScreen = 0.9;
  const int most = static_cast<int>(screen()->availableGeometry().width() * kMostOfTheScreen);
  const int wanted = std::min(width() - page->width() + page_width, most);
  if (wanted > width()) resize(wanted, height());
}

MainWindow::~MainWindow() {
  // Unregisters only if the program still points at this window.
  if (program_.view == this) program_.SetView(nullptr);
}

// Only stores the pointers; the widgets are not synced here.
void MainWindow::Attach(platform::Platform& platform, app::LiveCycle& live) {
  platform_ = &platform;
  live_ = &live;
}

void MainWindow::BuildTopBar(QWidget* parent, QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  league_box_ = new QComboBox(parent);
  league_box_->setMinimumWidth(260);
  league_box_->setObjectName("sfLeague");
  franchise_box_ = new QComboBox(parent);
  franchise_box_->setMinimumWidth(220);
  franchise_box_->setObjectName("sfFranchise");
  week_box_ = new QComboBox(parent);
  week_box_->setObjectName("sfWeek");
  run_timer_ = new QCheckBox("Run Timer!", parent);
  run_timer_->setObjectName("sfRunTimer");
  update_starters_ = new QPushButton("Update Starters...", parent);
  league_chat_ = new QPushButton("League Chat", parent);
  league_chat_->hide();
  row->addWidget(league_box_);
  row->addWidget(franchise_box_);
  row->addWidget(week_box_);
  row->addWidget(run_timer_);
  row->addWidget(update_starters_);
  row->addWidget(league_chat_);
  row->addStretch();
  layout->addLayout(row);

  // activated fires only on user choice, not on programmatic fills, so SyncSelectors does not feed
  // back into the app.
  connect(league_box_, &QComboBox::activated, this, [this](int index) {
    if (platform_ != nullptr) app::SelectLeague(program_, *platform_, index);
  });
  connect(franchise_box_, &QComboBox::activated, this, [this](int index) {
    if (platform_ != nullptr) app::SelectFranchise(program_, *platform_, index);
  });
  connect(update_starters_, &QPushButton::clicked, this, [this] {
    if (platform_ != nullptr) app::UpdateStarters(program_, *platform_);
  });
  connect(week_box_, &QComboBox::activated, this, [this](int index) {
    if (live_ != nullptr) live_->ChangeWeek(index);
  });
  // toggled also fires on setChecked, which is why SyncRunTimer blocks this box's signals.
  connect(run_timer_, &QCheckBox::toggled, this, [this](bool checked) {
    if (live_ != nullptr) live_->SetRunTimer(checked);
  });
}

void MainWindow::BuildStatusBar() {
  time_panel_ = new QLabel;
  time_panel_->setObjectName("Time");
  status_panel_ = new QLabel;
  status_panel_->setTextFormat(Qt::RichText);
  status_panel_->setObjectName("Status");
  progress_panel_ = new QProgressBar;
  progress_panel_->setFixedWidth(200);
  progress_panel_->setTextVisible(false);
  progress_panel_->setObjectName("Progress");
  statusBar()->addWidget(time_panel_);
  statusBar()->addWidget(status_panel_);
  statusBar()->addWidget(progress_panel_);
  // The filters let a double-click on the bar or a panel request an update, and let font changes
  // refit the panels.
  statusBar()->installEventFilter(this);
  for (QWidget* panel : {static_cast<QWidget*>(time_panel_), static_cast<QWidget*>(status_panel_),
                         static_cast<QWidget*>(progress_panel_)}) {
    panel->installEventFilter(this);
  }
  FitStatusPanels();
}

// The clock needs six of the widest digit plus ":: " plus the wider of AM and PM. With 7 px
// digits, 9 px for ":: " and 18 px for AM that is 42+9+18 = 69, plus two spaces of padding, and
// never below 70. The progress bar matches the status panel's minimum width.
void MainWindow::FitStatusPanels() {
  constexpr int kTimeWidth = 70;
  constexpr int kStatusWidth = 200;
  const QFontMetrics metrics(time_panel_->font());
  int digit = 0;
  for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
  const int padding = 2 * metrics.horizontalAdvance(' ');
  // "hh:mm:ss AM"; longer progress words widen the panel while they show.
  const int clock = 6 * digit + metrics.horizontalAdvance(":: ") +
                    std::max(metrics.horizontalAdvance("AM"), metrics.horizontalAdvance("PM"));
  time_panel_->setMinimumWidth(std::max(kTimeWidth, clock + padding));
  const QFontMetrics status_metrics(status_panel_->font());
  status_panel_->setMinimumWidth(
      std::max(kStatusWidth, status_metrics.horizontalAdvance(" Updating Stats... ") + padding));
  progress_panel_->setFixedWidth(status_panel_->minimumWidth());
}

void MainWindow::BuildMenus() {
  QMenu* view = menuBar()->addMenu("&View");
  // The pages a user switches between; the others open from a button.
  for (const app::PageInfo& info : app::PageTable()) {
    // Pages with shortcut 0 get no menu entry.
    if (info.shortcut == 0) continue;
    QAction* action = view->addAction(QString::fromUtf8(info.caption));
    // Shortcut 3 gives Ctrl+3. A hidden tab ignores its shortcut.
    action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + info.shortcut)));
    connect(action, &QAction::triggered, this, [this, page = info.page] {
      if (tabs_->isTabVisible(page)) ShowPage(page);
    });
  }
  view->addSeparator();
  QAction* update_now = view->addAction("&Update Now");
  update_now->setShortcut(QKeySequence(Qt::Key_F5));
  connect(update_now, &QAction::triggered, this, [this] {
    if (live_ != nullptr) live_->RequestUpdateSoon();
  });
  QAction* timer = view->addAction("Run &Timer");
  timer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  // The menu item clicks the box, so it goes through the same toggled path as the mouse.
  connect(timer, &QAction::triggered, run_timer_, &QCheckBox::click);

  QMenu* help = menuBar()->addMenu("&Help");
  connect(help->addAction("&About Scrimlet"), &QAction::triggered, this, &MainWindow::ShowAbout);
}

void MainWindow::ShowAbout() {
  QMessageBox::about(
      this, "About Scrimlet",
      QString("<h3>Scrimlet %1</h3>"
              "<p>Follows your fantasy football leagues live during NFL game days.</p>"
              "<p>Copyright &copy; 2025 The Scrimlet developers.<br>"
              "Released under the MIT License.</p>")
          .arg(QString::fromStdString(app::ProgramVersion())));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The status bar itself is left out, so only panel font changes refit the panels.
  if (event->type() == QEvent::FontChange && watched != statusBar()) FitStatusPanels();
  // A double-click on any filtered widget is consumed and asks for an update, but only once
  // attached.
  if (event->type() == QEvent::MouseButtonDblClick && live_ != nullptr) {
    live_->RequestUpdateSoon();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ShowPage(int page) {
  if (platform_ != nullptr) app::SelectPage(program_, *platform_, page);
}

void MainWindow::SyncPages() {
  // The blocker keeps currentChanged from calling SelectPage back while the tabs mirror the
  // program.
  QSignalBlocker block(tabs_);
  for (int i = 0; i < app::kPageCount; ++i) {
    tabs_->setTabVisible(i, program_.screen.page_visible[static_cast<size_t>(i)]);
  }
  tabs_->setCurrentIndex(program_.screen.active_page);
}

void MainWindow::SyncSelectors() {
  // Each box is refilled from scratch with signals blocked, and the index comes from the selector.
  auto fill = [](QComboBox* box, const app::Selector& selector) {
    QSignalBlocker block(box);
    box->clear();
    for (const std::string& item : selector.items) box->addItem(FromCp1252(item));
    box->setCurrentIndex(selector.index);
  };
  fill(league_box_, program_.screen.league_selector);
  fill(franchise_box_, program_.screen.franchise_selector);
  fill(week_box_, program_.screen.week_selector);
  update_starters_->setToolTip(FromCp1252(program_.screen.update_starters_hint));
}

void MainWindow::SyncRunTimer() {
  {
    // The scope limits the blocker to setChecked, so the style change below is not blocked.
    QSignalBlocker block(run_timer_);
    run_timer_->setChecked(program_.options.run_timer);
  }
  // The whole box, caption included, as the user must notice that the
  // updates stopped; a palette colour would tint only what the style fills.
  run_timer_->setStyleSheet(program_.screen.run_timer_red
                                ? "QCheckBox#sfRunTimer { background-color: #ff0000; }"
                                : QString());
}

// Each bit syncs its own widgets. Every page gets the same mask and decides for itself, and the
// board share is reconsidered only when options change.
void MainWindow::Changed(unsigned what) {
  if (what & kRunTimer) SyncRunTimer();
  if (what & kPages) SyncPages();
  if (what & kSelectors) SyncSelectors();
  if (what & kDisclaimer) disclaimer_->setText(FromCp1252(program_.screen.disclaimer_html));
  if (what & kCaption) setWindowTitle(FromCp1252(program_.screen.caption));
  for (Page* page : pages_) page->Refresh(what);
  if (what & kOptions) SyncBoardShare();
}

void MainWindow::SyncBoardShare() {
  // Needs both the platform and the live cycle. Turning the option off stops and frees the share,
  // and turning it on again while one runs does nothing. A failed start warns the user and
  // switches the option back off through ChangeOption.
  if (platform_ == nullptr || live_ == nullptr) return;
  const bool wanted = program_.options.share_board;
  if (!wanted) {
    if (board_share_) board_share_->Stop();
    board_share_.reset();
    return;
  }
  if (board_share_) return;
  board_share_ = std::make_unique<BoardShare>(program_, *platform_, *live_);
  QString error;
  if (!board_share_->Start(error)) {
    board_share_.reset();
    QMessageBox::warning(this, "Live Board", error);
    app::ChangeOption(program_, *platform_, &app::Options::share_board, false);
    return;
  }
  board_share_->ShowAddresses(this);
}

void MainWindow::FocusLeagueIdField() { get_league_page_->FocusLeagueId(); }

// Only the three known panels are updated and remembered. The progress panel's text becomes its
// tooltip, and the raw markup is what PanelText returns.
void MainWindow::SetPanelText(int panel, const std::string& html) {
  switch (panel) {
    case platform::kTimePanel:
      time_panel_->setText(StatusHtml(html));
      break;
    case platform::kStatusPanel:
      status_panel_->setText(StatusHtml(html));
      break;
    case platform::kProgressPanel:
      progress_panel_->setToolTip(StatusHtml(html));
      break;
    default:
      return;
  }
  panel_markup_[static_cast<size_t>(panel)] = html;
}

std::string MainWindow::PanelText(int panel) const {
  // Out-of-range panels give an empty string.
  if (panel < 0 || panel >= static_cast<int>(panel_markup_.size())) return std::string();
  return panel_markup_[static_cast<size_t>(panel)];
}

// The bar's maximum is at least 1, so a zero maximum still makes a valid range.
void MainWindow::SetProgress(int position, int maximum) {
  progress_panel_->setMaximum(std::max(maximum, 1));
  progress_panel_->setValue(std::clamp(position, 0, std::max(maximum, 1)));
  // The bar's colour steps at 10 and 90 percent of the maximum.
  const int percent = maximum > 0 ? position * 100 / maximum : 0;
  const char* colour = percent >= 90 ? "#ff0000" : percent >= 10 ? "#ffff00" : "#00ff00";
  progress_panel_->setStyleSheet(QString("QProgressBar::chunk { background: %1; }").arg(colour));
}

void MainWindow::AppendMemoLine(const std::string& line) {
  options_page_->memo()->appendPlainText(FromCp1252(line));
}

void MainWindow::ClearMemo() { options_page_->memo()->clear(); }

void MainWindow::SetBusy(bool busy) {
  // Qt stacks override cursors, so the flag keeps each set matched by one restore, however often
  // SetBusy repeats.
  if (busy && !busy_cursor_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busy_cursor_ = true;
  } else if (!busy && busy_cursor_) {
    QApplication::restoreOverrideCursor();
    busy_cursor_ = false;
  }
}

// closing_ makes repeated close events run the shutdown only once; the event is always accepted.
void MainWindow::closeEvent(QCloseEvent* event) {
  // What is in flight runs beside the window and is cancelled by the
  // shutdown: closing never waits for it.
  if (!closing_) {
    closing_ = true;
    timer_.stop();
    if (board_share_) board_share_->Stop();
    board_share_.reset();
    if (on_close) on_close();
  }
  event->accept();
}

}  // namespace scrimlet::ui
