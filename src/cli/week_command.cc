// week [--date YYYY-MM-DD]: the (season, week) of the date and the week
// the program would select at start-up.

#include "app/startup.h"
#include "app/subsystems.h"
#include "base/calendar.h"
#include "base/date_time.h"
#include "cli/command.h"
#include "cli/runtime.h"

namespace scrimlet::cli {

namespace {

constexpr Flag kFlags[] = {
    {.name = "--date",
     .kind = FlagKind::kDate,
     .value_name = "YYYY-MM-DD",
     .help = "the date to look at (default: today)"},
};

int Run(Runtime& runtime, const ParsedArgs& args) {
  base::DateTime now = runtime.clock().Now();
  // Noon: the week choice looks at the date, not the hour.
  if (args.Has("--date")) now = args.Date("--date") + 0.5;
  app::Program& program = runtime.program();
  app::LoadNflDatabases(program, runtime.platform());
  app::LoadSchedule(program, runtime.platform());
  const base::SeasonWeek week = base::SeasonCalendar::Get().WeekOfDate(base::DateOf(now));
  runtime.out() << week.season << " " << week.week << "\n";
  runtime.out() << "selected week "
                << app::ChooseStartWeek(now, program.season,
                                        app::SeasonKickoffs(program.nfl, program.season))
                << "\n";
  return kExitOk;
}

}  // namespace

extern const Command kWeekCommand{
    .name = "week",
    .summary = "Show the NFL season and week of a date, and the week shown at start-up",
    .details = "Prints \"SEASON WEEK\", then \"selected week N\".",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
