// The NFL seasons the program knows: the season it is built for, and how
// many teams and weeks each season had.

#ifndef SCRIMLET_BASE_SEASONS_H_
#define SCRIMLET_BASE_SEASONS_H_

namespace scrimlet::base {

// The season the program is built for and shows.
inline constexpr int kCurrentSeason = 2025;

// Number of NFL teams in a season (0 = the current season).
int TeamsInSeason(int season);

// Number of weeks of a season including the play-offs (0 = the current
// season): 22 for 1993 and for every season after 2020, 21 otherwise.
int WeeksInSeason(int season);

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_SEASONS_H_
