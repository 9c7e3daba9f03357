// Start-up and shutdown sequences.

#ifndef SCRIMLET_APP_STARTUP_H_
#define SCRIMLET_APP_STARTUP_H_

#include <vector>

#include "app/live_cycle.h"
#include "app/program.h"
#include "base/date_time.h"
#include "platform/platform.h"

namespace scrimlet::app {

// The week shown at start-up: the calendar week of `now`, raised to 1 when
// outside the season, then lowered by one while no game of that week has
// kicked off yet by the end of today (a week without games also shows the
// previous week). `kickoffs` are the season's kickoff times.
int ChooseStartWeek(base::DateTime now, int season, const std::vector<base::DateTime>& kickoffs);

// The window caption: season, brand, " Scrimlet - (Version " and the first
// nine characters of the version text, then ")".
std::string WindowCaption(int season, const std::string& version);

// Runs the start-up sequence: folders, tables and databases, the week,
// the league list and the first league, and arms the live cycle.
void StartUp(Program& program, platform::Platform& platform, LiveCycle& live);

// What headless commands need before they work on a league: the databases
// and schedule loaded, the week chosen for today (or `week` when it is
// 1 or more), the week's games and the league list.
void PrepareHeadless(Program& program, platform::Platform& platform, int week = 0);

// Runs the shutdown sequence: the six-day database check, the chat file,
// the league list.
void ShutDown(Program& program, platform::Platform& platform);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_STARTUP_H_
