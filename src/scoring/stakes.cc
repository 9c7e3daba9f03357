/*
 * Works out, for each starter still to play across the owner's leagues, how many expected wins a
 * point from him is worth. For each usable league it finds the owner's matchups of the projected
 * week and takes the slope of the win chance at the projected margin. That slope counts positively
 * for the owner's starters and negatively for the opponent's, times the league's weight. Entries
 * are merged per player through a map to their index in the output, then sorted.
 */
#include "scoring/stakes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace scrimlet::scoring {

double ChanceSlope(double margin, double variance) {
  // Zero or non-finite variance gives 0 rather than dividing by a zero spread.
  if (variance <= 0 || !std::isfinite(variance) || !std::isfinite(margin)) return 0;
  const double sd = std::sqrt(variance);
  const double z = margin / sd;
  // The normal density at z over sd. For example, margin 0 and variance 100 give sd 10 and 1 / (10
  // * 2.5066), about 0.04 wins per point.
  return std::exp(-0.5 * z * z) / (sd * std::sqrt(2 * std::numbers::pi));
}

std::vector<PlayerStake> PlayerStakes(std::span<const StakeLeague> leagues) {
  std::vector<PlayerStake> out;
  std::map<int, size_t> index_of;
  for (size_t l = 0; l < leagues.size(); ++l) {
    const StakeLeague& part = leagues[l];
    if (part.league == nullptr || part.projections == nullptr) continue;
    const league::League& league = *part.league;
    const WeekProjections& week = *part.projections;
    if (league.settings.no_head_to_head || week.week == 0 || part.franchise < 1) continue;
    const bool defense_off =
        league.settings.subtract_defense && week.week < league.settings.first_playoff_week;
    // Element 0 of week.games is unused, so size minus 1 keeps g inside the projections as well as
    // the league's matchups.
    const int games = std::min(league.games.count(), static_cast<int>(week.games.size()) - 1);
    for (int g = 1; g <= games; ++g) {
      const league::FantasyGame& game = league.games[g];
      const MatchupProjection& projection = week.games[static_cast<size_t>(g)];
      if (!projection.valid || game.week != week.week) continue;
      const bool away = game.away_franchise == part.franchise;
      if (!away && game.home_franchise != part.franchise) continue;
      const FranchiseProjection& mine = away ? projection.away : projection.home;
      const FranchiseProjection& theirs = away ? projection.home : projection.away;
      const double slope =
          ChanceSlope(mine.Projection() - theirs.Projection(), mine.variance + theirs.variance);
      const int opponent = away ? game.home_franchise : game.away_franchise;
      for (const auto& [franchise, for_owner] :
           {std::pair{part.franchise, true}, std::pair{opponent, false}}) {
        if (franchise < 1 || static_cast<size_t>(franchise) >= week.starters.size()) continue;
        for (const StarterOutlook& starter : week.starters[static_cast<size_t>(franchise)]) {
          if (starter.share <= 0) continue;
          const double stake =
              defense_off && starter.defensive ? 0 : (for_owner ? 1 : -1) * part.weight * slope;
          // The first entry fixes team and share; later leagues only add parts.
          auto [it, added] = index_of.emplace(starter.player, out.size());
          if (added) out.push_back({starter.player, starter.team, starter.share, 0, 0, {}});
          PlayerStake& player = out[it->second];
          player.leagues.push_back({l, g, for_owner, stake, starter.Spread()});
          player.stake += stake;
          player.swing += stake * starter.Spread();
        }
      }
    }
  }
  std::sort(out.begin(), out.end(), [](const PlayerStake& a, const PlayerStake& b) {
    if (std::fabs(a.swing) != std::fabs(b.swing)) return std::fabs(a.swing) > std::fabs(b.swing);
    return a.player < b.player;
  });
  return out;
}

}  // namespace scrimlet::scoring
