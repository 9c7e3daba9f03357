#include <cstdio>

#include "app/startup.h"
#include "app/subsystems.h"
#include "base/text.h"
#include "cli/commands.h"
#include "cli/console.h"

namespace scrimlet::cli {

int RunImportCommand(Runtime& runtime, const std::vector<std::string>& args) {
  std::string league_id;
  int week = 0;
  int franchise = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--league" && i + 1 < args.size()) {
      league_id = args[++i];
    } else if (args[i] == "--week" && i + 1 < args.size()) {
      week = WeekArgument(args[++i], "import");
      if (week == 0) return 2;
    } else if (args[i] == "--franchise" && i + 1 < args.size()) {
      franchise = base::ParseInt(args[++i]).value_or(-1);
      if (franchise < 1) {
        std::fprintf(stderr, "scrimlet-cli import: --franchise takes a franchise number\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: scrimlet-cli import --league ID [--week N] [--franchise N]\n");
      return 2;
    }
  }
  if (league_id.empty()) {
    std::fprintf(stderr, "usage: scrimlet-cli import --league ID [--week N] [--franchise N]\n");
    return 2;
  }
  app::Program& program = runtime.program();
  app::PrepareHeadless(program, runtime.platform(), week);
  program.options.league_id = league_id;
  runtime.status().set_verbose(true);
  const bool imported = app::ImportLeague(program, runtime.platform());
  runtime.status().set_verbose(false);
  if (!imported) return 1;
  if (franchise > 0) {
    if (franchise >= static_cast<int>(program.screen.franchise_selector.items.size())) {
      std::fprintf(stderr, "scrimlet-cli import: the league has no franchise %d\n", franchise);
      return 1;
    }
    // As if chosen in the franchise selector: kept in the league list.
    program.screen.franchise_selector.index = franchise;
    app::FranchiseSelectorChanged(program, runtime.platform());
    app::SaveLeagueList(program, runtime.platform());
  }
  std::printf("Imported league %s: %s (%d franchises) into %s\n", league_id.c_str(),
              Out(program.league.settings.league_name).c_str(),
              program.league.settings.franchise_count, program.folders.home.c_str());
  return 0;
}

}  // namespace scrimlet::cli
