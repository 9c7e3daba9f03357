// The transaction database and its update file, replayed into player
// status together with injuries read from the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_input.h"
#include "nfldata/nfl_data.h"
#include "nfldata/player_pool.h"
#include "nfldata/transactions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scrimlet::nfldata;
  static const auto nfl = std::make_unique<NflData>();
  const scrimlet::fuzz::DatabaseImages images = scrimlet::fuzz::SplitImages(data, size);
  LoadTransactionImages(images.Database(), images.Update(), nfl->transactions,
                        nfl->transaction_versions);
  LoadInjuryImages(images.Update(), images.Database(), nfl->injuries, nfl->injury_versions);
  PoolRules rules;
  for (const NflTransaction& t : nfl->transactions) {
    rules.league_players.push_back(LeaguePlayer{t.player_id, "Guest,Player", t.team, t.type});
  }
  ApplyPlayerStatus(*nfl, rules, true, 45935.5, 0);
  // A few of the file's own dates: each replay walks the whole table.
  for (size_t i = 0; i < nfl->transactions.size() && i < 4; ++i) {
    ApplyPlayerStatus(*nfl, rules, false, nfl->transactions[i].date, 45935.5);
  }
  return 0;
}
