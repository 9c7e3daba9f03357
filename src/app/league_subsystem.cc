#include "app/subsystems.h"

namespace scrimlet::app {

void LoadLeagueList(Program& program, platform::Platform&) {
  program.league_selector.items = {"(select league)"};
  program.league_selector.index = 0;
}

void SaveLeagueList(Program&, platform::Platform&) {}

bool LeagueListEmpty(const Program&) { return true; }

void LeagueSelectorChanged(Program&, platform::Platform&) {}

}  // namespace scrimlet::app
