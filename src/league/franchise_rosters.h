// The rosters of the week: each franchise's players of one week, with
// their lineup status and flags, built from the weekly lineup entries.
//
// The builder reaches the player database only through RosterPlayers, so
// it can be tested without one.

#ifndef SCRIMLET_LEAGUE_FRANCHISE_ROSTERS_H_
#define SCRIMLET_LEAGUE_FRANCHISE_ROSTERS_H_

#include <functional>
#include <string>

#include "base/date_time.h"
#include "base/seasons.h"
#include "league/league.h"
#include "nfldata/players.h"

namespace scrimlet::league {

// What the roster builder needs of the player database.
class RosterPlayers {
 public:
  virtual ~RosterPlayers() = default;

  // Sets every player's NFL team and injury status as of the moment.
  virtual void ApplyStatus(base::DateTime moment) = 0;
  // Sets the season points and the league values of ids 250..20000 to 0.
  virtual void ClearLeagueValues() = 0;
  // The display order of the player's lineup position.
  virtual int DisplayOrder(int player_id) const = 0;
  // The player's stored name.
  virtual const std::string& Name(int player_id) const = 0;
};

// RosterPlayers over the player table. The status step is the caller's
// (the player database's ApplyPlayerStatus); an empty function skips it.
class PlayerTableRosterPlayers final : public RosterPlayers {
 public:
  using ApplyStatusFunction = std::function<void(base::DateTime)>;

  PlayerTableRosterPlayers(nfldata::PlayerTable& players, ApplyStatusFunction apply_status)
      : players_(players), apply_status_(std::move(apply_status)) {}

  void ApplyStatus(base::DateTime moment) override;
  void ClearLeagueValues() override;
  int DisplayOrder(int player_id) const override;
  const std::string& Name(int player_id) const override;

 private:
  nfldata::PlayerTable& players_;
  ApplyStatusFunction apply_status_;
};

// The program's view of the week, which decides whether starters are
// hidden.
struct RosterView {
  int season = base::kCurrentSeason;  // the program's season
  int selected_week = 0;
  // Some team line of the selected week in the loaded statistics has an
  // opponent, i.e. a game of the week has statistics.
  bool selected_week_has_games = false;
};

// Rebuilds the roster of the week containing `moment` for one franchise
// (1..N), or for all when `franchise` is 0; callers pass the end of the
// selected week. Applies the player status as of the moment first; with
// `franchise` 0 also resizes the roster table to N + 1 and clears the
// players' league values. Each roster holds at most kRosterCapacity
// players (a further player replaces the last one) and is sorted by the
// display order of the player's position, then by name. In a league that
// hides starters, the selected week's rosters show no starters until a
// game of the week has statistics (and are empty when the league limits
// how often a player can start). A franchise outside 0..N changes no
// roster.
void BuildFranchiseRosters(League& league, RosterPlayers& players, int franchise,
                           base::DateTime moment, const RosterView& view);

}  // namespace scrimlet::league

#endif  // SCRIMLET_LEAGUE_FRANCHISE_ROSTERS_H_
