// The Touchdowns page: every scoring play of the week, game by game in
// kickoff order and within a game by the game clock, with a speaker on
// the plays the announcer has not handled yet; and its game selector.

#ifndef SCRIMLET_VIEWS_TOUCHDOWNS_H_
#define SCRIMLET_VIEWS_TOUCHDOWNS_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nfldata/season_stats.h"
#include "views/grid_model.h"
#include "views/view_helpers.h"

namespace scrimlet::views {

// Columns of the touchdowns grid.
enum TouchdownsColumn {
  kTdTimeColumn = 0,         // "Time": "2nd Qtr 05:12"
  kTdTeamColumn = 1,         // "Team": the scoring team's abbreviation
  kTdYardsColumn = 2,        // "Yds"
  kTdTypeColumn = 3,         // "Touchdown or FG"
  kTdPlayersColumn = 4,      // "TD Player(s)"
  kTdPointsAfterColumn = 5,  // "Points After TD"
  kTdXpPlayersColumn = 6,    // "XP Player(s)"
  kTdGameIdColumn = 7,       // "GameID", hidden: the game's number in kickoff order
  kTdTeamIdColumn = 8,       // "TeamID", hidden
  kTdSecondsColumn = 9,      // "Seconds", hidden: the play's game time
  kTdColumns = 10,
};

// The speaker picture of a play the announcer has not handled.
inline constexpr const char* kSpeakerMark = " <IMG src=\"sound.bmp\">";

// One scoring play of the list.
struct TouchdownRow {
  nfldata::ScoringPlay play;
  int game = 0;                    // the play's game, by its number in kickoff order
  bool handled = true;             // the announcer has handled it
  std::string players;             // as PlayersText names them
  std::string conversion_players;  // as ConversionPlayersText names them
};

// The page's own state: the plays, those the selector shows, the list,
// the game selector and its selection.
struct TouchdownsPage {
  std::vector<TouchdownRow> rows;   // every play of the week, in list order
  std::vector<size_t> shown;        // the rows the list shows, by index into `rows`
  GridModel grid;                   // sfTDGrid
  GridModel selector;               // sfTDSelect
  std::vector<int> selected = {0};  // selector rows chosen; row 0 after a week change
};

// Whether the announcer has handled a play.
using PlayHandledFn = std::function<bool(const nfldata::ScoringPlay&)>;

// Rebuilds the list from the week's scoring plays (missed kicks, with a
// negative length, are left out) and applies the selector
// (ApplyTDFilter). Returns what ApplyTDFilter returns.
bool BuildTouchdowns(const ViewData& data, const std::vector<std::string>& selector_items,
                     const PlayHandledFn& handled, TouchdownsPage& page);

// The week's scoring plays in list order: game by game in kickoff order,
// within a game by game time; missed kicks are left out.
std::vector<TouchdownRow> TouchdownRows(const ViewData& data, const PlayHandledFn& handled);

// The list of the shown rows.
GridModel PaintTouchdownsGrid(const std::vector<TouchdownRow>& rows,
                              const std::vector<size_t>& shown);

// Narrows the list to the plays of the games chosen in the selector (all
// games when no game row is chosen) and draws the game stripes. A list of
// one play or none is not narrowed. When nothing is left, every selector
// row is chosen and the filter applied again; returns true then, and the
// caller shows "There aren't any TDs to display, so ALL games will be
// selected.".
bool ApplyTDFilter(const std::vector<std::string>& selector_items, TouchdownsPage& page);

// The selector's rows: "All Games", times in blue, games; the chosen rows
// in the window colour.
void BuildTouchdownsSelector(const std::vector<std::string>& selector_items, TouchdownsPage& page);

// A click on selector row `row`: row 0 chooses every game, a time row the
// games after it up to the next time row, a game row is chosen or let go.
void TouchdownsSelectorClick(const std::vector<std::string>& selector_items, int row,
                             TouchdownsPage& page);

// The play of a list row: its team and game time; none for a row that
// shows no play.
struct ListedPlay {
  int team = 0;
  int game_time = 0;
};
std::optional<ListedPlay> PlayOfRow(const TouchdownsPage& page, int row);

// The play of a list row counts as not handled again, and shows so.
void MarkPlayNotHandled(TouchdownsPage& page, int row);

// The players of a scoring play as the list names them: "A to B" for a
// passing touchdown, "A (from B)" for a return of B's pass or fumble.
std::string PlayersText(const nfldata::PlayerTable& players, const nfldata::ScoringPlay& play);
// The players of its conversion; empty without one.
std::string ConversionPlayersText(const nfldata::PlayerTable& players,
                                  const nfldata::ScoringPlay& play);

// The "Time" text of a game time: period name and time left in it.
std::string PlayTimeText(int game_time);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_TOUCHDOWNS_H_
