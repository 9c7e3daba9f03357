// The NFL the demo server plays in: the generated database set, written
// into the work folder and read back with the program's own loaders, the
// 2025 schedule by week, and every player's team and health in each week.

#ifndef SCRIMLET_TOOLS_DEMO_SERVER_NFL_WORLD_H_
#define SCRIMLET_TOOLS_DEMO_SERVER_NFL_WORLD_H_

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/status.h"
#include "nfldata/nfl_data.h"
#include "simulation/stats_generator.h"

namespace scrimlet::demo {

inline constexpr int kDemoSeason = 2025;
// Weeks of the season, play-offs included.
inline constexpr int kDemoWeeks = 22;

struct WeekGame {
  uint8_t away = 0;
  uint8_t home = 0;
  base::DateTime kickoff = 0;  // US Eastern
};

// One database file as the update server publishes it.
struct PublishedFile {
  std::string name;  // "play2005.nfl"
  int version = 0;
  std::string bytes;    // the file
  std::string archive;  // a zip holding the file
};

class NflWorld {
 public:
  NflWorld();
  NflWorld(const NflWorld&) = delete;
  NflWorld& operator=(const NflWorld&) = delete;

  // Makes the database set of `seed` from the files in `data_folder`
  // (schedule and name lists), writes it into `folder` and loads it back.
  base::Status Prepare(const std::string& data_folder, const std::string& folder, uint64_t seed);

  const nfldata::PlayerTable& players() const { return data_->players; }

  // The games of a week (1-22) in kickoff order; empty for other weeks.
  const std::vector<WeekGame>& Games(int week) const;
  // True when the team (1-32) plays in the week.
  bool Plays(int team, int week) const;

  // A player's NFL team (0: none) and injury status in a week, as the
  // program would work them out from the transactions and injuries.
  int TeamOf(int id, int week) const;
  int InjuryOf(int id, int week) const;
  // Place on his team's depth chart at his position, 1 = first; 99 when
  // he has none.
  int DepthOf(int id) const;

  // The players who play in a week's games: on a team, and neither out
  // nor on injured reserve; in id order.
  std::vector<simulation::GeneratorPlayer> Participants(int week) const;

  // "First Last" of a player id; empty when the id names nobody.
  std::string SpokenName(int id) const;

  // The eight database files of the control file, in its order. Safe to
  // call while another thread publishes.
  std::vector<PublishedFile> published() const;

  // Publishes a newer version of one of the eight files (its version one
  // above the last, an update file kept above its database's). The update
  // files gain a record: "inj-2005.nfl" an injury ("Out") of a starter in
  // `week`, "tra-2005.nfl" the release of another; the rest keep their
  // records. `what` tells what changed. Fails for an unknown name.
  base::Status PublishNewer(const std::string& name, int week, std::string& what);

 private:
  struct WeekStatus {
    std::vector<uint8_t> team;    // by id
    std::vector<uint8_t> injury;  // by id
  };

  std::unique_ptr<nfldata::NflData> data_;
  std::array<std::vector<WeekGame>, kDemoWeeks + 1> games_;
  std::array<WeekStatus, kDemoWeeks + 1> status_;
  std::map<int, int> depth_;
  mutable std::mutex published_mutex_;
  std::vector<PublishedFile> published_;
};

}  // namespace scrimlet::demo

#endif  // SCRIMLET_TOOLS_DEMO_SERVER_NFL_WORLD_H_
