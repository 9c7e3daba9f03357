// import --league ID [--week N] [--franchise N]: imports a league from the
// league host into the home folder and adds it to the league list.
// Progress lines go to the error stream.

#include "app/startup.h"
#include "app/subsystems.h"
#include "app/user_actions.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "league/league.h"

namespace scrimlet::cli {

namespace {

constexpr Flag kFlags[] = {
    LeagueFlag("the league's ID at the league host", true),
    WeekFlag("the week whose lineups and matchups to import (default: this week)"),
    {.name = "--franchise",
     .kind = FlagKind::kInt,
     .value_name = "N",
     .help = "your franchise, kept in the league list",
     .min = 1,
     .max = league::kMaxFranchises},
};

int Run(Runtime& runtime, const ParsedArgs& args) {
  const std::string& league_id = args.Text("--league");
  const int franchise = args.Int("--franchise");
  app::Program& program = runtime.program();
  runtime.ShowProgress(true);
  app::PrepareHeadless(program, runtime.platform(), args.Int("--week"),
                       app::HeadlessDatabases::kCheckAtStartUp);
  app::ChangeOption(program, runtime.platform(), &app::Options::league_id, league_id);
  // --franchise chooses the owner's franchise; without it the league list
  // keeps none, as after an import in the window.
  const bool imported = app::ImportLeague(program, runtime.platform(), false);
  runtime.ShowProgress(false);
  if (!imported) return kExitFailure;
  if (franchise > 0) {
    if (franchise >= static_cast<int>(program.screen.franchise_selector.items.size())) {
      return runtime.Fail("the league has no franchise " + std::to_string(franchise));
    }
    // As if chosen in the franchise selector: kept in the league list.
    app::SelectFranchise(program, runtime.platform(), franchise);
    app::SaveLeagueList(program, runtime.platform());
  }
  runtime.out() << "Imported league " << league_id << ": "
                << Utf8(program.session.league.settings.league_name) << " ("
                << program.session.league.settings.franchise_count << " franchises) into "
                << program.folders.home << "\n";
  return kExitOk;
}

}  // namespace

extern const Command kImportCommand{
    .name = "import",
    .summary = "Import a league from the league host into the home folder",
    .details =
        "Adds it to the league list. Progress goes to the error stream. A reply of the league\n"
        "host that cannot be used leaves every file as it was and fails, naming the reply.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
