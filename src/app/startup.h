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

// The clip folder of every voice, under the home's "Sounds".
void MakeVoiceFolders(const Folders& folders);

// Runs the start-up sequence: folders, tables and databases (fetched first
// when missing), the week, the league list and the first league, the daily
// database check, and arms the live cycle.
void StartUp(Program& program, platform::Platform& platform, LiveCycle& live);

// Whether the start-up's daily database check is due: "Automatically Check
// for Player Updates Daily" on, Shift not held, and the last check more
// than a day ago.
bool DailyDatabaseCheckDue(const Program& program, platform::Platform& platform);

enum class HeadlessDatabases {
  kAsTheyAre,       // commands that only read never download
  kCheckAtStartUp,  // fetch them when missing, and the daily check when due
};

// What headless commands need before they work on a league: the league
// list, the databases and schedule loaded (and checked first with
// kCheckAtStartUp), the week chosen for today (or `week` when it is 1 or
// more), the week's games and the player pool.
void PrepareHeadless(Program& program, platform::Platform& platform, int week = 0,
                     HeadlessDatabases databases = HeadlessDatabases::kAsTheyAre);

// Runs the shutdown sequence: announcements stopped, the six-day database
// check, the chat file, the league list.
void ShutDown(Program& program, platform::Platform& platform);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_STARTUP_H_
