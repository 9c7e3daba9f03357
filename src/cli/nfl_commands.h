// The NFL database commands of scrimlet-cli:
//
//   games --week N [--home DIR]
//       the week's games in kickoff order (US Eastern time), one a line:
//       "YYYY-MM-DD HH:MM S AWY @ HOM" with the time-slot letter S ("-"
//       when none); then "BYE ABR" for each team on its bye that week.
//   players [--team ABBR] [--date YYYY-MM-DD] [--home DIR]
//       the player pool with every position, ordered by position and
//       name: id, name, position, team and injury status as of the date
//       (default today).
//
// Both read the databases from the "Resource" folder of the home folder
// (--home, else $SCRIMLET_HOME, else ~/.local/share/Scrimlet). `args` are
// the words after the command name. On an error they print one line on
// the error stream and return 1; otherwise they return 0.

#ifndef SCRIMLET_CLI_NFL_COMMANDS_H_
#define SCRIMLET_CLI_NFL_COMMANDS_H_

#include <ostream>
#include <string>
#include <vector>

namespace scrimlet::cli {

int RunGamesCommand(const std::vector<std::string>& args);
int RunPlayersCommand(const std::vector<std::string>& args);

// The same, writing to the given streams.
int RunGamesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPlayersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_NFL_COMMANDS_H_
