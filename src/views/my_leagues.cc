/*
 * Turns each entry of the owner's league list into a MyLeaguesRow and paints those rows into the
 * My Leagues grid. MyLeaguesRowOf fills a row in stages (the list entry, then the league file,
 * then the week's points and opponent, then projections) and stops at the first missing piece.
 * Every later field stays empty, and the painters read that as "show less". PaintMyLeaguesGrid
 * rebuilds the whole grid under a header row and keeps surviving selections. PaintMyLeaguesRow
 * repaints one row in place, and PaintMyLeaguesSelection refreshes only the background colours.
 */
#include "views/my_leagues.h"

#include <utility>
#include <vector>

#include "base/html_text.h"
#include "league/number_format.h"
#include "views/fantasy_games.h"

namespace scrimlet::views {

namespace {

// Indexed by MyLeaguesColumn, so the order here must follow the enum; the two "Pts" entries belong
// to the owner and to the opponent.
const char* const kHeaders[kMlColumns] = {
    "League ID", "League Name",           "My Franchise", "Pts",      "Opponent",
    "Pts",       "Starters Last Updated", "Proj",         "Opp Proj", "Win %"};

// Teams are indexed directly by the 1-based franchise number, so the number must be at most the
// league's count and also a valid index into `teams`; 0 (no opponent) always fails.
bool ValidFranchise(const league::League& league, int franchise) {
  return franchise >= 1 && franchise <= league.settings.franchise_count &&
         franchise < static_cast<int>(league.teams.size());
}

// An out-of-range week gives 0 points, not an empty value, so the row still counts as having
// points; the caller must have checked `franchise` already.
double PointsOf(const league::League& league, int franchise, int week) {
  if (week < 0 || week >= league::kWeekBlocks) return 0;
  return league.teams[static_cast<size_t>(franchise)].weeks[static_cast<size_t>(week)].week_points;
}

// The index of the last matchup of the week that holds the franchise; 0
// when none.
int LastMatchupOf(const league::League& league, int franchise, int week) {
  int index = 0;
  for (int i = 1; i <= league.games.count(); ++i) {
    const league::FantasyGame& game = league.games[i];
    if (game.week == week &&
        (game.home_franchise == franchise || game.away_franchise == franchise)) {
      index = i;
    }
  }
  return index;
}

// The projection arrays share the league's numbering: franchises by franchise number, games by the
// 1-based game index that LastMatchupOf returns.
void AddProjections(const league::League& league, const scoring::WeekProjections& projections,
                    int week, MyLeaguesRow& row) {
  const int franchise = row.franchise;
  auto projection_of = [&](int f) -> std::optional<double> {
    if (f < 1 || static_cast<size_t>(f) >= projections.franchises.size()) return std::nullopt;
    return projections.franchises[static_cast<size_t>(f)].Projection();
  };
  row.my_projection = projection_of(franchise);
  const int index = LastMatchupOf(league, franchise, week);
  // Without a valid projected matchup only the owner's projection is set; the opponent projection
  // and the win chance stay empty and their cells stay blank.
  if (index < 1 || static_cast<size_t>(index) >= projections.games.size() ||
      !projections.games[static_cast<size_t>(index)].valid) {
    return;
  }
  const scoring::MatchupProjection& matchup = projections.games[static_cast<size_t>(index)];
  const bool away = league.games[index].away_franchise == franchise;
  row.opponent_projection = projection_of(row.opponent);
  // The matchup stores the chance for each side, so the owner's side picks which one applies.
  row.win_probability = away ? matchup.away_win : matchup.home_win;
}

std::string NameOf(const league::League& league, int franchise) {
  return league.teams[static_cast<size_t>(franchise)].name;
}

void SetPoints(GridModel& grid, int column, int row, const std::optional<double>& points,
               int precision) {
  // An empty value leaves the cell blank; PaintMyLeaguesRow has already reset it.
  if (!points) return;
  grid.SetText(column, row, league::FormatPoints(*points, precision));
  grid.At(column, row).align = Align::kRight;
}

}  // namespace

int OpponentOf(const league::League& league, int franchise, int week) {
  int opponent = 0;
  // Each matching game overwrites the earlier answer, so the opponent in the last such game in
  // list order wins.
  for (const league::FantasyGame& game : league.games) {
    if (game.week != week) continue;
    if (game.home_franchise == franchise) opponent = game.away_franchise;
    if (game.away_franchise == franchise) opponent = game.home_franchise;
  }
  return opponent;
}

MyLeaguesRow MyLeaguesRowOf(const league::LeagueRecord& entry, const league::League* league,
                            const scoring::WeekProjections* projections, int week) {
  MyLeaguesRow row;
  row.league_id = entry.league_id;
  row.league_name = entry.league_name;
  row.franchise = entry.franchise;
  row.last_update = entry.last_update;
  // A league whose file could not be read still gets a row with the list's ID, name and last
  // update.
  if (league == nullptr) return row;
  if (!league->settings.league_name.empty()) row.league_name = league->settings.league_name;
  row.precision = league->settings.precision;
  // An unknown franchise leaves my_points empty, and PaintMyLeaguesRow then stops after the three
  // list columns.
  if (!ValidFranchise(*league, entry.franchise)) return row;
  row.my_name = NameOf(*league, entry.franchise);
  row.my_points = PointsOf(*league, entry.franchise, week);
  const int opponent = OpponentOf(*league, entry.franchise, week);
  // A bye returns 0, which fails ValidFranchise, so opponent stays 0 and opponent_points stays
  // empty.
  if (ValidFranchise(*league, opponent)) {
    row.opponent = opponent;
    row.opponent_name = NameOf(*league, opponent);
    row.opponent_points = PointsOf(*league, opponent, week);
  }
  // Projections made for another week are ignored, so no stale projection or win chance is shown.
  if (projections != nullptr && projections->week == week) {
    AddProjections(*league, *projections, week, row);
  }
  return row;
}

namespace {

// The selection's colour across a row, or none.
void PaintRowSelection(int row, GridModel& grid) {
  const OptionalColour background =
      grid.RowSelected(row) ? OptionalColour(colours::kSkyBlue) : std::nullopt;
  // A nullopt background clears any earlier selection colour, so deselected rows return to plain.
  for (int c = 0; c < kMlColumns; ++c) grid.At(c, row).background = background;
}

}  // namespace

void PaintMyLeaguesSelection(GridModel& grid) {
  // Row 0 is the header and keeps its own look.
  for (int row = 1; row < grid.RowCount(); ++row) PaintRowSelection(row, grid);
}

void PaintMyLeaguesRow(const MyLeaguesRow& row, int grid_row, GridModel& grid) {
  // Resetting every cell first drops text and bold left over from the row's previous contents.
  for (int c = 0; c < kMlColumns; ++c) grid.At(c, grid_row) = Cell{};
  PaintRowSelection(grid_row, grid);
  grid.SetText(kMlLeagueIdColumn, grid_row, base::EscapeHtml(row.league_id));
  grid.SetText(kMlLeagueNameColumn, grid_row, base::EscapeHtml(row.league_name));
  grid.SetText(kMlLastUpdatedColumn, grid_row, base::EscapeHtml(row.last_update));
  if (!row.my_points) return;
  grid.SetText(kMlMyFranchiseColumn, grid_row,
               base::EscapeHtml(row.my_name.substr(0, kMlNameLength)));
  SetPoints(grid, kMlMyPointsColumn, grid_row, row.my_points, row.precision);
  SetPoints(grid, kMlMyProjectionColumn, grid_row, row.my_projection, row.precision);
  if (row.opponent_points) {
    grid.SetText(kMlOpponentColumn, grid_row,
                 base::EscapeHtml(row.opponent_name.substr(0, kMlNameLength)));
    SetPoints(grid, kMlOpponentPointsColumn, grid_row, row.opponent_points, row.precision);
    // A tie makes neither side bold. Each points column sits right after its name column, so with
    // 98.5 against 101.2 the opponent wins and columns 4 and 5 become bold.
    if (*row.my_points != *row.opponent_points) {
      const int first =
          *row.my_points > *row.opponent_points ? kMlMyFranchiseColumn : kMlOpponentColumn;
      grid.At(first, grid_row).bold = true;
      grid.At(first + 1, grid_row).bold = true;
    }
  }
  SetPoints(grid, kMlOpponentProjectionColumn, grid_row, row.opponent_projection, row.precision);
  if (row.win_probability) {
    grid.SetText(kMlWinProbabilityColumn, grid_row,
                 std::to_string(WinPercent(*row.win_probability)));
    grid.At(kMlWinProbabilityColumn, grid_row).align = Align::kRight;
  }
}

void PaintMyLeaguesGrid(const std::vector<MyLeaguesRow>& rows, GridModel& grid) {
  // One extra row for the header; three leagues give four grid rows, numbered 0 to 3.
  const int count = static_cast<int>(rows.size()) + 1;
  std::vector<int> selected;
  // Selections are filtered before the grid is replaced. With three leagues a selected row 5 is
  // dropped and row 2 is kept.
  for (int row : grid.selected_rows) {
    if (row >= 1 && row < count) selected.push_back(row);
  }
  // A fresh model drops every earlier cell, size and setting, so the fixed rows and columns are
  // set again below.
  grid = GridModel(kMlColumns, count);
  grid.selected_rows = std::move(selected);
  grid.fixed_rows = 1;
  grid.fixed_columns = 1;
  for (int c = 0; c < kMlColumns; ++c) grid.SetText(c, 0, kHeaders[c]);
  for (int row = 1; row < count; ++row) {
    PaintMyLeaguesRow(rows[static_cast<size_t>(row - 1)], row, grid);
  }
  // Sizing runs last, once every cell holds its final text.
  grid.AutoSizeColumns();
}

}  // namespace scrimlet::views
