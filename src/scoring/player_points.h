// Every player's fantasy points for one week: the league's rules applied
// to each player and team unit with a statistics line that week, the
// detail lines they leave, and the totals stored per season and week after
// the league's rounding, bye-week carry-over, minimum score and score
// adjustments.

#ifndef SCRIMLET_SCORING_PLAYER_POINTS_H_
#define SCRIMLET_SCORING_PLAYER_POINTS_H_

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "base/busy.h"
#include "base/seasons.h"
#include "league/league.h"
#include "nfldata/nfl_data.h"
#include "nfldata/season_stats.h"
#include "nfldata/stat_values.h"
#include "scoring/score_book.h"
#include "scoring/scoring_progress.h"
#include "scoring/stat_points.h"

namespace scrimlet::scoring {

// What scoring reads, and where it reports. The league is changed only by
// the franchise scoring (franchise_scores.h). Scoring never loads anything:
// the caller loads the season's statistics first (nfldata::LoadStatsFile).
struct ScoringEnvironment {
  ScoringEnvironment(league::League& league_in, const nfldata::NflData& nfl_in,
                     const nfldata::SeasonStats& stats_in)
      : league(league_in), nfl(nfl_in), stats(stats_in) {}

  league::League& league;
  const nfldata::NflData& nfl;
  const nfldata::SeasonStats& stats;
  int current_season = base::kCurrentSeason;
  ScoringProgress* progress = nullptr;  // null: nothing reported
  base::BusyCounter* busy = nullptr;    // null: no busy sections
};

// The context statistic values need while scoring: the player table, the
// season and the week that week 0 stands for. Pass it to StatValueOf
// (scoring/stat_values.h), which adds the fantasy points.
nfldata::StatContext ScoringStatContext(const nfldata::PlayerTable& players, int season,
                                        int current_week);

// Fills the detail lines of the week: the adjustments of the players
// (current season only) and the lines of every rule applied. Does nothing
// when the lines of this (season, week) are already there.
// REQUIRES: env.stats hold `season` (a season not loaded scores from
// whatever they hold).
void CalculateStatPoints(ScoreBook& book, const ScoringEnvironment& env, int season, int week);

// Applies the rules to every scored line of the week, appending detail
// lines (unsorted). Parses the rules first when none are parsed.
void ApplyRulesToWeek(ScoreBook& book, const ScoringEnvironment& env, int season, int week);

// Computes the week's player totals. With `clear_first` the detail lines
// and the week's stored scores are dropped first. Week 0 computes nothing
// (with `clear_first` it drops every week of the season), and neither does
// a week that is already computed. With bye-week carry-over the weeks it
// averages are computed first when they are not yet, so a player on his
// bye never carries over points that were simply not computed; the detail
// lines left behind are always those of `week`.
// REQUIRES: env.stats hold `season`.
void CalculateScores(ScoreBook& book, const ScoringEnvironment& env, int season, int week,
                     bool clear_first);

// What one scoring play gave a player (or team unit) of NFL team `team`
// in a week under the rules: every per-play rule of his scoring position
// that counts the play, evaluated for its yards as the week's scoring
// does, plus for every rule on a single statistic the play added to (its
// TDs, yards, catches, kicks and conversions; the points allowed by the
// defense scored on) the points at his week's value less those at his
// value without the play. Rules on sums and ratios of statistics are left
// out: a single play's share of them is not defined.
// REQUIRES: `context.stats` hold the play's week; the rules are parsed.
double PlayPoints(const ScoringRuleList& rules, const RuleContext& context,
                  const nfldata::ScoringPlay& play, int player, int team);

// What the plays after a play added to the running totals that rules on a
// single statistic read, so that a play is valued at the totals as they
// stood right after it: "points allowed 14-20" moves one step on the score
// that crossed into it, not on every score of the game. Walk the plays
// newest first, valuing each through this record, and Commit after each.
class LaterPlays {
 public:
  // The later plays' part of one total.
  double Of(int category, int player, int team) const;
  // The play being valued adds `delta` to a total; staging the same total
  // again for the same play (another league, another rule) keeps one.
  void Stage(int category, int player, int team, double delta);
  // The play is done: what it staged counts for the plays before it.
  void Commit();

 private:
  using Key = std::tuple<int, int, int>;
  std::map<Key, double> totals_;
  std::map<Key, double> staged_;
};

// PlayPoints with each single-statistic total taken less the later plays'
// part, and the play's own part staged in `later`.
double PlayPoints(const ScoringRuleList& rules, const RuleContext& context,
                  const nfldata::ScoringPlay& play, int player, int team, LaterPlays& later);

// Display text of a detail line: for a rule line the value and the code's
// labels ("324  Passing Yards"); for an adjustment its description, or
// " Score Adjustment Entry" when it has none.
std::string StatPointText(const StatPoint& line, const league::ScoreAdjustmentArray& adjustments);

// The decimals a rule line shows its value with: its statistic's, 3 for a
// ratio of statistics, else 0.
int StatPointDecimals(std::string_view code);

// The labels of a code's components joined by " plus" and " per"
// ("KY+UY": " Kickoff Return Yards plus Punt Return Yards"); "OPP" reads
// "Opponent ", unknown components and "TM" give only their joining word.
std::string RuleCodeText(std::string_view code);

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_PLAYER_POINTS_H_
