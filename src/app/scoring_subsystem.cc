#include "app/subsystems.h"

namespace scrimlet::app {

void ParseScoringRules(Program&) {}

void CalculateScores(Program&, platform::Platform&, int, int, bool) {}

bool WeekHasStatistics(const Program&, int) { return false; }

}  // namespace scrimlet::app
