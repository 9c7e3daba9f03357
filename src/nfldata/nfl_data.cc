#include "nfldata/nfl_data.h"

#include "base/seasons.h"
#include "nfldata/player_database.h"

namespace scrimlet::nfldata {

void LoadNflDatabases(const std::string& folder, platform::UserPrompts& prompts, NflData& data) {
  LoadPlayerDatabase(folder, prompts, data.players, data.player_versions);
  LoadTransactions(folder, prompts, data.transactions, data.transaction_versions);
  LoadInjuries(folder, prompts, data.injuries, data.injury_versions);
  LoadDepthChart(folder, prompts, data.depth_chart, data.depth_chart_version);
  // The table was cleared: whatever status was applied before is gone, so
  // the next ApplyPlayerStatus must run even for the same date.
  data.last_status_date.reset();
}

LoadReport LoadSchedule(const std::string& folder, platform::UserPrompts& prompts, NflData& data) {
  const LoadReport report = LoadSchedule(folder, prompts, data.schedule, data.schedule_versions);
  data.current_byes = CurrentSeasonByeWeeks(data.schedule);
  return report;
}

void BuildWeekGames(NflData& data, int season, int week, bool sort) {
  BuildWeekGames(data.schedule, season, week, sort, data.week_games);
}

int ByeWeek(const NflData& data, int team, int season) {
  if (team < 1 || team > kMaxTeams) return 0;
  if (season == 0 || season == base::kCurrentSeason) return data.current_byes[team];
  return HistoricalByeWeek(team, season);
}

}  // namespace scrimlet::nfldata
