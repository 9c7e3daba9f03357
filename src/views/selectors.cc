/*
 * Builds the row texts of the game and position selectors, applies a click to a selection kept as
 * row indices, and draws items plus selection as a one-column grid. Row 0 stands for "all" in both
 * selectors. Time rows are told apart from game rows only by containing ':', so the click and
 * paint code rely on GameSelectorItems writing kickoff times with a colon and team rows without
 * one.
 */
#include "views/selectors.h"

#include <algorithm>

#include "base/date_time.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"

namespace scrimlet::views {

std::vector<std::string> GameSelectorItems(const nfldata::NflData& nfl, int zone) {
  std::vector<std::string> items = {"All Games"};
  // `first` forces a time row before the first game even if its kickoff equals the starting
  // `previous` of 0.
  bool first = true;
  base::DateTime previous = 0;
  for (const nfldata::TeamWeekGame& game : nfl.week_games) {
    // Only the home team's entry is used, so each game gets one row, named opponent (away) @ team
    // (home).
    if (game.team < 1 || game.opponent < 1 || !game.home) continue;
    if (first || game.kickoff != previous) {
      items.push_back(base::FormatDateTime("ddd h:mma/p", game.kickoff - zone / 24.0));
    }
    first = false;
    previous = game.kickoff;
    std::string row = nfldata::ProTeam(game.opponent).display_abbreviation + "@" +
                      nfldata::ProTeam(game.team).display_abbreviation;
    // The row is cut to at most 7 characters.
    items.push_back(row.substr(0, 7));
  }
  return items;
}

std::vector<std::string> PositionSelectorItems(const nfldata::NflData& nfl) {
  std::vector<std::string> items = {"ALL"};
  for (int position : nfldata::PositionsInDisplayOrder()) {
    if (position < 1) continue;
    if (nfl.position_flags[static_cast<size_t>(position)].starter_position) {
      items.push_back(nfldata::PositionOf(position).display_abbreviation);
    }
  }
  return items;
}

namespace {

// Adds the row to the selection or takes it out; row 0 ("all") no longer
// holds.
void ToggleRow(std::vector<int>& selected, int row) {
  std::erase(selected, 0);
  // std::erase returns how many it removed; zero means the row was not selected, so it is added
  // instead.
  if (std::erase(selected, row) == 0) selected.push_back(row);
}

void SelectRow(std::vector<int>& selected, int row) {
  if (std::find(selected.begin(), selected.end(), row) == selected.end()) selected.push_back(row);
}

}  // namespace

void PositionSelectorClick(int row_count, std::vector<int>& selected, int row) {
  if (row < 0 || row >= row_count) return;
  if (row > 0) {
    ToggleRow(selected, row);
    return;
  }
  selected.clear();
  // Row 0 itself is selected too, so "ALL" shows as chosen.
  for (int r = 0; r < row_count; ++r) selected.push_back(r);
}

bool IsTimeRow(const std::string& item) { return item.find(':') != std::string::npos; }

void GameSelectorClick(const std::vector<std::string>& items, std::vector<int>& selected, int row) {
  const int count = static_cast<int>(items.size());
  if (row < 0 || row >= count) return;
  if (row == 0) {
    selected.clear();
    for (int r = 0; r < count; ++r) {
      if (!IsTimeRow(items[static_cast<size_t>(r)])) selected.push_back(r);
    }
    return;
  }
  if (!IsTimeRow(items[static_cast<size_t>(row)])) {
    ToggleRow(selected, row);
    return;
  }
  // A time row only adds its games; SelectRow keeps games already chosen from being added twice or
  // toggled off.
  std::erase(selected, 0);
  for (int r = row + 1; r < count && !IsTimeRow(items[static_cast<size_t>(r)]); ++r) {
    SelectRow(selected, r);
  }
}

GridModel SelectorGrid(const std::vector<std::string>& items, const std::vector<int>& selected) {
  const int count = static_cast<int>(items.size());
  GridModel grid(1, count);
  for (int r = 0; r < count; ++r) {
    Cell& cell = grid.At(0, r);
    cell.text = items[static_cast<size_t>(r)];
    const bool chosen = std::find(selected.begin(), selected.end(), r) != selected.end();
    cell.background = chosen ? colours::kWindow : colours::kButtonFace;
    if (IsTimeRow(cell.text)) cell.font_colour = Colour::Rgb(0x0000FF);
  }
  return grid;
}

}  // namespace scrimlet::views
