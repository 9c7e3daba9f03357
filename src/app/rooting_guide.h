// The rooting guide across the owner's leagues (a panel of My Leagues and
// the `root` command): every listed league scored and projected live for
// the selected week, and the stakes of the players still to play.

#ifndef SCRIMLET_APP_ROOTING_GUIDE_H_
#define SCRIMLET_APP_ROOTING_GUIDE_H_

#include <vector>

#include "app/program.h"
#include "platform/platform.h"
#include "scoring/stakes.h"

namespace scrimlet::app {

// The owner's leagues as the stakes read them, in the league list's
// order: each listed session projected for the selected week, with its
// weight from the options. Sessions not projected for that week are
// left out.
std::vector<scoring::StakeLeague> StakeLeaguesOf(const Program& program,
                                                 std::vector<const LeagueSession*>* sessions);

// Rebuilds the guide and its grid on the My Leagues page from the listed
// sessions as they were last scored.
void BuildRootingGuide(Program& program);

// Scores every league of the list live for the selected week (as a
// refresh of My Leagues does), then rebuilds the guide.
void RefreshRootingGuide(Program& program, platform::Platform& platform);

}  // namespace scrimlet::app

#endif  // SCRIMLET_APP_ROOTING_GUIDE_H_
