// The rows of the selectors above the Top Performers and Touchdowns pages.

#ifndef SCRIMLET_VIEWS_SELECTORS_H_
#define SCRIMLET_VIEWS_SELECTORS_H_

#include <string>
#include <vector>

#include "nfldata/nfl_data.h"

namespace scrimlet::views {

// "All Games", then for the week game table (nfl.week_games, sorted by
// kickoff) a kickoff-time row ("Sun 1:00p", shifted west by `zone` hours)
// before each new kickoff time and one "AWY@HOM" row per game.
std::vector<std::string> GameSelectorItems(const nfldata::NflData& nfl, int zone);

// "ALL", then the league's starter positions in display order.
std::vector<std::string> PositionSelectorItems(const nfldata::NflData& nfl);

}  // namespace scrimlet::views

#endif  // SCRIMLET_VIEWS_SELECTORS_H_
