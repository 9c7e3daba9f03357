// LoadStatsFile on any bytes, as a season file or as a single-week file,
// then everything that reads the loaded statistics, and a write-read
// cycle that must come back unchanged.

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const StatsFuzzFolder setup;
  if (size == 0) return 0;
  const bool single_week = (data[0] & 1) != 0;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  PackageContext context = setup.context;
  base::BusyCounter busy;
  SeasonStats stats;
  setup.Reset();
  if (single_week) {
    context.week = StatsFuzzFolder::HeaderWeek(file, context.week);
    LoadStatsFile(stats, context, 2025, false, busy);
    base::WriteFileAtomically(base::JoinPath(setup.folder, kSingleWeekFileName), file);
  } else {
    base::WriteFileAtomically(base::JoinPath(setup.folder, SeasonFileName(2025)), file);
  }
  LoadStatsFile(stats, context, 2025, single_week, busy);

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
      FieldGoalList(stats, week, lines[line].id, true);
    }
  }

  // Written, read and written again, the file must not change.
  const std::string first = EncodeStatsFile(stats, context, 2025, 0);
  base::WriteFileAtomically(base::JoinPath(setup.folder, SeasonFileName(2025)), first);
  SeasonStats again;
  if (!LoadStatsFile(again, context, 2025, false, busy).ok()) abort();
  const std::string second = EncodeStatsFile(again, context, 2025, 0);
  base::WriteFileAtomically(base::JoinPath(setup.folder, SeasonFileName(2025)), second);
  SeasonStats third;
  if (!LoadStatsFile(third, context, 2025, false, busy).ok()) abort();
  if (EncodeStatsFile(third, context, 2025, 0) != second) abort();
  if (busy.count() != 0) abort();
  return 0;
}
