#include "views/fantasy_games.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/html_text.h"
#include "base/text.h"
#include "league/league.h"
#include "league/number_format.h"
#include "nfldata/player_name.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"
#include "scoring/host_check.h"
#include "scoring/player_points.h"
#include "scoring/week_outlook.h"

namespace scrimlet::views {

namespace {

constexpr size_t kNameLength = 40;
constexpr int kQuarters = 4;
constexpr int kQuarterSeconds = nfldata::kSecondsPerQuarter;
constexpr int kGameSeconds = kQuarters * kQuarterSeconds;
constexpr int kDetailFixedRows = 2;
constexpr int kBlockColumns = 6;
// The kickoff slots of the time line, one letter a column.
constexpr const char kTimeLineLetters[] = "TFSELNM";

// Columns of a detail block, relative to its first column.
enum BlockColumn { kPos = 0, kPlayer = 1, kTeam = 2, kPts = 3, kPid = 4, kStatus = 5 };
// Pos, Player and Team hold the franchise's name and the scoring lines.
constexpr int kMergedNameColumns = kPts - kPos;

const char* const kGamesHeaders[kGamesColumns] = {
    "Franchise", "Pts", "ID", "Proj", "Win %", "Pot", "Ben", "Off", "Def", "IP",
    "Time",      "NS",  "T",  "F",    "S",     "E",   "L",   "N",   "M"};

std::string HintOfHeader(const std::string& header) {
  static const std::pair<const char*, const char*> kHints[] = {
      {"Pts", "Fantasy Score for Starters"},
      {"Proj", "Projected Fantasy Score"},
      {"Win %", "Chance to Finish Ahead"},
      {"Pot", "Potential Points"},
      {"Ben", "Bench Points"},
      {"Off", "Offensive Points"},
      {"Def", "Defensive Points"},
      {"IP", "Number of Players with Games In Progress"},
      {"Time", "Player Minutes Remaining"},
      {"NS", "Number of Players whose Game hasn't started yet"},
      {"E", "Points Scored in Sunday's Early Games"},
      {"L", "Points Scored in Sunday's Late Games"},
      {"N", "Points Scored in the Sunday Night Game"},
      {"M", "Points Scored in the Monday Night Game"},
      {"T", "Points Scored in Thursday's Games"},
      {"S", "Points Scored in Saturday's Games"},
  };
  for (const auto& [name, hint] : kHints) {
    if (header == name) return hint;
  }
  return std::string();
}

const league::WeekResults& ResultsOf(const ViewData& data, int franchise) {
  static const league::WeekResults kNone;
  if (franchise < 1 || franchise >= static_cast<int>(data.league.teams.size())) return kNone;
  if (data.week < 0 || data.week >= league::kWeekBlocks) return kNone;
  return data.league.teams[static_cast<size_t>(franchise)].weeks[static_cast<size_t>(data.week)];
}

const league::FantasyTeam* Franchise(const ViewData& data, int franchise) {
  if (franchise < 1 || franchise > data.league.settings.franchise_count ||
      franchise >= static_cast<int>(data.league.teams.size())) {
    return nullptr;
  }
  return &data.league.teams[static_cast<size_t>(franchise)];
}

const league::TeamRoster* RosterOf(const ViewData& data, int franchise) {
  if (franchise < 0 || franchise >= static_cast<int>(data.league.rosters.size())) return nullptr;
  return &data.league.rosters[static_cast<size_t>(franchise)];
}

bool GameFinal(const ViewData& data, int team) {
  const nfldata::StatLine* line = TeamLineOf(data, team);
  return line != nullptr && line->game_status == nfldata::kGameFinal;
}

bool OnBye(const ViewData& data, int team) {
  return team >= 1 && nfldata::ByeWeek(data.nfl, team, data.season) == data.week;
}

int PeriodOf(const ViewData& data, int team) {
  const nfldata::TeamGameState* state = GameStateOf(data, team);
  return state == nullptr ? 0 : state->period;
}

// Rounds to the nearest integer, halves to the even one.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

void SetNumber(GridModel& grid, int column, int row, double value) {
  grid.SetFloat(column, row, value);
}

// The bold marks of a pair: the higher value of a column is bold.
void BoldHigher(GridModel& grid, int column, int first_row, bool with_name) {
  const int second_row = first_row + 1;
  const std::string& a = grid.Text(column, first_row);
  const std::string& b = grid.Text(column, second_row);
  if (a.empty() && b.empty()) return;
  const double x = grid.Number(column, first_row);
  const double y = grid.Number(column, second_row);
  if (x == y) return;
  const int row = x > y ? first_row : second_row;
  grid.At(column, row).bold = true;
  if (with_name) grid.At(kFranchiseColumn, row).bold = true;
}

std::string Points(const ViewData& data, double value) {
  return league::FormatPoints(value, data.league.settings.precision);
}

// The points the host published for the franchise's week, when the week
// is final and they are not ours.
std::optional<double> HostPoints(const ViewData& data, int franchise) {
  if (!scoring::WeekFinal(data.stats, data.week)) return std::nullopt;
  return scoring::DifferingHostPoints(data.league, franchise, data.week);
}

// The projections of the week shown; null when the week is not projected.
const scoring::WeekProjections* ProjectionsOf(const ViewData& data) {
  const scoring::WeekProjections& projections = data.book.projections;
  return projections.week == data.week && projections.season == data.season ? &projections
                                                                            : nullptr;
}

// "Proj": the projected score, with what it is made of in its comment.
void WriteProjectionCell(const ViewData& data, const scoring::FranchiseProjection& projection,
                         int row, GridModel& grid) {
  grid.SetFloat(kProjectionColumn, row, projection.Projection());
  Cell& cell = grid.At(kProjectionColumn, row);
  cell.align = Align::kRight;
  cell.comment = "Points so far: " + Points(data, projection.points) +
                 "\rProjected rest: " + Points(data, projection.rest) + " (" +
                 std::to_string(projection.starters_to_play) + " starters still to play)" +
                 "\rSpread of the rest: " + Points(data, projection.Spread());
}

// "Win %": the side's chance to finish ahead of `other`, with the margin
// and spread it comes from in its comment.
void WriteChanceCell(const ViewData& data, const scoring::FranchiseProjection& own,
                     const scoring::FranchiseProjection& other, double chance, int row,
                     GridModel& grid) {
  grid.SetInt(kWinProbabilityColumn, row, WinPercent(chance));
  Cell& cell = grid.At(kWinProbabilityColumn, row);
  cell.align = Align::kRight;
  const double margin = own.Projection() - other.Projection();
  cell.comment =
      "Projection " + Points(data, own.Projection()) + " against " +
      Points(data, other.Projection()) + ": " + (margin < 0 ? "behind by " : "ahead by ") +
      Points(data, std::fabs(margin)) +
      "\rSpread of the final margin: " + Points(data, std::sqrt(own.variance + other.variance)) +
      "\rChance to finish ahead: " + std::to_string(WinPercent(chance)) + "%";
}

// A franchise's row without what only a matchup has.
FantasyGameRow RowOf(const ViewData& data, const FantasyGamesOptions& options, int franchise,
                     double points) {
  FantasyGameRow row;
  row.franchise = franchise;
  row.points = points;
  row.host_points = HostPoints(data, franchise);
  const league::WeekResults& results = ResultsOf(data, franchise);
  row.potential = results.potential_points;
  row.bench = results.bench_points;
  row.offense = results.offensive_points;
  row.defense = results.defensive_points;
  row.clock = ClockOf(data, options, franchise);
  return row;
}

void PaintFranchiseRow(const ViewData& data, const FantasyGamesOptions& options,
                       const FantasyGameRow& r, int row, GridModel& grid) {
  const league::FantasyTeam* team = Franchise(data, r.franchise);
  grid.SetText(kFranchiseColumn, row,
               team == nullptr ? "" : base::EscapeHtml(team->name.substr(0, kNameLength)));
  SetNumber(grid, kPointsColumn, row, r.points);
  grid.At(kPointsColumn, row).comment =
      r.host_points ? "host: " + Points(data, *r.host_points) : std::string();
  grid.SetInt(kIdColumn, row, r.franchise);
  SetNumber(grid, kPotentialColumn, row, r.potential);
  SetNumber(grid, kBenchColumn, row, r.bench);
  SetNumber(grid, kOffenseColumn, row, r.offense);
  SetNumber(grid, kDefenseColumn, row, r.defense);
  for (int c = kPointsColumn; c <= kDefenseColumn; ++c) grid.At(c, row).align = Align::kRight;
  for (int c = kFirstTimeLineColumn; c <= kLastTimeLineColumn; ++c) {
    grid.At(c, row).align = Align::kRight;
  }
  PaintFranchiseClock(options, r.clock, row, grid);
  if (r.projection) WriteProjectionCell(data, *r.projection, row, grid);
  if (r.opponent_projection && r.chance) {
    WriteChanceCell(data, *r.projection, *r.opponent_projection, *r.chance, row, grid);
  }
}

void PaintGamesGrid(const ViewData& data, FantasyGamesPage& page) {
  GridModel& grid = page.games;
  grid = page.games_unselected;
  const int last = grid.RowCount() - 1;
  const bool head_to_head = !data.league.settings.no_head_to_head;
  const int selected = page.selected_game_row;
  const int partner = selected > 0 ? (selected % 2 == 1 ? selected + 1 : selected - 1) : 0;
  for (int row = 1; row <= last; ++row) {
    if (selected > 0 && (row == selected || row == partner)) {
      for (int c = kFranchiseColumn; c <= kDefenseColumn; ++c) {
        grid.At(c, row).background = colours::kSkyBlue;
      }
    }
    for (int c = 0; c < kGamesColumns; ++c) {
      Borders& b = grid.BordersAt(c, row);
      b = Borders();
      const Cell& name = grid.At(kFranchiseColumn, row);
      if (head_to_head && !name.italic && !name.text.empty()) {
        if (row % 2 == 1) {
          b.top = true;
        } else {
          b.bottom = true;
        }
      }
      if (row == last) {
        b.top = false;
        b.bottom = true;
      }
      if (c == kFranchiseColumn) b.left = true;
      if (c == kPointsColumn || c == kWinProbabilityColumn || c == kBenchColumn ||
          c == kDefenseColumn || c == kNotStartedColumn || c == kLastTimeLineColumn) {
        b.right = true;
      }
    }
  }
}

void HideGamesColumns(const FantasyGamesOptions& options, GridModel& grid) {
  grid.HideColumn(kIdColumn);
  if (!options.potential_bench) {
    grid.HideColumn(kPotentialColumn);
    grid.HideColumn(kBenchColumn);
  }
  if (!options.offense_defense) {
    grid.HideColumn(kOffenseColumn);
    grid.HideColumn(kDefenseColumn);
  }
  if (!options.time_line) {
    for (int c = kFirstTimeLineColumn; c <= kLastTimeLineColumn; ++c) grid.HideColumn(c);
    return;
  }
  auto empty_everywhere = [&](int column, bool or_equal_to_left) {
    for (int row = 1; row < grid.RowCount(); ++row) {
      const std::string& text = grid.Text(column, row);
      if (text.empty()) continue;
      if (or_equal_to_left && text == grid.Text(column - 1, row)) continue;
      return false;
    }
    return true;
  };
  if (empty_everywhere(kFirstTimeLineColumn, false)) grid.HideColumn(kFirstTimeLineColumn);
  for (int c = kFirstTimeLineColumn + 1; c <= kLastTimeLineColumn; ++c) {
    if (empty_everywhere(c, true)) grid.HideColumn(c);
  }
}

// A roster entry as the block lists it.
struct BlockEntry {
  league::RosterEntry entry;
  int slot = 0;
  int mark = 0;
};

// Bench players sort after the starters and every backup.
constexpr int kNonStarterSortKey = 99;

int SortStatus(int status) { return status == league::kNonStarter ? kNonStarterSortKey : status; }

// Adds the starter's game time to the clock: a final game or a bye is
// played, one not yet started is all to come, one under way is split at
// its clock.
void AddGameTime(const ViewData& data, int team, FranchiseClock& clock) {
  if (GameFinal(data, team) || OnBye(data, team)) {
    clock.elapsed += kGameSeconds;
    return;
  }
  if (PeriodOf(data, team) == nfldata::kPeriodNotStarted) {
    clock.not_started += 1;
    clock.remaining += kGameSeconds;
    return;
  }
  clock.in_progress += 1;
  const nfldata::TeamGameState& state = *GameStateOf(data, team);
  const int period = state.period;
  const int left = std::clamp(state.period_seconds, 0, kQuarterSeconds);
  if (period >= 1 && period <= kQuarters) {
    clock.remaining += (kQuarters - period) * kQuarterSeconds;
    clock.elapsed += (period - 1) * kQuarterSeconds;
  }
  clock.remaining += left;
  clock.elapsed += kQuarterSeconds - left;
}

// The time-line column of the team's kickoff slot (0 = "T"), or -1 when
// the slot has no column.
int TimeLineIndex(const ViewData& data, int team) {
  const std::string& slot = data.nfl.week_games[static_cast<size_t>(team)].time_slot;
  if (slot.empty()) return -1;
  const char* at = std::strchr(kTimeLineLetters, static_cast<unsigned char>(slot[0]));
  return at != nullptr && *at != '\0' ? static_cast<int>(at - kTimeLineLetters) : -1;
}

// Adds the starter's points to his kickoff slot, and with cumulative
// scores to every later slot too.
void AddToTimeLine(const ViewData& data, const FantasyGamesOptions& options, int team, int player,
                   FranchiseClock& clock) {
  const int index = TimeLineIndex(data, team);
  if (index < 0) return;
  const double points = WeekPointsOf(data, player);
  for (size_t k = static_cast<size_t>(index); k < clock.time_line.size(); ++k) {
    clock.time_line[k] += points;
    clock.time_line_used[k] = true;
    if (!options.time_line_cumulative) break;
  }
}

// An "IP" or "NS" cell: the count, right-aligned; bold on `highlight`
// when some starter counts.
void WriteStarterCount(GridModel& grid, int column, int row, int count, Colour highlight) {
  grid.SetInt(column, row, count);
  Cell& cell = grid.At(column, row);
  cell.align = Align::kRight;
  if (count > 0) {
    cell.bold = true;
    cell.background = highlight;
  }
}

// Green for two thirds of the time or more still to play, yellow for a
// third, red below.
Colour PieColour(int percent) {
  if (percent >= 66) return colours::kGreen;
  return percent >= 33 ? colours::kYellow : colours::kRed;
}

// The "Time" cell: the time still to play, with a pie of its share of the
// starters' whole playing time.
void WriteTimeCell(const FantasyGamesOptions& options, const FranchiseClock& clock, int row,
                   GridModel& grid) {
  Cell& time = grid.At(kTimeColumn, row);
  const int total = clock.remaining + clock.elapsed;
  const int percent = total == 0 ? 0 : RoundHalfEven(100.0 * clock.remaining / total);
  if (percent > 0 && !options.hide_minutes_pie_chart) {
    time.pie = percent;
    time.pie_colour = PieColour(percent);
  }
  time.text = FormatTimeRemaining(clock.remaining);
  time.bold = clock.remaining > 0;
  if (clock.remaining == 0) time.align = Align::kRight;
}

// The time-line cells: the points of each kickoff slot that has some,
// empty otherwise and without "TimeLine".
void WriteTimeLine(const FantasyGamesOptions& options, const FranchiseClock& clock, int row,
                   GridModel& grid) {
  for (size_t k = 0; k < clock.time_line.size(); ++k) {
    const int column = kFirstTimeLineColumn + static_cast<int>(k);
    if (options.time_line && clock.time_line_used[k]) {
      grid.SetFloat(column, row, clock.time_line[k]);
    } else {
      grid.SetText(column, row, "");
    }
  }
}

// The header row of the games grid, with the decimals of the league.
GridModel GamesGridWithHeader(const ViewData& data) {
  GridModel grid(kGamesColumns, 1);
  grid.fixed_rows = 1;
  grid.float_decimals = std::clamp(data.league.settings.precision, 0, 15);
  for (int c = 0; c < kGamesColumns; ++c) {
    Cell& header = grid.At(c, 0);
    header.text = kGamesHeaders[c];
    header.background = colours::kButtonFace;
    header.comment = HintOfHeader(header.text);
    header.comment_marked = false;
    if ((c >= kPointsColumn && c <= kDefenseColumn) || c >= kFirstTimeLineColumn) {
      header.align = Align::kRight;
    }
  }
  return grid;
}

// Both sides of every matchup of the week, away side first; marks the
// franchises listed.
void AddMatchupRows(const ViewData& data, const FantasyGamesOptions& options,
                    std::vector<bool>& listed, std::vector<FantasyGameRow>& rows) {
  const int franchises = data.league.settings.franchise_count;
  auto mark_listed = [&](int f) {
    if (f >= 1 && f <= franchises) listed[static_cast<size_t>(f)] = true;
  };
  const scoring::WeekProjections* projections = ProjectionsOf(data);
  for (int index = 1; index <= data.league.games.count(); ++index) {
    const league::FantasyGame& game = data.league.games[index];
    if (game.week != data.week || game.away_franchise == 0 || game.home_franchise == 0) continue;
    FantasyGameRow away = RowOf(data, options, game.away_franchise, game.away_score);
    FantasyGameRow home = RowOf(data, options, game.home_franchise, game.home_score);
    away.matched = home.matched = true;
    mark_listed(game.away_franchise);
    mark_listed(game.home_franchise);
    if (projections != nullptr && static_cast<size_t>(index) < projections->games.size()) {
      const scoring::MatchupProjection& projected = projections->games[static_cast<size_t>(index)];
      if (projected.valid) {
        away.projection = home.opponent_projection = projected.away;
        home.projection = away.opponent_projection = projected.home;
        away.chance = projected.away_win;
        home.chance = projected.home_win;
      }
    }
    rows.push_back(std::move(away));
    rows.push_back(std::move(home));
  }
}

// A row for every franchise no matchup listed (every franchise in a
// total-points league). The league-average pseudo-franchise gets none.
void AddUnmatchedRows(const ViewData& data, const FantasyGamesOptions& options,
                      const std::vector<bool>& listed, std::vector<FantasyGameRow>& rows) {
  const bool head_to_head = !data.league.settings.no_head_to_head;
  const scoring::WeekProjections* projections = ProjectionsOf(data);
  for (int f = 1; f <= data.league.settings.franchise_count; ++f) {
    const league::FantasyTeam* team = Franchise(data, f);
    if (team == nullptr || team->league_average) continue;
    if (head_to_head && listed[static_cast<size_t>(f)]) continue;
    FantasyGameRow row = RowOf(data, options, f, ResultsOf(data, f).week_points);
    if (projections != nullptr && static_cast<size_t>(f) < projections->franchises.size()) {
      row.projection = projections->franchises[static_cast<size_t>(f)];
    }
    rows.push_back(std::move(row));
  }
}

// The higher values of each matchup pair bold.
void BoldMatchupLeaders(const std::vector<FantasyGameRow>& rows, GridModel& grid) {
  for (size_t i = 0; i + 1 < rows.size(); i += 2) {
    if (!rows[i].matched) break;
    const int first = static_cast<int>(i) + 1;
    BoldHigher(grid, kPointsColumn, first, true);
    for (int c : {kProjectionColumn, kWinProbabilityColumn, kPotentialColumn, kBenchColumn,
                  kOffenseColumn, kDefenseColumn}) {
      BoldHigher(grid, c, first, false);
    }
    for (int c = kFirstTimeLineColumn; c <= kLastTimeLineColumn; ++c) {
      BoldHigher(grid, c, first, false);
    }
  }
}

// A franchise no matchup lists, in a head-to-head league: greyed, italic.
void GreyUnmatchedRow(int row, GridModel& grid) {
  grid.At(kFranchiseColumn, row).italic = true;
  for (int c : {kFranchiseColumn, kPointsColumn, kProjectionColumn, kWinProbabilityColumn,
                kPotentialColumn, kBenchColumn, kOffenseColumn, kDefenseColumn}) {
    grid.At(c, row).background = colours::kButtonFace;
  }
}

// Points as the grid shows them, for sorting as the user reads them.
double ShownPoints(const ViewData& data, double points) {
  const double scale = std::pow(10.0, std::clamp(data.league.settings.precision, 0, 15));
  return std::round(points * scale) / scale;
}

// The franchise's evaluated lineup of the week, null when none.
const scoring::FranchiseLineup* LineupOf(const ViewData& data, int franchise) {
  if (franchise < 1 || franchise >= static_cast<int>(data.book.lineups.size())) return nullptr;
  return &data.book.lineups[static_cast<size_t>(franchise)];
}

// The franchise's roster as the block lists it: with the marks of its
// evaluated lineup, with the best lineup as its starters when the league
// uses it, and with "Separate Starters" (unless only starters are shown)
// starters first, then backups, then the bench, each by position.
std::vector<BlockEntry> BlockEntries(const ViewData& data, const FantasyGamesOptions& options,
                                     int franchise) {
  std::vector<BlockEntry> entries;
  const league::TeamRoster* roster = RosterOf(data, franchise);
  if (roster == nullptr) return entries;
  const scoring::FranchiseLineup* lineup = LineupOf(data, franchise);
  for (size_t i = 0; i < roster->entries.size(); ++i) {
    BlockEntry e;
    e.entry = roster->entries[i];
    e.slot = static_cast<int>(i) + 1;
    e.mark = lineup != nullptr ? lineup->MarkOfSlot(e.slot) : 0;
    if (data.league.settings.use_best_lineup) {
      e.entry.lineup_status =
          (e.mark & scoring::kChosenMark) ? league::kStarter : league::kNonStarter;
    }
    entries.push_back(e);
  }
  if (options.starters_only || !options.separate_starters) return entries;
  auto display_order = [&data](const BlockEntry& e) {
    return nfldata::PositionOf(data.nfl.players[e.entry.player_id].position).display_order;
  };
  std::stable_sort(entries.begin(), entries.end(), [&](const BlockEntry& a, const BlockEntry& b) {
    const int sa = SortStatus(a.entry.lineup_status);
    const int sb = SortStatus(b.entry.lineup_status);
    if (sa != sb) return sa < sb;
    return display_order(a) < display_order(b);
  });
  return entries;
}

// Rows `first_row` (the franchise's name and starter points) and
// `first_row` + 1 (the column headers) of the block at `column`.
void WriteBlockHeader(const ViewData& data, int franchise, int column, int first_row,
                      GridModel& detail) {
  const league::FantasyTeam* team = Franchise(data, franchise);
  detail.SetText(column, first_row,
                 team == nullptr ? "" : base::EscapeHtml(team->name.substr(0, kNameLength)));
  detail.Merge(column, first_row, kMergedNameColumns, 1);
  detail.SetFloat(column + kPts, first_row, ResultsOf(data, franchise).starter_points);
  detail.SetText(column + kStatus, first_row, "");
  const char* const kHeaders[kBlockColumns] = {"Pos", "Player", "Team", "Pts", "PID", "Status"};
  for (int c = 0; c < detail.ColumnCount(); ++c) {
    detail.At(c, first_row).background = colours::kWindow;
    detail.At(c, first_row + 1).background = colours::kButtonFace;
  }
  for (int c = 0; c < kBlockColumns; ++c) detail.SetText(column + c, first_row + 1, kHeaders[c]);
  detail.At(column + kPts, first_row).align = Align::kRight;
  detail.At(column + kPts, first_row + 1).align = Align::kRight;
}

// Grows the grid so that it has row `row`.
void EnsureRow(GridModel& grid, int row) {
  if (row >= grid.RowCount()) grid.SetRowCount(row + 1);
}

// The arrow of "Indicate Shoulda Started": up for a bench player the best
// lineup would have started, down for a starter it would have benched.
std::string ShouldaMark(const BlockEntry& e) {
  if (e.entry.lineup_status == league::kNonStarter && e.mark == scoring::kChosenMark) {
    return "<IMG src=\"up_arrow_green.gif\">";
  }
  if (e.entry.lineup_status == league::kStarter && e.mark == scoring::kStarterMark) {
    return "<IMG src=\"down_arrow_red.gif\">";
  }
  return std::string();
}

// The "Player" cell: the name with its injury, reserve, taxi, tiebreaker
// and shoulda marks.
std::string PlayerText(const ViewData& data, const FantasyGamesOptions& options,
                       const BlockEntry& e) {
  const league::RosterEntry& entry = e.entry;
  const int id = entry.player_id;
  std::string name = base::EscapeHtml(nfldata::PlayerName(
      data.nfl.players, id, nfldata::kNameFirstLast, 0, options.show_jersey, false, true));
  name += InjuryMarkText(data.nfl.players[id].injury_status);
  if (entry.injured_reserve) name += "<IMG src=\"tag-ir.gif\">";
  if (entry.taxi_squad) name += "<IMG src=\"taxi.jpg\">";
  if (entry.tiebreaker) name += "[T]";
  if (options.indicate_shoulda) name += ShouldaMark(e);
  return name;
}

// A player row's colour: by the state of his team's game, yellow while
// his own line says his game is on, then sky blue for the bench and
// button face for a backup whatever the game.
Colour PlayerRowColour(const ViewData& data, const league::RosterEntry& entry, int team) {
  Colour background = colours::kTooltip;
  if (GameFinal(data, team)) {
    background = colours::kWindow;
  } else if (PeriodOf(data, team) != nfldata::kPeriodNotStarted) {
    background = colours::kMoneyGreen;
  }
  if (const nfldata::StatLine* own = PlayerLineOf(data, entry.player_id);
      own != nullptr && (own->game_status == nfldata::kGameInProgress ||
                         own->game_status == nfldata::kGameOtherStatus)) {
    background = colours::kYellow;
  }
  if (entry.lineup_status == league::kNonStarter) background = colours::kSkyBlue;
  if (entry.lineup_status >= league::kFirstBackup) background = colours::kButtonFace;
  return background;
}

// Whether the player's scoring lines are listed under him: with "Stats
// Detail", and with "Only ... In Progress" only while his team's game is.
bool ShowsStatLines(const ViewData& data, const FantasyGamesOptions& options, int team) {
  if (!options.stats_detail) return false;
  if (!options.stats_detail_only_active) return true;
  const bool has_game = team >= 1 && data.nfl.week_games[static_cast<size_t>(team)].opponent != 0;
  return has_game && !GameFinal(data, team) && !OnBye(data, team);
}

// The row of the player, who plays for NFL team `team`, in the block at
// `column`.
void WritePlayerRow(const ViewData& data, const FantasyGamesOptions& options, const BlockEntry& e,
                    int team, int column, int row, GridModel& detail) {
  const int id = e.entry.player_id;
  detail.SetText(column + kPos, row,
                 nfldata::PositionOf(data.nfl.players[id].position).display_abbreviation);
  detail.SetText(column + kPlayer, row, PlayerText(data, options, e));
  std::string team_text = base::Trim(nfldata::ProTeam(team).abbreviation);
  if (TeamHasBallFor(data, team, id)) team_text += "<IMG src=\"possession.gif\">";
  detail.SetText(column + kTeam, row, team_text);
  detail.SetFloat(column + kPts, row, WeekPointsOf(data, id));
  detail.At(column + kPts, row).align = Align::kRight;
  detail.SetInt(column + kPid, row, id);
  detail.SetRowKey(row, column / kBlockColumns, id);
  detail.SetText(column + kStatus, row, GameStatusText(data, team, id, false));
  const Colour background = PlayerRowColour(data, e.entry, team);
  for (int c = column; c <= column + kPts; ++c) detail.At(c, row).background = background;
}

// The player's scoring lines below his row `player_row`, which turns
// bold. Returns the last row written.
int WriteStatLineRows(const ViewData& data, int player, int column, int player_row,
                      GridModel& detail) {
  for (int c = column; c <= column + kPts; ++c) detail.At(c, player_row).bold = true;
  int row = player_row;
  for (const scoring::StatPoint& line : data.book.stat_points.LinesOf(player)) {
    ++row;
    EnsureRow(detail, row);
    detail.SetText(column, row, scoring::StatPointText(line, data.league.adjustments));
    detail.At(column, row).align = Align::kRight;
    detail.Merge(column, row, kMergedNameColumns, 1);
    detail.SetFloat(column + kPts, row, line.points);
    detail.At(column + kPts, row).align = Align::kRight;
    detail.SetInt(column + kPid, row, 0);
    for (int c : {column + kPos, column + kPlayer, column + kPts}) {
      detail.At(c, row).background = detail.At(c, player_row).background;
    }
  }
  return row;
}

// Borders of the whole detail grid: each block's first column on the
// left; with the scoring lines shown, a line above every player row.
void DrawDetailBorders(const FantasyGamesOptions& options, GridModel& detail) {
  for (int r = 1; r < detail.RowCount(); ++r) {
    for (int c = 0; c < detail.ColumnCount(); ++c) {
      Borders& b = detail.BordersAt(c, r);
      b = Borders();
      b.width = 2;
      if (c % kBlockColumns == 0) b.left = true;
      const int pid_column = (c / kBlockColumns) * kBlockColumns + kPid;
      if (options.stats_detail && r >= 2 && detail.Number(pid_column, r) != 0) b.top = true;
    }
  }
}

// Fits the grid to the block that ends at `last_row` (block 1 sets the
// row count, block 2 only grows it), sizes the columns and hides the PID
// columns.
void FinishBlock(const FantasyGamesOptions& options, int block, int first_row, int last_row,
                 GridModel& detail) {
  if (block == 1 || last_row + 1 > detail.RowCount()) detail.SetRowCount(last_row + 1);
  detail.AutoSizeColumns();
  for (int c = 0; c < detail.ColumnCount(); ++c) {
    if (detail.Text(c, first_row + 1) == "PID") detail.HideColumn(c);
  }
  DrawDetailBorders(options, detail);
}

}  // namespace

int DetailPlayerAt(const GridModel& detail, CellRef cell) {
  if (cell.column < 0 || cell.column % kBlockColumns != kPlayer) return 0;
  return static_cast<int>(detail.RowKey(cell.row, cell.column / kBlockColumns));
}

FranchiseClock ClockOf(const ViewData& data, const FantasyGamesOptions& options, int franchise) {
  FranchiseClock clock;
  const league::TeamRoster* roster = RosterOf(data, franchise);
  if (roster == nullptr) return clock;
  for (const league::RosterEntry& entry : roster->entries) {
    if (entry.lineup_status != league::kStarter) continue;
    const int team = TeamOfPlayer(data, entry.player_id);
    AddGameTime(data, team, clock);
    if (options.time_line && team >= 1) AddToTimeLine(data, options, team, entry.player_id, clock);
  }
  return clock;
}

int WinPercent(double chance) {
  if (chance <= 0) return 0;
  if (chance >= 1) return 100;
  return std::clamp(RoundHalfEven(chance * 100), 1, 99);
}

std::string FormatTimeRemaining(int seconds) {
  const int minutes = seconds / 60;
  if (minutes > 60) return std::to_string(minutes);
  return std::to_string(minutes) + ":" + base::ZeroPad(seconds % 60, 2);
}

void PaintFranchiseClock(const FantasyGamesOptions& options, const FranchiseClock& clock, int row,
                         GridModel& grid) {
  WriteStarterCount(grid, kInProgressColumn, row, clock.in_progress, colours::kMoneyGreen);
  WriteStarterCount(grid, kNotStartedColumn, row, clock.not_started, colours::kTooltip);
  WriteTimeCell(options, clock, row, grid);
  WriteTimeLine(options, clock, row, grid);
}

std::vector<FantasyGameRow> FantasyGameRows(const ViewData& data,
                                            const FantasyGamesOptions& options) {
  std::vector<FantasyGameRow> rows;
  const int franchises = data.league.settings.franchise_count;
  const bool head_to_head = !data.league.settings.no_head_to_head;
  std::vector<bool> listed(static_cast<size_t>(std::max(franchises, 0) + 1), false);
  if (head_to_head) AddMatchupRows(data, options, listed, rows);
  AddUnmatchedRows(data, options, listed, rows);
  if (!head_to_head && options.sort_by_total_points) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&data](const FantasyGameRow& a, const FantasyGameRow& b) {
                       return ShownPoints(data, a.points) > ShownPoints(data, b.points);
                     });
  }
  return rows;
}

GridModel PaintFantasyGamesGrid(const ViewData& data, const FantasyGamesOptions& options,
                                const std::vector<FantasyGameRow>& rows) {
  GridModel grid = GamesGridWithHeader(data);
  grid.SetRowCount(static_cast<int>(rows.size()) + 1);
  const bool head_to_head = !data.league.settings.no_head_to_head;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    PaintFranchiseRow(data, options, rows[i], row, grid);
    if (head_to_head && !rows[i].matched) GreyUnmatchedRow(row, grid);
  }
  BoldMatchupLeaders(rows, grid);
  grid.AutoSizeColumns();
  HideGamesColumns(options, grid);
  return grid;
}

int FantasyGamesRowOf(const FantasyGamesPage& page, int franchise) {
  for (size_t i = 0; i < page.rows.size(); ++i) {
    if (page.rows[i].franchise == franchise) return static_cast<int>(i) + 1;
  }
  return 0;
}

void BuildFantasyGamesGrid(const ViewData& data, const FantasyGamesOptions& options,
                           FantasyGamesPage& page) {
  page.rows = FantasyGameRows(data, options);
  page.games_unselected = PaintFantasyGamesGrid(data, options, page.rows);
  const bool sorted = data.league.settings.no_head_to_head && options.sort_by_total_points;
  // Sorted rows move under the selection: the owner's franchise is
  // selected again where it now stands.
  if (!sorted || !SelectFranchiseRow(data, options, page)) {
    GamesGridClick(data, options, page, CellRef{page.selected_game_row, kFranchiseColumn});
  }
  PaintGamesGrid(data, page);
}

void BuildFranchiseBlock(const ViewData& data, const FantasyGamesOptions& options, int franchise,
                         int block, int first_row, GridModel& detail) {
  const int column = (block - 1) * kBlockColumns;
  const std::vector<BlockEntry> entries = BlockEntries(data, options, franchise);
  detail.fixed_rows = kDetailFixedRows;
  detail.float_decimals = std::clamp(data.league.settings.precision, 0, 15);
  detail.Resize(block * kBlockColumns, std::max(detail.RowCount(), kDetailFixedRows));
  detail.ClearColumns(column, column + kBlockColumns - 1);
  WriteBlockHeader(data, franchise, column, first_row, detail);

  int row = first_row + 1;
  for (const BlockEntry& e : entries) {
    if (options.starters_only && e.entry.lineup_status != league::kStarter) continue;
    const int id = e.entry.player_id;
    const int team = TeamOfPlayer(data, id);
    ++row;
    EnsureRow(detail, row);
    WritePlayerRow(data, options, e, team, column, row, detail);
    if (ShowsStatLines(data, options, team)) {
      row = WriteStatLineRows(data, id, column, row, detail);
    } else {
      detail.At(column + kPts, row).comment = StatLinesText(data, id);
    }
  }
  FinishBlock(options, block, first_row, row, detail);
}

void GamesGridClick(const ViewData& data, const FantasyGamesOptions& options,
                    FantasyGamesPage& page, CellRef cell) {
  const int row = cell.row;
  if (row <= 0 || cell.column == kIdColumn) return;
  int lead = row;
  int partner = 0;
  if (options.two_franchises) {
    lead = row % 2 == 1 ? row : row - 1;
    partner = lead + 1;
  }
  page.detail = GridModel(kBlockColumns, kDetailFixedRows);
  // A row past the end (the league changed under the selection) names no
  // franchise: the block stays empty.
  auto franchise_of = [&page](int r) {
    return r >= 1 && r <= static_cast<int>(page.rows.size())
               ? page.rows[static_cast<size_t>(r - 1)].franchise
               : 0;
  };
  BuildFranchiseBlock(data, options, franchise_of(lead), 1, 0, page.detail);
  if (partner > 0 && franchise_of(partner) != 0) {
    BuildFranchiseBlock(data, options, franchise_of(partner), 2, 0, page.detail);
  }
  page.selected_game_row = lead;
  PaintGamesGrid(data, page);
}

bool SelectFranchiseRow(const ViewData& data, const FantasyGamesOptions& options,
                        FantasyGamesPage& page) {
  if (data.my_franchise < 1) return false;
  const int row = FantasyGamesRowOf(page, data.my_franchise);
  if (row == 0) return false;
  GamesGridClick(data, options, page, CellRef{row, kFranchiseColumn});
  return true;
}

}  // namespace scrimlet::views
