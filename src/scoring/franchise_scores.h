// Each franchise's scores of one week from its players' points: starters,
// bench, backups, the offensive and defensive share, the best lineup it
// could have started, the franchise adjustments and league options, the
// head-to-head matchup scores and the league-average pseudo-franchise.

#ifndef SCRIMLET_SCORING_FRANCHISE_SCORES_H_
#define SCRIMLET_SCORING_FRANCHISE_SCORES_H_

#include "league/league.h"
#include "nfldata/season_stats.h"
#include "scoring/player_points.h"
#include "scoring/score_book.h"

namespace scrimlet::scoring {

// Computes the week of the current season: zeroes every franchise's week
// block and the week's matchup scores, computes the players' points when
// they are not yet and evaluates every franchise's lineup; when some NFL
// team has a game that week, scores the matchups, and otherwise leaves
// the week blocks and matchup scores zero (the lineups stay, for the
// projection).
// The rosters are the league's rosters of the week as they stand. Week 0,
// and weeks past the last result block, do nothing.
void ScoreWeek(ScoreBook& book, const ScoringEnvironment& env, int week);

// Fills the franchise's week block except the bonus and week points, its
// FranchiseLineup (best lineup marked) and the working fields of its
// roster entries.
// REQUIRES: the players' points of the week are computed
// (CalculateScores); ScoreWeek does that first.
void EvaluateLineup(ScoreBook& book, const ScoringEnvironment& env, int franchise, int week);

// Fills the bonus and week points of every franchise and the scores of the
// week's matchups.
// REQUIRES: EvaluateLineup has filled every franchise's block of the week.
void ScoreMatchups(league::League& league, int week);

// Whether some team line of the week has an opponent.
bool WeekHasGames(const nfldata::SeasonStats& stats, int week);

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_FRANCHISE_SCORES_H_
