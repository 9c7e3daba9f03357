#include "app/subsystems.h"

namespace scrimlet::app {

void ParseScoringRules(Program&) {}

void CalculateScores(Program&, platform::Platform&, int, int, bool) {}

bool WeekHasStatistics(const Program& program, int week) {
  if (!program.stats.ValidWeek(week)) return false;
  const nfldata::StatArray& lines = program.stats.weeks[static_cast<size_t>(week)];
  const int teams = std::min(program.stats.teams, lines.line_count());
  for (int line = 1; line <= teams; ++line) {
    if (lines[line].opponent != 0) return true;
  }
  return false;
}

}  // namespace scrimlet::app
