// Every player's fantasy points for one week: the league's rules applied
// to each player and team unit with a statistics line that week, the
// detail lines they leave, and the totals stored per season and week after
// the league's rounding, bye-week carry-over, minimum score and score
// adjustments.

#ifndef SCRIMLET_SCORING_PLAYER_POINTS_H_
#define SCRIMLET_SCORING_PLAYER_POINTS_H_

#include <functional>
#include <string>
#include <string_view>

#include "base/busy.h"
#include "base/seasons.h"
#include "league/league.h"
#include "nfldata/nfl_data.h"
#include "nfldata/season_stats.h"
#include "nfldata/stat_values.h"
#include "platform/status_sink.h"
#include "scoring/score_book.h"
#include "scoring/stat_points.h"

namespace scrimlet::scoring {

// What scoring reads, and where it reports. The league is changed only by
// the franchise scoring (franchise_scores.h); `stats` may change under
// `load_season`.
struct ScoringEnvironment {
  ScoringEnvironment(league::League& league_in, const nfldata::NflData& nfl_in,
                     const nfldata::SeasonStats& stats_in)
      : league(league_in), nfl(nfl_in), stats(stats_in) {}

  league::League& league;
  const nfldata::NflData& nfl;
  const nfldata::SeasonStats& stats;
  int current_season = base::kCurrentSeason;
  platform::StatusSink* status = nullptr;  // null: no status texts
  base::BusyCounter* busy = nullptr;       // null: no busy sections
  // Loads the season's statistics unless they are in memory; called before
  // a week is computed. Empty: the statistics are taken as they are.
  std::function<void(int season)> load_season;
};

// The context statistic values need while scoring: the player table, the
// season and the week that week 0 stands for. Pass it to StatValueOf
// (scoring/stat_values.h), which adds the fantasy points.
nfldata::StatContext ScoringStatContext(const nfldata::PlayerTable& players, int season,
                                        int current_week);

// Fills the detail lines of the week: the adjustments of the players
// (current season only) and the lines of every rule applied. Does nothing
// when the lines of this (season, week) are already there.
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
void CalculateScores(ScoreBook& book, const ScoringEnvironment& env, int season, int week,
                     bool clear_first);

// Display text of a detail line: for a rule line the value and the code's
// labels ("324  Passing Yards"); for an adjustment its description, or
// " Score Adjustment Entry" when it has none.
std::string StatPointText(const StatPoint& line, const league::ScoreAdjustmentArray& adjustments);

// The labels of a code's components joined by " plus" and " per"
// ("KY+UY": " Kickoff Return Yards plus Punt Return Yards"); "OPP" reads
// "Opponent ", unknown components and "TM" give only their joining word.
std::string RuleCodeText(std::string_view code);

// Status bar categories and colours of ShowStatus.
enum StatusCategory : int {
  kNoCategory = 0,
  kFileIoCategory = 1,
  kReportCategory = 2,
  kStatsCategory = 3,
  kScoresCategory = 4,
};
enum StatusColour : int {
  kPlainStatus = 0,
  kYellowStatus = 1,
  kRedStatus = 2,
  kAquaStatus = 3,
  kGreenStatus = 4,
};

// Progress in the status bar: `detail` (when not empty) in panel 2, `text`
// (when not empty, coloured) in panel 0, and the category's word in panel
// 1 recoloured where panel 1 shows it.
void ShowStatus(platform::StatusSink& sink, std::string_view text, int category, int colour,
                std::string_view detail);

}  // namespace scrimlet::scoring

#endif  // SCRIMLET_SCORING_PLAYER_POINTS_H_
