// A private folder with a small season file for the statistics fuzz
// targets, set up once per process.

#ifndef SCRIMLET_FUZZ_STATS_FUZZ_SUPPORT_H_
#define SCRIMLET_FUZZ_STATS_FUZZ_SUPPORT_H_

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/busy.h"
#include "base/files.h"
#include "nfldata/field_stream.h"
#include "nfldata/stats_file.h"
#include "scratch_space.h"
#include "simulation/stats_generator.h"

namespace scrimlet::nfldata {

// The generator lives with the tools; these files use it as their own.
using simulation::GeneratorGame;
using simulation::GeneratorPlayer;
using simulation::kLongestGame;
using simulation::kWholeGame;
using simulation::SampleRosters;
using simulation::SampleSchedule;
using simulation::StatsGenerator;

struct StatsFuzzFolder {
  // The teams of the fixture's season.
  static constexpr int kTeams = 4;
  static constexpr int kPlayersPerTeam = 4;

  StatsFuzzFolder() {
    std::string name = fuzz::ScratchPath("scrimlet_stats_fuzz_", "_XXXXXX");
    folder = mkdtemp(name.data());
    context.resource_folder = folder;
    context.week = 2;
    // Two weeks of four teams, with a few players of different positions
    // each, keep every input fast: the full rosters made a season of 66 KB
    // that most inputs read and many wrote, which took most of each run.
    std::vector<GeneratorPlayer> players;
    std::set<std::pair<int, int>> kept;  // (team, position)
    std::map<int, int> per_team;
    for (const GeneratorPlayer& p : SampleRosters(kTeams)) {
      if (per_team[p.team] < kPlayersPerTeam && kept.insert({p.team, p.position}).second) {
        ++per_team[p.team];
        players.push_back(p);
      }
    }
    StatsGenerator generator(players, 7);
    std::vector<std::vector<GeneratorGame>> weeks(3);
    weeks[1] = {{1, 2, kWholeGame}, {3, 4, kWholeGame}};
    weeks[2] = {{2, 3, 1500}, {4, 1, 0}};
    SeasonStats stats;
    generator.GenerateSeason(stats, 2025, weeks);
    fuzz::WriteScratchFile(base::JoinPath(folder, SeasonFileName(2025)),
                           EncodeStatsFile(stats, context, 2025, 0));
    // The fixture loaded once, each way: copying it is a fraction of
    // reading it again, and the loader is stats_file_fuzz's to fuzz.
    base::BusyCounter busy;
    for (SeasonStats* loaded : {&loaded_small, &loaded_full}) {
      if (!LoadStatsFile(*loaded, context, 2025, false, busy).ok()) abort();
    }
  }

  ~StatsFuzzFolder() { std::filesystem::remove_all(folder); }
  StatsFuzzFolder(const StatsFuzzFolder&) = delete;
  StatsFuzzFolder& operator=(const StatsFuzzFolder&) = delete;

  // The week a single-week file says it holds, when it says one.
  static int HeaderWeek(const std::string& file, int fallback) {
    DataFileHeader header;
    FieldReader reader(file);
    if (reader.ReadHeader(header) && header.week >= 1 && header.week <= kStatWeeks) {
      return header.week;
    }
    return fallback;
  }

  // The fixture's season as loaded into a season of kTeams teams, or of
  // 32 (`full`), ready to be copied.
  SeasonStats LoadedSeason(bool full) const {
    return full ? loaded_full.Copy() : loaded_small.Copy();
  }

  std::string folder;
  PackageContext context;

 private:
  SeasonStats loaded_small{kTeams};
  SeasonStats loaded_full{kMaxTeams};
};

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_FUZZ_STATS_FUZZ_SUPPORT_H_
