// The tab pages. One table says what each page is: its caption, its menu
// shortcut, whether a first start shows it, how its content is built and
// what its grids do when clicked. The window reports every click on a
// page's grid through the one path here, so a new page is a row of the
// table, the page's own unit and its widget.

#ifndef SCRIMLET_APP_PAGES_H_
#define SCRIMLET_APP_PAGES_H_

#include <array>
#include <string>

#include "platform/platform.h"
#include "views/grid_model.h"

namespace scrimlet::app {

struct Program;

// The tab pages, in tab order.
enum Page {
  kFantasyGamesPage = 0,
  kNflGamesPage = 1,
  kTopPerformersPage = 2,
  kTouchdownsPage = 3,
  kChatPage = 4,
  kMyLeaguesPage = 5,
  kGetLeaguePage = 6,
  kOptionsPage = 7,
  kNewsPage = 8,
};
inline constexpr int kPageCount = 9;

// The grids whose cells answer the user.
enum class Grid {
  kFantasyGames,        // Fantasy Games: the matchups
  kFantasyDetail,       // Fantasy Games: the selected franchises' players
  kNflGames,            // NFL Games: the games
  kNflPlayers,          // NFL Games: the selected game's players
  kTopList,             // Top Performers: the players
  kTopPositions,        // Top Performers: the position selector
  kTopGames,            // Top Performers: the game selector
  kTouchdownsList,      // Touchdowns: the scoring plays
  kTouchdownsSelector,  // Touchdowns: the game selector
  kMyLeagues,           // My Leagues: the leagues
};

enum class CellAction { kClick, kDoubleClick };

using views::CellRef;

// A click on a cell of a page's grid; row 0 is the header row.
struct CellEvent {
  Grid grid;
  CellAction action;
  CellRef cell;
};

using PageBuild = void (*)(Program&, platform::Platform&);
using CellHandler = void (*)(Program&, platform::Platform&, const CellEvent&);

struct PageInfo {
  Page page;
  const char* caption;
  int shortcut;            // Ctrl+<digit> in the View menu; 0 for none
  bool shown_at_start;     // visible before the options say otherwise
  PageBuild build;         // fills the page when it is shown; null: nothing to fill
  CellHandler cell_event;  // what its grids do when clicked; null: nothing
};

// Every page, in tab order (the index is the Page).
const std::array<PageInfo, kPageCount>& PageTable();
// The row of a page; an index outside the pages is a fault of the caller.
const PageInfo& PageInfoOf(int page);
// The page index of a caption, or -1.
int PageOfCaption(const std::string& caption);
// The page a grid belongs to.
Page PageOfGrid(Grid grid);
// Which pages a first start shows.
std::array<bool, kPageCount> PagesShownAtStart();

// Hands a click to the page that owns the grid.
void HandleCellEvent(Program& program, platform::Platform& platform, const CellEvent& event);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_PAGES_H_
