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
  // An int takes at most 11 characters.
  char digits[24];
  char* end = std::to_chars(digits, digits + 11, a).ptr;
  *end++ = '-';
  end = std::to_chars(end, end + 11, b).ptr;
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

// The pair columns and the two statistics each shows.
struct PairColumn {
  int column;
  int first_slot;
  int second_slot;  // added to the first for the extra points tried
};
constexpr PairColumn kPairColumns[] = {
    {kTopExtraPointsColumn, nfldata::kSlotExtraPointsMade, nfldata::kSlotExtraPointsMissed},
    {kTopPuntsColumn, nfldata::kSlotPunts, nfldata::kSlotPuntingYards},
    {kTopTacklesColumn, nfldata::kSlotDefensiveTackles, nfldata::kSlotDefensiveAssists},
    {kTopSacksColumn, nfldata::kSlotSacks, nfldata::kSlotSackYards},
};

bool IsPairColumn(int column) {
  return column == kTopExtraPointsColumn || column == kTopPuntsColumn ||
         column == kTopTacklesColumn || column == kTopSacksColumn;
}

// The text of a pair: "3-4"; sacks kept doubled as "1.5-7.0".
void WritePairOf(const TopPerformerRow& row, int column, std::string& text) {
  const size_t c = static_cast<size_t>(column);
  if (column == kTopSacksColumn && row.half_sacks) {
    text.clear();
    AppendHalf(text, row.first[c]);
    text += '-';
    AppendHalf(text, row.second[c]);
    return;
  }
  WritePair(text, row.first[c], row.second[c]);
}

// The "Scores" text of a player from the plays he takes part in (or more):
// his scoring plays' codes, then his field goals, a miss in red with
// `markup`.
void WriteScoresOf(std::span<const nfldata::ScoringPlay> plays, int week, int player, bool markup,
                   std::string& text) {
  text.clear();
  if (player < 1 || plays.empty()) return;
  text = nfldata::ScoringPlayCodes(plays, week, player, 0, 0, false);
  bool first = true;
  for (int distance : nfldata::FieldGoalDistances(plays, week, player)) {
    text += first ? "FGs:" : ",";
    first = false;
    const std::string yards = std::to_string(distance);
    text += distance < 0 && markup ? "<font color=\"clRed\">" + yards + "</font>" : yards;
  }
}

// What every row of one paint shares: the owners of the week, each
// player's scoring plays of the week, and the game status texts, which
// depend only on the team and the side of the ball.
class RowWriter {
 public:
  RowWriter(const ViewData& data, GridModel& grid)
      : data_(data), owners_(data), grid_(grid), stat_texts_(data) {
    IndexPlays();
  }

  // List row `row` for `r`.
  void Write(int row, const TopPerformerRow& r);
  void WriteScores(int player, bool markup, std::string& text) const;
  // The status column's markup, which depends only on the team and the
  // side of the ball.
  const std::string& StatusMarkup(int team, int player);

 private:
  void IndexPlays();
  std::span<const nfldata::ScoringPlay> PlaysOf(int player) const;
  bool OnMyFranchise(std::span<const int> entries) const;
  void Paint(std::span<Cell> cells, bool mine, int game_status) const;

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
  std::array<std::string, 2 * (nfldata::kMaxTeams + 1)> status_markup_;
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

const std::string& RowWriter::StatusMarkup(int team, int player) {
  const bool defender =
      player != 0 && nfldata::IsDefensivePosition(data_.nfl.players[player].position);
  // Every team outside the table has the same text: a bye.
  if (team < 1 || team > nfldata::kMaxTeams) team = 0;
  const size_t at = static_cast<size_t>(2 * team + (defender ? 1 : 0));
  if (!status_made_[at]) {
    status_markup_[at] = GameStatusOf(data_, team, player, true).Markup();
    status_made_[at] = true;
  }
  return status_markup_[at];
}

void RowWriter::WriteScores(int player, bool markup, std::string& text) const {
  WriteScoresOf(PlaysOf(player), data_.week, player, markup, text);
}

void RowWriter::Write(int row, const TopPerformerRow& r) {
  const nfldata::PlayerTable& players = data_.nfl.players;
  const int player = r.player;
  GridModel& g = grid_;
  const std::span<Cell> cells = g.WritableRow(row);
  cells[kTopPosColumn].text = nfldata::PositionOf(r.position).display_abbreviation;
  std::string& name = cells[kTopPlayerColumn].text;
  name = base::EscapeHtml(
      nfldata::PlayerName(players, player, nfldata::kNameFirstLast, 0, false, false, false));
  if (TeamHasBallFor(data_, r.team, player)) name += "<IMG src=\"possession.gif\">";
  cells[kTopTeamColumn].text = nfldata::ProTeam(r.team).display_abbreviation;
  g.SetRowKey(row, kTopTeamKey, r.team);
  Cell& points = cells[kTopPointsColumn];
  points.text = base::FormatFixed(r.points, g.float_decimals);
  stat_texts_.Write(player, points.comment.Edit());
  cells[kTopStatusColumn].text = StatusMarkup(r.team, player);
  const std::span<const int> entries = owners_.EntriesOf(player);
  Cell& franchise = cells[kTopFranchiseColumn];
  franchise.text = OwnerMarkText(data_, entries);
  if (data_.league.settings.rosters_per_player > 1) {
    std::string names = OwnerNamesText(data_, entries);
    if (names.find('\r') != std::string::npos) franchise.comment = std::move(names);
  }
  for (const SlotColumn& s : kSlotColumns) {
    char digits[12];
    char* end =
        std::to_chars(digits, digits + sizeof digits, r.first[static_cast<size_t>(s.column)]).ptr;
    cells[s.column].text.assign(digits, end);
  }
  for (const PairColumn& p : kPairColumns) WritePairOf(r, p.column, cells[p.column].text);
  WriteScores(player, true, cells[kTopScoresColumn].text);
  g.SetInt(kTopPlayerIdColumn, row, player);
  g.SetRowKey(row, kTopPlayerKey, player);
  Paint(cells, OnMyFranchise(entries), r.game_status);
}

// FranchiseHoldsPlayer, for the player's entries of the week.
bool RowWriter::OnMyFranchise(std::span<const int> entries) const {
  if (data_.my_franchise < 1) return false;
  for (int index : entries) {
    if (data_.league.starters[index].franchise == data_.my_franchise) return true;
  }
  return false;
}

void RowWriter::Paint(std::span<Cell> cells, bool mine, int game_status) const {
  OptionalColour background;
  if (mine) background = colours::kMoneyGreen;
  if (game_status == nfldata::kGameInProgress) background = colours::kYellow;
  if (game_status == nfldata::kGameOtherStatus) background = colours::kTooltip;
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

// The row order of a sort: indices into the rows. Ties are ordered by
// what the rows hold, not by where they stood, so that a rebuild puts them
// back in the same order.
std::vector<size_t> SortedOrder(const ViewData& data, const std::vector<TopPerformerRow>& rows,
                                int column, bool descending) {
  std::vector<SortKey> keys(rows.size());
  std::vector<std::string> texts;
  bool numeric = true;
  if (TopNumberColumn(column) || IsPairColumn(column)) {
    for (size_t i = 0; i < rows.size(); ++i) {
      SortKey& key = keys[i];
      key.numeric = true;
      if (IsPairColumn(column)) {
        const size_t c = static_cast<size_t>(column);
        const double scale = column == kTopSacksColumn && rows[i].half_sacks ? 0.5 : 1.0;
        key.first = rows[i].first[c] * scale;
        key.second = rows[i].second[c] * scale;
      } else {
        key.first = TopCellNumber(rows[i], column);
      }
    }
  } else {
    // A column of texts sorts by their numbers when every text that is
    // not empty starts with one ("12:34 Q2 (...)").
    texts.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      texts[i] = base::Trim(TopCellText(data, rows[i], column));
      ReadNumericKey(texts[i], keys[i]);
      if (!keys[i].numeric && !texts[i].empty()) numeric = false;
    }
    if (!numeric) {
      for (std::string& text : texts) text = base::UpperCase(text);
    }
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    keys[i].points = rows[i].points;
    keys[i].player = rows[i].player;
    keys[i].row = static_cast<int>(i);
  }
  auto ties = [](const SortKey& a, const SortKey& b) {
    if (a.points != b.points) return a.points > b.points;
    return a.player < b.player;
  };
  std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
    int c = 0;
    if (numeric) {
      c = CompareNumbers(a, b);
    } else {
      c = texts[static_cast<size_t>(a.row)].compare(texts[static_cast<size_t>(b.row)]);
    }
    if (c != 0) return descending ? c > 0 : c < 0;
    return ties(a, b);
  });
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) order[i] = static_cast<size_t>(keys[i].row);
  return order;
}

// Orders the rows by the column.
void SortRows(const ViewData& data, TopPerformersPage& page, int column, bool descending) {
  page.sort_column = column;
  page.sort_descending = descending;
  page.order = SortedOrder(data, page.rows, column, descending);
}

// The upper-case, trimmed texts a selection lets through: the selected
// positions with the positions the league groups into each.
std::vector<std::string> PositionChoices(const ViewData& data,
                                         const std::vector<std::string>& items,
                                         const std::vector<int>& rows) {
  std::vector<std::string> choices;
  for (int row : rows) {
    if (row < 1 || row >= static_cast<int>(items.size())) continue;
    const std::string text = base::Trim(items[static_cast<size_t>(row)]);
    choices.push_back(base::UpperCase(text));
    for (int p = 1; p <= nfldata::kLastPosition; ++p) {
      if (base::Trim(nfldata::PositionOf(p).display_abbreviation) != text) continue;
      for (int q = 1; q <= nfldata::kLastPosition; ++q) {
        if (data.league.settings.lineup_rules[static_cast<size_t>(q)].lineup_group == p) {
          choices.push_back(
              base::UpperCase(base::Trim(nfldata::PositionOf(q).display_abbreviation)));
        }
      }
    }
  }
  return choices;
}

// The teams of the selected games, as the "Team" column names them.
std::vector<std::string> TeamChoices(const std::vector<std::string>& items,
                                     const std::vector<int>& rows) {
  std::vector<std::string> choices;
  for (int row : rows) {
    if (row < 1 || row >= static_cast<int>(items.size())) continue;
    const std::string& text = items[static_cast<size_t>(row)];
    const size_t at = text.find('@');
    if (at == std::string::npos) continue;
    for (const std::string& team :
         {base::Trim(text.substr(0, at)), base::Trim(text.substr(at + 1))}) {
      choices.push_back(base::UpperCase(team));
    }
  }
  return choices;
}

bool Chosen(const std::vector<std::string>& choices, const char* text) {
  if (choices.empty()) return true;
  const std::string value = base::UpperCase(base::TrimView(text));
  return std::find(choices.begin(), choices.end(), value) != choices.end();
}

void SelectAll(int count, std::vector<int>& rows) {
  rows.clear();
  for (int r = 1; r < count; ++r) rows.push_back(r);
}

void ShowEveryRow(TopPerformersPage& page) { page.shown = page.order; }

}  // namespace

void CollectTopPerformerRows(const ViewData& data, std::vector<TopPerformerRow>& rows) {
  rows.clear();
  const int decimals = std::clamp(data.league.settings.precision, 0, 15);
  ForEachRow(data, [&](int player, const nfldata::StatLine& line, int team, bool team_line) {
    TopPerformerRow& row = rows.emplace_back();
    row.player = player;
    row.team = team;
    row.team_line = team_line;
    row.position = data.nfl.players[player].position;
    row.points = base::RoundAsShown(WeekPointsOf(data, player), decimals);
    row.game_status = line.game_status;
    for (const SlotColumn& s : kSlotColumns) {
      row.first[static_cast<size_t>(s.column)] = line.Slot(s.slot);
    }
    for (const PairColumn& p : kPairColumns) {
      const size_t c = static_cast<size_t>(p.column);
      row.first[c] = line.Slot(p.first_slot);
      row.second[c] = line.Slot(p.second_slot);
    }
    const size_t xp = static_cast<size_t>(kTopExtraPointsColumn);
    row.second[xp] += row.first[xp];  // made, tried
    row.half_sacks = !team_line && !(player >= kFirstTeamDefenseId && player <= kLastTeamDefenseId);
  });
}

void PaintTopPerformersGrid(const ViewData& data, const TopPerformersOptions& options,
                            TopPerformersPage& page) {
  // The list is painted into the grid it replaces: a week's list keeps its
  // length between updates, so its cells' memory is used again.
  GridModel& grid = page.grid;
  WriteHeader(data, static_cast<int>(page.shown.size()), grid);
  RowWriter writer(data, grid);
  int row = 0;
  for (size_t i : page.shown) writer.Write(++row, page.rows[i]);
  ShowColumnGroups(options, grid);
  const int column = page.sort_column;
  grid.SetText(
      column, 0,
      std::string(kTopHeaders[column]) +
          (page.sort_descending ? "<IMG src=\"sort_down.gif\">" : "<IMG src=\"sort_up.gif\">"));
}

bool TopNumberColumn(int column) {
  return column == kTopPointsColumn || column == kTopPlayerIdColumn || IsSlotColumn(column);
}

double TopCellNumber(const TopPerformerRow& row, int column) {
  if (column == kTopPointsColumn) return row.points;
  if (column == kTopPlayerIdColumn) return row.player;
  if (column < 0 || column >= kTopColumns) return 0;
  return row.first[static_cast<size_t>(column)];
}

std::string TopCellText(const ViewData& data, const TopPerformerRow& row, int column) {
  std::string text;
  switch (column) {
    case kTopPosColumn:
      return base::Trim(nfldata::PositionOf(row.position).display_abbreviation);
    case kTopPlayerColumn:
      return nfldata::PlayerName(data.nfl.players, row.player, nfldata::kNameFirstLast, 0, false,
                                 false, false);
    case kTopTeamColumn:
      return base::Trim(nfldata::ProTeam(row.team).display_abbreviation);
    case kTopPointsColumn:
      return base::FormatFixed(row.points, std::clamp(data.league.settings.precision, 0, 15));
    case kTopStatusColumn:
      return GameStatusOf(data, row.team, row.player, true).Plain();
    case kTopFranchiseColumn:
      return OwnerMarkPlain(data, EntriesOfPlayer(data, row.player));
    case kTopScoresColumn:
      WriteScoresOf(data.stats.plays, data.week, row.player, false, text);
      return text;
    default:
      break;
  }
  if (IsPairColumn(column)) {
    WritePairOf(row, column, text);
    return text;
  }
  return std::to_string(static_cast<long long>(TopCellNumber(row, column)));
}

const TopPerformerRow* TopRowAt(const TopPerformersPage& page, int row) {
  if (row < 1 || static_cast<size_t>(row) > page.shown.size()) return nullptr;
  return &page.rows[page.shown[static_cast<size_t>(row - 1)]];
}

bool BuildTopPerformers(const ViewData& data, const TopPerformersOptions& options,
                        const TopSelectors& selectors, TopPerformersPage& page) {
  CollectTopPerformerRows(data, page.rows);
  SortRows(data, page, std::clamp(page.sort_column, 0, kTopColumns - 1), page.sort_descending);
  return ApplyTopFilter(data, options, selectors, page);
}

void ShowColumnGroups(const TopPerformersOptions& options, GridModel& grid) {
  for (int c = 0; c < grid.ColumnCount(); ++c) grid.SetColumnWidth(c, -1);
  for (const ColumnGroup& group : kGroups) {
    if (options.*group.shown) continue;
    for (int c = group.first; c <= group.last; ++c) grid.HideColumn(c);
  }
  grid.HideColumn(kTopPlayerIdColumn);
}

bool ApplyTopFilter(const ViewData& data, const TopPerformersOptions& options,
                    const TopSelectors& selectors, TopPerformersPage& page) {
  bool reset = false;
  const std::vector<std::string> positions =
      PositionChoices(data, selectors.positions, page.position_rows);
  const std::vector<std::string> teams = TeamChoices(selectors.games, page.game_rows);
  // A list of one player is left whole.
  if (page.rows.size() <= 1 || (positions.empty() && teams.empty())) {
    ShowEveryRow(page);
  } else {
    page.shown.clear();
    for (size_t i : page.order) {
      const TopPerformerRow& row = page.rows[i];
      if (Chosen(positions, nfldata::PositionOf(row.position).display_abbreviation.c_str()) &&
          Chosen(teams, nfldata::ProTeam(row.team).display_abbreviation.c_str())) {
        page.shown.push_back(i);
      }
    }
    if (page.shown.empty()) {
      ShowEveryRow(page);
      SelectAll(static_cast<int>(selectors.positions.size()), page.position_rows);
      SelectAll(static_cast<int>(selectors.games.size()), page.game_rows);
      reset = true;
    }
  }
  PaintTopPerformersGrid(data, options, page);
  return reset;
}

void SortTopPerformers(const ViewData& data, const TopPerformersOptions& options,
                       const TopSelectors& selectors, TopPerformersPage& page, int column,
                       bool descending) {
  if (column < 0 || column >= kTopColumns) return;
  SortRows(data, page, column, descending);
  // The same selection over the same rows leaves the same rows: it cannot
  // come out empty here.
  ApplyTopFilter(data, options, selectors, page);
}

void TopPerformersHeaderClick(const ViewData& data, const TopPerformersOptions& options,
                              const TopSelectors& selectors, TopPerformersPage& page, int column) {
  const bool descending = column == page.sort_column ? !page.sort_descending : true;
  SortTopPerformers(data, options, selectors, page, column, descending);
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
