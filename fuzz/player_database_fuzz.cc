// The player database and its update file, then everything that reads the
// player table: the pool, status, sorting and names.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_input.h"
#include "nfldata/nfl_data.h"
#include "nfldata/player_database.h"
#include "nfldata/player_name.h"
#include "nfldata/player_pool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scrimlet::nfldata;
  static const auto nfl = std::make_unique<NflData>();  // a large table: built once
  const scrimlet::fuzz::DatabaseImages images = scrimlet::fuzz::SplitImages(data, size);
  LoadPlayerImages(images.Database(), images.Update(), nfl->players, nfl->player_versions);

  PoolRules rules;
  const uint8_t mode = size > 0 ? data[0] : 0;
  for (int p = 1; p <= kLastPosition; ++p) {
    rules.positions[static_cast<size_t>(p)].limited = (p + mode) % 3 == 0;
    rules.positions[static_cast<size_t>(p)].team_position = (p + mode) % 5 == 0;
  }
  BuildPlayerPool(*nfl, rules, (mode & 4) != 0);
  ApplyPlayerStatus(*nfl, rules, true, 45935.5, 0);
  SortPlayerPool(*nfl, (mode & 8) ? PoolSortKind::kName : PoolSortKind::kPosition, (mode & 16) != 0,
                 true);
  for (int id : nfl->player_pool) {
    PlayerName(nfl->players, id, id % 13, id % 17, true, (id & 1) != 0, true);
  }
  // Every team's roster is built by the same code: two of them keep each
  // run quick (all 32 took a quarter of it).
  for (int team : {1 + (mode >> 5) % kMaxTeams, kMaxTeams}) {
    BuildNflTeamRosters(*nfl, rules, team, 45935.5, 0);
  }
  return 0;
}
