// A player database stand-in for the roster builder: positions and names
// set per id, and a record of the calls made.

#ifndef SCRIMLET_TESTS_LEAGUE_FAKE_ROSTER_PLAYERS_H_
#define SCRIMLET_TESTS_LEAGUE_FAKE_ROSTER_PLAYERS_H_

#include <map>
#include <string>
#include <vector>

#include "league/franchise_rosters.h"
#include "nfldata/positions.h"

namespace scrimlet::league {

// Answers the roster builder's lookups from a map filled by Add. It records every ApplyStatus
// moment and every ClearLeagueValues call in public fields for tests to check.
class FakeRosterPlayers final : public RosterPlayers {
 public:
  // Adding an id again replaces its earlier position and name.
  void Add(int id, int position, std::string name) {
    players_[id] = Player{position, std::move(name)};
  }

  void ApplyStatus(base::DateTime moment) override { applied.push_back(moment); }
  void ClearLeagueValues() override { ++league_value_clears; }
  int DisplayOrder(int player_id) const override {
    auto it = players_.find(player_id);
    // Ids never added fall back to the display order of position 0.
    return nfldata::PositionOf(it == players_.end() ? 0 : it->second.position).display_order;
  }
  const std::string& Name(int player_id) const override {
    // Unknown ids get a reference to one static empty string, so the returned reference stays
    // valid after the call.
    static const std::string kUnknown;
    auto it = players_.find(player_id);
    return it == players_.end() ? kUnknown : it->second.name;
  }

  std::vector<base::DateTime> applied;
  int league_value_clears = 0;

 private:
  struct Player {
    int position = 0;
    std::string name;
  };
  std::map<int, Player> players_;
};

}  // namespace scrimlet::league

#endif  // SCRIMLET_TESTS_LEAGUE_FAKE_ROSTER_PLAYERS_H_
