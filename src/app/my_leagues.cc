#include "app/my_leagues.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "app/user_actions.h"
#include "league/league_file.h"
#include "league/league_list.h"
#include "scoring/franchise_scores.h"
#include "views/my_leagues.h"
#include "views/plays_impact.h"

namespace scrimlet::app {

namespace {

bool ValidRow(const Program& program, int row) {
  return row >= 1 && row <= static_cast<int>(program.league_list.leagues.size());
}

std::string LoadedLeagueId(const Program& program) {
  return program.league.settings.league_loaded ? program.league.settings.league_id : std::string();
}

// Row `row` with the live points of its league, which is left loaded.
void ScoreRow(Program& program, platform::Platform& platform, int row) {
  views::GridModel& grid = program.screen.my_leagues.grid;
  const league::LeagueRecord entry = program.league_list.leagues[static_cast<size_t>(row - 1)];
  LoadLeague(program, platform, entry.league_id, false, true);
  for (int c = views::kMlLeagueNameColumn; c < views::kMlColumns; ++c) {
    grid.At(c, row) = views::Cell{};
  }
  if (program.league.settings.league_loaded &&
      program.league.settings.league_id == entry.league_id) {
    ScoreWeek(program, platform, program.selected_week);
    grid.SetText(views::kMlLeagueNameColumn, row, program.league.settings.league_name);
    views::WriteMyLeaguesMatchup(program.league, entry.franchise, program.selected_week, row, grid);
    views::WriteMyLeaguesProjection(program.league, program.score_book.projections, entry.franchise,
                                    program.selected_week, row, grid);
  } else {
    grid.SetText(views::kMlLeagueNameColumn, row, entry.league_name);
  }
  grid.SetText(views::kMlLastUpdatedColumn, row, entry.last_update);
}

void RestoreLeague(Program& program, platform::Platform& platform, const std::string& remembered) {
  if (!remembered.empty() && remembered != LoadedLeagueId(program)) {
    LoadLeague(program, platform, remembered, false, true);
  }
}

}  // namespace

bool BuildMyLeaguesGrid(Program& program, platform::Platform& platform) {
  views::MyLeaguesPage& page = program.screen.my_leagues;
  const int week = program.selected_week;
  const bool rebuild = program.screen.my_leagues_rebuild || program.screen.my_leagues_week != week;
  if (rebuild) {
    league::LeagueLoadOptions options;
    options.selected_week = week;
    options.delay_points_against = program.options.delay_points_against;
    options.season = program.season;
    league::League scratch;
    page.leagues.clear();
    views::BuildMyLeaguesGrid(
        program.league_list, week,
        [&](const std::string& id) -> const league::League* {
          if (!league::LoadLeagueFile(program.folders.home, id, options, scratch).ok()) {
            return nullptr;
          }
          const int entry = league::FindLeague(program.league_list, id);
          const int franchise =
              entry > 0 ? program.league_list.leagues[static_cast<size_t>(entry - 1)].franchise : 0;
          page.leagues.push_back(views::StartersOf(scratch, franchise, week));
          return &scratch;
        },
        page.grid);
    program.screen.my_leagues_week = week;
  }
  program.screen.my_leagues_rebuild = false;
  BuildPlaysPanel(program, platform);
  program.Notify(ProgramView::kGrids);
  return rebuild;
}

void RefreshMyLeaguesRows(Program& program, platform::Platform& platform) {
  if (program.league_list.leagues.empty() ||
      !scoring::WeekHasGames(program.stats, program.selected_week)) {
    return;
  }
  const std::string remembered = LoadedLeagueId(program);
  views::GridModel& grid = program.screen.my_leagues.grid;
  for (int row = 1; row < grid.RowCount() && ValidRow(program, row); ++row) {
    ScoreRow(program, platform, row);
  }
  RestoreLeague(program, platform, remembered);
  program.Notify(ProgramView::kGrids);
}

void ShowMyLeagues(Program& program, platform::Platform& platform) {
  if (BuildMyLeaguesGrid(program, platform)) RefreshMyLeaguesRows(program, platform);
}

void BuildPlaysPanel(Program& program, platform::Platform& platform) {
  views::MyLeaguesPage& page = program.screen.my_leagues;
  if (!page.leagues.empty()) LoadSeasonStatistics(program, platform, program.season);
  page.impacts = views::ComputePlayImpacts(program.nfl, program.stats, program.season,
                                           program.selected_week, page.leagues);
  views::BuildPlaysGrid(program.nfl.players, page.leagues, page.impacts, page.plays);
}

int MyLeaguesSelectedRow(const Program& program) {
  const std::vector<int>& selected = program.screen.my_leagues.grid.selected_rows;
  return selected.empty() ? 0 : selected.back();
}

int MyLeaguesRowCount(const Program& program) {
  return std::max(program.screen.my_leagues.grid.RowCount(), 1);
}

void MyLeaguesRowClick(Program& program, platform::Platform& platform, int row) {
  views::GridModel& grid = program.screen.my_leagues.grid;
  if (row < 1 || row >= grid.RowCount() || !ValidRow(program, row)) return;
  grid.selected_rows = {row};
  const std::string remembered = LoadedLeagueId(program);
  ScoreRow(program, platform, row);
  RestoreLeague(program, platform, remembered);
  program.Notify(ProgramView::kGrids);
}

bool RemoveLeague(Program& program, platform::Platform& platform, int row) {
  if (!ValidRow(program, row)) return false;
  const league::LeagueRecord& entry = program.league_list.leagues[static_cast<size_t>(row - 1)];
  const std::string question =
      "Are you sure you want to Remove this League?\nLeague ID: " + entry.league_id + "  " +
      entry.league_name;
  if (platform.prompts.AskYesNoCancel(question) != platform::Answer::kYes) return false;
  program.league_list.leagues.erase(program.league_list.leagues.begin() + (row - 1));
  SaveLeagueList(program, platform);
  LoadLeagueList(program, platform);
  program.screen.league_selector.index = 0;
  program.screen.my_leagues.grid.selected_rows.clear();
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
  // Each import shows its league's games; the owner asked from this page.
  if (page == kMyLeaguesPage) SelectPage(program, platform, kMyLeaguesPage);
}

}  // namespace scrimlet::app
