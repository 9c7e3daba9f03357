// Every change a user makes to the program, as one function each: the
// window's controls and the command line's flags end here, never in the
// program's fields. Each tells the window (ProgramView) what changed, except
// where the control that caused the change already shows it.

#ifndef SCRIMLET_APP_USER_ACTIONS_H_
#define SCRIMLET_APP_USER_ACTIONS_H_

#include <string>

#include "app/options.h"
#include "app/program.h"
#include "platform/platform.h"

namespace scrimlet::app {

// Makes page `page` (a Page) visible and active and builds its content.
// An index outside the pages changes nothing.
void SelectPage(Program& program, platform::Platform& platform, int page);

// "Add League": shows the Get League page.
void ShowGetLeaguePage(Program& program, platform::Platform& platform);

// The league selector chose row `index` (0 is "(select league)", which
// loads nothing).
void SelectLeague(Program& program, platform::Platform& platform, int index);

// Loads the league file of `league_id` as choosing it in the league
// selector would (its row selected when the league list holds it), without
// the daily re-import. Returns false, changing nothing, when there is no
// readable league file of that ID.
bool OpenLeague(Program& program, platform::Platform& platform, const std::string& league_id);

// The franchise selector chose row `index` (0 is "(Select Franchise)").
void SelectFranchise(Program& program, platform::Platform& platform, int index);

// The user set an option: it is stored, then what it affects follows (the
// page rebuilt, the detail grid refilled, the week scored again).
void ChangeOption(Program& program, platform::Platform& platform, bool Options::*field, bool value);
void ChangeOption(Program& program, platform::Platform& platform, int Options::*field, int value);
void ChangeOption(Program& program, platform::Platform& platform, std::string Options::*field,
                  std::string value);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_USER_ACTIONS_H_
