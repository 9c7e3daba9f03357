// "scrimlet-cli league --league ID [--home DIR] [--week N]": loads a league
// file and prints its summary.

#ifndef SCRIMLET_CLI_LEAGUE_COMMAND_H_
#define SCRIMLET_CLI_LEAGUE_COMMAND_H_

#include <string>
#include <vector>

namespace scrimlet::cli {

// `args` are the words after "league". Prints the summary to standard
// output and returns 0; prints the reason to standard error and returns 2
// for a usage error or 1 when the league cannot be loaded.
int RunLeagueCommand(const std::vector<std::string>& args);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_LEAGUE_COMMAND_H_
