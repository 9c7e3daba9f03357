// The week results the league host publishes once a week is over: every
// franchise's starter, potential, offensive, defensive and week points,
// worked out with the program's own loaders and scoring from the week's
// final statistics, the way an import and a live update would. A few
// franchises' week points are then changed on purpose, as a stat
// correction the host applied and the statistics never carried, so that
// the comparison with the host can be seen at work.

#ifndef SCRIMLET_TOOLS_DEMO_SERVER_HOST_RESULTS_H_
#define SCRIMLET_TOOLS_DEMO_SERVER_HOST_RESULTS_H_

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "demo_leagues.h"
#include "live_games.h"

namespace scrimlet::demo {

// The franchises of a league whose published week points the host
// changed in `week`, with the change: two a week, the same for the same
// week and franchise count.
std::vector<std::pair<int, double>> HostCorrections(int franchises, int week);

class HostResults {
 public:
  // `nfl_folder` holds the database set the update server publishes.
  HostResults(const LiveGames& live, std::string nfl_folder);

  // The lines "RESULTSww ...", "POTENTIAL_POINTSww ...",
  // "OFFENSIVE_POINTSww ...", "DEFENSIVE_POINTSww ..." and
  // "WEEKLY_POINTSww ..." of the franchise for the week; computed once
  // per league and week. Thread-safe.
  std::vector<std::string> Lines(const DemoLeague& league, int franchise, int week);

 private:
  using Key = std::pair<std::string, int>;  // league, week
  // Index = franchise; element 0 unused.
  std::vector<std::vector<std::string>> Compute(const DemoLeague& league, int week) const;

  const LiveGames& live_;
  std::string nfl_folder_;
  std::mutex mutex_;
  std::map<Key, std::vector<std::vector<std::string>>> results_;
};

}  // namespace scrimlet::demo

#endif  // SCRIMLET_TOOLS_DEMO_SERVER_HOST_RESULTS_H_
