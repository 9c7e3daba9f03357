#include "nfldata/players.h"

namespace scrimlet::nfldata {

void PlayerTable::Clear() {
  ForEachUsed(0, [](int, ProPlayer& p) { p = ProPlayer(); });
  used_.fill(0);
  players_[0].name = "(None)";
  used_[0] = 1;
}

}  // namespace scrimlet::nfldata
