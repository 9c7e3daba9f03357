// The scoring commands of scrimlet-cli:
//
//   points --league ID --week N [--detail]
//       one line per player with points in the week, by player id:
//       "player_id<TAB>name<TAB>position<TAB>team<TAB>points" after a
//       header line of those words; points with the league's decimals.
//       --detail adds the player's scoring lines, indented, under his row.
//   score --league ID --week N
//       every franchise's eight weekly fields, then every matchup of the
//       week with both scores.
//
// Both load the home folder's NFL databases and schedule, select the
// week, load the league and score it from "Resource/stats2025.nfl". A
// missing league file, player database, schedule or statistics file (or
// one that cannot be read) prints one line on the error stream and
// returns 1; a usage error returns 2; success returns 0.

#ifndef SCRIMLET_CLI_SCORING_COMMANDS_H_
#define SCRIMLET_CLI_SCORING_COMMANDS_H_

#include <ostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/platform.h"

namespace scrimlet::cli {

class Runtime;

int RunPointsCommand(Runtime& runtime, const std::vector<std::string>& args);
int RunScoreCommand(Runtime& runtime, const std::vector<std::string>& args);

// The same on a given program and platform, writing to the given streams.
int RunPointsCommand(app::Program& program, platform::Platform& platform,
                     const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunScoreCommand(app::Program& program, platform::Platform& platform,
                    const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_SCORING_COMMANDS_H_
