// What each starter still to play is worth to the owner across his
// leagues: how many expected wins the owner gains (or loses) for every
// point the player scores from now on above his projection. It comes
// from the projection's own normal margin: a matchup's chance is
// Phi(margin / sd), so one more point for a side moves it by
// phi(margin / sd) / sd. A close matchup with little play left is worth
// the most per point; one already decided is worth next to nothing.

#ifndef SCRIMLET_SCORING_STAKES_H_
#define SCRIMLET_SCORING_STAKES_H_

#include <cstddef>
#include <span>
#include <vector>

#include "league/league.h"
#include "scoring/week_outlook.h"

namespace scrimlet::scoring {

// One of the owner's leagues as the guide reads it.
struct StakeLeague {
  const league::League* league = nullptr;        // its settings and matchups
  const WeekProjections* projections = nullptr;  // the week projected (ProjectWeek)
  int franchise = 0;                             // the owner's
  double weight = 1;                             // how much the owner cares about it
};

// A league's share of a player's stake.
struct LeagueStake {
  size_t league = 0;      // index into the leagues given
  int matchup = 0;        // index of the owner's matchup in league.games
  bool for_owner = true;  // he starts for the owner; else for the opponent
  double stake = 0;       // expected wins per point there, weighted, signed
  double spread = 0;      // standard deviation of his points still to come there
};

struct PlayerStake {
  int player = 0;
  int team = 0;
  double share = 0;  // the part of his game still to play
  double stake = 0;  // the leagues' stakes added up
  // The expected wins one standard deviation of his points still to
  // come is worth: each league's stake times his spread there, added up.
  double swing = 0;
  std::vector<LeagueStake> leagues;
};

// How a matchup's chance of the side ahead by `margin` moves per point of
// margin, the margin still to come being normal with `variance`; 0 with
// no variance left.
double ChanceSlope(double margin, double variance);

// Every starter still to play in one of the owner's head-to-head
// matchups of the projected week, with his stake; a player who starts in
// several of them has one entry with a part per matchup. Leagues without
// a head-to-head matchup for the owner, or not projected, add nothing.
// Where a league takes both defenses off both sides, a defensive
// starter's points move neither side's lead and count nothing. Sorted by
// the size of the swing, largest first (then by player).
std::vector<PlayerStake> PlayerStakes(std::span<const StakeLeague> leagues);

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_STAKES_H_
