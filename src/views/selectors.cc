#include "views/selectors.h"

#include "base/date_time.h"
#include "nfldata/positions.h"
#include "nfldata/teams.h"

namespace scrimlet::views {

std::vector<std::string> GameSelectorItems(const nfldata::NflData& nfl, int zone) {
  std::vector<std::string> items = {"All Games"};
  bool first = true;
  base::DateTime previous = 0;
  for (const nfldata::TeamWeekGame& game : nfl.week_games) {
    if (game.team < 1 || game.opponent < 1 || !game.home) continue;
    if (first || game.kickoff != previous) {
      items.push_back(base::FormatDateTime("ddd h:mma/p", game.kickoff - zone / 24.0));
    }
    first = false;
    previous = game.kickoff;
    std::string row = nfldata::ProTeam(game.opponent).display_abbreviation + "@" +
                      nfldata::ProTeam(game.team).display_abbreviation;
    items.push_back(row.substr(0, 7));
  }
  return items;
}

std::vector<std::string> PositionSelectorItems(const nfldata::NflData& nfl) {
  std::vector<std::string> items = {"ALL"};
  for (int position : nfldata::PositionsInDisplayOrder()) {
    if (position < 1) continue;
    if (nfl.position_flags[static_cast<size_t>(position)].starter_position) {
      items.push_back(nfldata::PositionOf(position).display_abbreviation);
    }
  }
  return items;
}

}  // namespace scrimlet::views
