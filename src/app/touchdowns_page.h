// The Touchdowns page: its build and its clicks.

#ifndef SCRIMLET_APP_TOUCHDOWNS_PAGE_H_
#define SCRIMLET_APP_TOUCHDOWNS_PAGE_H_

#include "app/pages.h"
#include "app/program.h"
#include "platform/platform.h"

namespace scrimlet::app {

// Builds the list of the selected week's scoring plays and applies the
// page's game selector.
void BuildTouchdownsPage(Program& program, platform::Platform& platform);

// A click on a row of the page's game selector: the choice changes and
// the list is narrowed to it.
void TouchdownsSelectorClick(Program& program, platform::Platform& platform, int row);

// A double click on a row of the list: the announcer forgets the play,
// which is said again (with the alarm) on the next pass.
void TouchdownsDoubleClick(Program& program, platform::Platform& platform, CellRef cell);

// The page's grids' clicks.
void TouchdownsCellEvent(Program& program, platform::Platform& platform, const CellEvent& event);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_TOUCHDOWNS_PAGE_H_
