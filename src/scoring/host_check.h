// Our week points against the league host's: once every game of a week is
// final, a franchise whose points the host published differently (a stat
// correction we have not seen, a rule read another way) is worth telling
// its owner about.

#ifndef SCRIMLET_SCORING_HOST_CHECK_H_
#define SCRIMLET_SCORING_HOST_CHECK_H_

#include <optional>
#include <vector>

#include "league/league.h"
#include "nfldata/season_stats.h"

namespace scrimlet::scoring {

// Figures closer than this are the same score.
inline constexpr double kHostTolerance = 0.005;

// Whether the week has games and every one of them is final.
bool WeekFinal(const nfldata::SeasonStats& stats, int week);

struct HostDifference {
  int franchise = 0;
  double ours = 0;
  double host = 0;
};

// The host's week points of the franchise when it published some that
// differ from ours by more than kHostTolerance; nullopt otherwise (also
// for the league average, which the host does not score).
// REQUIRES: the week is scored (ScoreWeek).
std::optional<double> DifferingHostPoints(const league::League& league, int franchise, int week);

// Every franchise 1..N with DifferingHostPoints, in franchise order.
// REQUIRES: the week is scored (ScoreWeek).
std::vector<HostDifference> HostDifferences(const league::League& league, int week);

// Whether the host published week points for some franchise of the week.
bool HasHostPoints(const league::League& league, int week);

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_HOST_CHECK_H_
