#include "views/top_performers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "base/html_text.h"
#include "base/text.h"
#include "nfldata/player_name.h"
#include "nfldata/positions.h"
#include "nfldata/stat_values.h"
#include "nfldata/teams.h"
#include "views/selectors.h"

namespace scrimlet::views {

const char* const kTopHeaders[kTopColumns] = {
    "Pos",  "Player", "Team", "Pts", "Status", "Franchise", "Cmp",    "Att", "Yds", "Int",
    "Rush", "Yds",    "Rec",  "Yds", "Tgt",    "XP",        "Scores", "PR",  "Yds", "KR",
    "Yds",  "Punts",  "Tk",   "Sk",  "Int",    "Yds",       "PD",     "PID"};

namespace {

// Team defenses: their sacks are whole, as the team line keeps them.
constexpr int kFirstTeamDefenseId = 501;
constexpr int kLastTeamDefenseId = 549;

// A number column: its stat slot.
struct SlotColumn {
  int column;
  int slot;
};
constexpr SlotColumn kSlotColumns[] = {
    {kTopCompletionsColumn, nfldata::kSlotCompletions},
    {kTopAttemptsColumn, nfldata::kSlotPassAttempts},
    {kTopPassingYardsColumn, nfldata::kSlotPassingYards},
    {kTopInterceptionsThrownColumn, nfldata::kSlotInterceptionsThrown},
    {kTopRushesColumn, nfldata::kSlotRushes},
    {kTopRushingYardsColumn, nfldata::kSlotRushingYards},
    {kTopReceptionsColumn, nfldata::kSlotReceptions},
    {kTopReceivingYardsColumn, nfldata::kSlotReceivingYards},
    {kTopTargetsColumn, nfldata::kSlotTargets},
    {kTopPuntReturnsColumn, nfldata::kSlotPuntReturns},
    {kTopPuntReturnYardsColumn, nfldata::kSlotPuntReturnYards},
    {kTopKickoffReturnsColumn, nfldata::kSlotKickoffReturns},
    {kTopKickoffReturnYardsColumn, nfldata::kSlotKickoffReturnYards},
    {kTopInterceptionsColumn, nfldata::kSlotInterceptions},
    {kTopInterceptionYardsColumn, nfldata::kSlotInterceptionYards},
    {kTopPassesDefensedColumn, nfldata::kSlotPassesDefensed},
};

// A column group and its check box.
struct ColumnGroup {
  bool TopPerformersOptions::*shown;
  int first;
  int last;
};
constexpr ColumnGroup kGroups[] = {
    {&TopPerformersOptions::status, kTopStatusColumn, kTopStatusColumn},
    {&TopPerformersOptions::franchise, kTopFranchiseColumn, kTopFranchiseColumn},
    {&TopPerformersOptions::offense, kTopCompletionsColumn, kTopTargetsColumn},
    {&TopPerformersOptions::tds, kTopScoresColumn, kTopScoresColumn},
    {&TopPerformersOptions::returns, kTopPuntReturnsColumn, kTopKickoffReturnYardsColumn},
    {&TopPerformersOptions::defense, kTopTacklesColumn, kTopPassesDefensedColumn},
};

const std::string kColumnKeys[kTopColumns] = {
    "pos",   "player",   "team",   "pts",     "status",      "franchise", "cmp",
    "att",   "pass-yds", "int",    "rush",    "rush-yds",    "rec",       "rec-yds",
    "tgt",   "xp",       "scores", "pr",      "pr-yds",      "kr",        "kr-yds",
    "punts", "tk",       "sk",     "def-int", "def-int-yds", "pd",        "pid"};

bool IsSlotColumn(int column) {
  static const std::array<bool, kTopColumns> kIsSlot = [] {
    std::array<bool, kTopColumns> is_slot{};
    for (const SlotColumn& s : kSlotColumns) is_slot[static_cast<size_t>(s.column)] = true;
    return is_slot;
  }();
  return column >= 0 && column < kTopColumns && kIsSlot[static_cast<size_t>(column)];
}

// Columns whose cells are painted and made bold by their numbers.
bool TooltipColumn(int c) {
  return (c >= kTopCompletionsColumn && c <= kTopInterceptionsThrownColumn) ||
         (c >= kTopReceptionsColumn && c <= kTopTargetsColumn) || c == kTopKickoffReturnsColumn ||
         c == kTopKickoffReturnYardsColumn;
}
bool BoldWhenNotZero(int c) {
  return (c >= kTopCompletionsColumn && c <= kTopTargetsColumn) ||
         (c >= kTopPuntReturnsColumn && c <= kTopKickoffReturnYardsColumn);
}

// How the cells of a column look whatever they hold.
struct ColumnStyle {
  OptionalColour background;
  bool number = false;  // a statistic: right-aligned, bold unless zero when bold_when_not_zero
  bool bold_when_not_zero = false;
};
const std::array<ColumnStyle, kTopColumns>& ColumnStyles() {
  static const std::array<ColumnStyle, kTopColumns> kStyles = [] {
    std::array<ColumnStyle, kTopColumns> styles{};
    for (int c = 0; c < kTopColumns; ++c) {
      ColumnStyle& style = styles[static_cast<size_t>(c)];
      if (TooltipColumn(c)) style.background = colours::kTooltip;
      if (c == kTopScoresColumn) style.background = colours::kMoneyGreen;
      style.number = IsSlotColumn(c);
      style.bold_when_not_zero = style.number && BoldWhenNotZero(c);
    }
    return styles;
  }();
  return kStyles;
}

// "<a>-<b>", written in the memory `text` has.
void WritePair(std::string& text, int a, int b) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, a).ptr;
  *end++ = '-';
  end = std::to_chars(end, digits + sizeof digits, b).ptr;
  text.assign(digits, end);
}

// Appends a doubled count as the count it stands for, with one decimal:
// 3 is "1.5".
void AppendHalf(std::string& text, int doubled) {
  char digits[16];
  char* end = digits;
  if (doubled < 0) *end++ = '-';
  const unsigned magnitude =
      doubled < 0 ? 0U - static_cast<unsigned>(doubled) : static_cast<unsigned>(doubled);
  end = std::to_chars(end, digits + 12, magnitude / 2).ptr;
  *end++ = '.';
  *end++ = magnitude % 2 != 0 ? '5' : '0';
  text.append(digits, end);
}

// What every row of one build shares: the owners of the week, each
// player's scoring plays of the week, and the game status texts, which
// depend only on the team and the side of the ball.
class RowWriter {
 public:
  RowWriter(const ViewData& data, GridModel& grid)
      : data_(data), owners_(data), grid_(grid), stat_texts_(data) {
    IndexPlays();
  }

  // Row `row` for `player`, whose statistics are `line` of NFL team
  // `team`; `team_line` when the line is his team's. Returns his points as
  // the row shows them.
  double Write(int row, int player, const nfldata::StatLine& line, int team, bool team_line);

 private:
  void IndexPlays();
  std::span<const nfldata::ScoringPlay> PlaysOf(int player) const;
  const std::string& StatusText(int team, int player);
  void WriteScores(int player, std::string& text) const;
  void WriteSacks(int player, const nfldata::StatLine& line, bool team_line,
                  std::string& text) const;
  bool OnMyFranchise(std::span<const int> entries) const;
  void Paint(std::span<Cell> cells, bool mine, const nfldata::StatLine& line) const;

  const ViewData& data_;
  WeekOwners owners_;
  GridModel& grid_;
  StatLineTexts stat_texts_;
  // The week's scoring plays of each player taking part in one, in their
  // order: players_in_plays_[i]'s are from play_starts_[i] to the next.
  std::vector<nfldata::ScoringPlay> plays_;
  std::vector<int> players_in_plays_;
  std::vector<int> play_starts_;
  // By team and side of the ball (defender or not).
  std::array<std::string, 2 * (nfldata::kMaxTeams + 1)> status_;
  std::array<bool, 2 * (nfldata::kMaxTeams + 1)> status_made_{};
};

void RowWriter::IndexPlays() {
  std::vector<std::pair<int, int>> mentions;  // (player, play)
  const std::vector<nfldata::ScoringPlay>& plays = data_.stats.plays;
  for (size_t i = 0; i < plays.size(); ++i) {
    const nfldata::ScoringPlay& play = plays[i];
    if (play.week != data_.week) continue;
    for (int id : {static_cast<int>(play.team), static_cast<int>(play.scorer),
                   static_cast<int>(play.scorer2), static_cast<int>(play.receiver),
                   static_cast<int>(play.receiver2)}) {
      if (id > 0) mentions.emplace_back(id, static_cast<int>(i));
    }
  }
  std::sort(mentions.begin(), mentions.end());
  mentions.erase(std::unique(mentions.begin(), mentions.end()), mentions.end());
  for (const auto& [player, play] : mentions) {
    if (players_in_plays_.empty() || players_in_plays_.back() != player) {
      players_in_plays_.push_back(player);
      play_starts_.push_back(static_cast<int>(plays_.size()));
    }
    plays_.push_back(plays[static_cast<size_t>(play)]);
  }
  play_starts_.push_back(static_cast<int>(plays_.size()));
}

std::span<const nfldata::ScoringPlay> RowWriter::PlaysOf(int player) const {
  auto found = std::lower_bound(players_in_plays_.begin(), players_in_plays_.end(), player);
  if (found == players_in_plays_.end() || *found != player) return {};
  const auto at = static_cast<size_t>(found - players_in_plays_.begin());
  return std::span<const nfldata::ScoringPlay>(plays_).subspan(
      static_cast<size_t>(play_starts_[at]),
      static_cast<size_t>(play_starts_[at + 1] - play_starts_[at]));
}

const std::string& RowWriter::StatusText(int team, int player) {
  const bool defender =
      player != 0 && nfldata::IsDefensivePosition(data_.nfl.players[player].position);
  // Every team outside the table has the same text: a bye.
  if (team < 1 || team > nfldata::kMaxTeams) team = 0;
  const size_t at = static_cast<size_t>(2 * team + (defender ? 1 : 0));
  if (!status_made_[at]) {
    status_[at] = GameStatusText(data_, team, player, true);
    status_made_[at] = true;
  }
  return status_[at];
}

void RowWriter::WriteScores(int player, std::string& text) const {
  text.clear();
  const std::span<const nfldata::ScoringPlay> plays = PlaysOf(player);
  if (player < 1 || plays.empty()) return;
  text = nfldata::ScoringPlayCodes(plays, data_.week, player, 0, 0, false);
  // A miss in red.
  bool first = true;
  for (int distance : nfldata::FieldGoalDistances(plays, data_.week, player)) {
    text += first ? "FGs:" : ",";
    first = false;
    const std::string yards = std::to_string(distance);
    text += distance < 0 ? "<font color=\"clRed\">" + yards + "</font>" : yards;
  }
}

// Player lines keep sacks and their yards doubled (a half sack is 1);
// team lines keep them whole.
void RowWriter::WriteSacks(int player, const nfldata::StatLine& line, bool team_line,
                           std::string& text) const {
  const int sacks = line.Slot(nfldata::kSlotSacks);
  const int yards = line.Slot(nfldata::kSlotSackYards);
  if (team_line || (player >= kFirstTeamDefenseId && player <= kLastTeamDefenseId)) {
    WritePair(text, sacks, yards);
    return;
  }
  text.clear();
  AppendHalf(text, sacks);
  text += '-';
  AppendHalf(text, yards);
}

double RowWriter::Write(int row, int player, const nfldata::StatLine& line, int team,
                        bool team_line) {
  const nfldata::PlayerTable& players = data_.nfl.players;
  GridModel& g = grid_;
  const std::span<Cell> cells = g.WritableRow(row);
  cells[kTopPosColumn].text = nfldata::PositionOf(players[player].position).display_abbreviation;
  std::string& name = cells[kTopPlayerColumn].text;
  name = base::EscapeHtml(
      nfldata::PlayerName(players, player, nfldata::kNameFirstLast, 0, false, false, false));
  if (TeamHasBallFor(data_, team, player)) name += "<IMG src=\"possession.gif\">";
  cells[kTopTeamColumn].text = nfldata::ProTeam(team).display_abbreviation;
  g.SetRowKey(row, kTopTeamKey, team);
  Cell& points = cells[kTopPointsColumn];
  points.text = base::FormatFixed(WeekPointsOf(data_, player), g.float_decimals);
  stat_texts_.Write(player, points.comment.Edit());
  cells[kTopStatusColumn].text = StatusText(team, player);
  const std::span<const int> entries = owners_.EntriesOf(player);
  Cell& franchise = cells[kTopFranchiseColumn];
  franchise.text = OwnerMarkText(data_, entries);
  if (data_.league.settings.rosters_per_player > 1) {
    std::string names = OwnerNamesText(data_, entries);
    if (names.find('\r') != std::string::npos) franchise.comment = std::move(names);
  }
  for (const SlotColumn& s : kSlotColumns) {
    char digits[8];
    char* end = std::to_chars(digits, digits + sizeof digits, line.Slot(s.slot)).ptr;
    cells[s.column].text.assign(digits, end);
  }
  const int made = line.Slot(nfldata::kSlotExtraPointsMade);
  WritePair(cells[kTopExtraPointsColumn].text, made,
            made + line.Slot(nfldata::kSlotExtraPointsMissed));
  WriteScores(player, cells[kTopScoresColumn].text);
  WritePair(cells[kTopPuntsColumn].text, line.Slot(nfldata::kSlotPunts),
            line.Slot(nfldata::kSlotPuntingYards));
  WritePair(cells[kTopTacklesColumn].text, line.Slot(nfldata::kSlotDefensiveTackles),
            line.Slot(nfldata::kSlotDefensiveAssists));
  WriteSacks(player, line, team_line, cells[kTopSacksColumn].text);
  g.SetInt(kTopPlayerIdColumn, row, player);
  g.SetRowKey(row, kTopPlayerKey, player);
  Paint(cells, OnMyFranchise(entries), line);
  return base::ParseReal(points.text).value_or(0.0);
}

// FranchiseHoldsPlayer, for the player's entries of the week.
bool RowWriter::OnMyFranchise(std::span<const int> entries) const {
  if (data_.my_franchise < 1) return false;
  for (int index : entries) {
    if (data_.league.starters[index].franchise == data_.my_franchise) return true;
  }
  return false;
}

void RowWriter::Paint(std::span<Cell> cells, bool mine, const nfldata::StatLine& line) const {
  OptionalColour background;
  if (mine) background = colours::kMoneyGreen;
  if (line.game_status == nfldata::kGameInProgress) background = colours::kYellow;
  if (line.game_status == nfldata::kGameOtherStatus) background = colours::kTooltip;
  if (background) {
    for (int c = kTopPosColumn; c <= kTopPointsColumn; ++c) cells[c].background = background;
  }
  const std::array<ColumnStyle, kTopColumns>& styles = ColumnStyles();
  for (int c = 0; c < kTopPlayerIdColumn; ++c) {
    const ColumnStyle& style = styles[static_cast<size_t>(c)];
    Cell& cell = cells[c];
    if (style.background) cell.background = style.background;
    if (style.number) {
      cell.align = Align::kRight;
      cell.bold = style.bold_when_not_zero && cell.text != "0";
    }
  }
  Cell& points = cells[kTopPointsColumn];
  points.align = Align::kRight;
  // Bold when the number shown is not zero: 0.004 shows as "0.00".
  points.bold = points.text.find_first_of("123456789") != std::string::npos;
}

// Empties the grid to the header row, with the league's decimals, and
// `rows` empty rows.
void WriteHeader(const ViewData& data, int rows, GridModel& grid) {
  grid.Reset(kTopColumns, rows + 1);
  grid.fixed_rows = 1;
  grid.float_decimals = std::clamp(data.league.settings.precision, 0, 15);
  for (int c = 0; c < kTopColumns; ++c) {
    Cell& header = grid.At(c, 0);
    header.text = kTopHeaders[c];
    header.background = colours::kButtonFace;
    if (c == kTopPointsColumn || IsSlotColumn(c)) header.align = Align::kRight;
  }
}

const league::PositionLineupRule* RuleOf(const ViewData& data, int position) {
  if (position < 1 || position > nfldata::kLastPosition) return nullptr;
  return &data.league.settings.lineup_rules[static_cast<size_t>(position)];
}

bool UsesIndividually(const ViewData& data, int position) {
  const league::PositionLineupRule* rule = RuleOf(data, position);
  return rule != nullptr && rule->limited;
}

bool UsesAsTeamUnit(const ViewData& data, int position) {
  const league::PositionLineupRule* rule = RuleOf(data, position);
  return rule != nullptr && rule->team_position;
}

bool UsesAnyPosition(const ViewData& data) {
  for (int p = 1; p <= nfldata::kLastPosition; ++p) {
    if (UsesIndividually(data, p) || UsesAsTeamUnit(data, p)) return true;
  }
  return false;
}

// Whether a player line of the week is listed: the league uses his
// position, and team-level entries (ids below 1000) are listed when the
// league scores their position as a team unit, individuals when it does
// not.
bool ListsPlayerLine(const ViewData& data, int player) {
  const nfldata::ProPlayer& record = data.nfl.players[player];
  if (!UsesIndividually(data, record.position) && !UsesAsTeamUnit(data, record.position)) {
    return false;
  }
  const bool team_unit_form = UsesAsTeamUnit(data, record.scoring_position);
  if (player < nfldata::kFirstIndividualId) return team_unit_form;
  if (player > nfldata::kFirstIndividualId) return !team_unit_form;
  return true;
}

// Calls `row(player, line, team, team_line)` for every row of the list, in
// the order of the statistics lines: the team units the league uses, the
// teams when it uses no position, then the player lines it lists.
template <typename RowFunction>
void ForEachRow(const ViewData& data, RowFunction row) {
  if (!data.stats.ValidWeek(data.week)) return;
  const nfldata::StatArray& lines = data.stats.weeks[static_cast<size_t>(data.week)];
  const int teams = std::min(data.stats.teams, lines.line_count());
  for (int id = nfldata::kFirstTeamUnitId; id <= nfldata::kLastTeamUnitId; ++id) {
    if (!UsesIndividually(data, data.nfl.players[id].position)) continue;
    const int team = id % nfldata::kTeamBaseStep;
    if (team < 1 || team > teams) continue;
    row(id, lines[team], team, true);
  }
  if (!UsesAnyPosition(data)) {
    for (int team = 1; team <= teams; ++team) row(team, lines[team], team, true);
  }
  for (int i = teams + 1; i <= lines.line_count(); ++i) {
    const nfldata::StatLine& line = lines[i];
    if (!nfldata::PlayerTable::ValidId(line.id) || !ListsPlayerLine(data, line.id)) continue;
    row(line.id, line, line.team != 0 ? line.team : TeamOfPlayer(data, line.id), false);
  }
}

// A row's place in the order: the clicked column's numbers when its text
// starts with one ("12.5", "3-4", "1.5-7.0"), else its text (made only for
// a column of texts), then its points as shown and its player.
struct SortKey {
  bool numeric = false;
  double first = 0;
  double second = 0;
  double points = 0;
  int player = 0;
  int row = 0;  // where it stands before sorting
};

// The plain text of a cell, trimmed; `scratch` holds it when the cell has
// markup to take out.
std::string_view PlainView(const std::string& markup, std::string& scratch) {
  if (markup.find_first_of("<&") == std::string::npos) return base::TrimView(markup);
  scratch = base::Trim(PlainText(markup));
  return scratch;
}

// A number at the start of `text`: digits with an optional sign, point and
// exponent; `end` is where it stops.
bool LeadingNumber(std::string_view text, double& value, const char*& end) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const std::from_chars_result parsed = std::from_chars(first, last, value);
  if (parsed.ec != std::errc() || !std::isfinite(value)) return false;
  end = parsed.ptr;
  return true;
}

void ReadNumericKey(std::string_view plain, SortKey& key) {
  const char* end = nullptr;
  key.numeric = LeadingNumber(plain, key.first, end);
  const char* last = plain.data() + plain.size();
  if (key.numeric && end != last && *end == '-') {
    const char* rest = end + 1;
    if (!LeadingNumber(std::string_view(rest, static_cast<size_t>(last - rest)), key.second, end)) {
      key.second = 0;
    }
  }
}

// Negative, zero or positive as a sorts before, with or after b, in
// ascending order: numbers by value (an empty cell below every number).
int CompareNumbers(const SortKey& a, const SortKey& b) {
  const double lowest = -std::numeric_limits<double>::infinity();
  const double a1 = a.numeric ? a.first : lowest;
  const double b1 = b.numeric ? b.first : lowest;
  if (a1 != b1) return a1 < b1 ? -1 : 1;
  if (a.second != b.second) return a.second < b.second ? -1 : 1;
  return 0;
}

// The sort keys of the list's rows, row 1 first.
class RowKeys {
 public:
  // Reads the keys of a row from its cells: its cell in the sort column,
  // its points (as shown) and its player.
  void Add(const GridModel& grid, int row, int column) {
    SortKey key;
    key.points = grid.Number(kTopPointsColumn, row);
    key.player = TopPlayerOfRow(grid, row);
    const std::string_view plain = PlainView(grid.Text(column, row), scratch_);
    ReadNumericKey(plain, key);
    if (!key.numeric && !plain.empty()) numeric_ = false;
    Push(key);
  }
  // A row whose key in the sort column is a plain number known to the
  // caller, as the text it shows reads.
  void AddNumber(double value, double points, int player) {
    SortKey key;
    key.numeric = true;
    key.first = value;
    key.points = points;
    key.player = player;
    Push(key);
  }

  // The row order, as ReorderRows takes it. Ties are ordered by what the
  // rows hold, not by where they stood, so that a rebuild puts them back in
  // the same order.
  std::vector<int> Order(const GridModel& grid, int column, bool descending) {
    auto ties = [](const SortKey& a, const SortKey& b) {
      if (a.points != b.points) return a.points > b.points;
      return a.player < b.player;
    };
    if (numeric_) {
      std::sort(keys_.begin(), keys_.end(), [&](const SortKey& a, const SortKey& b) {
        const int c = CompareNumbers(a, b);
        if (c != 0) return descending ? c > 0 : c < 0;
        return ties(a, b);
      });
    } else {
      std::vector<std::string> texts(keys_.size());
      for (size_t i = 0; i < keys_.size(); ++i) {
        texts[i] = base::UpperCase(PlainView(grid.Text(column, keys_[i].row), scratch_));
      }
      std::sort(keys_.begin(), keys_.end(), [&](const SortKey& a, const SortKey& b) {
        const int c =
            texts[static_cast<size_t>(a.row - 1)].compare(texts[static_cast<size_t>(b.row - 1)]);
        if (c != 0) return descending ? c > 0 : c < 0;
        return ties(a, b);
      });
    }
    std::vector<int> order(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i) order[i] = keys_[i].row;
    return order;
  }

 private:
  void Push(SortKey& key) {
    key.row = static_cast<int>(keys_.size()) + 1;
    keys_.push_back(key);
  }

  std::vector<SortKey> keys_;
  bool numeric_ = true;
  std::string scratch_;
};

// Puts the rows in the keys' order and marks the sort column's header.
void OrderRows(RowKeys& keys, TopPerformersPage& page, int column, bool descending) {
  page.sort_column = column;
  page.sort_descending = descending;
  GridModel& grid = page.grid;
  grid.ReorderRows(keys.Order(grid, column, descending));
  for (int c = 0; c < kTopColumns; ++c) {
    std::string header = kTopHeaders[c];
    if (c == column)
      header += descending ? "<IMG src=\"sort_down.gif\">" : "<IMG src=\"sort_up.gif\">";
    grid.SetText(c, 0, std::move(header));
  }
}

// The alternatives of the selected positions, with the positions the
// league groups into each.
std::string PositionCondition(const ViewData& data, const std::vector<std::string>& items,
                              const std::vector<int>& rows) {
  std::vector<std::string> alternatives;
  for (int row : rows) {
    if (row < 1 || row >= static_cast<int>(items.size())) continue;
    const std::string& text = items[static_cast<size_t>(row)];
    alternatives.push_back(text);
    for (int p = 1; p <= nfldata::kLastPosition; ++p) {
      if (base::Trim(nfldata::PositionOf(p).display_abbreviation) != base::Trim(text)) continue;
      for (int q = 1; q <= nfldata::kLastPosition; ++q) {
        if (data.league.settings.lineup_rules[static_cast<size_t>(q)].lineup_group == p) {
          alternatives.push_back(nfldata::PositionOf(q).display_abbreviation);
        }
      }
    }
  }
  std::string condition;
  for (const std::string& a : alternatives) condition += (condition.empty() ? "" : " ^ ") + a;
  return condition;
}

std::string TeamCondition(const std::vector<std::string>& items, const std::vector<int>& rows) {
  std::string condition;
  for (int row : rows) {
    if (row < 1 || row >= static_cast<int>(items.size())) continue;
    const std::string& text = items[static_cast<size_t>(row)];
    const size_t at = text.find('@');
    if (at == std::string::npos) continue;
    for (const std::string& team :
         {base::Trim(text.substr(0, at)), base::Trim(text.substr(at + 1))}) {
      condition += (condition.empty() ? "" : " ^ ") + team;
    }
  }
  return condition;
}

void SelectAll(int count, std::vector<int>& rows) {
  rows.clear();
  for (int r = 1; r < count; ++r) rows.push_back(r);
}

}  // namespace

bool BuildTopPerformers(const ViewData& data, const TopPerformersOptions& options,
                        const TopSelectors& selectors, TopPerformersPage& page) {
  // The list is rebuilt in the grid it replaces: a week's list keeps its
  // length between updates, so its cells' memory is used again.
  struct Listed {
    int player;
    const nfldata::StatLine* line;
    int team;
    bool team_line;
  };
  std::vector<Listed> listed;
  ForEachRow(data, [&listed](int player, const nfldata::StatLine& line, int team, bool team_line) {
    listed.push_back({player, &line, team, team_line});
  });
  WriteHeader(data, static_cast<int>(listed.size()), page.grid);
  RowWriter writer(data, page.grid);
  // Each row's sort keys are taken as it is written: from the numbers at
  // hand when the column shows one as it is, else from its cell, while it
  // is in the cache.
  const int column = std::clamp(page.sort_column, 0, kTopColumns - 1);
  const SlotColumn* slot = nullptr;
  for (const SlotColumn& s : kSlotColumns) {
    if (s.column == column) slot = &s;
  }
  RowKeys keys;
  int row = 0;
  for (const Listed& l : listed) {
    const double points = writer.Write(++row, l.player, *l.line, l.team, l.team_line);
    if (column == kTopPointsColumn) {
      keys.AddNumber(points, points, l.player);
    } else if (column == kTopPlayerIdColumn) {
      keys.AddNumber(l.player, points, l.player);
    } else if (slot != nullptr) {
      keys.AddNumber(l.line->Slot(slot->slot), points, l.player);
    } else {
      keys.Add(page.grid, row, column);
    }
  }
  ShowColumnGroups(options, page.grid);
  OrderRows(keys, page, column, page.sort_descending);
  return ApplyTopFilter(data, selectors, page);
}

void ShowColumnGroups(const TopPerformersOptions& options, GridModel& grid) {
  for (int c = 0; c < grid.ColumnCount(); ++c) grid.SetColumnWidth(c, -1);
  for (const ColumnGroup& group : kGroups) {
    if (options.*group.shown) continue;
    for (int c = group.first; c <= group.last; ++c) grid.HideColumn(c);
  }
  grid.HideColumn(kTopPlayerIdColumn);
}

bool ApplyTopFilter(const ViewData& data, const TopSelectors& selectors, TopPerformersPage& page) {
  GridModel& grid = page.grid;
  grid.RemoveFilter();
  if (grid.RowCount() <= 2) return false;
  std::vector<GridModel::FilterCondition> conditions;
  const std::string positions = PositionCondition(data, selectors.positions, page.position_rows);
  if (!positions.empty()) conditions.push_back({kTopPosColumn, positions});
  const std::string teams = TeamCondition(selectors.games, page.game_rows);
  if (!teams.empty()) conditions.push_back({kTopTeamColumn, teams});
  if (conditions.empty()) return false;
  grid.ApplyFilter(conditions);
  if (grid.RowCount() > 1) return false;
  grid.RemoveFilter();
  SelectAll(static_cast<int>(selectors.positions.size()), page.position_rows);
  SelectAll(static_cast<int>(selectors.games.size()), page.game_rows);
  return true;
}

void SortTopPerformers(const ViewData& data, const TopSelectors& selectors, TopPerformersPage& page,
                       int column, bool descending) {
  if (column < 0 || column >= kTopColumns) return;
  GridModel& grid = page.grid;
  const bool filtered = grid.filtered();
  grid.RemoveFilter();
  RowKeys keys;
  for (int row = 1; row < grid.RowCount(); ++row) keys.Add(grid, row, column);
  OrderRows(keys, page, column, descending);
  // The same selection over the same rows leaves some rows: the filter
  // cannot come out empty here.
  if (filtered) ApplyTopFilter(data, selectors, page);
}

void TopPerformersHeaderClick(const ViewData& data, const TopSelectors& selectors,
                              TopPerformersPage& page, int column) {
  const bool descending = column == page.sort_column ? !page.sort_descending : true;
  SortTopPerformers(data, selectors, page, column, descending);
}

int TopPlayerOfRow(const GridModel& grid, int row) {
  if (row < 1 || row >= grid.RowCount()) return 0;
  return static_cast<int>(grid.RowKey(row, kTopPlayerKey));
}

const std::string& TopColumnKey(int column) {
  static const std::string kNone;
  if (column < 0 || column >= kTopColumns) return kNone;
  return kColumnKeys[column];
}

int TopColumnOfKey(const std::string& key) {
  const std::string wanted = base::LowerCase(base::Trim(key));
  for (int c = 0; c < kTopColumns; ++c) {
    if (kColumnKeys[c] == wanted) return c;
  }
  int found = -1;
  for (int c = 0; c < kTopColumns; ++c) {
    if (base::LowerCase(kTopHeaders[c]) != wanted) continue;
    if (found >= 0) return -1;
    found = c;
  }
  return found;
}

}  // namespace scrimlet::views
