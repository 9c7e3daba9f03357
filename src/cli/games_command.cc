// games --week N: the week's games in kickoff order (US Eastern time), one
// a line: "YYYY-MM-DD HH:MM S AWY @ HOM" with the time-slot letter S ("-"
// when none); then "BYE ABR" for each team on its bye that week.

#include "base/date_time.h"
#include "base/seasons.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "nfldata/schedule.h"
#include "nfldata/teams.h"

namespace scrimlet::cli {

namespace {

constexpr Flag kFlags[] = {
    WeekFlag("the week", true),
};

int Run(Runtime& runtime, const ParsedArgs& args) {
  const int week = args.Int("--week");
  const std::string& folder = runtime.folders().resource;
  std::vector<nfldata::ScheduleGame> schedule;
  nfldata::DatabaseVersions versions;
  const nfldata::LoadReport report = nfldata::LoadSchedule(folder, schedule, versions);
  if (report.database_missing) return runtime.Fail(kNoDatabases);
  if (!report.messages.empty()) return runtime.Fail(Utf8(report.messages.front()));

  nfldata::WeekGameTable table;
  nfldata::BuildWeekGames(schedule, base::kCurrentSeason, week, true, table);
  std::ostream& out = runtime.out();
  for (int i = 1; i <= nfldata::kMaxTeams; ++i) {
    const nfldata::TeamWeekGame& entry = table[static_cast<size_t>(i)];
    if (entry.home != 1) continue;
    out << base::FormatIso(entry.kickoff) << " "
        << (entry.time_slot.empty() ? "-" : entry.time_slot) << " "
        << TeamAbbreviation(entry.opponent) << " @ " << TeamAbbreviation(entry.team) << "\n";
  }
  const nfldata::ByeWeekTable byes = nfldata::CurrentSeasonByeWeeks(schedule);
  for (int team = 1; team <= base::TeamsInSeason(0); ++team) {
    if (byes[static_cast<size_t>(team)] == week) out << "BYE " << TeamAbbreviation(team) << "\n";
  }
  return kExitOk;
}

}  // namespace

extern const Command kGamesCommand{
    .name = "games",
    .summary = "List a week's NFL games and the teams on their bye",
    .details = "Games in kickoff order, US Eastern time: \"YYYY-MM-DD HH:MM SLOT AWAY @ HOME\".",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
