// scrimlet-cli stats: the statistics of a week as the season file holds
// them.

#ifndef SCRIMLET_CLI_STATS_COMMAND_H_
#define SCRIMLET_CLI_STATS_COMMAND_H_

#include <string>
#include <vector>

namespace scrimlet::cli {

// stats --week N [--player ID] [--home DIR]
//
// Reads "stats2025.nfl" from the home folder's Resource folder and prints
// the week's lines (id, team, opponent, game status, non-zero slots) or,
// with --player, the player's value of every catalogue statistic that is
// not zero; then the week's scoring plays with each player's play codes.
// Returns 0, 1 when the statistics cannot be read or the player has none,
// or 2 for a usage error.
int RunStatsCommand(const std::vector<std::string>& args);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_STATS_COMMAND_H_
