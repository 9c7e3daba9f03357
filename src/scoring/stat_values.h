// The value of any catalogue statistic while scoring: the statistics'
// own values, and the fantasy points that only the score book holds.

#ifndef SCRIMLET_SCORING_STAT_VALUES_H_
#define SCRIMLET_SCORING_STAT_VALUES_H_

#include "nfldata/players.h"
#include "nfldata/season_stats.h"
#include "nfldata/stat_values.h"
#include "scoring/score_book.h"

namespace scrimlet::scoring {

// The value of catalogue statistic `category` for a player or team in a
// week (0 = the current week), as nfldata::StatValue gives it, except that
// the fantasy points (entry 128) are the stored points of the subject's
// line for (context.season, week) and their average (entry 129) those
// points over the line's games played (0 without a game). `line` is the
// subject's line number when known, else 0 to search.
// REQUIRES: the week's scores are in `book` (CalculateScores) for entries
// 128 and 129 to count; weeks not computed give 0.
double StatValueOf(const ScoreBook& book, const nfldata::PlayerTable& players,
                   const nfldata::SeasonStats& stats, const nfldata::StatContext& context,
                   int player, int line, int week, int category);

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_STAT_VALUES_H_
