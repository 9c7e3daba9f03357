// The alerts after each update of the live cycle: the owner's matchups in
// every league of the list, the rules (app/alert_rules.h) and one desktop
// notification for what they raise; and what a click on one does.

#ifndef SCRIMLET_APP_ALERTS_H_
#define SCRIMLET_APP_ALERTS_H_

#include <vector>

#include "app/alert_rules.h"
#include "app/program.h"
#include "platform/desktop_notifier.h"
#include "platform/platform.h"

namespace scrimlet::app {

// The owner's head-to-head matchups of the selected week in the listed
// sessions as they were last scored, in the league list's order.
AlertCycle AlertCycleOf(const Program& program);

// The one notification of a cycle's alerts: a line per alert, a click
// opening the first alert's league, a button per other league.
platform::DesktopNotification NotificationOf(const std::vector<Alert>& alerts);

// With alerts enabled: scores every league of the list live, runs the
// rules, keeps their alerts in program.alerts.last and raises them.
void RunAlerts(Program& program, platform::Platform& platform);

// Shows the alerts, if any, as one notification when the platform has a
// notifier. When it cannot, the reason goes to the status bar's progress
// panel and to program.alerts.problem, the first time only.
void RaiseAlerts(Program& program, platform::Platform& platform, const std::vector<Alert>& alerts);

// The actions chosen on the program's notifications since the last call:
// each opens its league on the Fantasy Games page. Returns the league
// opened last, empty when none was.
std::string HandleChosenActions(Program& program, platform::Platform& platform);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_ALERTS_H_
