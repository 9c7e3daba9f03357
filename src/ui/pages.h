// The tab pages of the main window. Each page builds its controls, shows
// the program's options in them and reports the user's changes to the page
// actions; it refreshes itself from the program when told what changed.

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

#include "app/program.h"
#include "ui/page_actions.h"

namespace scrimlet::ui {

class GridView;

class Page : public QWidget {
 public:
  Page(const app::Program& program, PageActions& actions) : program_(program), actions_(actions) {}
  // Re-reads what the program changed (ProgramView::Change bits).
  virtual void Refresh(unsigned /*what*/) {}

 protected:
  // A check box for an option of this page.
  QCheckBox* Option(const QString& caption, bool app::Options::*field);
  // Reports the view's clicks and double clicks as those of `grid`.
  void ReportCellEvents(GridView* view, app::Grid grid);

  const app::Program& program_;
  PageActions& actions_;
};

class FantasyGamesPage : public Page {
 public:
  FantasyGamesPage(const app::Program& program, PageActions& actions);
  void Refresh(unsigned what) override;
  GridView* games_view() { return games_view_; }
  GridView* detail_view() { return detail_view_; }

 private:
  GridView* games_view_;
  GridView* detail_view_;
};

class NflGamesPage : public Page {
 public:
  NflGamesPage(const app::Program& program, PageActions& actions);
  void Refresh(unsigned what) override;
  GridView* games_view() { return games_view_; }
  GridView* players_view() { return players_view_; }

 private:
  GridView* games_view_;
  GridView* players_view_;
  int shown_game_row_ = -1;  // the game the players grid shows
};

class TopPerformersPage : public Page {
 public:
  TopPerformersPage(const app::Program& program, PageActions& actions);
  void Refresh(unsigned what) override;
  GridView* stats_view() { return stats_view_; }
  GridView* position_view() { return position_view_; }
  GridView* game_view() { return game_view_; }

 private:
  GridView* stats_view_;
  GridView* position_view_;
  GridView* game_view_;
};

class TouchdownsPage : public Page {
 public:
  TouchdownsPage(const app::Program& program, PageActions& actions);
  void Refresh(unsigned what) override;
  GridView* list_view() { return list_view_; }
  GridView* selector_view() { return selector_view_; }

 private:
  GridView* list_view_;
  GridView* selector_view_;
};

class ChatPage : public Page {
 public:
  ChatPage(const app::Program& program, PageActions& actions);
  void Refresh(unsigned what) override;
  GridView* grid_view() { return grid_view_; }
  QLineEdit* message_box() { return message_; }

 private:
  GridView* grid_view_;
  QLineEdit* message_;
  QCheckBox* enable_;
};

class MyLeaguesPage : public Page {
 public:
  MyLeaguesPage(const app::Program& program, PageActions& actions);
  void Refresh(unsigned what) override;
  GridView* leagues_view() { return leagues_view_; }
  GridView* plays_view() { return plays_view_; }
  GridView* guide_view() { return guide_view_; }

 private:
  GridView* leagues_view_;
  GridView* plays_view_;
  GridView* guide_view_;
};

class GetLeaguePage : public Page {
 public:
  GetLeaguePage(const app::Program& program, PageActions& actions);
  void Refresh(unsigned what) override;
  void FocusLeagueId() { league_id_->setFocus(); }

 private:
  QLineEdit* league_id_;
  QProgressBar* progress_;
  QLabel* progress_caption_;
  QLabel* status_;
  QLabel* please_wait_;
  QLabel* problem_;  // what a first start could not reach
};

class OptionsPage : public Page {
 public:
  OptionsPage(const app::Program& program, PageActions& actions);
  void Refresh(unsigned what) override;
  QPlainTextEdit* memo() { return memo_; }
  QPushButton* database_button() { return database_button_; }

 private:
  QPlainTextEdit* memo_;
  QLabel* version_label_;
  QPushButton* program_button_;
  QPushButton* database_button_;
  QCheckBox* league_chat_;
  QCheckBox* share_board_;
};

class NewsPage : public Page {
 public:
  NewsPage(const app::Program& program, PageActions& actions);
};

// The program's own logo, drawn in code.
QPixmap LogoPixmap(int width, int height);

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_PAGES_H_
