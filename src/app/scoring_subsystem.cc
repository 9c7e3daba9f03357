/*
 * Loads the season statistics and drives the scoring engine for a league session: rule parsing,
 * full and weekly scoring, projections and the host-points check. The scoring entries reload the
 * season file first, ignoring failure, then build an environment from the session's league, the
 * NFL data and the statistics, with a status-bar progress reporter. Overloads without a session
 * act on program.session.
 */
#include <algorithm>

#include "app/status_bar.h"
#include "app/subsystems.h"
#include "base/date_time.h"
#include "nfldata/stats_file.h"
#include "scoring/franchise_scores.h"
#include "scoring/host_check.h"
#include "scoring/player_points.h"
#include "scoring/projections.h"
#include "scoring/score_book.h"

namespace scrimlet::app {

namespace {

scoring::ScoringEnvironment EnvironmentOf(Program& program, LeagueSession& session,
                                          platform::Platform& platform,
                                          scoring::ScoringProgress& progress) {
  // The environment keeps pointers to the caller's progress object and the platform's busy flag,
  // so it must not be used after that local progress goes out of scope.
  scoring::ScoringEnvironment env{session.league, program.nfl, program.stats};
  env.current_season = program.season;
  env.progress = &progress;
  env.busy = &platform.busy;
  return env;
}

}  // namespace

base::Status LoadSeasonStatistics(Program& program, platform::Platform& platform, int season) {
  nfldata::PackageContext context;
  context.resource_folder = program.folders.resource;
  // The context takes the program's season and selected week, while the file loaded is for the
  // season argument, which may differ.
  context.season = program.season;
  context.week = program.selected_week;
  context.today = base::DayNumberFrom1600(platform.clock.Now());
  return nfldata::LoadStatsFile(program.stats, context, season, false, platform.busy);
}

void ParseScoringRules(LeagueSession& session) {
  scoring::ResetScoreBook(session.score_book);
  scoring::ParseScoringRules(session.league.rules_text, session.score_book.rules);
}

void ParseScoringRules(Program& program) { ParseScoringRules(program.session); }

void CalculateScores(Program& program, platform::Platform& platform, LeagueSession& session,
                     int season, int week, bool clear_first) {
  // A missing or damaged season file leaves the statistics as they are;
  // the week then scores from what is in memory.
  (void)LoadSeasonStatistics(program, platform, season);
  StatusBarProgress progress(platform.status);
  scoring::CalculateScores(session.score_book, EnvironmentOf(program, session, platform, progress),
                           season, week, clear_first);
}

void CalculateScores(Program& program, platform::Platform& platform, int season, int week,
                     bool clear_first) {
  CalculateScores(program, platform, program.session, season, week, clear_first);
}

void CalculateWeekScores(Program& program, platform::Platform& platform, LeagueSession& session,
                         int week) {
  // Bye-week carry-over reads the week before; a book just reset has
  // nothing of it, a kept one has it already.
  if (week > 2 &&
      session.league.settings.lineup_rules[nfldata::kQuarterback].bye_week_carryover > 0) {
    CalculateScores(program, platform, session, program.season, week - 1, false);
  }
  CalculateScores(program, platform, session, program.season, week, true);
}

void ScoreWeek(Program& program, platform::Platform& platform, LeagueSession& session, int week) {
  (void)LoadSeasonStatistics(program, platform, program.season);
  StatusBarProgress progress(platform.status);
  const scoring::ScoringEnvironment env = EnvironmentOf(program, session, platform, progress);
  scoring::ScoreWeek(session.score_book, env, week);
  scoring::ProjectWeek(session.score_book, env, week);
}

void ScoreWeek(Program& program, platform::Platform& platform, int week) {
  ScoreWeek(program, platform, program.session, week);
}

void DelayOptionChanged(Program& program, platform::Platform& platform) {
  // The option is copied into the league's settings before the drop, so whatever the rebuild
  // scores next uses the new value.
  program.session.league.settings.delay_points_against = program.options.delay_points_against;
  // Points already computed were computed under the old setting.
  DropWeekScores(program, program.season, program.selected_week);
  BuildPageContent(program, platform, program.screen.active_page);
}

void DropWeekScores(Program& program, int season, int week) {
  // stat_points is cleared whole, for every week, while only the given week's scores are removed
  // from the book.
  program.session.score_book.stat_points.Clear();
  scoring::RemoveWeekScores(program.session.score_book, season, week);
}

HostCheck CheckHostPoints(Program& program, platform::Platform& platform, int week) {
  HostCheck check;
  // The ID is copied before LoadLeague, which reloads program.session and could otherwise change
  // the string being read.
  const std::string league_id = program.session.league.settings.league_id;
  // Changes the selected week as a side effect, before the reload.
  program.selected_week = week;
  LoadLeague(program, platform, league_id, false, false);
  // An unloaded league returns the check as default-constructed.
  if (!program.session.league.settings.league_loaded) return check;
  (void)LoadSeasonStatistics(program, platform, program.season);
  check.final = scoring::WeekFinal(program.stats, week);
  check.published = scoring::HasHostPoints(program.session.league, week);
  // Differences are computed only for a week whose statistics are final and whose host points are
  // published; otherwise the check says which of the two is missing.
  if (!check.final || !check.published) return check;
  // Clears and recomputes the week, then ScoreWeek scores it again before the host differences are
  // read.
  CalculateScores(program, platform, program.season, week, true);
  StatusBarProgress progress(platform.status);
  scoring::ScoreWeek(program.session.score_book,
                     EnvironmentOf(program, program.session, platform, progress), week);
  check.differences = scoring::HostDifferences(program.session.league, week);
  return check;
}

}  // namespace scrimlet::app
