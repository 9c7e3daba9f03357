// How the week is likely to end. A starter's projection is his points so
// far plus the part of his game still to play times his expected points
// for a whole game; a franchise's is its score plus that of its starters.
// The expected points are his average under the league's rules over his
// earlier weeks of the season, shrunk towards his position's average when
// he has few weeks (the position's average when he has none); the
// settings may weigh his recent weeks more and scale him by what this
// week's opponent allowed his position. The chance
// that a side of a matchup finishes ahead treats the final margin as
// normal: its mean the difference of the two projections, its variance
// the sum over the starters still to play of their variance of weekly
// points times the part of their game still to play.

#ifndef SCRIMLET_SCORING_PROJECTIONS_H_
#define SCRIMLET_SCORING_PROJECTIONS_H_

#include <array>
#include <vector>

#include "nfldata/nfl_data.h"
#include "nfldata/season_stats.h"
#include "scoring/player_points.h"
#include "scoring/score_book.h"
#include "scoring/week_outlook.h"

namespace scrimlet::scoring {

// The constants of the model, chosen on generated seasons
// (tools/win_probability --fit). tools/nfl_replay measures them on the
// real 2023 season: fitted on its weeks 4-11, a lighter shrinkage (2
// weeks, variance 4) with earlier weeks at 0.9 gains 0.003 in Brier
// score there but under 0.001 on the held-out weeks 12-18, and costs the
// in-game chances on generated seasons 0.0004; the estimated weight, the
// regular players' average and the opponent did no better. The defaults
// stay until a signal pays on both.
struct ProjectionSettings {
  // How many weeks of his position's average a player's own average is
  // weighed against.
  double mean_shrink_weeks = 5;
  // Estimate that number for each position from the earlier weeks instead
  // (the settings' number stands when there are too few players).
  bool estimate_mean_shrink = false;
  // The same for his variance of weekly points.
  double variance_shrink_weeks = 8;
  // The position's average a player is shrunk towards is that of its
  // regular players only: those with at least this share of the most
  // games any player of the position has had, and an average at least
  // that of all the position's lines. Teams start their regulars, and
  // every backup's odd line would pull a starter towards a backup's
  // points. 0 takes every line of the position.
  double regular_games_share = 0;
  // The weight of a player's week against the week after it in his own
  // average: roles change over a season. 1 weighs every week alike.
  double earlier_week_weight = 1;
  // How many games of the position's average against every team the
  // points that this week's opponent allowed to the position are weighed
  // against; a player's expectation is scaled by the result against that
  // average. 0 leaves the opponent out.
  double opponent_shrink_games = 0;
  // With no earlier week of the season, a position's average comes from
  // the week's games so far once its players have played this many whole
  // games together.
  double minimum_games_this_week = 4;
};

// Expected points of a whole game and their variance.
struct PointsOutlook {
  double mean = 0;
  double variance = 0;
};

// The part of the team's game of the week still to play: 1 before
// kickoff, 0 once final, on its bye or without a game, in between by the
// game clock (quarters of 15 minutes; the overtime left counts on top).
// `season` and `week` are those of the statistics' current games.
double ShareToPlay(const nfldata::NflData& nfl, const nfldata::SeasonStats& stats, int season,
                   int week, int team);

// The NFL team of a player, or of a team-level entry by its id; 0 when
// none.
int TeamOfEntry(const nfldata::PlayerTable& players, int player);

// The position a player's points are averaged with: his scoring position,
// else his position.
int OutlookPosition(const nfldata::PlayerTable& players, int player);

// Every player (and team-level entry) with a line in a game of weeks
// 1 .. week - 1, with his points of each such week, by player and by
// position. A player without points in a week he played counts 0.
// REQUIRES: those weeks' scores are computed (CalculateScores).
void BuildSeasonHistory(const ScoreBook& book, const ScoringEnvironment& env, int week,
                        SeasonHistory& history);

// A player's expected whole-game points: his own average and variance
// after `games` weeks weighed against his position's. With his points of
// each week (`weeks`, oldest first) the earlier ones weigh less as the
// settings say; without them every week weighs alike.
PointsOutlook PlayerOutlook(const PointsTally* own, const PointsOutlook& position,
                            const ProjectionSettings& settings,
                            const std::vector<double>* weeks = nullptr);

// The chance that a side ahead by `margin` in projection ends ahead, the
// margin still to come being normal with `variance`. With no variance
// left: 1, 0, or 0.5 for a tie.
double ChanceAhead(double margin, double variance);

// Projects the week of the current season into book.projections: every
// franchise on its week points and, in a head-to-head league, both sides
// of every matchup of the week on their matchup scores with their
// chances. Computes the earlier weeks' player points first when they are
// not (the week's detail lines stay as they were).
// REQUIRES: ScoreWeek(week) has scored the week.
void ProjectWeek(ScoreBook& book, const ScoringEnvironment& env, int week,
                 const ProjectionSettings& settings = ProjectionSettings());

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_PROJECTIONS_H_
