/*
 * Builds the NFL Games page: a games grid with two rows per game of the week (away, then home),
 * followed by one row per bye team, and a players grid with one block of columns per team of the
 * selected game. NflGameRows gathers the rows into page.rows, and PaintNflGamesGrid paints them
 * into page.games_unselected. PaintGamesGrid then copies that into page.games and adds the
 * selection and the borders. NflGamesGridClick maps a clicked row back to its teams through
 * NflTeamOfRow and rebuilds page.players with BuildTeamBlock. Because page.rows is the only map
 * from grid rows to teams, it must be rebuilt before any click or row lookup.
 */
#include "views/nfl_games.h"

#include <algorithm>
#include <vector>

#include "base/calendar.h"
#include "base/html_text.h"
#include "base/seasons.h"
#include "base/text.h"
#include "nfldata/player_name.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"
#include "scoring/player_points.h"

namespace scrimlet::views {

namespace {

constexpr int kQuarters = 4;
// The players grid keeps row 0 for the team and score and row 1 for the column headers; players
// start at row 2.
constexpr int kPlayersFixedRows = 2;
// A bye team's name.
const Colour kGrey = Colour::Rgb(0x808080);
// The font colour of a team name or situation that is not in the red zone.
const Colour kBlack = Colour::Rgb(0x000000);

// Indexed by the games grid's column constants; the four numbered headers are the quarters.
const char* const kGamesHeaders[kNflGamesColumns] = {"NFL Team", "1",   "2",  "3",
                                                     "4",        "Pts", "ID", "Status"};
const char* const kBlockHeaders[kNflBlockColumns] = {"Pos", "Player", "Pts", "PID", "Franchise"};

// Gives 0 when the team has no game state.
int PeriodOf(const ViewData& data, int team) {
  const nfldata::TeamGameState* state = GameStateOf(data, team);
  return state == nullptr ? 0 : state->period;
}

// Gives 0 when the team has no stat line, so a team without data shows a score of 0.
int TeamPoints(const ViewData& data, int team) {
  const nfldata::StatLine* line = TeamLineOf(data, team);
  return line == nullptr ? 0 : line->Slot(nfldata::kSlotPointsScored);
}

// A game counts as final only when that team's stat line says so.
bool GameFinal(const ViewData& data, int team) {
  const nfldata::StatLine* line = TeamLineOf(data, team);
  return line != nullptr && line->game_status == nfldata::kGameFinal;
}

// A name as the scoring summary shows it: first name and last name, no
// marks, as markup; empty for no player.
std::string SummaryName(const ViewData& data, int player) {
  if (player == 0) return std::string();
  return base::EscapeHtml(nfldata::PlayerName(data.nfl.players, player, nfldata::kNameFirstLast, 0,
                                              false, false, false));
}

// What a play adds after the scorer and the length.
std::string PlayText(const ViewData& data, const nfldata::ScoringPlay& play) {
  // Any play type not listed gives an empty text.
  switch (play.play_type) {
    case nfldata::kPlayPassingTd:
      return "Pass to " + SummaryName(data, play.receiver);
    case nfldata::kPlayRushingTd:
      return "Rush";
    case nfldata::kPlayPuntReturnTd:
      return "Punt Return";
    case nfldata::kPlayKickoffReturnTd:
      return "Kickoff Return";
    case nfldata::kPlayInterceptionReturnTd:
      return "Interception";
    case nfldata::kPlayFumbleRecoveryTd:
      return "Fumble Recovery";
    case nfldata::kPlayOwnFumbleRecoveryTd:
      return "Own Fumble Recovery";
    case nfldata::kPlayBlockedFgTd:
      return "Blocked FG Return";
    case nfldata::kPlayBlockedPuntTd:
      return "Blocked Punt Return";
    case nfldata::kPlaySafety:
      return "Safety";
    case nfldata::kPlayFieldGoal:
      return "Field Goal";
    case nfldata::kPlayTwoPointReturn:
      return "Defensive Conversion Return";
    default:
      return std::string();
  }
}

// Returns the conversion in parentheses, with a leading space so it can be appended straight to
// the play text; empty when there was no conversion.
std::string ConversionText(const ViewData& data, const nfldata::ScoringPlay& play) {
  const std::string name = SummaryName(data, play.conversion_player);
  switch (play.conversion) {
    case nfldata::kXpMade:
      return " (" + name + " kick)";
    case nfldata::kXpMissed:
      return " (" + name + " kick failed)";
    case nfldata::kTwoPointPass:
      return " (" + name + " pass to " + SummaryName(data, play.conversion_receiver) + ")";
    case nfldata::kTwoPointRush:
      return " (" + name + " rush)";
    default:
      return std::string();
  }
}

// The touchdown check depends on every touchdown type lying between kPlayPassingTd and
// kPlayMissedFgReturnTd in the enum. A passing touchdown with a made kick gives 6 + 1 = 7; one
// with a two-point rush gives 8; a field goal gives 3.
int PlayPoints(const nfldata::ScoringPlay& play) {
  int points = 0;
  if (play.play_type >= nfldata::kPlayPassingTd &&
      play.play_type <= nfldata::kPlayMissedFgReturnTd) {
    points = 6;
  } else if (play.play_type == nfldata::kPlaySafety ||
             play.play_type == nfldata::kPlayTwoPointReturn) {
    points = 2;
  } else if (play.play_type == nfldata::kPlayFieldGoal) {
    points = 3;
  }
  if (play.conversion == nfldata::kXpMade) points += 1;
  if (play.conversion == nfldata::kTwoPointPass || play.conversion == nfldata::kTwoPointRush) {
    points += 2;
  }
  return points;
}

// The team's plays of the week that count (a missed kick's length is
// negative), in list order.
template <typename Visit>
void ForEachCountingPlay(const ViewData& data, int team, Visit visit) {
  // A team number below 1 visits nothing, so the summary comes out empty and every quarter stays
  // 0.
  if (team < 1) return;
  for (const nfldata::ScoringPlay& play : data.stats.plays) {
    if (play.week != data.week || play.team != team || play.length < 0) continue;
    visit(play);
  }
}

// The week's games in kickoff order, ties by home team: (away, home).
std::vector<std::pair<int, int>> GamesOfWeek(const ViewData& data) {
  const base::SeasonCalendar& calendar = base::SeasonCalendar::Get();
  std::vector<const nfldata::ScheduleGame*> games;
  for (const nfldata::ScheduleGame& game : data.nfl.schedule) {
    if (calendar.InWeek(data.season, data.week, false, game.kickoff)) games.push_back(&game);
  }
  // The stable sort orders by kickoff, then by home team number, so games kicking off together
  // keep a fixed order between refreshes.
  std::stable_sort(games.begin(), games.end(), [](const auto* a, const auto* b) {
    if (a->kickoff != b->kickoff) return a->kickoff < b->kickoff;
    return a->home_team < b->home_team;
  });
  std::vector<std::pair<int, int>> pairs;
  for (const nfldata::ScheduleGame* game : games)
    pairs.emplace_back(game->away_team, game->home_team);
  return pairs;
}

// The header row, with the decimals of the league.
GridModel GamesGridWithHeader() {
  // The header cells of the quarter and points columns are right-aligned to match the numbers
  // under them.
  GridModel grid(kNflGamesColumns, 1);
  grid.fixed_rows = 1;
  for (int c = 0; c < kNflGamesColumns; ++c) {
    Cell& header = grid.At(c, 0);
    header.text = kGamesHeaders[c];
    header.background = colours::kButtonFace;
    if (c >= kFirstQuarterColumn && c <= kNflPointsColumn) header.align = Align::kRight;
  }
  return grid;
}

// A quarter of 0 asks ScoringSummaryText for every quarter's plays.
NflTeamLine TeamLineOfGame(const ViewData& data, int team) {
  NflTeamLine line;
  line.team = team;
  line.points = TeamPoints(data, team);
  line.quarters = QuarterPoints(data, team);
  line.has_ball = TeamHasBallFor(data, team, 0);
  line.red_zone = line.has_ball && TeamInRedZoneFor(data, team, 0);
  line.scoring_summary = ScoringSummaryText(data, team, 0);
  return line;
}

NflGameRow GameRowOf(const ViewData& data, int away, int home) {
  NflGameRow game;
  game.away = TeamLineOfGame(data, away);
  game.home = TeamLineOfGame(data, home);
  // The game state comes from the away team alone: final when its line is final, in progress once
  // its period has started. Otherwise the default state is kept.
  if (GameFinal(data, away)) {
    game.state = NflGameState::kFinal;
  } else if (PeriodOf(data, away) != nfldata::kPeriodNotStarted) {
    game.state = NflGameState::kInProgress;
  }
  game.status = GameStatusOf(data, away, 0, false);
  // The situation line comes from the home team: "Unofficial" once the period is final, the game
  // situation in parentheses while it is under way, and nothing before kickoff.
  const int period = PeriodOf(data, home);
  if (period == nfldata::kPeriodFinal) {
    game.situation = "Unofficial";
  } else if (period != nfldata::kPeriodNotStarted) {
    game.situation = "(" + GameStatusOf(data, home, 0, true).situation.value_or("") + ")";
  }
  game.situation_red = game.home.red_zone;
  return game;
}

// The cells both rows of a game share: name with the possession mark,
// points with the scoring summary, points by quarter and the team number.
void PaintTeamRow(const NflTeamLine& line, int row, GridModel& grid) {
  Cell& name = grid.At(kNflTeamColumn, row);
  name.text = nfldata::ProTeam(line.team).name;
  // The possession mark is markup appended after the name, so the cell text is no longer the plain
  // team name.
  if (line.has_ball) name.text += " <IMG src=\"possession.gif\">";
  name.font_colour = line.red_zone ? colours::kRed : kBlack;
  grid.SetInt(kNflPointsColumn, row, line.points);
  // The scoring summary, one play per line separated by '\r', becomes the comment on the points
  // cell.
  grid.At(kNflPointsColumn, row).comment = line.scoring_summary;
  for (int q = 0; q < kQuarters; ++q) {
    grid.SetInt(kFirstQuarterColumn + q, row, line.quarters[static_cast<size_t>(q)]);
  }
  for (int c = kFirstQuarterColumn; c <= kNflPointsColumn; ++c)
    grid.At(c, row).align = Align::kRight;
  grid.SetInt(kTeamIdColumn, row, line.team);
}

// The two rows of a game from `row` on: the leader bold, the background
// by the state of the game.
void PaintGameRows(const NflGameRow& game, int row, GridModel& grid) {
  PaintTeamRow(game.away, row, grid);
  PaintTeamRow(game.home, row + 1, grid);
  grid.SetText(kGameStatusColumn, row, game.status.Markup());
  if (!game.situation.empty()) {
    Cell& status = grid.At(kGameStatusColumn, row + 1);
    status.text = game.situation;
    status.font_colour = game.situation_red ? colours::kRed : kBlack;
  }
  // A tie leaves both rows plain; otherwise the leader's name and points become bold.
  if (game.away.points != game.home.points) {
    const int leader = game.away.points > game.home.points ? row : row + 1;
    grid.At(kNflTeamColumn, leader).bold = true;
    grid.At(kNflPointsColumn, leader).bold = true;
  }
  // The tooltip colour marks a game that has not started, the window colour a final game, and
  // money green a game in progress.
  Colour background = colours::kTooltip;
  if (game.state == NflGameState::kFinal) {
    background = colours::kWindow;
  } else if (game.state == NflGameState::kInProgress) {
    background = colours::kMoneyGreen;
  }
  for (int r = row; r <= row + 1; ++r) {
    for (int c = kNflTeamColumn; c <= kNflPointsColumn; ++c) grid.At(c, r).background = background;
  }
}

void WriteByeRow(int team, int row, GridModel& grid) {
  Cell& name = grid.At(kNflTeamColumn, row);
  name.text = nfldata::ProTeam(team).name;
  name.font_colour = kGrey;
  grid.SetInt(kTeamIdColumn, row, team);
  grid.SetText(kGameStatusColumn, row, "<i>BYE</i>");
}

// The team ID column is always hidden, and the quarter columns are hidden unless show_quarters is
// set.
void HideGamesColumns(const NflGamesOptions& options, GridModel& grid) {
  grid.HideColumn(kTeamIdColumn);
  if (options.show_quarters) return;
  for (int c = kFirstQuarterColumn; c <= kLastQuarterColumn; ++c) grid.HideColumn(c);
}

// The selection and the borders that frame each game.
void PaintGamesGrid(NflGamesPage& page) {
  GridModel& grid = page.games;
  // Starting from the unselected copy each time means an earlier selection's colour never lingers.
  grid = page.games_unselected;
  const int selected = page.selected_game_row;
  for (int row = 1; row < grid.RowCount(); ++row) {
    // selected_game_row is the away row, so the selection colours that row and the home row below
    // it.
    if (selected > 0 && (row == selected || row == selected + 1)) {
      for (int c = kNflTeamColumn; c <= kNflPointsColumn; ++c) {
        grid.At(c, row).background = colours::kSkyBlue;
      }
    }
    for (int c = 0; c < kNflGamesColumns; ++c) {
      Borders& b = grid.BordersAt(c, row);
      b = Borders();
      // Odd rows hold away teams and get a top border; even rows hold home teams and get a bottom
      // border. This frames each game as a pair.
      if (row % 2 == 1) {
        b.top = true;
      } else {
        b.bottom = true;
      }
      b.left = c == kNflTeamColumn || c == kFirstQuarterColumn;
      b.right = (c >= kFirstQuarterColumn && c <= kNflPointsColumn) || c == kGameStatusColumn;
    }
  }
}

// Whether the player counts as having statistics this week: he played,
// or he is a team unit, whose numbers are his team's.
bool HasStatistics(const ViewData& data, int player) {
  // Team units always count as having statistics, without looking at games played.
  if (player >= nfldata::kFirstTeamUnitId && player <= nfldata::kLastTeamUnitId) return true;
  const nfldata::StatLine* line = PlayerLineOf(data, player);
  return line != nullptr && line->Slot(nfldata::kSlotGamesPlayed) > 0;
}

// The team's players, those with statistics first, each part in position
// order.
std::vector<int> BlockPlayers(const ViewData& data, int team) {
  std::vector<int> players;
  // Team numbers outside 1..kMaxTeams give an empty list.
  if (team < 1 || team > nfldata::kMaxTeams) return players;
  players = data.nfl.team_rosters[static_cast<size_t>(team)].player_ids;
  std::vector<std::pair<int, int>> keyed;  // (sort key, player)
  keyed.reserve(players.size());
  for (int id : players) {
    const int order = nfldata::PositionOf(data.nfl.players[id].position).display_order;
    // The key is the position's display order, plus 1000 for players without statistics. As long
    // as display orders stay below 1000, everyone with statistics comes first. The stable sort
    // keeps roster order among equal keys.
    keyed.emplace_back((HasStatistics(data, id) ? 0 : 1000) + order, id);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) players[i] = keyed[i].second;
  return players;
}

void EnsureRow(GridModel& grid, int row) {
  // This only grows the grid; it never shrinks it.
  if (row >= grid.RowCount()) grid.SetRowCount(row + 1);
}

// Rows 0 (team, score, the game status while the team has the ball) and 1
// (the headers) of the block at `column`.
void WriteBlockHeader(const ViewData& data, int team, int column, GridModel& players) {
  players.SetText(column + kNflBlockPos, 0, nfldata::ProTeam(team).name);
  // The team name spans the Pos and Player cells of row 0.
  players.Merge(column + kNflBlockPos, 0, 2, 1);
  players.SetInt(column + kNflBlockPts, 0, TeamPoints(data, team));
  players.At(column + kNflBlockPts, 0).align = Align::kRight;
  // The franchise cell of row 0 shows the game status only while this team has the ball.
  players.SetText(column + kNflBlockFranchise, 0,
                  TeamHasBallFor(data, team, 0) ? GameStatusText(data, team, 0, false) : "");
  for (int c = 0; c < kNflBlockColumns; ++c) {
    players.SetText(column + c, 1, kBlockHeaders[c]);
  }
  players.At(column + kNflBlockPts, 1).align = Align::kRight;
  // The header backgrounds cover every column of the grid, including the other block's columns.
  for (int c = 0; c < players.ColumnCount(); ++c) {
    players.At(c, 0).background = colours::kWindow;
    players.At(c, 1).background = colours::kButtonFace;
  }
}

// The background of a player's Pos, Player and Pts cells.
Colour PlayerColour(const ViewData& data, int player, bool has_statistics) {
  // Later checks override earlier ones: the game state first, then the grey for no statistics, and
  // finally money green for players the owner's franchise holds.
  Colour background = colours::kWindow;
  if (const nfldata::StatLine* line = PlayerLineOf(data, player); line != nullptr) {
    if (line->game_status == nfldata::kGameInProgress) {
      background = colours::kYellow;
    } else if (line->game_status != nfldata::kGameNotStarted) {
      background = colours::kTooltip;
    }
  }
  if (!has_statistics) background = colours::kButtonFace;
  if (FranchiseHoldsPlayer(data, data.my_franchise, player)) background = colours::kMoneyGreen;
  return background;
}

void WritePlayerRow(const ViewData& data, const NflGamesOptions& options, int player,
                    bool has_statistics, int column, int row, GridModel& players) {
  const nfldata::ProPlayer& record = data.nfl.players[player];
  players.SetText(column + kNflBlockPos, row,
                  nfldata::PositionOf(record.position).display_abbreviation);
  players.SetText(
      column + kNflBlockPlayer, row,
      base::EscapeHtml(nfldata::PlayerName(data.nfl.players, player, nfldata::kNameFirstLast, 0,
                                           options.show_jersey, false, true)) +
          InjuryMarkText(record.injury_status));
  players.SetFloat(column + kNflBlockPts, row, WeekPointsOf(data, player));
  players.At(column + kNflBlockPts, row).align = Align::kRight;
  // In the compact view the scoring lines become a comment on the points cell; in the detailed
  // view they get rows of their own below.
  if (!options.stats_detail) {
    players.At(column + kNflBlockPts, row).comment = StatLinesText(data, player);
  }
  players.SetInt(column + kNflBlockPid, row, player);
  // The key is stored per block, so FranchiseAtPlayersCell can recover the player from a row and a
  // block.
  players.SetRowKey(row, column / kNflBlockColumns, player);
  Cell& franchise = players.At(column + kNflBlockFranchise, row);
  franchise.text = OwnerMarkText(data, player);
  if (data.league.settings.rosters_per_player > 1) {
    const std::string names = OwnerNamesText(data, player);
    // The owners become a comment only when their text runs to more than one line.
    if (names.find('\r') != std::string::npos) franchise.comment = names;
  }
  const Colour background = PlayerColour(data, player, has_statistics);
  for (int c : {kNflBlockPos, kNflBlockPlayer, kNflBlockPts}) {
    players.At(column + c, row).background = background;
  }
  // In the detailed view the player row is bold, which sets it apart from his scoring-line rows.
  if (options.stats_detail) {
    for (int c : {kNflBlockPos, kNflBlockPlayer, kNflBlockPts, kNflBlockFranchise}) {
      players.At(column + c, row).bold = true;
    }
  }
}

// The player's scoring lines below his row; returns the last row written.
int WriteStatLineRows(const ViewData& data, int player, int column, int player_row,
                      GridModel& players) {
  int row = player_row;
  for (const scoring::StatPoint& line : data.book.stat_points.LinesOf(player)) {
    ++row;
    EnsureRow(players, row);
    Cell& text = players.At(column + kNflBlockPos, row);
    text.text = scoring::StatPointText(line, data.league.adjustments);
    text.align = Align::kRight;
    players.Merge(column + kNflBlockPos, row, 2, 1);
    players.SetFloat(column + kNflBlockPts, row, line.points);
    players.At(column + kNflBlockPts, row).align = Align::kRight;
    players.SetInt(column + kNflBlockPid, row, 0);
    for (int c : {kNflBlockPos, kNflBlockPlayer, kNflBlockPts}) {
      players.At(column + c, row).background = players.At(column + c, player_row).background;
    }
  }
  return row;
}

// Every cell gets a border of width 2. A left border goes on the first column of each block. In
// the detailed view a top border goes on each row whose PID cell in that block is nonzero, so each
// player and his scoring lines are framed together.
void DrawPlayersBorders(const NflGamesOptions& options, GridModel& players) {
  for (int r = 1; r < players.RowCount(); ++r) {
    for (int c = 0; c < players.ColumnCount(); ++c) {
      Borders& b = players.BordersAt(c, r);
      b = Borders();
      b.width = 2;
      b.left = c % kNflBlockColumns == 0;
      const int pid_column = (c / kNflBlockColumns) * kNflBlockColumns + kNflBlockPid;
      b.top = options.stats_detail && r >= 2 && players.Number(pid_column, r) != 0;
    }
  }
}

}  // namespace

std::string ScoringSummaryText(const ViewData& data, int team, int quarter) {
  std::string text;
  // A quarter of 0 lists every quarter and prefixes each play with "Qn"; otherwise only that
  // quarter's plays are listed. Plays are separated by '\r'.
  ForEachCountingPlay(data, team, [&](const nfldata::ScoringPlay& play) {
    const int q = nfldata::QuarterOf(play.game_time);
    if (quarter != 0 && quarter != q) return;
    if (!text.empty()) text += '\r';
    if (quarter == 0) text += "Q" + std::to_string(q) + " ";
    // The clock counts down to the end of the play's quarter. A play 130 seconds before that end
    // shows as "02:10".
    const int left = q * nfldata::kSecondsPerQuarter - play.game_time;
    text += " " + base::ZeroPad(left / 60, 2) + ":" + base::ZeroPad(left % 60, 2) + " ";
    text += SummaryName(data, play.scorer) + " " + std::to_string(play.length) + "yd ";
    text += PlayText(data, play);
    text += ConversionText(data, play);
  });
  return text;
}

std::array<int, 4> QuarterPoints(const ViewData& data, int team) {
  std::array<int, kQuarters> points{};
  ForEachCountingPlay(data, team, [&](const nfldata::ScoringPlay& play) {
    const int q = nfldata::QuarterOf(play.game_time);
    // Plays outside quarters 1 to 4 are left out of every quarter total.
    if (q >= 1 && q <= kQuarters) points[static_cast<size_t>(q - 1)] += PlayPoints(play);
  });
  return points;
}

NflGamesRows NflGameRows(const ViewData& data) {
  NflGamesRows rows;
  for (const auto& [away, home] : GamesOfWeek(data))
    rows.games.push_back(GameRowOf(data, away, home));
  // Bye teams are found by checking every team of the season against the current week, and they
  // are listed in team number order.
  for (int team = 1; team <= base::TeamsInSeason(data.season); ++team) {
    if (nfldata::ByeWeek(data.nfl, team, data.season) == data.week) rows.byes.push_back(team);
  }
  return rows;
}

GridModel PaintNflGamesGrid(const NflGamesOptions& options, const NflGamesRows& rows) {
  GridModel grid = GamesGridWithHeader();
  // Two rows per game, one per bye, plus the header. 14 games and 4 byes give 33 rows.
  grid.SetRowCount(static_cast<int>(2 * rows.games.size() + rows.byes.size()) + 1);
  int row = 0;
  for (const NflGameRow& game : rows.games) {
    PaintGameRows(game, row + 1, grid);
    row += 2;
  }
  // `row` holds the last row filled, so the pre-increment puts the first bye just after the last
  // game.
  for (int team : rows.byes) WriteByeRow(team, ++row, grid);
  grid.AutoSizeColumns();
  // Columns are hidden after sizing, so hidden columns still get a width.
  HideGamesColumns(options, grid);
  return grid;
}

// Reverses the layout of PaintNflGamesGrid. With 3 games and 2 byes, row 5 is index 4, which is
// game 2's away team; row 7 is index 6, which is the first bye. Rows past the end, and row 0, give
// 0.
int NflTeamOfRow(const NflGamesRows& rows, int row) {
  if (row < 1) return 0;
  const size_t index = static_cast<size_t>(row - 1);
  if (index < 2 * rows.games.size()) {
    const NflGameRow& game = rows.games[index / 2];
    return index % 2 == 0 ? game.away.team : game.home.team;
  }
  const size_t bye = index - 2 * rows.games.size();
  return bye < rows.byes.size() ? rows.byes[bye] : 0;
}

void BuildNFLGamesGrid(const ViewData& data, const NflGamesOptions& options, NflGamesPage& page) {
  page.rows = NflGameRows(data);
  page.games_unselected = PaintNflGamesGrid(options, page.rows);
  PaintGamesGrid(page);
  // Replaying a click on the stored selection rebuilds the players blocks for the new data. When
  // nothing is selected (row 0) the click returns early, and page.players is left as it was.
  NflGamesGridClick(data, options, page, CellRef{page.selected_game_row, kNflTeamColumn});
}

void BuildTeamBlock(const ViewData& data, const NflGamesOptions& options, int team, int block,
                    GridModel& players) {
  // `block` is 1-based, so block 2 starts kNflBlockColumns columns to the right of block 1.
  const int column = (block - 1) * kNflBlockColumns;
  players.fixed_rows = kPlayersFixedRows;
  // The league's precision is clamped to 0..15 decimals.
  players.float_decimals = std::clamp(data.league.settings.precision, 0, 15);
  players.Resize(block * kNflBlockColumns, std::max(players.RowCount(), kPlayersFixedRows));
  // Only this block's columns are cleared, so the other block's players survive.
  players.ClearColumns(column, column + kNflBlockColumns - 1);
  WriteBlockHeader(data, team, column, players);

  // Row 1 is the header row, so the first player lands on row 2.
  int row = 1;
  for (int id : BlockPlayers(data, team)) {
    const bool has_statistics = HasStatistics(data, id);
    if (options.only_players_with_stats && !has_statistics) continue;
    ++row;
    EnsureRow(players, row);
    WritePlayerRow(data, options, id, has_statistics, column, row, players);
    if (options.stats_detail) row = WriteStatLineRows(data, id, column, row, players);
  }
  // Block 1 sets the row count exactly, which can shrink the grid. Block 2 can only grow it, so
  // the grid fits the longer of the two blocks.
  if (block == 1 || row + 1 > players.RowCount()) players.SetRowCount(row + 1);
  players.AutoSizeColumns();
  for (int c = 0; c < players.ColumnCount(); ++c) {
    const std::string& header = players.Text(c, 1);
    // Columns are hidden by their header text in row 1: PID always, and Franchise unless the
    // option asks for it.
    if (header == "PID" || (!options.franchise && header == "Franchise")) players.HideColumn(c);
  }
  DrawPlayersBorders(options, players);
}

void NflGamesGridClick(const ViewData& data, const NflGamesOptions& options, NflGamesPage& page,
                       CellRef cell) {
  const int row = cell.row;
  // Header clicks and clicks on the team ID column change nothing.
  if (row <= 0 || cell.column == kTeamIdColumn) return;
  // An even (home) row maps back to the away row above it, so clicking either team shows the same
  // game.
  const int away_row = row % 2 == 1 ? row : row - 1;
  auto team_of = [&page](int r) { return NflTeamOfRow(page.rows, r); };
  // A fresh players grid on each click means neither block keeps anything from the previous game.
  page.players = GridModel(kNflBlockColumns, kPlayersFixedRows);
  // A row past the end (a week with fewer games than the selection) names
  // no team: the blocks stay empty.
  if (team_of(away_row) != 0) BuildTeamBlock(data, options, team_of(away_row), 1, page.players);
  if (team_of(away_row) != 0 && team_of(away_row + 1) != 0) {
    BuildTeamBlock(data, options, team_of(away_row + 1), 2, page.players);
  }
  // The row is stored even when it names no team, and the games grid is repainted with it.
  page.selected_game_row = away_row;
  PaintGamesGrid(page);
}

int NflGamesRowOfTeam(const NflGamesPage& page, int team) {
  const int rows = static_cast<int>(2 * page.rows.games.size() + page.rows.byes.size());
  // Gives the first row that holds the team, or 0 when the team has neither a game nor a bye this
  // week.
  for (int row = 1; row <= rows; ++row) {
    if (NflTeamOfRow(page.rows, row) == team) return row;
  }
  return 0;
}

int FranchiseAtPlayersCell(const ViewData& data, const GridModel& players, CellRef cell) {
  // Only franchise cells below the two fixed rows can name a franchise; any other cell gives 0.
  if (cell.row < kPlayersFixedRows || cell.column < 0 ||
      cell.column % kNflBlockColumns != kNflBlockFranchise) {
    return 0;
  }
  const int player = static_cast<int>(players.RowKey(cell.row, cell.column / kNflBlockColumns));
  // A row key of 0 names no player, so it also gives 0.
  return player == 0 ? 0 : MarkedOwner(data, player);
}

}  // namespace scrimlet::views
