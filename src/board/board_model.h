// The live board's model: what the board page, the event stream and the
// MQTT topics show. It is built on the program's thread after each update
// cycle from the pages' typed rows (the My Leagues rows, the Plays panel's
// impacts, the NFL games rows) and reaches other threads only as an
// immutable snapshot.

#ifndef SCRIMLET_BOARD_BOARD_MODEL_H_
#define SCRIMLET_BOARD_BOARD_MODEL_H_

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "league/league.h"
#include "nfldata/season_stats.h"
#include "platform/platform.h"
#include "scoring/week_outlook.h"
#include "views/my_leagues.h"
#include "views/nfl_games.h"
#include "views/plays_impact.h"

namespace scrimlet::board {

using Json = nlohmann::ordered_json;

// A text of the program (Windows-1252) as a JSON string.
Json JsonText(const std::string& cp1252);

// A number rounded to ten significant digits; whole numbers become
// integers so that they print as "43", not "43.0". Every JSON output of
// the program writes numbers this way, so that they compare equal.
Json JsonNumber(double value);

// A number as JsonNumber writes it, or null when there is none.
Json OptionalJsonNumber(const std::optional<double>& value);

// A My Leagues row as `my-leagues --json` gives it; the board's leagues
// start from it.
Json MyLeaguesRowJson(const views::MyLeaguesRow& row);

// One league of the list: its My Leagues row and, in a head-to-head
// league, the owner's matchup of the week with its projection.
struct BoardLeague {
  views::MyLeaguesRow row;
  std::optional<league::FantasyGame> matchup;
  std::optional<scoring::MatchupProjection> projection;  // only when valid for the week
  bool owner_away = false;

  // The owner's chance to win with his side `net` points lower (and no
  // other change); nothing without a projection.
  std::optional<double> ChanceWithout(double net) const;
};

// What one scoring play did in one league of the list.
struct BoardEffect {
  std::string league_id;
  std::string league_name;
  double mine = 0;    // points to the owner's starters
  double theirs = 0;  // points to his opponent's starters
  std::vector<std::string> my_players;
  std::vector<std::string> their_players;
  // The owner's chance now less his chance as it would be without the
  // play's points; nothing without a projected matchup.
  std::optional<double> chance_change;
};

struct BoardPlay {
  nfldata::ScoringPlay play;
  std::string time;   // "2nd Qtr 05:12"
  std::string team;   // "BUF"
  std::string words;  // as the Touchdowns page words it
  double net = 0;
  std::vector<BoardEffect> effects;
};

// One NFL game with its teams' abbreviations.
struct BoardGame {
  views::NflGameRow row;
  std::string away;
  std::string home;
};

struct BoardState {
  int season = 0;
  int week = 0;
  int week_status = 0;               // app::WeekStatus
  std::string updated;               // when the statistics shown arrived, ISO; empty before any
  std::vector<BoardLeague> leagues;  // in the list's order
  std::vector<BoardGame> games;      // in kickoff order
  std::vector<std::string> byes;
  std::vector<BoardPlay> plays;  // newest first
};

// The board's view of the program as the last cycle left it.
// REQUIRES: RefreshForBoard ran after the cycle.
BoardState BoardStateOf(const app::Program& program);

// Scores every league of the list live and rebuilds the Plays panel, as
// the My Leagues page does, whichever page is on screen; the league on
// screen keeps its pool.
void RefreshForBoard(app::Program& program, platform::Platform& platform);

// GET /api/state: {"season", "week", "week_status", "cycle", "updated",
// "leagues": [...], "nfl_games": [...], "byes": [...], "plays": [...]};
// docs/board.md has the fields. At most `max_plays` plays, newest first.
Json StateJson(const BoardState& state, int64_t cycle, size_t max_plays = 40);

// One play as the stream and the state give it: the play, its players,
// and per league touched the points to each side and the change in the
// owner's chance.
Json PlayJson(const BoardPlay& play);

// One event of the stream and of MQTT: its kind ("play", "cycle", or a
// kind another part of the program publishes) and its data.
struct BoardEvent {
  std::string kind;
  Json data;
};

// A finished cycle as other threads see it; never changed once made.
struct BoardSnapshot {
  int64_t cycle = 0;
  Json state;
  std::string state_text;  // `state` dumped once, for every reader
};

// Remembers which plays earlier cycles published, so that each play makes
// one event however many cycles show it.
class BoardCycles {
 public:
  // The next snapshot and the cycle's events: one "play" per play not
  // published before (oldest first), then one "cycle". A new week forgets
  // the plays of the last one.
  std::pair<std::shared_ptr<const BoardSnapshot>, std::vector<BoardEvent>> Next(
      const BoardState& state);

  int64_t cycle() const { return cycle_; }

 private:
  int64_t cycle_ = 0;
  int week_ = 0;
  int season_ = 0;
  std::vector<nfldata::ScoringPlay> published_;
};

}  // namespace scrimlet::board

#endif  // SCRIMLET_BOARD_BOARD_MODEL_H_
