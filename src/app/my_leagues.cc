/*
 * Keeps the My Leagues page: one grid row per listed league below a header row 0, each scored from
 * a LeagueSession cached by league ID. BuildMyLeaguesGrid fills the rows with the files' points
 * and gathers each readable league's starters for the Plays panel. ScoreRow then scores one row
 * live, for a click, for the live cycle's rotation, or for every row in RefreshMyLeaguesRows.
 * Scoring swaps in the row league's player pool, so each caller ends with RestoreScreenPool,
 * BuildRootingGuide and a grid notification.
 */
#include "app/my_leagues.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/rooting_guide.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "league/league_file.h"
#include "league/league_list.h"
#include "scoring/franchise_scores.h"
#include "views/my_leagues.h"
#include "views/plays_impact.h"

namespace scrimlet::app {

namespace {

// Grid row r shows leagues[r - 1]; row 0 is the header.
bool ValidRow(const Program& program, int row) {
  return row >= 1 && row <= static_cast<int>(program.league_list.leagues.size());
}

// The session of a league of the list, read again when its file changed
// on disk, the week is another, the owner chose another franchise or the
// delay option changed; null when the file cannot be read. Any other time the session is kept
// with the points it computed.
LeagueSession* ListedSession(Program& program, const league::LeagueRecord& entry) {
  auto it = program.listed_sessions.find(entry.league_id);
  if (it == program.listed_sessions.end()) {
    it = program.listed_sessions.emplace(entry.league_id, LeagueSession{}).first;
  }
  LeagueSession& session = it->second;
  std::string path;
  if (!league::LeagueFilePath(program.folders.home, entry.league_id, path).ok()) return nullptr;
  // All five must hold for the cached session to be kept; the file stamp catches a file rewritten
  // since the last read.
  const bool current =
      session.loaded() && session.file == base::StampOfFile(path) &&
      session.loaded_week == program.selected_week && session.my_franchise() == entry.franchise &&
      session.league.settings.delay_points_against == program.options.delay_points_against;
  // A failed read drops the cache entry, so the next call tries the file again.
  if (!current && !ReadLeagueSession(program, entry.league_id, entry.franchise, session)) {
    program.listed_sessions.erase(it);
    return nullptr;
  }
  return &session;
}

// Sessions of leagues no longer listed are dropped.
void ForgetUnlistedSessions(Program& program) {
  std::erase_if(program.listed_sessions, [&](const auto& item) {
    // FindLeague returning 0 marks an ID that is no longer in the list.
    return league::FindLeague(program.league_list, item.first) == 0;
  });
}

// The pool of the league on screen, after other leagues' pools were used.
void RestoreScreenPool(Program& program) {
  if (program.session.loaded()) BuildPlayerPool(program);
}

// Scores the week of a listed league live and repaints its row. The
// player pool is the row's league's afterwards.
void ScoreRow(Program& program, platform::Platform& platform, int row) {
  // Callers pass a row that ValidRow accepts; the index is not checked here.
  const league::LeagueRecord& entry = program.league_list.leagues[static_cast<size_t>(row - 1)];
  const int week = program.selected_week;
  LeagueSession* session = ListedSession(program, entry);
  const scoring::WeekProjections* projections = nullptr;
  if (session != nullptr) {
    UsePlayerPoolOf(program, session->league);
    CalculateWeekScores(program, platform, *session, week);
    ScoreWeek(program, platform, *session, week);
    projections = &session->score_book.projections;
  }
  views::MyLeaguesPage& page = program.screen.my_leagues;
  // With a row list out of step with the league list, the scores are still computed but nothing is
  // stored or painted.
  if (page.rows.size() != program.league_list.leagues.size()) return;
  views::MyLeaguesRow& shown = page.rows[static_cast<size_t>(row - 1)];
  shown = views::MyLeaguesRowOf(entry, session != nullptr ? &session->league : nullptr, projections,
                                week);
  // Row 0 is the header, so a grid of N leagues has N + 1 rows and row N still paints.
  if (row < page.grid.RowCount()) views::PaintMyLeaguesRow(shown, row, page.grid);
}

}  // namespace

bool BuildMyLeaguesGrid(Program& program, platform::Platform& platform) {
  views::MyLeaguesPage& page = program.screen.my_leagues;
  const int week = program.selected_week;
  // E.g. moving from week 3 to week 4 rebuilds even without the flag; otherwise only the Plays
  // panel is redone.
  const bool rebuild = program.screen.my_leagues_rebuild || program.screen.my_leagues_week != week;
  if (rebuild) {
    ForgetUnlistedSessions(program);
    page.rows.clear();
    page.leagues.clear();
    bool pool_used = false;
    for (const league::LeagueRecord& entry : program.league_list.leagues) {
      LeagueSession* session = ListedSession(program, entry);
      pool_used = pool_used || session != nullptr;
      // The points the session holds: the file's, or those it last scored
      // live; the refresh scores the week again once it has statistics.
      page.rows.push_back(views::MyLeaguesRowOf(
          entry, session != nullptr ? &session->league : nullptr, nullptr, week));
      if (session != nullptr) {
        // Unreadable leagues are skipped here, so the indexes of page.leagues need not match the
        // grid rows.
        page.leagues.push_back(views::StartersOf(session->league, entry.franchise, week));
      }
    }
    if (pool_used) RestoreScreenPool(program);
    views::PaintMyLeaguesGrid(page.rows, page.grid);
    BuildRootingGuide(program);
    program.screen.my_leagues_week = week;
  }
  // Cleared whether or not a rebuild happened; the Plays panel is rebuilt on every call.
  program.screen.my_leagues_rebuild = false;
  BuildPlaysPanel(program, platform);
  program.Notify(ProgramView::kGrids);
  return rebuild;
}

void RefreshMyLeaguesRows(Program& program, platform::Platform& platform) {
  // With no leagues, or a week without game statistics, the files' points stay on screen.
  if (program.league_list.leagues.empty() ||
      !scoring::WeekHasGames(program.stats, program.selected_week)) {
    return;
  }
  const int rows = static_cast<int>(program.league_list.leagues.size());
  for (int row = 1; row <= rows; ++row) ScoreRow(program, platform, row);
  // One restore after all rows, since each ScoreRow leaves its own league's pool in place.
  RestoreScreenPool(program);
  BuildRootingGuide(program);
  program.Notify(ProgramView::kGrids);
}

void ShowMyLeagues(Program& program, platform::Platform& platform) {
  if (BuildMyLeaguesGrid(program, platform)) RefreshMyLeaguesRows(program, platform);
}

void BuildPlaysPanel(Program& program, platform::Platform& platform) {
  views::MyLeaguesPage& page = program.screen.my_leagues;
  // Season statistics are loaded only when starters of some league were gathered.
  if (!page.leagues.empty()) LoadSeasonStatistics(program, platform, program.season);
  // Arrivals are noted first because ComputePlayImpacts reads them.
  program.play_arrivals.Note(program.stats, program.selected_week, platform.clock.Now());
  page.impacts =
      views::ComputePlayImpacts(program.nfl, program.stats, program.season, program.selected_week,
                                page.leagues, &program.play_arrivals);
  views::BuildPlaysGrid(program.nfl.players, page.leagues, page.impacts, page.plays);
}

int MyLeaguesSelectedRow(const Program& program) {
  const std::vector<int>& selected = program.screen.my_leagues.grid.selected_rows;
  return selected.empty() ? 0 : selected.back();
}

int MyLeaguesRowCount(const Program& program) {
  // At least 1, so on an empty grid RotateMyLeagues wraps to row 1 and then stops at its grid
  // check.
  return std::max(program.screen.my_leagues.grid.RowCount(), 1);
}

void MyLeaguesRowClick(Program& program, platform::Platform& platform, int row) {
  views::GridModel& grid = program.screen.my_leagues.grid;
  // The header row, rows past the grid and rows past the league list are ignored.
  if (row < 1 || row >= grid.RowCount() || !ValidRow(program, row)) return;
  grid.selected_rows = {row};
  views::PaintMyLeaguesSelection(grid);
  ScoreRow(program, platform, row);
  RestoreScreenPool(program);
  BuildRootingGuide(program);
  program.Notify(ProgramView::kGrids);
}

void RotateMyLeagues(Program& program, platform::Platform& platform) {
  views::MyLeaguesPage& page = program.screen.my_leagues;
  // E.g. three leagues give 4 grid rows: after row 3, row 4 reaches the count and wraps to 1.
  int row = page.rotation_row + 1;
  if (row >= MyLeaguesRowCount(program)) row = 1;
  if (row >= page.grid.RowCount() || !ValidRow(program, row)) return;
  // rotation_row is kept apart from selected_rows, so the rotation never moves the selection.
  page.rotation_row = row;
  ScoreRow(program, platform, row);
  RestoreScreenPool(program);
  BuildRootingGuide(program);
  program.Notify(ProgramView::kGrids);
}

void MyLeaguesCellEvent(Program& program, platform::Platform& platform, const CellEvent& event) {
  if (event.grid == Grid::kMyLeagues && event.action == CellAction::kClick) {
    MyLeaguesRowClick(program, platform, event.cell.row);
  }
}

bool RemoveLeague(Program& program, platform::Platform& platform, int row) {
  if (!ValidRow(program, row)) return false;
  const league::LeagueRecord& entry = program.league_list.leagues[static_cast<size_t>(row - 1)];
  // The question is built before the erase, which invalidates entry.
  const std::string question =
      "Are you sure you want to Remove this League?\nLeague ID: " + entry.league_id + "  " +
      entry.league_name;
  if (platform.prompts.AskYesNoCancel(question) != platform::Answer::kYes) return false;
  program.league_list.leagues.erase(program.league_list.leagues.begin() + (row - 1));
  SaveLeagueList(program, platform);
  LoadLeagueList(program, platform);
  program.screen.league_selector.index = 0;
  // The rows after the removed one shift up by one, so the old selection would point at another
  // league.
  program.screen.my_leagues.grid.selected_rows.clear();
  // The flag makes ShowMyLeagues rebuild the grid, which drops the removed league's session, and
  // then rescore every row.
  program.screen.my_leagues_rebuild = true;
  program.Notify(ProgramView::kSelectors);
  ShowMyLeagues(program, platform);
  return true;
}

void UpdateAllLeaguesStarters(Program& program, platform::Platform& platform) {
  // The imports reload the list; the IDs are taken first.
  std::vector<std::string> ids;
  for (const league::LeagueRecord& entry : program.league_list.leagues) {
    ids.push_back(entry.league_id);
  }
  const int page = program.screen.active_page;
  for (const std::string& id : ids) {
    program.options.league_id = id;
    program.Notify(ProgramView::kOptions);
    ImportLeague(program, platform);
  }
  program.screen.my_leagues_rebuild = true;
  // The imports replaced the files; every league is read again.
  program.listed_sessions.clear();
  // Each import shows its league's games; the owner asked from this page.
  if (page == kMyLeaguesPage) SelectPage(program, platform, kMyLeaguesPage);
}

}  // namespace scrimlet::app
