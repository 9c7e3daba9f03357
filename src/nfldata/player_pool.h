// The players a league can roster (the player pool), each player's NFL
// team and injury status as of a date, and the per-team roster lists.
//
// The league layer sits above this one: it describes its positions and
// its own players with PoolRules, which it builds from its records.

#ifndef SCRIMLET_NFLDATA_PLAYER_POOL_H_
#define SCRIMLET_NFLDATA_PLAYER_POOL_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "nfldata/nfl_data.h"
#include "nfldata/positions.h"

namespace scrimlet::nfldata {

// What the league says about one position (code 1-23).
struct PositionRule {
  bool limited = false;        // a starter limit, by its own key or a group key
  bool team_position = false;  // scored as a team unit ("TM" keys)
  uint8_t lineup_group = 0;    // 0, or the position whose limits this one shares
};

// A player the league defines (ids 800-999) or whose position it
// overrides (any other id).
struct LeaguePlayer {
  int id = 0;
  std::string name;      // "Last,First", at most 30 characters kept
  uint8_t nfl_team = 0;  // team number
  uint8_t position = 0;  // position code
};

// The league's view that the pool needs. Empty rules stand for "no league
// loaded".
struct PoolRules {
  std::array<PositionRule, kPositionCount> positions{};  // element 0 unused
  std::vector<LeaguePlayer> league_players;
};

// The lineup position of a position under the rules: its lineup group
// when it has one, else the position itself.
int LineupAlias(const PoolRules& rules, int position);

// Sets every player's NFL team and injury status as of `date` (0 = `now`),
// from the transactions up to that date and the injuries of its week;
// applies the league-defined players and adds them to the pool. Does
// nothing when the date equals the one applied last, unless `force`.
// REQUIRES: the transactions and injuries are loaded.
void ApplyPlayerStatus(NflData& data, const PoolRules& rules, bool force, base::DateTime date,
                       base::DateTime now);

// Rebuilds the player pool for the league: sets the position flags and the
// no-lineup-limits flag, adds the team-level entries and individual
// players of the positions the league uses (every position with
// `all_positions`), resets every player's positions to the database's,
// and applies the league-defined players.
void BuildPlayerPool(NflData& data, const PoolRules& rules, bool all_positions);

// Sorts the pool by name, or by the display order of the position and then
// by name; descending reverses the ascending order. A pool already sorted
// that way is left alone unless `force`.
void SortPlayerPool(NflData& data, PoolSortKind kind, bool ascending, bool force);

// Rebuilds data.team_rosters[team] (team 1-32; others are ignored): the
// pool players of that NFL team as of `date` (0 = `now`) whose position the
// league limits or scores as a team, in position order, at most 80.
// REQUIRES: the player pool is built (BuildPlayerPool) and the
// transactions and injuries are loaded.
void BuildNflTeamRosters(NflData& data, const PoolRules& rules, int team, base::DateTime date,
                         base::DateTime now);

// The 1-based place of a player in a roster list, 0 when absent.
int RosterSlot(const NflTeamRoster& roster, int player_id);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_PLAYER_POOL_H_
