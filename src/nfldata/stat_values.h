// The numbers scoring and the views read from the season statistics: the
// slots derived from the scoring plays, the value of any catalogue
// statistic for a player or team in a week, and the short texts that list
// a player's scoring plays.

#ifndef SCRIMLET_NFLDATA_STAT_VALUES_H_
#define SCRIMLET_NFLDATA_STAT_VALUES_H_

#include <span>
#include <string>
#include <vector>

#include "base/seasons.h"
#include "nfldata/players.h"
#include "nfldata/season_stats.h"

namespace scrimlet::nfldata {

// Recomputes slots 85-111 of every line, the points scored of player
// lines and the team lines' sack and blocked-kick slots copied from the
// opponent, for one week, or for weeks 1 to WeeksInSeason(season) when
// `week` is 0.
void RecomputeDerivedSlots(SeasonStats& stats, int season, int week);

// a / b, or 0 when b is 0.
double Ratio(double a, double b);
// a / b * 100, or 0 when b is 0.
double Percentage(double a, double b);

// The NFL passer rating with one decimal; 0 without attempts.
double PasserRating(int attempts, int completions, int yards, int touchdowns, int interceptions);

// What a statistic value needs besides the statistics.
struct StatContext {
  // Team units without a line of their own find their team here, and
  // "team position" is read from the lineup position. May be null: no
  // fallback, every player counts as an individual.
  const PlayerTable* players = nullptr;
  int current_week = 1;  // the week that week 0 stands for
  // The season the statistics belong to. StatValue does not read it; the
  // callers that answer fantasy points (entries 128 and 129) do.
  int season = base::kCurrentSeason;
};

// The week a value is read from: `week`, or the current week for 0.
int StatWeek(const StatContext& context, int week);

// The line StatValue reads for a subject in a week (0 = the current week):
// line `line` when it is not 0; else, for a team number, the team's own
// line; else the subject's player line, a team line carrying its id, or
// for a team unit (with a player table) its NFL team's line. Null when
// the week or the subject has no line.
const StatLine* SubjectLine(const SeasonStats& stats, const StatContext& context, int player_id,
                            int line, int week);

// The value of catalogue statistic `category` for a player or team in a
// week (0 = the current week). `line` is the player's line number when
// known, else 0 to search. A subject without a line yields 0, and so does
// a category no rule covers. Fantasy points and their average (entries
// 128 and 129) are 0 here: they are scoring's, which answers them from
// its score book (scoring::StatValueOf).
// REQUIRES: the week's derived slots are recomputed (RecomputeDerivedSlots;
// loading the statistics does it) for the entries read from them.
double StatValue(const SeasonStats& stats, const StatContext& context, int player_id, int line,
                 int week, int category);

// The value of the categories computed from the line alone; "team"
// positions (8, 9, 10, 22) leave out the receiving side that for a team
// repeats its passing. Returns 0 for a category it does not cover.
double ComputedStatValue(int category, const StatLine& line, int lineup_position);

// The opponent of a team in a week, 0 when none.
int OpponentOf(const SeasonStats& stats, int team, int week);

// The player's scoring plays of the week as short codes ("P25,C12,KR98"):
// every play type when `play_type` is 0, else that type only. Category 143
// (#D) and 145 (#T) with no type filter list only defensive, or defensive
// and special-team, plays. `include_against` adds the interceptions and
// fumbles the player gave up that were returned for a TD.
std::string ScoringPlayCodes(const SeasonStats& stats, int week, int player_id, int play_type,
                             int category, bool include_against);
// The same over some of the plays, in their order: a page that asks for
// many players passes each the plays he takes part in.
std::string ScoringPlayCodes(std::span<const ScoringPlay> plays, int week, int player_id,
                             int play_type, int category, bool include_against);

// The player's field goal distances of the week, in play order; a miss
// is negative.
std::vector<int> FieldGoalDistances(std::span<const ScoringPlay> plays, int week, int player_id);

// "FGs:" and those distances, or empty.
std::string FieldGoalList(const SeasonStats& stats, int week, int player_id);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_STAT_VALUES_H_
