// LoadStatsFile on any bytes, as a season file or as a single-week file,
// then everything that reads the loaded statistics, and a write-read
// cycle that must come back unchanged.
//
// Byte 0: bit 0 picks a single-week file; bits 1 and 2 both set give a
// season of 32 teams, otherwise it has the fixture's four; bits 3 and 4
// both set add the write-read cycle. A load clears and recomputes every
// team line of all 23 weeks, which with 32 teams was most of each run, and
// the cycle loads twice more: the code they run is the same whatever the
// input, so a quarter of the inputs take them, and any input can be one.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/busy.h"
#include "base/files.h"
#include "nfldata/stat_values.h"
#include "nfldata/stats_file.h"
#include "stats_fuzz_support.h"

using namespace scrimlet;
using namespace scrimlet::nfldata;

namespace {

// The largest written season the write-read cycle is run on: the cycle
// reads and writes the season twice more, and the same code runs for a
// few lines as for thousands.
constexpr size_t kMostCycledBytes = 16 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const StatsFuzzFolder setup;
  if (size == 0) return 0;
  const bool single_week = (data[0] & 1) != 0;
  const int teams = (data[0] & 6) == 6 ? kMaxTeams : StatsFuzzFolder::kTeams;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  PackageContext context = setup.context;
  base::BusyCounter busy;
  // A week merges into the fixture's season, loaded once for all runs.
  SeasonStats stats = single_week ? setup.LoadedSeason(teams == kMaxTeams) : SeasonStats(teams);
  if (single_week) {
    context.week = StatsFuzzFolder::HeaderWeek(file, context.week);
    fuzz::WriteScratchFile(base::JoinPath(setup.folder, kSingleWeekFileName), file);
  } else {
    fuzz::WriteScratchFile(base::JoinPath(setup.folder, SeasonFileName(2025)), file);
  }
  const base::Status loaded = LoadStatsFile(stats, context, 2025, single_week, busy);

  StatContext values;
  values.current_week = context.week;
  // The reading code is the same for every week; one keeps each run quick.
  for (int week : {context.week}) {
    const StatArray& lines = stats.weeks[static_cast<size_t>(week)];
    // And for every line: the first few team and player lines and the
    // last stand for the rest (all of them took a fifth of each run).
    auto sampled = [&stats, &lines](int line) {
      return line <= 2 || (line > stats.teams && line <= stats.teams + 4) ||
             line == lines.line_count();
    };
    for (int line = 1; line <= lines.line_count(); ++line) {
      if (!sampled(line)) continue;
      for (int category = 0; category <= 181; ++category) {
        StatValue(stats, values, lines[line].id, line, week, category);
      }
      StatValue(stats, values, lines[line].id, 0, week, 3);
      ScoringPlayCodes(stats, week, lines[line].id, 0, 143, true);
      FieldGoalList(stats, week, lines[line].id);
    }
  }

  // Written, read and written again, the file must not change; also what
  // is left of a damaged season. A damaged week changes nothing, and the
  // fixture's season needs no cycle on every run.
  const std::string first = EncodeStatsFile(stats, context, 2025, 0);
  if (busy.count() != 0) abort();
  const bool cycled = (data[0] & 0x18) == 0x18;
  if (!cycled || (single_week && !loaded.ok()) || first.size() > kMostCycledBytes) return 0;
  fuzz::WriteScratchFile(base::JoinPath(setup.folder, SeasonFileName(2025)), first);
  SeasonStats again(teams);
  if (!LoadStatsFile(again, context, 2025, false, busy).ok()) abort();
  const std::string second = EncodeStatsFile(again, context, 2025, 0);
  fuzz::WriteScratchFile(base::JoinPath(setup.folder, SeasonFileName(2025)), second);
  SeasonStats third(teams);
  if (!LoadStatsFile(third, context, 2025, false, busy).ok()) abort();
  if (EncodeStatsFile(third, context, 2025, 0) != second) abort();
  if (busy.count() != 0) abort();
  return 0;
}
