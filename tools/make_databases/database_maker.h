// A complete, plausible and reproducible set of NFL database files for
// the demo server and for measurements: the real schedule, invented
// players (about 46 per team), the team-level entries, a signing for
// every player before the season, trades, releases and reserve moves
// during it, injuries every week, a depth chart, and small update files.
// The same seed always gives the same bytes.

#ifndef SCRIMLET_TOOLS_MAKE_DATABASES_DATABASE_MAKER_H_
#define SCRIMLET_TOOLS_MAKE_DATABASES_DATABASE_MAKER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "nfldata/depth_chart.h"
#include "nfldata/injuries.h"
#include "nfldata/players.h"
#include "nfldata/schedule.h"
#include "nfldata/transactions.h"

namespace scrimlet::maker {

struct NameLists {
  std::vector<std::string> first;
  std::vector<std::string> last;
};

// Everything the files hold, before encoding.
struct DatabaseSet {
  std::vector<nfldata::ProPlayer> players;
  std::vector<nfldata::ProPlayer> player_updates;
  std::vector<nfldata::ScheduleGame> schedule;
  std::vector<nfldata::ScheduleGame> schedule_updates;
  std::vector<nfldata::NflTransaction> transactions;
  std::vector<nfldata::NflTransaction> transaction_updates;
  std::vector<nfldata::InjuryRecord> injuries;
  std::vector<nfldata::InjuryRecord> injury_updates;
  std::vector<nfldata::DepthChartRecord> depth_chart;
};

// Versions and production dates written into the headers: the update
// files are newer than their databases, so loaders apply them.
inline constexpr int16_t kDatabaseVersion = 1;
inline constexpr int16_t kUpdateVersion = 2;

// Reads a name list: one name a line; blank lines and lines starting with
// "#" are skipped. Fails when the file is missing or holds no name.
base::Status ReadNameList(const std::string& path, std::vector<std::string>& names);

// Builds the set for the current season from its schedule. Needs at least
// one first and one last name.
DatabaseSet MakeDatabaseSet(const std::vector<nfldata::ScheduleGame>& schedule,
                            const NameLists& names, uint64_t seed);

// Writes the nine files ("play2005.nfl", "pla-2005.nfl", "tran2005.nfl",
// "tra-2005.nfl", "inj2005.nfl", "inj-2005.nfl", "sch2005.nfl",
// "sch-2005.nfl", "depth2005.nfl") into `folder`, creating it.
base::Status WriteDatabaseSet(const DatabaseSet& set, const std::string& folder);

// Reads "schedule_2025.csv", "first_names.txt" and "last_names.txt" from
// `data_folder`, makes the set and writes it into `out_folder`.
base::Status MakeDatabases(const std::string& data_folder, const std::string& out_folder,
                           uint64_t seed);

// The data folder of an installed program (share/scrimlet/data beside its
// bin folder) when that holds the schedule, else the repository's data
// folder as configured at build time.
std::string DefaultDataFolder();

}  // namespace scrimlet::maker

#endif  // SCRIMLET_TOOLS_MAKE_DATABASES_DATABASE_MAKER_H_
