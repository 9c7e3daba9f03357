/*
 * Two loaders prepare the program state that the scoring and page commands read. Each first checks
 * that the needed files exist, then prepares the program for the week, loads the league and the
 * season statistics, and reports the first problem as an error Status naming the file.
 * LoadScoredWeek requires a league and also calculates the week's player points. LoadPageWeek
 * opens the given league, or the first of the league list, or none at all, and calculates nothing.
 */
#include "cli/scored_week.h"

#include "app/startup.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "base/files.h"
#include "cli/output.h"
#include "nfldata/player_database.h"
#include "nfldata/schedule.h"
#include "nfldata/stats_file.h"

namespace scrimlet::cli {

base::Status LoadScoredWeek(app::Program& program, platform::Platform& platform,
                            const std::string& league_id, int week) {
  const app::Folders& folders = program.folders;
  const std::string league_file = folders.HomeFile(league_id + ".vrl");
  const std::string players_file = folders.ResourceFile(nfldata::kPlayerFile);
  const std::string schedule_file = folders.ResourceFile(nfldata::kScheduleFile);
  const std::string stats_file = folders.ResourceFile(nfldata::SeasonFileName(program.season));
  auto error = [](const std::string& text) { return base::Status::Error(text); };
  // All existence checks come before PrepareHeadless, so a missing file fails before the program
  // is touched.
  if (!base::FileExists(league_file)) {
    return error("no league " + league_id + " yet: run `scrimlet-cli import --league " + league_id +
                 "`");
  }
  if (!base::FileExists(players_file)) return error(kNoDatabases);
  if (!base::FileExists(schedule_file)) return error(kNoDatabases);
  if (!base::FileExists(stats_file)) return error(kNoStatistics);

  app::PrepareHeadless(program, platform, week);
  // LoadLeague reports nothing back; success is read from settings.league_loaded just below.
  app::LoadLeague(program, platform, league_id, false, false);
  if (!program.session.league.settings.league_loaded) {
    return error("cannot read the league file " + league_file);
  }
  if (!app::LoadSeasonStatistics(program, platform, program.season).ok()) {
    return error("cannot read the statistics file " + stats_file);
  }
  // Points are calculated only after the league and statistics have both loaded.
  app::CalculateScores(program, platform, program.season, week, true);
  return base::Status::Ok();
}

base::Status LoadPageWeek(app::Program& program, platform::Platform& platform,
                          const std::string& league_id, int week) {
  const app::Folders& folders = program.folders;
  const std::string stats_file = folders.ResourceFile(nfldata::SeasonFileName(program.season));
  auto error = [](const std::string& text) { return base::Status::Error(text); };
  if (!base::FileExists(folders.ResourceFile(nfldata::kPlayerFile)) ||
      !base::FileExists(folders.ResourceFile(nfldata::kScheduleFile))) {
    return error(kNoDatabases);
  }
  if (!base::FileExists(stats_file)) return error(kNoStatistics);

  app::PrepareHeadless(program, platform, week);
  // An empty ID falls back to the first league of the list, which is read after PrepareHeadless
  // has run.
  std::string id = league_id;
  if (id.empty() && !program.league_list.leagues.empty()) {
    id = program.league_list.leagues.front().league_id;
  }
  if (!id.empty()) {
    const std::string league_file = folders.HomeFile(id + ".vrl");
    if (!base::FileExists(league_file)) {
      return error("no league " + id + " yet: run `scrimlet-cli import --league " + id + "`");
    }
    // OpenLeague's result is checked directly, unlike LoadLeague above.
    if (!app::OpenLeague(program, platform, id)) {
      return error("cannot read the league file " + league_file);
    }
  } else {
    // With no league to open, only the position selector is rebuilt.
    app::RebuildPositionSelector(program);
  }
  if (!app::LoadSeasonStatistics(program, platform, program.season).ok()) {
    return error("cannot read the statistics file " + stats_file);
  }
  return base::Status::Ok();
}

}  // namespace scrimlet::cli
