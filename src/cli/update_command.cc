// update: the database check of the Options page's "Check for NFL Player
// and Schedule Updates Now" button.

#include "app/startup.h"
#include "app/subsystems.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/runtime.h"

namespace scrimlet::cli {

namespace {

int Run(Runtime& runtime, const ParsedArgs&) {
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  app::PrepareHeadless(program, platform);
  runtime.ShowMemo(true);
  const app::DatabaseCheck check = app::CheckDatabaseUpdates(program, platform);
  runtime.ShowMemo(false);
  if (!check.completed) return runtime.Fail(Utf8(check.error));
  // The time of the last check is kept with the league list, also when the
  // control file did not come: the window does the same.
  app::SaveLeagueList(program, platform);
  if (!check.control_file) return runtime.Fail(Utf8(check.no_control_file));
  return kExitOk;
}

}  // namespace

extern const Command kUpdateCommand{
    .name = "update",
    .summary = "Fetch the NFL player, injury, transaction and schedule databases that are newer",
    .details =
        "Reads the update server's control file and fetches every database file newer than the\n"
        "one in the home folder; prints the progress lines of the Options page as they come.\n"
        "Nothing is replaced unless every newer file arrived whole and loads; then they are\n"
        "all replaced as one set. Without a control file nothing is fetched and the command\n"
        "fails, saying why.",
    .run = Run,
};

}  // namespace scrimlet::cli
