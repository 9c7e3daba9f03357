// scrimlet-cli: Scrimlet's headless commands.

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/launch.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/league_command.h"
#include "cli/nfl_commands.h"
#include "cli/scoring_commands.h"
#include "cli/stats_command.h"

#ifdef SCRIMLET_CLI_WITH_QT
#include <QCoreApplication>
#endif

namespace {

using scrimlet::cli::Runtime;

struct Command {
  const char* name;
  const char* usage;
  std::function<int(Runtime&, const std::vector<std::string>&)> run;
};

// A command that finds the home folder itself, given the one resolved here.
using HomeCommand = int (*)(const std::vector<std::string>&);

std::function<int(Runtime&, const std::vector<std::string>&)> WithHome(HomeCommand run) {
  return [run](Runtime& runtime, const std::vector<std::string>& args) {
    std::vector<std::string> with_home = args;
    with_home.push_back("--home");
    with_home.push_back(runtime.program().folders.home);
    return run(with_home);
  };
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"week", "week [--date YYYY-MM-DD]", scrimlet::cli::RunWeekCommand},
      {"import", "import --league ID [--week N] [--franchise N]", scrimlet::cli::RunImportCommand},
      {"live", "live [--league ID] [--week N] [--once] [--json]", scrimlet::cli::RunLiveCommand},
      {"league", "league --league ID [--week N]", WithHome(scrimlet::cli::RunLeagueCommand)},
      {"games", "games --week N", WithHome(scrimlet::cli::RunGamesCommand)},
      {"players", "players [--team ABBR] [--date YYYY-MM-DD]",
       WithHome(scrimlet::cli::RunPlayersCommand)},
      {"stats", "stats --week N [--player ID]", WithHome(scrimlet::cli::RunStatsCommand)},
      {"points", "points --league ID --week N [--detail]",
       [](Runtime& runtime, const std::vector<std::string>& args) {
         return scrimlet::cli::RunPointsCommand(runtime, args);
       }},
      {"score", "score --league ID --week N",
       [](Runtime& runtime, const std::vector<std::string>& args) {
         return scrimlet::cli::RunScoreCommand(runtime, args);
       }},
  };
  return commands;
}

void Usage() {
  std::fprintf(stderr, "usage: scrimlet-cli [--home DIR] [--server URL] COMMAND [ARGS]\n");
  for (const Command& c : Commands()) std::fprintf(stderr, "  %s\n", c.usage);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SCRIMLET_CLI_WITH_QT
  QCoreApplication qt_app(argc, argv);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  scrimlet::app::LaunchOptions launch = scrimlet::app::ParseLaunchOptions(args);
  if (!launch.error.empty()) {
    std::fprintf(stderr, "scrimlet-cli: %s\n", launch.error.c_str());
    return 2;
  }
  if (launch.rest.empty()) {
    Usage();
    return 2;
  }
  const std::string name = launch.rest.front();
  std::vector<std::string> command_args(launch.rest.begin() + 1, launch.rest.end());
  for (const Command& c : Commands()) {
    if (name == c.name) {
      Runtime runtime(launch);
      return c.run(runtime, command_args);
    }
  }
  std::fprintf(stderr, "scrimlet-cli: unknown command \"%s\"\n", name.c_str());
  Usage();
  return 2;
}
