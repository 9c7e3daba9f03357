#include "views/my_leagues.h"

#include <utility>
#include <vector>

#include "league/number_format.h"
#include "views/fantasy_games.h"

namespace scrimlet::views {

namespace {

const char* const kHeaders[kMlColumns] = {
    "League ID", "League Name",           "My Franchise", "Pts",      "Opponent",
    "Pts",       "Starters Last Updated", "Proj",         "Opp Proj", "Win %"};

bool ValidFranchise(const league::League& league, int franchise) {
  return franchise >= 1 && franchise <= league.settings.franchise_count &&
         franchise < static_cast<int>(league.teams.size());
}

void WriteSide(const league::League& league, int franchise, int week, int name_column,
               int points_column, int row, GridModel& grid) {
  const league::FantasyTeam& team = league.teams[static_cast<size_t>(franchise)];
  grid.SetText(name_column, row, team.name.substr(0, kMlNameLength));
  const double points = week >= 0 && week < league::kWeekBlocks
                            ? team.weeks[static_cast<size_t>(week)].week_points
                            : 0;
  grid.SetText(points_column, row, league::FormatPoints(points, league.settings.precision));
  grid.At(points_column, row).align = Align::kRight;
}

double PointsOf(const league::League& league, int franchise, int week) {
  if (week < 0 || week >= league::kWeekBlocks) return 0;
  return league.teams[static_cast<size_t>(franchise)].weeks[static_cast<size_t>(week)].week_points;
}

}  // namespace

void WriteMyLeaguesProjection(const league::League& league,
                              const scoring::WeekProjections& projections, int franchise, int week,
                              int row, GridModel& grid) {
  if (!ValidFranchise(league, franchise) || projections.week != week ||
      static_cast<size_t>(franchise) >= projections.franchises.size()) {
    return;
  }
  const int precision = league.settings.precision;
  auto write = [&](int column, const std::string& text) {
    grid.SetText(column, row, text);
    grid.At(column, row).align = Align::kRight;
  };
  int index = 0;
  for (int i = 1; i <= league.games.count(); ++i) {
    const league::FantasyGame& game = league.games[i];
    if (game.week == week &&
        (game.home_franchise == franchise || game.away_franchise == franchise)) {
      index = i;
    }
  }
  const scoring::MatchupProjection* matchup =
      index > 0 && static_cast<size_t>(index) < projections.games.size() &&
              projections.games[static_cast<size_t>(index)].valid
          ? &projections.games[static_cast<size_t>(index)]
          : nullptr;
  if (matchup == nullptr) {
    write(kMlMyProjectionColumn,
          league::FormatPoints(projections.franchises[static_cast<size_t>(franchise)].Projection(),
                               precision));
    return;
  }
  const bool away = league.games[index].away_franchise == franchise;
  const scoring::FranchiseProjection& mine = away ? matchup->away : matchup->home;
  const scoring::FranchiseProjection& theirs = away ? matchup->home : matchup->away;
  write(kMlMyProjectionColumn, league::FormatPoints(mine.Projection(), precision));
  write(kMlOpponentProjectionColumn, league::FormatPoints(theirs.Projection(), precision));
  write(kMlWinProbabilityColumn,
        std::to_string(WinPercent(away ? matchup->away_win : matchup->home_win)));
}

int OpponentOf(const league::League& league, int franchise, int week) {
  int opponent = 0;
  for (const league::FantasyGame& game : league.games) {
    if (game.week != week) continue;
    if (game.home_franchise == franchise) opponent = game.away_franchise;
    if (game.away_franchise == franchise) opponent = game.home_franchise;
  }
  return opponent;
}

void WriteMyLeaguesMatchup(const league::League& league, int franchise, int week, int row,
                           GridModel& grid) {
  if (!ValidFranchise(league, franchise)) return;
  WriteSide(league, franchise, week, kMlMyFranchiseColumn, kMlMyPointsColumn, row, grid);
  const int opponent = OpponentOf(league, franchise, week);
  if (!ValidFranchise(league, opponent)) return;
  WriteSide(league, opponent, week, kMlOpponentColumn, kMlOpponentPointsColumn, row, grid);
  const double mine = PointsOf(league, franchise, week);
  const double theirs = PointsOf(league, opponent, week);
  if (mine == theirs) return;
  const int first = mine > theirs ? kMlMyFranchiseColumn : kMlOpponentColumn;
  grid.At(first, row).bold = true;
  grid.At(first + 1, row).bold = true;
}

void BuildMyLeaguesGrid(const league::LeagueList& list, int week, const LeagueFileLoader& load,
                        GridModel& grid) {
  const int rows = static_cast<int>(list.leagues.size()) + 1;
  std::vector<int> selected;
  for (int row : grid.selected_rows) {
    if (row >= 1 && row < rows) selected.push_back(row);
  }
  grid = GridModel(kMlColumns, rows);
  grid.selected_rows = std::move(selected);
  grid.fixed_rows = 1;
  grid.fixed_columns = 1;
  for (int c = 0; c < kMlColumns; ++c) grid.SetText(c, 0, kHeaders[c]);
  for (int row = 1; row < rows; ++row) {
    const league::LeagueRecord& entry = list.leagues[static_cast<size_t>(row - 1)];
    grid.SetText(kMlLeagueIdColumn, row, entry.league_id);
    grid.SetText(kMlLeagueNameColumn, row, entry.league_name);
    if (const league::League* league = load(entry.league_id); league != nullptr) {
      WriteMyLeaguesMatchup(*league, entry.franchise, week, row, grid);
    }
    grid.SetText(kMlLastUpdatedColumn, row, entry.last_update);
  }
  grid.AutoSizeColumns();
}

}  // namespace scrimlet::views
