// The NFL data the program holds: the player table and every NFL
// database, with what is derived from them (bye weeks, the week's games,
// the player pool, the per-team rosters). One object, owned by the
// program; functions take it by reference.

#ifndef SCRIMLET_NFLDATA_NFL_DATA_H_
#define SCRIMLET_NFLDATA_NFL_DATA_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "nfldata/database_file.h"
#include "nfldata/depth_chart.h"
#include "nfldata/injuries.h"
#include "nfldata/players.h"
#include "nfldata/positions.h"
#include "nfldata/schedule.h"
#include "nfldata/teams.h"
#include "nfldata/transactions.h"

namespace scrimlet::nfldata {

// The two per-league flags of a position, set by BuildPlayerPool.
struct PositionFlags {
  bool used_by_league = false;    // limited (directly or through a group) or a team position
  bool starter_position = false;  // limited by its own key, or a team position
};

// One NFL team's players as of a date, in the player pool's order.
struct NflTeamRoster {
  static constexpr size_t kCapacity = 80;
  std::vector<int> player_ids;  // at most kCapacity
};

enum class PoolSortKind { kUnsorted = 0, kName = 1, kPosition = 2 };

struct NflData {
  NflData() = default;
  NflData(const NflData&) = delete;
  NflData& operator=(const NflData&) = delete;

  PlayerTable players;
  DatabaseVersions player_versions;

  std::vector<NflTransaction> transactions;
  DatabaseVersions transaction_versions;
  std::vector<InjuryRecord> injuries;
  DatabaseVersions injury_versions;
  std::vector<DepthChartRecord> depth_chart;
  DatabaseVersion depth_chart_version;

  std::vector<ScheduleGame> schedule;
  DatabaseVersions schedule_versions;
  ByeWeekTable current_byes{};  // the current season's, from the schedule
  WeekGameTable week_games;     // rebuilt by BuildWeekGames

  std::vector<int> player_pool;  // ids the league can roster, at most 20000
  PoolSortKind pool_sort = PoolSortKind::kUnsorted;
  bool pool_sort_ascending = true;
  std::array<PositionFlags, kPositionCount> position_flags{};
  bool no_lineup_limits = false;  // no position limited and none a team position

  // The date ApplyPlayerStatus last applied; empty until it first runs and
  // after every reload of the databases.
  std::optional<base::DateTime> last_status_date;

  std::array<NflTeamRoster, kMaxTeams + 1> team_rosters;  // element 0 unused
};

// The largest player pool.
inline constexpr size_t kMaxPoolSize = 20000;

// Loads the player database and its update file, then the transaction,
// injury and depth-chart databases from `folder` (see each loader for its
// messages and what it leaves on failure). Player statuses are no longer
// applied afterwards: the caller rebuilds the pool (BuildPlayerPool) and
// applies the status of its date (ApplyPlayerStatus).
// Returns the messages of the four loads, in order.
std::vector<std::string> LoadNflDatabases(const std::string& folder, NflData& data);

// Loads the schedule database and its update file from `folder` and
// recomputes the current season's bye weeks from it.
LoadReport LoadSchedule(const std::string& folder, NflData& data);

// Rebuilds data.week_games for `week` of `season` (see the table-level
// BuildWeekGames in schedule.h).
void BuildWeekGames(NflData& data, int season, int week, bool sort);

// The bye week of team 1-32 in `season` (0 = the current season): the
// current season's from the loaded schedule, earlier seasons' from the
// static table. 0 when none is known.
int ByeWeek(const NflData& data, int team, int season);

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_NFLDATA_NFL_DATA_H_
