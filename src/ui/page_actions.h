// What the pages ask of the program. Every user action on a page ends in
// one of these calls, which the main window turns into calls of the
// application layer; a page never changes the program itself.

#ifndef SCRIMLET_UI_PAGE_ACTIONS_H_
#define SCRIMLET_UI_PAGE_ACTIONS_H_

#include <string>

#include "app/options.h"

namespace scrimlet::ui {

class PageActions {
 public:
  virtual ~PageActions() = default;

  virtual void ChangeOption(bool app::Options::*field, bool value) = 0;
  virtual void ChangeOption(int app::Options::*field, int value) = 0;
  virtual void ChangeOption(std::string app::Options::*field, std::string value) = 0;

  virtual void StartImport() = 0;           // "Start" on Get League
  virtual void AddLeague() = 0;             // "Add League"
  virtual void CheckProgramUpdate() = 0;    // "Check For Scrimlet Program Updates Now..."
  virtual void CheckDatabaseUpdates() = 0;  // "Check for NFL Player and Schedule Updates Now"
  // A click on a cell of the Fantasy Games page's games grid.
  virtual void FantasyGamesClick(int column, int row) = 0;
  // "Update Chat".
  virtual void UpdateChat() = 0;
  // Enter in the chat's message box (`message` in Windows-1252); true when
  // the league host took the message, which may leave the box then.
  virtual bool PostChatMessage(const std::string& message) = 0;
  // A double click on the Fantasy Games page's detail grid.
  virtual void FantasyGamesDoubleClick(int column, int row) = 0;
  // A click on the NFL Games page's games grid; a double click on its
  // players grid.
  virtual void NflGamesClick(int column, int row) = 0;
  virtual void NflGamesDoubleClick(int column, int row) = 0;
  // A click on a header cell of the Top Performers list; a double click on
  // one of its rows.
  virtual void TopPerformersHeaderClick(int column) = 0;
  virtual void TopPerformersDoubleClick(int column, int row) = 0;
  // A click on a row of the Top Performers position or game selector.
  virtual void TopPositionSelectorClick(int row) = 0;
  virtual void TopGameSelectorClick(int row) = 0;
  // A click on a row of the Touchdowns page's game selector.
  virtual void TouchdownsSelectorClick(int row) = 0;
  // A double click on a cell of the Touchdowns list.
  virtual void TouchdownsDoubleClick(int column, int row) = 0;
  // A click on row `row` of the My Leagues grid.
  virtual void MyLeaguesClick(int row) = 0;
  virtual void RemoveLeague(int row) = 0;       // "Remove League..." with that row selected
  virtual void UpdateAllLeaguesStarters() = 0;  // "Update All Leagues Starters"
};

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_PAGE_ACTIONS_H_
