// The commands of scrimlet-cli. Each returns the process exit code.

#ifndef SCRIMLET_CLI_COMMANDS_H_
#define SCRIMLET_CLI_COMMANDS_H_

#include <string>
#include <vector>

namespace scrimlet::cli {

class Runtime;

// week [--date YYYY-MM-DD]: the (season, week) of the date and the week
// the program would select at start-up.
int RunWeekCommand(Runtime& runtime, const std::vector<std::string>& args);

// import --league ID [--week N] [--franchise N]: imports a league from the league host
// into the home folder and adds it to the league list. Progress lines go
// to stderr; an error is one line there and exit code 1.
int RunImportCommand(Runtime& runtime, const std::vector<std::string>& args);

// live [--league ID] [--week N] [--once] [--json]: the live update cycle
// without a window. Every cycle downloads the package, scores the week
// and prints the league's matchups (or, with --json, the franchise scores
// and matchups as JSON); --once runs one cycle. Ctrl-C stops it.
int RunLiveCommand(Runtime& runtime, const std::vector<std::string>& args);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_COMMANDS_H_
