#include "nfldata/nfl_data.h"

#include "base/seasons.h"
#include "nfldata/database_update.h"
#include "nfldata/player_database.h"

namespace scrimlet::nfldata {

std::vector<std::string> LoadNflDatabases(const std::string& folder, NflData& data) {
  // An install that a crash broke off is finished (or taken back) first,
  // so the files read are one set.
  FinishDatabaseInstall(folder);
  std::vector<std::string> messages;
  for (const LoadReport& report :
       {LoadPlayerDatabase(folder, data.players, data.player_versions),
        LoadTransactions(folder, data.transactions, data.transaction_versions),
        LoadInjuries(folder, data.injuries, data.injury_versions),
        LoadDepthChart(folder, data.depth_chart, data.depth_chart_version)}) {
    messages.insert(messages.end(), report.messages.begin(), report.messages.end());
  }
  // The table was cleared: whatever status was applied before is gone, so
  // the next ApplyPlayerStatus must run even for the same date.
  data.last_status_date.reset();
  return messages;
}

LoadReport LoadSchedule(const std::string& folder, NflData& data) {
  FinishDatabaseInstall(folder);
  LoadReport report = LoadSchedule(folder, data.schedule, data.schedule_versions);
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
