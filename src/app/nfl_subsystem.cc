#include "app/subsystems.h"
#include "base/calendar.h"
#include "base/date_time.h"
#include "base/text.h"
#include "league/pool_rules.h"
#include "nfldata/positions.h"
#include "nfldata/stats_package.h"
#include "nfldata/teams.h"
#include "views/selectors.h"

namespace scrimlet::app {

namespace {

std::string VersionLine(const char* prefix, const nfldata::DatabaseVersion& version) {
  return std::string(prefix) + std::to_string(version.version) + " (" +
         base::FormatDateTime("mm/dd/yyyy", version.Date()) + ")";
}

}  // namespace

void LoadNflDatabases(Program& program, platform::Platform& platform) {
  nfldata::LoadNflDatabases(program.folders.resource, platform.prompts, program.nfl);
}

void LoadSchedule(Program& program, platform::Platform& platform) {
  nfldata::LoadSchedule(program.folders.resource, platform.prompts, program.nfl);
}

std::vector<base::DateTime> SeasonKickoffs(const nfldata::NflData& nfl, int season) {
  std::vector<base::DateTime> kickoffs;
  for (const nfldata::ScheduleGame& game : nfl.schedule) {
    if (game.season == season) kickoffs.push_back(game.kickoff);
  }
  return kickoffs;
}

void BuildPlayerPool(Program& program) {
  nfldata::BuildPlayerPool(program.nfl, league::PoolRulesOf(program.league), false);
  program.league.settings.no_lineup_limits = program.nfl.no_lineup_limits;
}

void RebuildGameSelectors(Program& program) {
  program.screen.game_selector.items =
      views::GameSelectorItems(program.nfl, program.options.ZoneIndex());
  program.screen.game_selector.index = 0;
}

void RebuildPositionSelector(Program& program) {
  program.screen.position_selector.items = views::PositionSelectorItems(program.nfl);
  program.screen.position_selector.index = 0;
}

bool WeekHasGameStates(const nfldata::SeasonStats& stats, int week) {
  for (int team = 1; team <= nfldata::kMaxTeams; ++team) {
    if (stats.game_states[static_cast<size_t>(team)].week == week) return true;
  }
  return false;
}

int WeekStatus(const Program& program, int week) {
  return nfldata::WeekStatus(program.stats, week);
}

void OpenStatsPackage(Program& program, platform::Platform& platform, const std::string& path) {
  nfldata::PackageContext context;
  context.resource_folder = program.folders.resource;
  context.season = program.season;
  context.week = program.selected_week;
  context.today = base::DayNumberFrom1600(platform.clock.Now());
  // A damaged package changes nothing and is not reported: the next cycle
  // fetches a new one.
  (void)nfldata::OpenStatsPackage(program.stats, context, platform.zip, platform.sound,
                                  platform.busy, path);
}

void CheckDatabaseUpdates(Program&, platform::Platform&) {}

void ShowDatabaseVersions(Program& program, platform::Platform& platform) {
  program.screen.database_check_hint =
      "(Last Update = " +
      base::FormatDateTime("mm/dd/yyyy", base::FromUnixSeconds(program.last_database_check)) + ")";
  const nfldata::NflData& nfl = program.nfl;
  struct Row {
    const char* database;
    const char* updates;
    const nfldata::DatabaseVersions& versions;
  };
  const Row rows[] = {
      {"Player Database Version = ", "Player Updates  Version = ", nfl.player_versions},
      {"Transaction Database Version = ", "Transaction Updates  Version = ",
       nfl.transaction_versions},
      {"Injury Database Version = ", "Injury Updates  Version = ", nfl.injury_versions},
      {"Schedule Database Version = ", "Schedule Updates  Version = ", nfl.schedule_versions},
  };
  platform.status.AppendMemoLine("");
  for (const Row& row : rows) {
    platform.status.AppendMemoLine(VersionLine(row.database, row.versions.database));
    platform.status.AppendMemoLine(VersionLine(row.updates, row.versions.update));
    platform.status.AppendMemoLine("");
  }
  program.Notify(ProgramView::kOptions);
}

}  // namespace scrimlet::app
