// league --league ID [--week N]: loads a league file and prints its
// summary.

#include <algorithm>

#include "base/calendar.h"
#include "base/date_time.h"
#include "base/encoding.h"
#include "base/seasons.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "league/league_display.h"
#include "league/league_file.h"

namespace scrimlet::cli {

namespace {

constexpr Flag kFlags[] = {
    LeagueFlag("the league file's ID", true),
    WeekFlag("the week whose lineups and matchups to show (default: this week)"),
};

// The week the program would show today: the calendar's week, kept within
// the weeks a league can have.
int WeekOfToday(Runtime& runtime) {
  const base::DateTime today = base::DateOf(runtime.clock().Now());
  const int week = base::SeasonCalendar::Get().WeekOfDate(today).week;
  return std::clamp(week, 1, base::WeeksInSeason(0));
}

int Run(Runtime& runtime, const ParsedArgs& args) {
  league::LeagueLoadOptions options;
  options.selected_week = args.Has("--week") ? args.Int("--week") : WeekOfToday(runtime);
  league::League league;
  const base::Status status = league::LoadLeagueFile(
      runtime.home(), base::Utf8ToCp1252(args.Text("--league")), options, league);
  if (!status.ok()) return runtime.Fail(Utf8(status.message()));
  runtime.out() << Utf8Text(league::LeagueSummary(league, options.selected_week));
  return kExitOk;
}

}  // namespace

extern const Command kLeagueCommand{
    .name = "league",
    .summary = "Show a summary of a league file",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
