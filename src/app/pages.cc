/*
 * Describes the nine tab pages in one table and answers lookups on it by page index, caption and
 * grid. A click on a grid goes from its Grid to the owning Page through PageOfGrid, then to that
 * page's cell handler.
 */
#include "app/pages.h"

#include "app/fantasy_games_page.h"
#include "app/my_leagues.h"
#include "app/nfl_games_page.h"
#include "app/subsystems.h"
#include "app/top_performers_page.h"
#include "app/touchdowns_page.h"

namespace scrimlet::app {

namespace {

// Get League has no content to build; showing it only moves the focus, and a headless run has no
// view to focus.
void FocusLeagueId(Program& program, platform::Platform&) {
  if (program.view != nullptr) program.view->FocusLeagueIdField();
}

// Showing Chat reads the chat; the status UpdateChat returns is discarded here.
void ReadChat(Program& program, platform::Platform& platform) {
  (void)UpdateChat(program, platform);
}

// Rows must stay in Page order: PageInfoOf indexes by position, while PagesShownAtStart indexes by
// each row's page field.
const std::array<PageInfo, kPageCount> kPageTable = {{
    {kFantasyGamesPage, "Fantasy Games", 1, true, &BuildFantasyGamesPage, &FantasyGamesCellEvent},
    {kNflGamesPage, "NFL Games", 2, true, &BuildNflGamesPage, &NflGamesCellEvent},
    {kTopPerformersPage, "Top Performers", 3, true, &BuildTopPerformersPage,
     &TopPerformersCellEvent},
    {kTouchdownsPage, "Touchdowns", 4, true, &BuildTouchdownsPage, &TouchdownsCellEvent},
    {kChatPage, "Chat", 0, false, &ReadChat, nullptr},
    {kMyLeaguesPage, "My Leagues", 5, true, &ShowMyLeagues, &MyLeaguesCellEvent},
    {kGetLeaguePage, "Get League", 0, true, &FocusLeagueId, nullptr},
    {kOptionsPage, "Options", 6, true, nullptr, nullptr},
    {kNewsPage, "News", 0, false, nullptr, nullptr},
}};

}  // namespace

const std::array<PageInfo, kPageCount>& PageTable() { return kPageTable; }

// at() throws std::out_of_range for an index outside 0-8 instead of reading past the table.
const PageInfo& PageInfoOf(int page) { return kPageTable.at(static_cast<size_t>(page)); }

int PageOfCaption(const std::string& caption) {
  for (const PageInfo& info : kPageTable) {
    // Exact, case-sensitive match on the caption; the first matching row wins.
    if (caption == info.caption) return info.page;
  }
  return -1;
}

Page PageOfGrid(Grid grid) {
  switch (grid) {
    case Grid::kFantasyGames:
    case Grid::kFantasyDetail:
      return kFantasyGamesPage;
    case Grid::kNflGames:
    case Grid::kNflPlayers:
      return kNflGamesPage;
    case Grid::kTopList:
    case Grid::kTopPositions:
    case Grid::kTopGames:
      return kTopPerformersPage;
    case Grid::kTouchdownsList:
    case Grid::kTouchdownsSelector:
      return kTouchdownsPage;
    case Grid::kMyLeagues:
      break;
  }
  // My Leagues has one grid, and any Grid value not listed above also lands on My Leagues.
  return kMyLeaguesPage;
}

std::array<bool, kPageCount> PagesShownAtStart() {
  std::array<bool, kPageCount> shown{};
  for (const PageInfo& info : kPageTable)
    shown[static_cast<size_t>(info.page)] = info.shown_at_start;
  return shown;
}

void HandleCellEvent(Program& program, platform::Platform& platform, const CellEvent& event) {
  const CellHandler handler = PageInfoOf(PageOfGrid(event.grid)).cell_event;
  if (handler != nullptr) handler(program, platform, event);
}

}  // namespace scrimlet::app
