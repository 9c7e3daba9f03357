// What the player pool needs to know of the loaded league.

#ifndef SCRIMLET_LEAGUE_POOL_RULES_H_
#define SCRIMLET_LEAGUE_POOL_RULES_H_

#include "league/league.h"
#include "nfldata/player_pool.h"

namespace scrimlet::league {

// Per position: limited, team position and lineup group; and the league's
// own players. Before any league is loaded every position is unused.
nfldata::PoolRules PoolRulesOf(const League& league);

}  // namespace scrimlet::league

#endif  // SCRIMLET_LEAGUE_POOL_RULES_H_
