#include "nfldata/players.h"

namespace scrimlet::nfldata {

void PlayerTable::Clear() {
  for (ProPlayer& p : players_) p = ProPlayer();
  players_[0].name = "(None)";
}

}  // namespace scrimlet::nfldata
