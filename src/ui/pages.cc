/*
 * Builds each tab page of the main window from an options row and grid views, and redraws a page
 * from program_.screen and program_.options when Refresh receives the matching change bits. Pages
 * only read the program: check boxes report through PageActions::ChangeOption, grid clicks through
 * PageActions::Cell, and buttons run app functions on the program and platform through
 * PageActions::Run. Each Refresh tests its bits first, so a change touching nothing a page shows
 * returns at once. Where Refresh writes an option back into a control, it blocks the control's
 * signals so the redisplay is not reported as a new user change.
 */
#include "ui/pages.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/my_leagues.h"
#include "app/subsystems.h"
#include "base/encoding.h"
#include "ui/grid_view.h"
#include "ui/option_binding.h"
#include "views/selectors.h"

namespace scrimlet::ui {

namespace {

using app::Options;

constexpr int kChatRowHeight = 23;

// A horizontal row with no margins, so rows nested in a page's layout line up with its edges
// instead of adding a second inset; given a parent, it becomes that widget's layout.
QHBoxLayout* Row(QWidget* parent = nullptr) {
  auto* row = new QHBoxLayout(parent);
  row->setContentsMargins(0, 0, 0, 0);
  return row;
}

// Rich text for the Get League page's text browser, which is set not to open links outside the
// program.
const char kWelcomeNote[] = R"(<p><b>Welcome to Vorlane Scrimlet!</b></p>
<p>To follow your league live, enter your league's 5-digit League ID above and click
<b>Start</b>.</p>
<p><b>Your League ID is the last five digits of your league's home page address
(ignore the &quot;#0&quot; at its end).</b> For a home page ending in
<font color="blue">/2025/home/12345#0</font> the League ID is
<font color="blue">12345</font>.</p>
<p><b>No league at hand?</b> Start <b>scrimlet-demo-server</b> on this computer (Scrimlet
looks for it at its default address) and enter one of its demo leagues:
<font color="blue">10001</font>, <font color="blue">10002</font> or
<font color="blue">10003</font>.</p>
<p>As long as you are connected to the Internet, the NFL stats for your league will be updated approximately every 30 seconds, and the fantasy scores for all players in your league will be calculated and updated every 30 seconds based on your league's scoring rules.</p>
<p>Thank you and enjoy the games!</p>)";

}  // namespace

// Every page check box binds to the program's one Options and reports through this page's actions,
// so an option shown on two pages is changed in one place.
QCheckBox* Page::Option(const QString& caption, bool app::Options::*field) {
  return OptionCheckBox(caption, program_.options, field, actions_);
}

// Both click kinds of a view become PageActions::Cell calls tagged with the grid, so app code
// tells the page's grids apart by the tag alone. The handlers capture this, so a view must not
// outlive the page that holds it.
void Page::ReportCellEvents(GridView* view, app::Grid grid) {
  view->on_click = [this, grid](views::CellRef cell) {
    actions_.Cell(grid, app::CellAction::kClick, cell);
  };
  view->on_double_click = [this, grid](views::CellRef cell) {
    actions_.Cell(grid, app::CellAction::kDoubleClick, cell);
  };
}

// Draws the logo at any size: field lines sit at tenths of the width, so 220 wide gives nine lines
// at 22, 44 and so on up to 198, while the ball and caption scale with the height. For height 60
// the ball is 54 by 30 at x 13.2, and the 30-pixel caption starts at 75.2. The transparent fill
// lets the rounded corners show what lies behind.
QPixmap LogoPixmap(int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(34, 120, 52));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(0, 0, width, height), 8, 8);
  painter.setPen(QPen(QColor(255, 255, 255, 120), 2));
  for (int i = 1; i < 10; ++i) {
    const int x = width * i / 10;
    painter.drawLine(x, 4, x, height - 4);
  }
  // A football.
  const QRectF ball(width * 0.06, height * 0.25, height * 0.9, height * 0.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(139, 69, 19));
  painter.drawEllipse(ball);
  painter.setPen(QPen(Qt::white, 2));
  // A white lace across the middle two fifths of the ball, 0.2 of its width to each side of the
  // centre.
  painter.drawLine(QPointF(ball.center().x() - ball.width() * 0.2, ball.center().y()),
                   QPointF(ball.center().x() + ball.width() * 0.2, ball.center().y()));
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(height / 2);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(ball.right() + 8, 0, width - ball.right() - 8, height),
                   Qt::AlignVCenter | Qt::AlignLeft, "Scrimlet");
  return pixmap;
}

// Options above, then the games grid at its content width beside the detail grid, which takes all
// spare width through stretch 1.
FantasyGamesPage::FantasyGamesPage(const app::Program& program, PageActions& actions)
    : Page(program, actions) {
  auto* layout = new QVBoxLayout(this);
  auto* options = Row();
  options->addWidget(Option("Potential/Bench", &Options::potential_bench));
  options->addWidget(Option("Offense/Defense", &Options::offense_defense));
  options->addWidget(Option("Sort Franchises by Total Points", &Options::sort_by_total_points));
  options->addSpacing(16);
  options->addWidget(Option("Two", &Options::two_franchises));
  options->addWidget(Option("Stats Detail", &Options::stats_detail));
  options->addWidget(Option("Starters Only", &Options::starters_only));
  options->addWidget(Option("Separate Starters", &Options::separate_starters));
  options->addWidget(Option("Indicate Shoulda Started", &Options::indicate_shoulda));
  options->addStretch();
  layout->addLayout(options);
  auto* grids = Row();
  games_view_ = new GridView;
  games_view_->setObjectName("sfGamesGrid");
  detail_view_ = new GridView;
  detail_view_->setObjectName("sfGrid");
  ReportCellEvents(games_view_, app::Grid::kFantasyGames);
  ReportCellEvents(detail_view_, app::Grid::kFantasyDetail);
  grids->addWidget(games_view_);
  grids->addSpacing(6);
  grids->addWidget(detail_view_, 1);
  layout->addLayout(grids, 1);
}

void FantasyGamesPage::Refresh(unsigned what) {
  // Only kGrids concerns this page; any other bits return at once.
  if (!(what & app::ProgramView::kGrids)) return;
  games_view_->SetGrid(program_.screen.fantasy_games.games);
  // The games grid's width is fixed only after SetGrid, so ContentWidth measures the new columns,
  // with 6 pixels added.
  detail_view_->SetGrid(program_.screen.fantasy_games.detail);
  // The games grid is as wide as its columns; the detail grid takes the
  // rest of the page.
  games_view_->setFixedWidth(games_view_->ContentWidth() + 6);
}

NflGamesPage::NflGamesPage(const app::Program& program, PageActions& actions)
    : Page(program, actions) {
  auto* layout = new QVBoxLayout(this);
  auto* options = Row();
  options->addWidget(Option("Show Quarters", &Options::show_quarters));
  options->addWidget(Option("Show Stats Detail", &Options::stats_detail_nfl));
  options->addWidget(Option("Only Players with Stats", &Options::only_players_with_stats));
  options->addWidget(Option("Franchise", &Options::franchise_nfl));
  options->addStretch();
  layout->addLayout(options);
  auto* grids = Row();
  games_view_ = new GridView;
  games_view_->setObjectName("sfNFLGamesGrid");
  players_view_ = new GridView;
  players_view_->setObjectName("sfNFLGrid");
  ReportCellEvents(games_view_, app::Grid::kNflGames);
  ReportCellEvents(players_view_, app::Grid::kNflPlayers);
  grids->addWidget(games_view_);
  grids->addSpacing(6);
  grids->addWidget(players_view_, 1);
  layout->addLayout(grids, 1);
}

void NflGamesPage::Refresh(unsigned what) {
  if (!(what & app::ProgramView::kGrids)) return;
  games_view_->SetGrid(program_.screen.nfl_games.games);
  players_view_->SetGrid(program_.screen.nfl_games.players);
  // Another game's players start at the top; the same game's keep their
  // place through the updates.
  const int game_row = program_.screen.nfl_games.selected_game_row;
  // shown_game_row_ holds the row the players grid was last filled for: a selection moving from
  // row 2 to row 5 scrolls to the top, while row 5 again on the next update keeps the user's
  // scroll position.
  if (game_row != shown_game_row_) players_view_->ScrollToTop();
  shown_game_row_ = game_row;
  // The games grid is as wide as its columns and a scroll bar; the players
  // grid takes the rest of the page.
  games_view_->setFixedWidth(games_view_->ContentWidth() +
                             games_view_->verticalScrollBar()->sizeHint().width() + 6);
}

// Two narrow selector grids, positions then games, sit left of the stats list; choosing in them is
// an ordinary cell event handled in app/, not a change made here.
TopPerformersPage::TopPerformersPage(const app::Program& program, PageActions& actions)
    : Page(program, actions) {
  auto* layout = new QVBoxLayout(this);
  auto* options = Row();
  options->addWidget(new QLabel("(Click on a Stat Column to Sort)"));
  options->addSpacing(16);
  options->addWidget(Option("Status", &Options::top_status));
  options->addWidget(Option("Franchise", &Options::top_franchise));
  options->addWidget(Option("Offense", &Options::top_offense));
  options->addWidget(Option("TDs/FGs", &Options::top_tds));
  options->addWidget(Option("Returns", &Options::top_returns));
  options->addWidget(Option("Defense", &Options::top_defense));
  options->addStretch();
  layout->addLayout(options);
  auto* grids = Row();
  position_view_ = new GridView;
  position_view_->setObjectName("sfPosSelect");
  game_view_ = new GridView;
  game_view_->setObjectName("sfGameSelect");
  stats_view_ = new GridView;
  stats_view_->setObjectName("sfStatsGrid");
  // Rows of the stats list can be copied; the two selectors do not get this.
  stats_view_->AllowRowCopy();
  ReportCellEvents(position_view_, app::Grid::kTopPositions);
  ReportCellEvents(game_view_, app::Grid::kTopGames);
  ReportCellEvents(stats_view_, app::Grid::kTopList);
  for (GridView* selector : {position_view_, game_view_}) {
    selector->setShowGrid(false);
    grids->addWidget(selector);
  }
  grids->addSpacing(6);
  grids->addWidget(stats_view_, 1);
  layout->addLayout(grids, 1);
}

void TopPerformersPage::Refresh(unsigned what) {
  // The selectors are built from both the selector items and the page's chosen rows, so they
  // redraw on kGrids or kSelectors; the stats grid only on kGrids.
  if (!(what & (app::ProgramView::kGrids | app::ProgramView::kSelectors))) return;
  const app::Screen& screen = program_.screen;
  position_view_->SetGrid(
      views::SelectorGrid(screen.position_selector.items, screen.top_performers.position_rows));
  game_view_->SetGrid(
      views::SelectorGrid(screen.game_selector.items, screen.top_performers.game_rows));
  for (GridView* selector : {position_view_, game_view_}) {
    // Each selector fits its content plus a vertical scroll bar but is never under 60: content 30
    // with a 15-wide bar gives 60, content 50 gives 65.
    selector->setFixedWidth(
        std::max(selector->ContentWidth() + selector->verticalScrollBar()->sizeHint().width(), 60));
  }
  if (what & app::ProgramView::kGrids) stats_view_->SetGrid(screen.top_performers.grid);
}

TouchdownsPage::TouchdownsPage(const app::Program& program, PageActions& actions)
    : Page(program, actions) {
  // No options row: the selector grid sits straight beside the list, which takes the spare width.
  auto* layout = new QHBoxLayout(this);
  selector_view_ = new GridView;
  selector_view_->setObjectName("sfTDSelect");
  list_view_ = new GridView;
  list_view_->setObjectName("sfTDGrid");
  ReportCellEvents(selector_view_, app::Grid::kTouchdownsSelector);
  ReportCellEvents(list_view_, app::Grid::kTouchdownsList);
  layout->addWidget(selector_view_);
  layout->addWidget(list_view_, 1);
}

void TouchdownsPage::Refresh(unsigned what) {
  if (!(what & app::ProgramView::kGrids)) return;
  selector_view_->SetGrid(program_.screen.touchdowns.selector);
  list_view_->SetGrid(program_.screen.touchdowns.grid);
  // At least 90 wide even for narrow content: content 40 gives 90, content 100 gives 106.
  selector_view_->setFixedWidth(std::max(selector_view_->ContentWidth() + 6, 90));
}

// The chat grid fills the page above one row holding the message box, the Update Chat button and
// the chat enable box.
ChatPage::ChatPage(const app::Program& program, PageActions& actions) : Page(program, actions) {
  auto* layout = new QVBoxLayout(this);
  grid_view_ = new GridView;
  grid_view_->setObjectName("sfChatGrid");
  grid_view_->SetRowHeight(kChatRowHeight);
  grid_view_->AllowCopy();
  layout->addWidget(grid_view_, 1);
  auto* row = Row();
  row->addWidget(new QLabel("Message:"));
  message_ = new QLineEdit;
  message_->setObjectName("sfChatMessage");
  // Enter posts the box's text converted to CP1252; the typed QString is kept so the box can be
  // compared with it when the result comes back.
  connect(message_, &QLineEdit::returnPressed, this, [this] {
    const QString typed = message_->text();
    const std::string message = base::Utf8ToCp1252(typed.toStdString());
    actions_.Run([&](app::Program& target, platform::Platform& platform) {
      // The result arrives through the callback: with the text "hi" posted and the box changed to
      // "hi there" meanwhile, the box keeps its text, and any outcome other than kSaved keeps it
      // too.
      app::PostChatMessage(
          target, platform, message, [this, typed](const app::ChatPostResult& posted) {
            // The league host took the message: it may leave
            // the box, unless the user typed on meanwhile.
            if (posted.outcome == app::ChatPostOutcome::kSaved && message_->text() == typed) {
              message_->clear();
            }
          });
    });
  });
  row->addWidget(message_, 1);
  auto* update = new QPushButton("Update Chat");
  connect(update, &QPushButton::clicked, this, [this] {
    // UpdateChat's result is ignored here.
    actions_.Run([](app::Program& target, platform::Platform& platform) {
      (void)app::UpdateChat(target, platform);
    });
  });
  row->addWidget(update);
  // Same option as the box on the Options page; Refresh re-reads it on kOptions so both boxes show
  // the same value.
  enable_ = Option("Enable League Chat", &Options::enable_league_chat);
  row->addWidget(enable_);
  layout->addLayout(row);
}

void ChatPage::Refresh(unsigned what) {
  if (what & app::ProgramView::kGrids) grid_view_->SetGrid(program_.screen.chat_grid);
  if (what & app::ProgramView::kOptions) {
    SyncCheckBox(enable_, program_.options, &Options::enable_league_chat);
  }
}

MyLeaguesPage::MyLeaguesPage(const app::Program& program, PageActions& actions)
    : Page(program, actions) {
  // Top to bottom: logo and note, the buttons, the leagues grid, then plays beside the rooting
  // guide; the lower row has stretch 2 against the grid's 1, so it takes two thirds of the spare
  // height.
  auto* layout = new QVBoxLayout(this);
  auto* top = Row();
  auto* logo = new QLabel;
  logo->setPixmap(LogoPixmap(220, 60));
  top->addWidget(logo);
  auto* text = new QLabel(
      "This screen is mainly intended for use by owners in multiple leagues that want to view a "
      "summary of all their games in all of their leagues in a single place.  To switch to the "
      "detailed view for any individual league, click on the \"Fantasy Games\" tab and then "
      "select a league with the pull down menu in the upper left corner.");
  text->setWordWrap(true);
  top->addWidget(text, 1);
  layout->addLayout(top);
  auto* buttons = Row();
  auto* add = new QPushButton("Add League");
  auto* remove = new QPushButton("Remove League...");
  auto* update = new QPushButton("Update All Leagues Starters");
  // The app function is passed as the action itself, its parameters matching PageActions::Action.
  connect(add, &QPushButton::clicked, this, [this] { actions_.Run(&app::ShowGetLeaguePage); });
  connect(remove, &QPushButton::clicked, this, [this] {
    // Reads the selection the program holds; with no selected row nothing happens, and with
    // several only the last listed is removed, so {1, 4} removes row 4. The row is copied into the
    // action at click time.
    const std::vector<int>& selected = program_.screen.my_leagues.grid.selected_rows;
    if (selected.empty()) return;
    actions_.Run([row = selected.back()](app::Program& target, platform::Platform& platform) {
      app::RemoveLeague(target, platform, row);
    });
  });
  connect(update, &QPushButton::clicked, this,
          [this] { actions_.Run(&app::UpdateAllLeaguesStarters); });
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addWidget(update);
  buttons->addStretch();
  layout->addLayout(buttons);
  leagues_view_ = new GridView;
  leagues_view_->setObjectName("sfMyLeaguesGrid");
  ReportCellEvents(leagues_view_, app::Grid::kMyLeagues);
  layout->addWidget(leagues_view_, 1);
  // The plays beside the rooting guide: what happened, and what matters
  // still to come.
  auto* lower = Row();
  auto* plays_column = new QVBoxLayout;
  plays_column->addWidget(new QLabel("Plays"));
  plays_view_ = new GridView;
  plays_view_->setObjectName("sfPlaysGrid");
  // The plays and guide grids get no ReportCellEvents, so clicks on them reach nothing in app/.
  plays_column->addWidget(plays_view_, 1);
  lower->addLayout(plays_column, 1);
  auto* guide_column = new QVBoxLayout;
  auto* guide_label = new QLabel("Rooting Guide: whom to cheer, across your leagues");
  guide_label->setToolTip(
      "A stake is how many percentage points of winning you gain for every fantasy point the "
      "player scores from now on, added over your leagues: green when he starts for you, red "
      "when against you. Games come in the order of what is at play.");
  guide_column->addWidget(guide_label);
  guide_view_ = new GridView;
  guide_view_->setObjectName("sfRootingGuideGrid");
  guide_column->addWidget(guide_view_, 1);
  lower->addLayout(guide_column, 1);
  layout->addLayout(lower, 2);
}

void MyLeaguesPage::Refresh(unsigned what) {
  if (!(what & app::ProgramView::kGrids)) return;
  leagues_view_->SetGrid(program_.screen.my_leagues.grid);
  plays_view_->SetGrid(program_.screen.my_leagues.plays);
  guide_view_->SetGrid(program_.screen.my_leagues.guide_grid);
}

GetLeaguePage::GetLeaguePage(const app::Program& program, PageActions& actions)
    : Page(program, actions) {
  const Options& o = program_.options;
  auto* layout = new QVBoxLayout(this);
  auto* logo = new QLabel;
  logo->setPixmap(LogoPixmap(320, 80));
  layout->addWidget(logo);

  auto* id_row = Row();
  id_row->addWidget(new QLabel(QString::number(program_.season) + " League ID:"));
  league_id_ = new QLineEdit(QString::fromStdString(o.league_id));
  league_id_->setMaxLength(10);
  league_id_->setFixedWidth(140);
  // Each keystroke changes the league_id option, and Enter clicks Start, so the key and the button
  // run the same ImportLeague action.
  connect(league_id_, &QLineEdit::textChanged, this, [this](const QString& text) {
    actions_.ChangeOption(&Options::league_id, text.toStdString());
  });
  auto* start = new QPushButton("Start");
  connect(start, &QPushButton::clicked, this, [this] {
    actions_.Run([](app::Program& target, platform::Platform& platform) {
      app::ImportLeague(target, platform);
    });
  });
  connect(league_id_, &QLineEdit::returnPressed, start, &QPushButton::click);
  id_row->addWidget(league_id_);
  id_row->addWidget(start);
  id_row->addStretch();
  layout->addLayout(id_row);
  layout->addWidget(Option("Use Alternate Protocol", &Options::use_alternate_protocol));

  auto* progress_row = Row();
  progress_caption_ = new QLabel("<b>Progress:</b>");
  status_ = new QLabel("Status...");
  progress_ = new QProgressBar;
  progress_->setTextVisible(false);
  // A placeholder range until the first kImport refresh sets the import's own maximum.
  progress_->setMaximum(5);
  progress_->setValue(0);
  progress_row->addWidget(progress_caption_);
  progress_row->addWidget(progress_, 1);
  progress_row->addWidget(status_, 1);
  layout->addLayout(progress_row);
  please_wait_ = new QLabel("Please Wait... Update in Progress...");
  QFont big = please_wait_->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 6);
  please_wait_->setFont(big);
  please_wait_->setStyleSheet("color: red;");
  layout->addWidget(please_wait_);
  problem_ = new QLabel;
  problem_->setWordWrap(true);
  problem_->setStyleSheet("color: #b00000;");
  problem_->setObjectName("FirstRunProblem");
  layout->addWidget(problem_);
  // The problem line, the progress labels and the wait notice start hidden; Refresh shows them as
  // the import state asks.
  problem_->hide();
  progress_caption_->hide();
  status_->hide();
  please_wait_->hide();

  auto* note = new QTextBrowser;
  note->setHtml(kWelcomeNote);
  note->setOpenExternalLinks(false);
  layout->addWidget(note, 1);
}

void GetLeaguePage::Refresh(unsigned what) {
  if (what & app::ProgramView::kImport) {
    const app::ImportProgress& import = program_.screen.import;
    // The maximum is at least 1, since a bar ranging from 0 to 0 is drawn as a busy indicator, and
    // the position is clamped into it: maximum 0 with position 3 gives value 1 of 1, position -2
    // gives 0.
    progress_->setMaximum(std::max(import.maximum, 1));
    progress_->setValue(std::clamp(import.position, 0, std::max(import.maximum, 1)));
    status_->setText(QString::fromStdString(import.status));
    progress_caption_->setVisible(import.labels_visible);
    status_->setVisible(import.labels_visible);
    please_wait_->setVisible(import.please_wait_visible);
    const std::string& problem = program_.screen.first_run_problem;
    // The problem text is held as CP1252 and shown converted to UTF-8; an empty problem hides the
    // line.
    problem_->setText(QString::fromStdString(base::Cp1252ToUtf8(problem)));
    problem_->setVisible(!problem.empty());
  }
  if (what & app::ProgramView::kOptions) {
    // Blocked so writing the option back into the box does not fire textChanged and send the same
    // text as a new user change.
    QSignalBlocker block(league_id_);
    league_id_->setText(QString::fromStdString(program_.options.league_id));
  }
}

OptionsPage::OptionsPage(const app::Program& program, PageActions& actions)
    : Page(program, actions) {
  const Options& o = program_.options;
  // Announcement and display options down the left, update buttons and the status memo down the
  // right, each column taking half the width.
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* voices = Row();
  voices->addWidget(new QLabel("Select Voice:"));
  // A selector's index is the option's value, over the lists app::kVoices and app::kTimeZones.
  voices->addWidget(OptionComboBox(app::kVoices, o, &Options::voice, actions_));
  voices->addSpacing(12);
  voices->addWidget(new QLabel("Time Zone:"));
  voices->addWidget(OptionComboBox(app::kTimeZones, o, &Options::time_zone, actions_));
  voices->addStretch();
  left->addLayout(voices);

  left->addWidget(Option("Enable Sounds", &Options::enable_sounds));
  left->addWidget(Option("Announce Touchdowns and Field Goals", &Options::announce_tds));
  left->addWidget(Option("Only Announce TDs for My Franchise", &Options::only_my_team));
  left->addWidget(Option("Announce NFL scores", &Options::announce_nfl_scores));
  left->addWidget(Option("Announce My Fantasy Score", &Options::announce_my_fantasy_score));
  left->addWidget(Option("Announce Turnovers and Sacks", &Options::announce_turnovers));
  left->addWidget(Option("Announce Teams in the Red Zone", &Options::announce_red_zone));
  left->addWidget(Option("Announce First Downs", &Options::announce_first_downs));
  left->addWidget(Option("Announce Fourth Downs (Punts)", &Options::announce_fourth_downs));
  left->addWidget(Option("Sound Alarm before Scoring Updates", &Options::sound_alarm));
  auto* alarm_row = Row();
  alarm_row->addWidget(new QLabel("Select Alarm:"));
  auto* alarm = new QLineEdit(QString::fromStdString(o.alarm_file));
  // Each edit, typed or set by the browse button, writes alarm_file.
  connect(alarm, &QLineEdit::textChanged, this, [this](const QString& text) {
    actions_.ChangeOption(&Options::alarm_file, text.toStdString());
  });
  auto* browse = new QPushButton("...");
  connect(browse, &QPushButton::clicked, this, [this, alarm] {
    QString file = QFileDialog::getOpenFileName(this, "Select Alarm:", alarm->text(),
                                                "Wave Files (*.WAV *.wav)");
    // A cancelled dialog returns an empty name and leaves the path as it was; a chosen file goes
    // through setText, so textChanged records it.
    if (!file.isEmpty()) alarm->setText(file);
  });
  alarm_row->addWidget(alarm, 1);
  alarm_row->addWidget(browse);
  left->addLayout(alarm_row);
  left->addSpacing(8);
  left->addWidget(Option(
      "Delay the Calculation of Points Against and Yards Against until the 2nd half of games",
      &Options::delay_points_against));
  left->addWidget(Option("Hide Time Remaining Pie Charts", &Options::hide_minutes_pie_chart));
  left->addWidget(Option("Display Fantasy Franchise Score TimeLine", &Options::time_line));
  left->addWidget(Option("Use Cumulative Scores for TimeLine", &Options::time_line_cumulative));
  left->addWidget(
      Option("Only Show Stats Detail for Games In Progress ", &Options::stats_detail_only_active));
  left->addWidget(
      Option("Show Player Jersey Numbers next to their Name", &Options::show_jersey_numbers));
  left->addWidget(
      Option("Automatically Check for Player Updates Daily", &Options::auto_check_updates));
  // The Chat page holds this box too, but its tab shows only while the
  // box is checked.
  league_chat_ = Option("Enable League Chat", &Options::enable_league_chat);
  left->addWidget(league_chat_);
  // This box and the chat box are the ones Refresh re-reads on kOptions, without firing their
  // handlers.
  share_board_ = Option("Share live board on this network", &Options::share_board);
  share_board_->setObjectName("ShareBoard");
  left->addWidget(share_board_);
  left->addStretch();
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  program_button_ = new QPushButton("Check For Scrimlet Program Updates Now...");
  database_button_ = new QPushButton("Check for NFL Player and Schedule Updates Now");
  // Opens the window's own dialog through CheckProgramUpdate instead of running an app function
  // through Run.
  connect(program_button_, &QPushButton::clicked, this, [this] { actions_.CheckProgramUpdate(); });
  connect(database_button_, &QPushButton::clicked, this, [this] {
    actions_.Run([](app::Program& target, platform::Platform& platform) {
      app::StartDatabaseCheck(target, platform);
    });
  });
  version_label_ = new QLabel;
  right->addWidget(program_button_);
  right->addWidget(version_label_);
  right->addWidget(database_button_);
  memo_ = new QPlainTextEdit;
  memo_->setReadOnly(true);
  memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setObjectName("StatusMemo");
  right->addWidget(memo_, 1);
  layout->addLayout(right, 1);
}

void OptionsPage::Refresh(unsigned what) {
  // The version text and the button hints update on kCaption or kOptions; the version text also
  // serves as the program button's tooltip.
  if (what & (app::ProgramView::kCaption | app::ProgramView::kOptions)) {
    const QString version = QString::fromStdString(program_.screen.version_text);
    version_label_->setText(version);
    program_button_->setToolTip(version);
    database_button_->setToolTip(QString::fromStdString(program_.screen.database_check_hint));
  }
  if (what & app::ProgramView::kOptions) {
    SyncCheckBox(league_chat_, program_.options, &Options::enable_league_chat);
    SyncCheckBox(share_board_, program_.options, &Options::share_board);
  }
}

// The page holds only a text browser that fills it; nothing here writes to it.
NewsPage::NewsPage(const app::Program& program, PageActions& actions) : Page(program, actions) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QTextBrowser, 1);
}

}  // namespace scrimlet::ui
