// The tab pages of the main window. Each page builds its controls, binds
// them to the program's options and refreshes itself from the program
// when told what changed.

#ifndef SCRIMLET_UI_PAGES_H_
#define SCRIMLET_UI_PAGES_H_

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "app/program.h"

namespace scrimlet::ui {

class Page : public QWidget {
 public:
  explicit Page(app::Program& program) : program_(program) {}
  // Re-reads what the program changed (ProgramView::Change bits).
  virtual void Refresh(unsigned /*what*/) {}

 protected:
  app::Program& program_;
};

// What the pages ask of the rest of the program.
struct PageActions {
  std::function<void()> rebuild_page;        // the page's options changed
  std::function<void()> refill_detail;       // a detail grid option changed
  std::function<void()> start_import;        // "Start" on Get League
  std::function<void()> add_league;          // "Add League"
  std::function<void()> remove_league;       // "Remove League..."
  std::function<void()> update_all_leagues;  // "Update All Leagues Starters"
  std::function<void()> check_program_update;
  std::function<void()> check_database_updates;
  std::function<void()> delay_option_changed;
  std::function<void()> voice_changed;
  std::function<void(int column, int row)> fantasy_games_click;
};

class GridView;

class FantasyGamesPage : public Page {
 public:
  FantasyGamesPage(app::Program& program, const PageActions& actions);
  void Refresh(unsigned what) override;
  GridView* games_view() { return games_view_; }
  GridView* detail_view() { return detail_view_; }

 private:
  GridView* games_view_;
  GridView* detail_view_;
};

class NflGamesPage : public Page {
 public:
  NflGamesPage(app::Program& program, const PageActions& actions);
};

class TopPerformersPage : public Page {
 public:
  TopPerformersPage(app::Program& program, const PageActions& actions);
};

class TouchdownsPage : public Page {
 public:
  TouchdownsPage(app::Program& program, const PageActions& actions);
};

class ChatPage : public Page {
 public:
  ChatPage(app::Program& program, const PageActions& actions);
};

class MyLeaguesPage : public Page {
 public:
  MyLeaguesPage(app::Program& program, const PageActions& actions);
};

class GetLeaguePage : public Page {
 public:
  GetLeaguePage(app::Program& program, const PageActions& actions);
  void Refresh(unsigned what) override;
  void FocusLeagueId() { league_id_->setFocus(); }

 private:
  QLineEdit* league_id_;
  QProgressBar* progress_;
  QLabel* progress_caption_;
  QLabel* status_;
  QLabel* please_wait_;
};

class OptionsPage : public Page {
 public:
  OptionsPage(app::Program& program, const PageActions& actions);
  void Refresh(unsigned what) override;
  QPlainTextEdit* memo() { return memo_; }
  QPushButton* database_button() { return database_button_; }

 private:
  QPlainTextEdit* memo_;
  QLabel* version_label_;
  QPushButton* program_button_;
  QPushButton* database_button_;
};

class NewsPage : public Page {
 public:
  explicit NewsPage(app::Program& program);
};

// The program's own logo, drawn in code.
QPixmap LogoPixmap(int width, int height);

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_PAGES_H_
