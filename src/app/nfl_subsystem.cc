#include "app/subsystems.h"

namespace scrimlet::app {

void LoadNflDatabases(Program&, platform::Platform&) {}

void LoadSchedule(Program&, platform::Platform&) {}

std::vector<base::DateTime> SeasonKickoffs(const Program&) { return {}; }

void BuildPlayerPool(Program&) {}

void BuildWeekGames(Program&, int, int, bool) {}

void RebuildGameSelectors(Program&) {}

void RebuildPositionSelector(Program&) {}

bool WeekHasGameStates(const Program&, int) { return false; }

int WeekStatus(const Program&, int) { return 1; }

void OpenStatsPackage(Program&, platform::Platform&, const std::string&) {}

void DropWeekScores(Program&, int, int) {}

void CheckDatabaseUpdates(Program&, platform::Platform&) {}

void ShowDatabaseVersions(Program&, platform::Platform&) {}

}  // namespace scrimlet::app
