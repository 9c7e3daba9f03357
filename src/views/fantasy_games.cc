#include "views/fantasy_games.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "base/text.h"
#include "league/league.h"
#include "nfldata/player_name.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"
#include "scoring/player_points.h"

namespace scrimlet::views {

namespace {

constexpr size_t kNameLength = 40;
constexpr int kGameSeconds = 3600;
constexpr int kQuarterSeconds = 900;
constexpr int kDetailFixedRows = 2;
constexpr int kBlockColumns = 6;
constexpr const char kTimeLineLetters[] = "TFSELNM";

// Columns of a detail block, relative to its first column.
enum BlockColumn { kPos = 0, kPlayer = 1, kTeam = 2, kPts = 3, kPid = 4, kStatus = 5 };

const char* const kGamesHeaders[kGamesColumns] = {"Franchise", "Pts", "ID",   "Pot", "Ben", "Off",
                                                  "Def",       "IP",  "Time", "NS",  "T",   "F",
                                                  "S",         "E",   "L",    "N",   "M"};

std::string HintOfHeader(const std::string& header) {
  static const std::pair<const char*, const char*> kHints[] = {
      {"Pts", "Fantasy Score for Starters"},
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

const nfldata::StatLine* TeamLine(const ViewData& data, int team) {
  if (!data.stats.ValidWeek(data.week) || team < 1) return nullptr;
  const nfldata::StatArray& lines = data.stats.weeks[static_cast<size_t>(data.week)];
  if (team > lines.line_count() || team > data.stats.teams) return nullptr;
  return &lines[team];
}

const nfldata::StatLine* PlayerLine(const ViewData& data, int player) {
  if (!data.stats.ValidWeek(data.week)) return nullptr;
  const int line = nfldata::FindStatLine(data.stats, player, data.week);
  if (line <= 0) return nullptr;
  return &data.stats.weeks[static_cast<size_t>(data.week)][line];
}

bool GameFinal(const ViewData& data, int team) {
  const nfldata::StatLine* line = TeamLine(data, team);
  return line != nullptr && line->game_status == nfldata::kGameFinal;
}

bool OnBye(const ViewData& data, int team) {
  return team >= 1 && nfldata::ByeWeek(data.nfl, team, data.season) == data.week;
}

const nfldata::TeamGameState* StateOf(const ViewData& data, int team) {
  if (team < 1 || team > nfldata::kMaxTeams) return nullptr;
  return &data.stats.game_states[static_cast<size_t>(team)];
}

int PeriodOf(const ViewData& data, int team) {
  const nfldata::TeamGameState* state = StateOf(data, team);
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

void WriteFranchiseRow(const ViewData& data, const FantasyGamesOptions& options, GridModel& grid,
                       int row, int franchise, double points) {
  const league::FantasyTeam* team = Franchise(data, franchise);
  grid.SetText(kFranchiseColumn, row, team == nullptr ? "" : team->name.substr(0, kNameLength));
  SetNumber(grid, kPointsColumn, row, points);
  grid.SetInt(kIdColumn, row, franchise);
  const league::WeekResults& results = ResultsOf(data, franchise);
  SetNumber(grid, kPotentialColumn, row, results.potential_points);
  SetNumber(grid, kBenchColumn, row, results.bench_points);
  SetNumber(grid, kOffenseColumn, row, results.offensive_points);
  SetNumber(grid, kDefenseColumn, row, results.defensive_points);
  for (int c = kPointsColumn; c <= kDefenseColumn; ++c) grid.At(c, row).align = Align::kRight;
  for (int c = kFirstTimeLineColumn; c <= kLastTimeLineColumn; ++c) {
    grid.At(c, row).align = Align::kRight;
  }
  FillFranchiseClock(data, options, franchise, row, grid);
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
      if (c == kPointsColumn || c == kBenchColumn || c == kDefenseColumn ||
          c == kNotStartedColumn || c == kLastTimeLineColumn) {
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

std::string InjuryMark(int status) {
  switch (status) {
    case nfldata::kProbable:
      return " <font color=\"clRed\">(P)</font>";
    case nfldata::kQuestionable:
      return " <font color=\"clRed\">(Q)</font>";
    case nfldata::kDoubtful:
      return " <font color=\"clRed\">(D)</font>";
    case nfldata::kOut:
      return " <font color=\"clRed\">(Out)</font>";
    case nfldata::kInjuredReserve:
      return " <font color=\"clRed\">(IR)</font>";
    default:
      return std::string();
  }
}

// A roster entry as the block lists it.
struct BlockEntry {
  league::RosterEntry entry;
  int slot = 0;
  int mark = 0;
};

int SortStatus(int status) { return status == league::kNonStarter ? 99 : status; }

}  // namespace

std::string FormatTimeRemaining(int seconds) {
  const int minutes = seconds / 60;
  if (minutes > 60) return std::to_string(minutes);
  return std::to_string(minutes) + ":" + base::ZeroPad(seconds % 60, 2);
}

void FillFranchiseClock(const ViewData& data, const FantasyGamesOptions& options, int franchise,
                        int row, GridModel& grid) {
  int in_progress = 0, not_started = 0, remaining = 0, elapsed = 0;
  std::array<double, 7> time_line{};
  std::array<bool, 7> time_line_used{};
  const league::TeamRoster* roster = RosterOf(data, franchise);
  if (roster != nullptr) {
    for (const league::RosterEntry& entry : roster->entries) {
      if (entry.lineup_status != league::kStarter) continue;
      const int team = TeamOfPlayer(data, entry.player_id);
      if (GameFinal(data, team) || OnBye(data, team)) {
        elapsed += kGameSeconds;
      } else if (PeriodOf(data, team) == nfldata::kPeriodNotStarted) {
        not_started += 1;
        remaining += kGameSeconds;
      } else {
        in_progress += 1;
        const nfldata::TeamGameState& state = *StateOf(data, team);
        const int period = state.period;
        const int left = std::clamp(state.period_seconds, 0, kQuarterSeconds);
        if (period >= 1 && period <= 4) {
          remaining += (4 - period) * kQuarterSeconds;
          elapsed += (period - 1) * kQuarterSeconds;
        }
        remaining += left;
        elapsed += kQuarterSeconds - left;
      }
      if (options.time_line && team >= 1) {
        const std::string& slot = data.nfl.week_games[static_cast<size_t>(team)].time_slot;
        const char* at = slot.empty()
                             ? nullptr
                             : std::strchr(kTimeLineLetters, static_cast<unsigned char>(slot[0]));
        if (at != nullptr && *at != '\0') {
          const size_t index = static_cast<size_t>(at - kTimeLineLetters);
          const double points = WeekPointsOf(data, entry.player_id);
          for (size_t k = index; k < time_line.size(); ++k) {
            time_line[k] += points;
            time_line_used[k] = true;
            if (!options.time_line_cumulative) break;
          }
        }
      }
    }
  }

  Cell& ip = grid.At(kInProgressColumn, row);
  grid.SetInt(kInProgressColumn, row, in_progress);
  ip.align = Align::kRight;
  if (in_progress > 0) {
    ip.bold = true;
    ip.background = colours::kMoneyGreen;
  }
  Cell& ns = grid.At(kNotStartedColumn, row);
  grid.SetInt(kNotStartedColumn, row, not_started);
  ns.align = Align::kRight;
  if (not_started > 0) {
    ns.bold = true;
    ns.background = colours::kTooltip;
  }

  Cell& time = grid.At(kTimeColumn, row);
  const int percent =
      remaining + elapsed == 0 ? 0 : RoundHalfEven(100.0 * remaining / (remaining + elapsed));
  if (percent > 0 && !options.hide_minutes_pie_chart) {
    time.pie = percent;
    time.pie_colour =
        percent >= 66 ? colours::kGreen : (percent >= 33 ? colours::kYellow : colours::kRed);
  }
  time.text = FormatTimeRemaining(remaining);
  time.bold = remaining > 0;
  if (remaining == 0) time.align = Align::kRight;

  for (size_t k = 0; k < time_line.size(); ++k) {
    const int column = kFirstTimeLineColumn + static_cast<int>(k);
    if (options.time_line && time_line_used[k]) {
      grid.SetFloat(column, row, time_line[k]);
    } else {
      grid.SetText(column, row, "");
    }
  }
}

void BuildFantasyGamesGrid(const ViewData& data, const FantasyGamesOptions& options,
                           FantasyGamesPage& page) {
  GridModel grid(kGamesColumns, 1);
  grid.fixed_rows = 1;
  grid.float_decimals = std::clamp(data.league.settings.precision, 0, 15);
  for (int c = 0; c < kGamesColumns; ++c) {
    Cell& header = grid.At(c, 0);
    header.text = kGamesHeaders[c];
    header.background = colours::kButtonFace;
    header.hint = HintOfHeader(header.text);
    if ((c >= kPointsColumn && c <= kDefenseColumn) || c >= kFirstTimeLineColumn) {
      header.align = Align::kRight;
    }
  }

  const league::League& league = data.league;
  const int franchises = league.settings.franchise_count;
  const bool head_to_head = !league.settings.no_head_to_head;
  std::vector<bool> listed(static_cast<size_t>(std::max(franchises, 0) + 1), false);
  auto mark_listed = [&](int f) {
    if (f >= 1 && f <= franchises) listed[static_cast<size_t>(f)] = true;
  };

  int row = 0;
  if (head_to_head) {
    for (const league::FantasyGame& game : league.games) {
      if (game.week != data.week || game.away_franchise == 0 || game.home_franchise == 0) {
        continue;
      }
      WriteFranchiseRow(data, options, grid, ++row, game.away_franchise, game.away_score);
      WriteFranchiseRow(data, options, grid, ++row, game.home_franchise, game.home_score);
      mark_listed(game.away_franchise);
      mark_listed(game.home_franchise);
      const int first = row - 1;
      BoldHigher(grid, kPointsColumn, first, true);
      for (int c : {kPotentialColumn, kBenchColumn, kOffenseColumn, kDefenseColumn}) {
        BoldHigher(grid, c, first, false);
      }
      for (int c = kFirstTimeLineColumn; c <= kLastTimeLineColumn; ++c) {
        BoldHigher(grid, c, first, false);
      }
    }
  }
  for (int f = 1; f <= franchises; ++f) {
    const league::FantasyTeam* team = Franchise(data, f);
    if (team == nullptr || team->league_average) continue;
    if (head_to_head && listed[static_cast<size_t>(f)]) continue;
    ++row;
    WriteFranchiseRow(data, options, grid, row, f, ResultsOf(data, f).week_points);
    if (head_to_head) {
      grid.At(kFranchiseColumn, row).italic = true;
      for (int c : {kFranchiseColumn, kPointsColumn, kPotentialColumn, kBenchColumn, kOffenseColumn,
                    kDefenseColumn}) {
        grid.At(c, row).background = colours::kButtonFace;
      }
    }
  }
  grid.SetRowCount(row + 1);
  grid.AutoSizeColumns();

  page.games_unselected = grid;
  PaintGamesGrid(data, page);
  GamesGridClick(data, options, page, page.selected_game_row, kFranchiseColumn);
  if (!head_to_head && options.sort_by_total_points) {
    page.games_unselected.SortByColumn(kPointsColumn, true);
    PaintGamesGrid(data, page);
    SelectFranchiseRow(data, options, page);
  }
  HideGamesColumns(options, page.games_unselected);
  PaintGamesGrid(data, page);
}

void BuildFranchiseBlock(const ViewData& data, const FantasyGamesOptions& options, int franchise,
                         int block, int first_row, GridModel& detail) {
  const int d = (block - 1) * kBlockColumns;
  const league::TeamRoster* roster = RosterOf(data, franchise);
  const scoring::FranchiseLineup* lineup =
      franchise >= 1 && franchise < static_cast<int>(data.book.lineups.size())
          ? &data.book.lineups[static_cast<size_t>(franchise)]
          : nullptr;

  std::vector<BlockEntry> entries;
  if (roster != nullptr) {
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
  }
  if (!options.starters_only && options.separate_starters) {
    std::stable_sort(entries.begin(), entries.end(), [&](const BlockEntry& a, const BlockEntry& b) {
      const int sa = SortStatus(a.entry.lineup_status);
      const int sb = SortStatus(b.entry.lineup_status);
      if (sa != sb) return sa < sb;
      const int pa =
          nfldata::PositionOf(data.nfl.players[a.entry.player_id].position).display_order;
      const int pb =
          nfldata::PositionOf(data.nfl.players[b.entry.player_id].position).display_order;
      return pa < pb;
    });
  }

  detail.fixed_rows = kDetailFixedRows;
  detail.float_decimals = std::clamp(data.league.settings.precision, 0, 15);
  const int old_rows = detail.RowCount();
  detail.Resize(block * kBlockColumns, std::max(old_rows, kDetailFixedRows));
  detail.ClearColumns(d, d + kBlockColumns - 1);

  const league::FantasyTeam* team = Franchise(data, franchise);
  detail.SetText(d, first_row, team == nullptr ? "" : team->name.substr(0, kNameLength));
  detail.Merge(d, first_row, 3, 1);
  detail.SetFloat(d + kPts, first_row, ResultsOf(data, franchise).starter_points);
  detail.SetText(d + kStatus, first_row, "");
  const char* const kHeaders[kBlockColumns] = {"Pos", "Player", "Team", "Pts", "PID", "Status"};
  for (int c = 0; c < detail.ColumnCount(); ++c) {
    detail.At(c, first_row).background = colours::kWindow;
    detail.At(c, first_row + 1).background = colours::kButtonFace;
  }
  for (int c = 0; c < kBlockColumns; ++c) {
    detail.SetText(d + c, first_row + 1, kHeaders[c]);
    if (c == kPts) {
      detail.At(d + c, first_row).align = Align::kRight;
      detail.At(d + c, first_row + 1).align = Align::kRight;
    }
  }

  int row = first_row + 1;
  for (const BlockEntry& e : entries) {
    const league::RosterEntry& entry = e.entry;
    if (options.starters_only && entry.lineup_status != league::kStarter) continue;
    const int id = entry.player_id;
    const nfldata::ProPlayer& player = data.nfl.players[id];
    const int team_number = TeamOfPlayer(data, id);
    ++row;
    if (row >= detail.RowCount()) detail.SetRowCount(row + 1);

    detail.SetText(d + kPos, row, nfldata::PositionOf(player.position).display_abbreviation);
    std::string name = nfldata::PlayerName(data.nfl.players, id, nfldata::kNameFirstLast, 0,
                                           options.show_jersey, false, true);
    name += InjuryMark(player.injury_status);
    if (entry.injured_reserve) name += "<IMG src=\"tag-ir.gif\">";
    if (entry.taxi_squad) name += "<IMG src=\"taxi.jpg\">";
    if (entry.tiebreaker) name += "[T]";
    if (options.indicate_shoulda) {
      if (entry.lineup_status == league::kNonStarter && e.mark == scoring::kChosenMark) {
        name += "<IMG src=\"up_arrow_green.gif\">";
      } else if (entry.lineup_status == league::kStarter && e.mark == scoring::kStarterMark) {
        name += "<IMG src=\"down_arrow_red.gif\">";
      }
    }
    detail.SetText(d + kPlayer, row, name);

    std::string team_text = base::Trim(nfldata::ProTeam(team_number).abbreviation);
    if (TeamHasBallFor(data, team_number, id)) team_text += "<IMG src=\"possession.gif\">";
    detail.SetText(d + kTeam, row, team_text);
    detail.SetFloat(d + kPts, row, WeekPointsOf(data, id));
    detail.At(d + kPts, row).align = Align::kRight;
    detail.SetInt(d + kPid, row, id);
    detail.SetText(d + kStatus, row, GameStatusText(data, team_number, id, false));

    Colour background = colours::kTooltip;
    if (GameFinal(data, team_number)) {
      background = colours::kWindow;
    } else if (PeriodOf(data, team_number) != nfldata::kPeriodNotStarted) {
      background = colours::kMoneyGreen;
    }
    if (const nfldata::StatLine* own = PlayerLine(data, id);
        own != nullptr && (own->game_status == 1 || own->game_status == 2)) {
      background = colours::kYellow;
    }
    if (entry.lineup_status == league::kNonStarter) background = colours::kSkyBlue;
    if (entry.lineup_status >= 2) background = colours::kButtonFace;
    for (int c = d; c <= d + kPts; ++c) detail.At(c, row).background = background;

    const bool has_game =
        team_number >= 1 && data.nfl.week_games[static_cast<size_t>(team_number)].opponent != 0;
    const bool show_lines =
        options.stats_detail &&
        (!options.stats_detail_only_active ||
         (has_game && !GameFinal(data, team_number) && !OnBye(data, team_number)));
    if (show_lines) {
      for (int c = d; c <= d + kPts; ++c) detail.At(c, row).bold = true;
      const int player_row = row;
      for (const scoring::StatPoint& line : data.book.stat_points.LinesOf(id)) {
        ++row;
        if (row >= detail.RowCount()) detail.SetRowCount(row + 1);
        detail.SetText(d, row, scoring::StatPointText(line, data.league.adjustments));
        detail.At(d, row).align = Align::kRight;
        detail.Merge(d, row, 3, 1);
        detail.SetFloat(d + kPts, row, line.points);
        detail.At(d + kPts, row).align = Align::kRight;
        detail.SetInt(d + kPid, row, 0);
        for (int c : {d, d + 1, d + kPts}) {
          detail.At(c, row).background = detail.At(c, player_row).background;
        }
      }
    } else {
      detail.At(d + kPts, row).comment = StatLinesText(data, id);
    }
  }

  if (block == 1) {
    detail.SetRowCount(row + 1);
  } else if (row + 1 > detail.RowCount()) {
    detail.SetRowCount(row + 1);
  }
  detail.AutoSizeColumns();
  for (int c = 0; c < detail.ColumnCount(); ++c) {
    if (detail.Text(c, first_row + 1) == "PID") detail.HideColumn(c);
  }

  // Borders: each block's first column on the left; with the scoring lines
  // shown, a line above every player row.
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

void GamesGridClick(const ViewData& data, const FantasyGamesOptions& options,
                    FantasyGamesPage& page, int row, int column) {
  if (row <= 0 || column == kIdColumn) return;
  int lead = row;
  int partner = 0;
  if (options.two_franchises) {
    lead = row % 2 == 1 ? row : row - 1;
    partner = lead + 1;
  }
  page.detail = GridModel(kBlockColumns, kDetailFixedRows);
  // A row past the end (the league changed under the selection) names no
  // franchise: the block stays empty.
  const int lead_franchise = static_cast<int>(page.games_unselected.Number(kIdColumn, lead));
  BuildFranchiseBlock(data, options, lead_franchise, 1, 0, page.detail);
  if (partner > 0 && partner < page.games_unselected.RowCount() &&
      !page.games_unselected.Text(kIdColumn, partner).empty()) {
    const int partner_franchise =
        static_cast<int>(page.games_unselected.Number(kIdColumn, partner));
    BuildFranchiseBlock(data, options, partner_franchise, 2, 0, page.detail);
  }
  page.selected_game_row = lead;
  PaintGamesGrid(data, page);
}

bool SelectFranchiseRow(const ViewData& data, const FantasyGamesOptions& options,
                        FantasyGamesPage& page) {
  if (data.my_franchise < 1) return false;
  for (int row = 1; row < page.games_unselected.RowCount(); ++row) {
    if (page.games_unselected.Text(kIdColumn, row).empty()) continue;
    if (static_cast<int>(page.games_unselected.Number(kIdColumn, row)) == data.my_franchise) {
      GamesGridClick(data, options, page, row, kFranchiseColumn);
      return true;
    }
  }
  return false;
}

}  // namespace scrimlet::views
