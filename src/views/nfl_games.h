// The NFL Games page: the games grid of the week's NFL games, two rows a
// game (away team, then home team) with score, points by quarter, the
// possession and red-zone marks, clock and down-and-distance, then the
// teams on their bye; and the players grid of the selected game's two
// teams side by side with their fantasy points and owning franchises.

#ifndef SCRIMLET_VIEWS_NFL_GAMES_H_
#define SCRIMLET_VIEWS_NFL_GAMES_H_

#include <array>
#include <string>
#include <vector>

#include "views/grid_model.h"
#include "views/view_helpers.h"

namespace scrimlet::views {

// The options the page reads.
struct NflGamesOptions {
  bool show_quarters = false;            // "Show Quarters"
  bool stats_detail = true;              // "Show Stats Detail"
  bool only_players_with_stats = false;  // "Only Players with Stats"
  bool franchise = true;                 // "Franchise"
  bool show_jersey = false;              // "Show Player Jersey Numbers next to their Name"
};

// Columns of the games grid.
enum NflGamesColumn {
  kNflTeamColumn = 0,
  kFirstQuarterColumn = 1,  // "1" .. "4"
  kLastQuarterColumn = 4,
  kNflPointsColumn = 5,
  kTeamIdColumn = 6,
  kGameStatusColumn = 7,
  kNflGamesColumns = 8,
};

// Columns of a team block of the players grid, relative to its first
// column.
enum NflBlockColumn {
  kNflBlockPos = 0,
  kNflBlockPlayer = 1,
  kNflBlockPts = 2,
  kNflBlockPid = 3,
  kNflBlockFranchise = 4,
  kNflBlockColumns = 5,
};

enum class NflGameState { kNotStarted, kInProgress, kFinal };

// One team of a game as its row shows it.
struct NflTeamLine {
  int team = 0;
  int points = 0;
  std::array<int, 4> quarters{};  // points by quarter; overtime counts in none
  bool has_ball = false;
  bool red_zone = false;        // has the ball inside the opponent's 20
  std::string scoring_summary;  // its comment: the team's scoring plays, one a line
};

// One game of the week: the away row, then the home row.
struct NflGameRow {
  NflTeamLine away;
  NflTeamLine home;
  NflGameState state = NflGameState::kNotStarted;
  GameStatus status;  // the away row's status: kickoff, quarter and clock, final
  // The home row's status: the down and distance in parentheses while the
  // game is under way, "Unofficial" once it is over, nothing before.
  std::string situation;
  bool situation_red = false;
};

// The games grid's content: the games in kickoff order, then the teams on
// their bye.
struct NflGamesRows {
  std::vector<NflGameRow> games;
  std::vector<int> byes;
};

// The page's own state: its rows, its two grids and the selected game.
struct NflGamesPage {
  NflGamesRows rows;
  GridModel games;            // sfNFLGamesGrid, with the selection painted
  GridModel players;          // sfNFLGrid
  int selected_game_row = 0;  // the away row of the selected game; 0 = none
  // The games grid as built, before the selection was painted on it.
  GridModel games_unselected;
};

// The games of the selected week and the teams on their bye.
NflGamesRows NflGameRows(const ViewData& data);

// The games grid of the rows, before the selection is painted on it.
GridModel PaintNflGamesGrid(const NflGamesOptions& options, const NflGamesRows& rows);

// The team of a row of the games grid (1..); 0 for none.
int NflTeamOfRow(const NflGamesRows& rows, int row);

// Rebuilds the games grid of the selected week and refills the players
// grid for the selected game.
// REQUIRES: the week's player points are computed (scoring::CalculateScores)
// and the NFL team rosters of the week's teams are built
// (nfldata::BuildNflTeamRosters).
void BuildNFLGamesGrid(const ViewData& data, const NflGamesOptions& options, NflGamesPage& page);

// Block 1 (columns 0-4) or 2 (columns 5-9) of the players grid: the
// team's players, those with statistics of the week first.
// REQUIRES: as BuildNFLGamesGrid.
void BuildTeamBlock(const ViewData& data, const NflGamesOptions& options, int team, int block,
                    GridModel& players);

// A click on the games grid: the game of the clicked row pair fills the
// players grid and is selected. Row 0 and the "ID" column do nothing.
void NflGamesGridClick(const ViewData& data, const NflGamesOptions& options, NflGamesPage& page,
                       CellRef cell);

// The team's scoring plays of the selected week, one a line (carriage
// returns): "Q2  07:12 Joe Runner 12yd Rush (Kim Kicker kick)". Quarter 0
// lists every quarter, each line led by its quarter; another quarter
// lists only that quarter's plays, without the lead.
std::string ScoringSummaryText(const ViewData& data, int team, int quarter);

// The team's points of the selected week in quarters 1 to 4 (element 0 is
// the first quarter), from its scoring plays; overtime counts in none.
std::array<int, 4> QuarterPoints(const ViewData& data, int team);

// The first row of the games grid whose team is `team`; 0 when none.
int NflGamesRowOfTeam(const NflGamesPage& page, int team);

// The franchise of the owner mark at a cell of the players grid: the
// franchise that holds the player of its row; 0 for any other cell, a
// free agent, or a player several franchises hold.
int FranchiseAtPlayersCell(const ViewData& data, const GridModel& players, CellRef cell);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_NFL_GAMES_H_
