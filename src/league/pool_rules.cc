/*
 * Copies a loaded league's lineup rules and player list into the nfldata PoolRules shape,
 * narrowing team, position and lineup group to uint8_t.
 */
#include "league/pool_rules.h"

namespace scrimlet::league {

nfldata::PoolRules PoolRulesOf(const League& league) {
  nfldata::PoolRules rules;
  // An unloaded league gives default-constructed rules.
  if (!league.settings.league_loaded) return rules;
  // Index 0 is skipped; positions are copied from 1 up to kPositionCount - 1.
  for (int p = 1; p < nfldata::kPositionCount; ++p) {
    const PositionLineupRule& rule = league.settings.lineup_rules[static_cast<size_t>(p)];
    nfldata::PositionRule& out = rules.positions[static_cast<size_t>(p)];
    out.limited = rule.limited;
    out.team_position = rule.team_position;
    out.lineup_group = static_cast<uint8_t>(rule.lineup_group);
  }
  for (const LeaguePlayer& player : league.league_players) {
    nfldata::LeaguePlayer out;
    out.id = player.player_id;
    out.name = player.name;
    out.nfl_team = static_cast<uint8_t>(player.nfl_team);
    out.position = static_cast<uint8_t>(player.position);
    rules.league_players.push_back(std::move(out));
  }
  return rules;
}

}  // namespace scrimlet::league
