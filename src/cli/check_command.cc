// check --league ID [--week N] [--json]: our week points against the ones
// the league host published, for every week whose games are all final
// (or week N): one line per franchise whose two figures differ by more
// than 0.005, "week<TAB>franchise<TAB>name<TAB>ours<TAB>host" after a
// header line of those words.

#include <string>
#include <vector>

#include "app/subsystems.h"
#include "cli/command.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/runtime.h"
#include "cli/scored_week.h"
#include "league/number_format.h"
#include "nfldata/season_stats.h"

namespace scrimlet::cli {

namespace {

constexpr Flag kFlags[] = {
    kLeagueFlag,
    WeekFlag("the week to check (default: every week that is final)"),
    {.name = "--json", .help = "print the weeks checked and the differences as JSON"},
};

// One host difference paired with its week. Every week is checked before anything is printed, and
// both the text and the JSON output walk this list.
struct Found {
  int week = 0;
  scoring::HostDifference difference;
};

int Run(Runtime& runtime, const ParsedArgs& args) {
  app::Program& program = runtime.program();
  platform::Platform& platform = runtime.platform();
  const std::string league_id = args.Text("--league");
  const int only = args.Int("--week");
  // When `only` is not positive, every week is checked and week 1 is the week loaded for scoring.
  // Otherwise the league is loaded at the week asked for.
  const base::Status loaded = LoadScoredWeek(program, platform, league_id, only > 0 ? only : 1);
  if (!loaded.ok()) return runtime.Fail(Utf8(loaded.message()));

  std::vector<int> weeks;
  if (only > 0) {
    weeks.push_back(only);
  } else {
    // The last week is the smaller of the league's season length and the weeks the statistics
    // hold. A 17-week league with 18 statistics weeks checks weeks 1 to 17.
    const int last =
        std::min(program.session.league.settings.weeks_per_season, nfldata::kStatWeeks);
    for (int w = 1; w <= last; ++w) weeks.push_back(w);
  }
  std::vector<int> checked;
  std::vector<Found> found;
  for (int week : weeks) {
    const app::HostCheck check = app::CheckHostPoints(program, platform, week);
    // A single week that was asked for ends the command when it cannot be compared. In the scan of
    // every week, such weeks are just skipped below.
    if (only > 0 && !check.final) {
      return runtime.Fail("the games of week " + std::to_string(week) +
                          " are not all final yet; the host's points are compared after them");
    }
    if (only > 0 && !check.published) {
      return runtime.Fail("the league file holds no host points for week " + std::to_string(week) +
                          "; import the league again once the host has published them");
    }
    if (!check.final || !check.published) continue;
    checked.push_back(week);
    for (const scoring::HostDifference& d : check.differences) found.push_back({week, d});
  }
  // Reached only when no week was both final and published. An empty difference list after this
  // means every compared week matched the host.
  if (checked.empty()) {
    return runtime.Fail(
        "no week is final with host points yet; import the league again once the host has "
        "published them");
  }

  const league::League& league = program.session.league;
  // Indexes `teams` directly by franchise number, so each franchise that a difference reports
  // needs an entry at that index.
  auto name = [&](int franchise) {
    return Utf8(league.teams[static_cast<size_t>(franchise)].name);
  };
  std::ostream& out = runtime.out();
  // The JSON lists every week compared, including weeks with no differences, which the
  // tab-separated lines cannot show.
  if (args.Has("--json")) {
    Json differences = Json::array();
    for (const Found& f : found) {
      Json item = Json::object();
      item["week"] = f.week;
      item["franchise"] = f.difference.franchise;
      item["name"] = JsonText(league.teams[static_cast<size_t>(f.difference.franchise)].name);
      item["ours"] = JsonNumber(f.difference.ours);
      item["host"] = JsonNumber(f.difference.host);
      differences.push_back(std::move(item));
    }
    Json result = Json::object();
    result["league"] = JsonText(league.settings.league_id);
    result["weeks_checked"] = checked;
    result["differences"] = std::move(differences);
    WriteJson(out, result);
    return kExitOk;
  }
  // The text lines format both figures at the league's precision setting. The JSON output writes
  // them through JsonNumber instead.
  const int precision = league.settings.precision;
  out << "week\tfranchise\tname\tours\thost\n";
  for (const Found& f : found) {
    out << f.week << '\t' << f.difference.franchise << '\t' << name(f.difference.franchise) << '\t'
        << league::FormatPoints(f.difference.ours, precision) << '\t'
        << league::FormatPoints(f.difference.host, precision) << '\n';
  }
  return kExitOk;
}

}  // namespace

// Found by this name through the table in command_list.cc.
extern const Command kCheckCommand{
    .name = "check",
    .summary = "Compare our week points with those the league host published",
    .details =
        "For every week whose games are all final (or week N), lists each franchise whose\n"
        "points differ from the host's by more than 0.005, tab-separated after a header.\n"
        "The host's points come from the league file: import the league again after the host\n"
        "publishes a week.",
    .flags = kFlags,
    .run = Run,
};

}  // namespace scrimlet::cli
