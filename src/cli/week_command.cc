#include <cstdio>

#include "app/startup.h"
#include "app/subsystems.h"
#include "base/calendar.h"
#include "base/date_time.h"
#include "cli/commands.h"
#include "cli/console.h"

namespace scrimlet::cli {

int RunWeekCommand(Runtime& runtime, const std::vector<std::string>& args) {
  base::DateTime now = runtime.platform().clock.Now();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--date" && i + 1 < args.size()) {
      base::DateTime date = 0;
      if (!base::ParseIsoDateTime(args[++i], date)) {
        std::fprintf(stderr, "scrimlet-cli week: --date wants YYYY-MM-DD, not \"%s\"\n",
                     args[i].c_str());
        return 1;
      }
      // Noon: the week choice looks at the date, not the hour.
      now = date + 0.5;
    } else {
      std::fprintf(stderr, "scrimlet-cli week: unknown argument \"%s\"\n", args[i].c_str());
      return 1;
    }
  }
  app::Program& program = runtime.program();
  app::LoadNflDatabases(program, runtime.platform());
  app::LoadSchedule(program, runtime.platform());
  const base::SeasonWeek week = base::SeasonCalendar::Get().WeekOfDate(base::DateOf(now));
  std::printf("%d %d\n", week.season, week.week);
  std::printf(
      "selected week %d\n",
      app::ChooseStartWeek(now, program.season, app::SeasonKickoffs(program.nfl, program.season)));
  return 0;
}

}  // namespace scrimlet::cli
