/*
 * Maps a season year to its team and week counts by fixed year thresholds, 0 standing for
 * kCurrentSeason.
 */
#include "base/seasons.h"

namespace scrimlet::base {

int TeamsInSeason(int season) {
  if (season == 0) season = kCurrentSeason;
  if (season > 2001) return 32;
  if (season >= 1999) return 31;
  if (season >= 1995) return 30;
  if (season >= 1976) return 28;
  return 26;
}

int WeeksInSeason(int season) {
  if (season == 0) season = kCurrentSeason;
  return (season == 1993 || season > 2020) ? 22 : 21;
}

}  // namespace scrimlet::base
