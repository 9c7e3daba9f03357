// What the score and points commands work on: a league's week scored
// from the home folder's databases, schedule and statistics.

#ifndef SCRIMLET_CLI_SCORED_WEEK_H_
#define SCRIMLET_CLI_SCORED_WEEK_H_

#include <string>

#include "app/program.h"
#include "base/status.h"
#include "cli/flags.h"
#include "platform/platform.h"

namespace scrimlet::cli {

// The flags both commands take: --league ID --week N.
inline constexpr Flag kLeagueFlag = LeagueFlag("the league file's ID", true);
inline constexpr Flag kWeekFlag = WeekFlag("the week to score", true);

// Loads the NFL databases, schedule, league and season statistics and
// computes the players' points of `week`. Fails, naming the file, when
// one is missing or cannot be read.
base::Status LoadScoredWeek(app::Program& program, platform::Platform& platform,
                            const std::string& league_id, int week);

// What the page commands (nfl-games, top) work on: the home folder's
// databases, schedule and statistics, the week `week` selected, and the
// league of `league_id` opened as the window opens it; with an empty ID
// the first league of the league list, or none when the list is empty
// (the pages then show no fantasy points). Fails, naming what is missing,
// as LoadScoredWeek does.
base::Status LoadPageWeek(app::Program& program, platform::Platform& platform,
                          const std::string& league_id, int week);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_SCORED_WEEK_H_
