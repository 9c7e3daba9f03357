/*
 * Builds the week's scoring-plays page: collects every play of the week, groups the plays by game
 * in kickoff order, and paints them into a list with colours by play type and a stripe and line
 * per game. BuildTouchdowns rebuilds `page.rows`, then ApplyTDFilter fills `page.shown` from the
 * game selector's selected rows and repaints both `page.grid` and `page.selector`.
 * TouchdownsSelectorClick changes only `page.selected` and the selector, so the list changes only
 * when ApplyTDFilter runs again. PlayOfRow and MarkPlayNotHandled take list rows counted from 1
 * and map them through `page.shown`.
 */
#include "views/touchdowns.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>

#include "base/html_text.h"
#include "base/text.h"
#include "nfldata/player_name.h"
#include "nfldata/schedule.h"
#include "nfldata/teams.h"

namespace scrimlet::views {

namespace {

using nfldata::ScoringPlay;

// Width of the top border on the first row of each game; every other row gets width 1.
constexpr int kGameLineWidth = 2;
inline const Colour kBlue = Colour::Rgb(0x0000FF);
inline const Colour kBlack = Colour::Rgb(0x000000);

// Indexed by the kTd column constants, so the order here must follow them.
const char* const kHeaders[kTdColumns] = {
    "Time",         "Team",   "Yds",    "Touchdown or FG", "TD Player(s)", "Points After TD",
    "XP Player(s)", "GameID", "TeamID", "Seconds"};

struct Style {
  Colour colour;
  bool bold;
};

// Passing TDs are blue and bold, rushing TDs green and bold, and receiving TDs, field goals and no
// play plain black; every other play type is red.
Style PlayStyle(int play_type) {
  switch (play_type) {
    case nfldata::kPlayPassingTd:
      return {kBlue, true};
    case nfldata::kPlayRushingTd:
      return {colours::kGreen, true};
    case nfldata::kPlayNone:
    case nfldata::kPlayReceivingTd:
    case nfldata::kPlayFieldGoal:
      return {kBlack, false};
    default:  // returns, recoveries, blocked kicks, safeties
      return {colours::kRed, false};
  }
}

// Failed tries are red, 2-point passes blue and bold, 2-point rushes green and bold; a made extra
// point or no conversion falls to plain black.
Style ConversionStyle(int conversion) {
  switch (conversion) {
    case nfldata::kXpMissed:
    case nfldata::kTwoPointPassFailed:
    case nfldata::kTwoPointRushFailed:
      return {colours::kRed, false};
    case nfldata::kTwoPointPass:
      return {kBlue, true};
    case nfldata::kTwoPointRush:
      return {colours::kGreen, true};
    default:
      return {kBlack, false};
  }
}

std::string NameOf(const nfldata::PlayerTable& players, int id) {
  return nfldata::PlayerName(players, id, nfldata::kNameFirstLast, 0, false, false, false);
}

}  // namespace

// For a passing TD the scorer is followed by " to " and the receiver. For an interception-return
// or fumble-recovery TD with a nonzero receiver, " (from …)" is appended instead. Every other type
// gives the scorer's name alone.
std::string PlayersText(const nfldata::PlayerTable& players, const ScoringPlay& play) {
  std::string text = NameOf(players, play.scorer);
  if (play.play_type == nfldata::kPlayPassingTd) {
    text += " to " + NameOf(players, play.receiver);
  } else if ((play.play_type == nfldata::kPlayInterceptionReturnTd ||
              play.play_type == nfldata::kPlayFumbleRecoveryTd) &&
             play.receiver != 0) {
    text += " (from " + NameOf(players, play.receiver) + ")";
  }
  return text;
}

// Empty when there is no conversion, so the XP players cell stays blank.
std::string ConversionPlayersText(const nfldata::PlayerTable& players, const ScoringPlay& play) {
  if (play.conversion == nfldata::kNoConversion) return std::string();
  std::string text = NameOf(players, play.conversion_player);
  if (play.conversion == nfldata::kTwoPointPass) {
    text += " to " + NameOf(players, play.conversion_receiver);
  }
  return text;
}

namespace {

// Styles the columns from `first` through `last` inclusive, by column number.
void StyleCells(GridModel& grid, int first, int last, int row, const Style& style) {
  for (int c = first; c <= last; ++c) {
    Cell& cell = grid.At(c, row);
    cell.font_colour = style.colour;
    cell.bold = style.bold;
  }
}

// The players text is HTML-escaped before the speaker mark is appended, so the mark itself is not
// escaped. The two StyleCells calls cover column number ranges, so they depend on the kTd columns
// keeping their order.
void WritePlay(const TouchdownRow& r, int row, GridModel& grid) {
  const ScoringPlay& play = r.play;
  grid.SetText(kTdTimeColumn, row, PlayTimeText(play.game_time));
  grid.SetText(kTdTeamColumn, row, base::Trim(nfldata::ProTeam(play.team).abbreviation));
  grid.SetInt(kTdYardsColumn, row, play.length);
  grid.At(kTdYardsColumn, row).align = Align::kRight;
  grid.SetText(kTdTypeColumn, row, nfldata::PlayTypeName(play.play_type));
  grid.SetText(kTdPlayersColumn, row,
               base::EscapeHtml(r.players) + (r.handled ? std::string() : kSpeakerMark));
  if (play.conversion != nfldata::kNoConversion) {
    grid.SetText(kTdPointsAfterColumn, row, nfldata::ConversionName(play.conversion));
  }
  grid.SetText(kTdXpPlayersColumn, row, base::EscapeHtml(r.conversion_players));
  grid.SetInt(kTdGameIdColumn, row, r.game);
  grid.SetInt(kTdTeamIdColumn, row, play.team);
  grid.SetInt(kTdSecondsColumn, row, play.game_time);
  StyleCells(grid, kTdYardsColumn, kTdPlayersColumn, row, PlayStyle(play.play_type));
  StyleCells(grid, kTdPointsAfterColumn, kTdXpPlayersColumn, row, ConversionStyle(play.conversion));
}

// The week's games in kickoff order: a copy of the week game table with
// entries 1..32 sorted as the schedule's kickoff sort would.
nfldata::WeekGameTable GamesByKickoff(const nfldata::NflData& nfl) {
  // Entry 0 is skipped by starting at begin() + 1; the stable sort keeps table order for equal
  // kickoffs.
  nfldata::WeekGameTable games = nfl.week_games;
  std::stable_sort(games.begin() + 1, games.end(),
                   [](const nfldata::TeamWeekGame& a, const nfldata::TeamWeekGame& b) {
                     return a.kickoff < b.kickoff;
                   });
  return games;
}

// The week's plays by game time (stable: equal times keep their order).
std::vector<const ScoringPlay*> PlaysOfWeek(const nfldata::SeasonStats& stats, int week) {
  std::vector<const ScoringPlay*> plays;
  for (const ScoringPlay& play : stats.plays) {
    // Plays with a negative length are left out.
    if (play.week == week && play.length >= 0) plays.push_back(&play);
  }
  std::stable_sort(plays.begin(), plays.end(), [](const ScoringPlay* a, const ScoringPlay* b) {
    return a->game_time < b->game_time;
  });
  return plays;
}

// The team numbers of a game row "AWY@HOM" of the selector.
std::vector<int> TeamsOfGameRow(const std::string& text) {
  // A text without '@' gives no teams. Each side is matched, trimmed, against the display
  // abbreviations of teams 1..kMaxTeams. A side that matches nothing adds nothing, so the result
  // holds zero, one or two teams.
  std::vector<int> teams;
  const size_t at = text.find('@');
  if (at == std::string::npos) return teams;
  for (const std::string& part :
       {base::Trim(text.substr(0, at)), base::Trim(text.substr(at + 1))}) {
    for (int t = 1; t <= nfldata::kMaxTeams; ++t) {
      if (base::Trim(nfldata::ProTeam(t).display_abbreviation) == part) {
        teams.push_back(t);
        break;
      }
    }
  }
  return teams;
}

// Kickoff-time rows of the selector are told from game rows only by a colon.
bool IsTimeRow(const std::string& text) { return text.find(':') != std::string::npos; }

// Game stripes: every second game on the button face, a thick line where
// a game begins.
void PaintGames(GridModel& grid) {
  // Header rows are skipped. For game ids 1, 1, 2, the third row starts a game, so it gets a thick
  // top line, and game 2 is even, so it is striped. The first data row never gets the thick line.
  for (int row = grid.fixed_rows; row < grid.RowCount(); ++row) {
    const double game = grid.Number(kTdGameIdColumn, row);
    // A row with an empty game id cell, such as the placeholder row of an empty list, is never
    // striped.
    const bool even =
        static_cast<long long>(game) % 2 == 0 && !grid.Text(kTdGameIdColumn, row).empty();
    const bool starts = row > grid.fixed_rows && game != grid.Number(kTdGameIdColumn, row - 1);
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      Cell& cell = grid.At(c, row);
      if (even) {
        cell.background = colours::kButtonFace;
      } else {
        cell.background.reset();
      }
      Borders& borders = grid.BordersAt(c, row);
      borders.top = starts;
      borders.width = starts ? kGameLineWidth : 1;
    }
  }
}

}  // namespace

// `game_time` is in seconds from kickoff. With 900-second quarters, if QuarterOf gives 2 for time
// 1000, the seconds left are 2 × 900 − 1000 = 800, shown as "2nd Qtr 13:20".
std::string PlayTimeText(int game_time) {
  static const std::array<const char*, 5> kPeriods = {"1st Qtr", "2nd Qtr", "3rd Qtr", "4th Qtr",
                                                      "OT"};
  // Kickoff itself (time 0) is the first quarter's start; every overtime
  // after the first is shown as "OT" too.
  const int quarter = std::max(nfldata::QuarterOf(game_time), 1);
  // The clamp keeps the time left within one quarter's length, never negative.
  const int left =
      std::clamp(quarter * nfldata::kSecondsPerQuarter - game_time, 0, nfldata::kSecondsPerQuarter);
  // Quarter 5 and above all map to "OT".
  const char* period = kPeriods[static_cast<size_t>(std::min(quarter, 5) - 1)];
  char text[32];
  std::snprintf(text, sizeof text, "%s %02d:%02d", period, left / 60, left % 60);
  return text;
}

// Games are numbered from 1 in kickoff order, and those numbers drive the odd and even stripes.
// Within a game, its plays by either team follow in game-time order.
std::vector<TouchdownRow> TouchdownRows(const ViewData& data, const PlayHandledFn& handled) {
  std::vector<TouchdownRow> rows;
  const std::vector<const ScoringPlay*> plays = PlaysOfWeek(data.stats, data.week);
  int game = 0;
  for (const nfldata::TeamWeekGame& entry : GamesByKickoff(data.nfl)) {
    // Only entries with both teams set and `home == 1` count, so each game is taken once.
    if (entry.team < 1 || entry.opponent < 1 || entry.home != 1) continue;
    ++game;
    for (const ScoringPlay* play : plays) {
      if (play->team != entry.team && play->team != entry.opponent) continue;
      // With no `handled` function, every play counts as handled.
      rows.push_back(TouchdownRow{*play, game, !handled || handled(*play),
                                  PlayersText(data.nfl.players, *play),
                                  ConversionPlayersText(data.nfl.players, *play)});
    }
  }
  return rows;
}

GridModel PaintTouchdownsGrid(const std::vector<TouchdownRow>& rows,
                              const std::vector<size_t>& shown) {
  // Row 0 is the header; there is always at least one data row, left blank when nothing is shown.
  GridModel grid(kTdColumns, static_cast<int>(std::max<size_t>(shown.size(), 1)) + 1);
  grid.fixed_rows = 1;
  for (int c = 0; c < kTdColumns; ++c) {
    Cell& header = grid.At(c, 0);
    header.text = kHeaders[c];
    header.background = colours::kButtonFace;
  }
  grid.At(kTdYardsColumn, 0).align = Align::kRight;
  for (size_t i = 0; i < shown.size(); ++i) {
    WritePlay(rows[shown[i]], static_cast<int>(i) + 1, grid);
  }
  // Columns are as wide as every play needs, shown or not, so that they
  // keep their width while the selection changes.
  GridModel all(kTdColumns, static_cast<int>(rows.size()) + 1);
  // Headers are copied so their widths also count in the auto-size.
  for (int c = 0; c < kTdColumns; ++c) all.At(c, 0) = grid.At(c, 0);
  for (size_t i = 0; i < rows.size(); ++i) WritePlay(rows[i], static_cast<int>(i) + 1, all);
  all.AutoSizeColumns();
  for (int c = 0; c < kTdColumns; ++c) grid.SetColumnWidth(c, all.ColumnWidth(c));
  // The hidden columns still hold the ids; PaintGames reads the game id column.
  grid.HideColumn(kTdGameIdColumn);
  grid.HideColumn(kTdTeamIdColumn);
  grid.HideColumn(kTdSecondsColumn);
  // Must run after the cells are written, since it reads the game ids and overwrites every data
  // cell's background.
  PaintGames(grid);
  return grid;
}

bool BuildTouchdowns(const ViewData& data, const std::vector<std::string>& selector_items,
                     const PlayHandledFn& handled, TouchdownsPage& page) {
  // Rows are rebuilt from scratch, so flags set by MarkPlayNotHandled last only until the next
  // build.
  page.rows = TouchdownRows(data, handled);
  return ApplyTDFilter(selector_items, page);
}

// Selected rows outside 1..size−1, and rows without '@', add no teams. So a selection of only row
// 0 shows every play.
bool ApplyTDFilter(const std::vector<std::string>& selector_items, TouchdownsPage& page) {
  auto apply = [&] {
    std::vector<int> teams;
    for (int row : page.selected) {
      if (row < 1 || row >= static_cast<int>(selector_items.size())) continue;
      for (int team : TeamsOfGameRow(selector_items[static_cast<size_t>(row)])) {
        teams.push_back(team);
      }
    }
    page.shown.clear();
    for (size_t i = 0; i < page.rows.size(); ++i) {
      // No game chosen (only "All Games", say) narrows nothing, nor is a
      // list of one play narrowed.
      const bool narrowed = page.rows.size() > 1 && !teams.empty();
      if (!narrowed ||
          std::find(teams.begin(), teams.end(), page.rows[i].play.team) != teams.end()) {
        page.shown.push_back(i);
      }
    }
  };
  apply();
  bool all_chosen = false;
  // If the selection hides every play, every selector row from 1 on is selected and the filter
  // runs again. Row 0 stays unselected, and true tells the caller this happened.
  if (page.shown.empty() && !page.rows.empty()) {
    page.selected.clear();
    for (int row = 1; row < static_cast<int>(selector_items.size()); ++row) {
      page.selected.push_back(row);
    }
    apply();
    all_chosen = true;
  }
  page.grid = PaintTouchdownsGrid(page.rows, page.shown);
  BuildTouchdownsSelector(selector_items, page);
  return all_chosen;
}

void BuildTouchdownsSelector(const std::vector<std::string>& selector_items, TouchdownsPage& page) {
  GridModel& selector = page.selector;
  // One column with a row per item. Kickoff-time rows are blue, selected rows get the window
  // background and the others the button face.
  selector = GridModel(1, static_cast<int>(selector_items.size()));
  for (int row = 0; row < selector.RowCount(); ++row) {
    const std::string& text = selector_items[static_cast<size_t>(row)];
    Cell& cell = selector.At(0, row);
    cell.text = text;
    if (IsTimeRow(text)) cell.font_colour = kBlue;
    const bool chosen =
        std::find(page.selected.begin(), page.selected.end(), row) != page.selected.end();
    cell.background = chosen ? colours::kWindow : colours::kButtonFace;
  }
  selector.selected_rows = page.selected;
  selector.AutoSizeColumns();
}

// Out-of-range clicks are ignored. Row 0 replaces the selection with every non-time row, row 0
// included. A time row adds, without removing, the game rows below it up to the next time row;
// with a time row at 1, games at 2 and 3 and a time row at 4, clicking 1 adds 2 and 3. Any other
// row toggles.
void TouchdownsSelectorClick(const std::vector<std::string>& selector_items, int row,
                             TouchdownsPage& page) {
  const int rows = static_cast<int>(selector_items.size());
  if (row < 0 || row >= rows) return;
  std::vector<int>& chosen = page.selected;
  auto choose = [&](int r) {
    if (std::find(chosen.begin(), chosen.end(), r) == chosen.end()) chosen.push_back(r);
  };
  if (row == 0) {
    chosen.clear();
    for (int r = 0; r < rows; ++r) {
      if (!IsTimeRow(selector_items[static_cast<size_t>(r)])) chosen.push_back(r);
    }
  } else if (IsTimeRow(selector_items[static_cast<size_t>(row)])) {
    for (int r = row + 1; r < rows && !IsTimeRow(selector_items[static_cast<size_t>(r)]); ++r) {
      choose(r);
    }
  } else {
    auto found = std::find(chosen.begin(), chosen.end(), row);
    if (found != chosen.end()) {
      chosen.erase(found);
      // "All Games" no longer holds.
      chosen.erase(std::remove(chosen.begin(), chosen.end(), 0), chosen.end());
    } else {
      chosen.push_back(row);
    }
  }
  BuildTouchdownsSelector(selector_items, page);
}

// `row` counts list rows from 1. A play is identified by its team and game time, not by its index.
std::optional<ListedPlay> PlayOfRow(const TouchdownsPage& page, int row) {
  if (row < 1 || static_cast<size_t>(row) > page.shown.size()) return std::nullopt;
  const ScoringPlay& play = page.rows[page.shown[static_cast<size_t>(row - 1)]].play;
  return ListedPlay{play.team, play.game_time};
}

// Repaints only the list, now with the speaker mark on that row; the selector is left as it was.
void MarkPlayNotHandled(TouchdownsPage& page, int row) {
  if (row < 1 || static_cast<size_t>(row) > page.shown.size()) return;
  page.rows[page.shown[static_cast<size_t>(row - 1)]].handled = false;
  page.grid = PaintTouchdownsGrid(page.rows, page.shown);
}

}  // namespace scrimlet::views
