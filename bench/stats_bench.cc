// The statistics update against its floor. The floor is what any update
// must do: read the season file and write it back atomically. The update
// opens a current-week package from disk, merges the week, recomputes the
// derived values and saves the season file.
//
// The fixture lives in $SCRIMLET_BENCH_DIR, else the system's temporary
// folder: the numbers depend on that disk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/busy.h"
#include "base/files.h"
#include "nfldata/season_stats.h"
#include "nfldata/stats_file.h"
#include "nfldata/stats_package.h"
#include "platform/libzip/libzip_reader.h"
#include "platform/libzip/zip_writer.h"
#include "simulation/stats_generator.h"
#include "support/fakes.h"

namespace scrimlet::nfldata {

// The generator lives with the tools; these files use it as their own.
using simulation::GeneratorGame;
using simulation::GeneratorPlayer;
using simulation::kLongestGame;
using simulation::kWholeGame;
using simulation::SampleRosters;
using simulation::SampleSchedule;
using simulation::StatsGenerator;
namespace {

constexpr int kWeeks = 22;
constexpr int kCurrentWeek = 22;

// A late-season day: 22 weeks of 16 games, the last week in its third
// quarter, 53 players a team.
class Fixture {
 public:
  static Fixture& Get() {
    static Fixture fixture;
    return fixture;
  }

  std::string folder;
  PackageContext context;
  std::string season_path;
  std::string archive_path;
  std::string package;  // the zip bytes
  int64_t season_bytes = 0;
  int64_t week_bytes = 0;
  int lines_per_week = 0;
  int plays = 0;

 private:
  Fixture() {
    const char* root = std::getenv("SCRIMLET_BENCH_DIR");
    folder =
        (std::filesystem::path(root != nullptr ? root : std::filesystem::temp_directory_path()) /
         ("scrimlet_stats_bench_" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    context.resource_folder = folder;
    context.week = kCurrentWeek;
    context.today = 155000;
    season_path = base::JoinPath(folder, SeasonFileName(2025));
    archive_path = base::JoinPath(folder, "scrimlet.zip");

    StatsGenerator generator(SampleRosters(32), 2025);
    auto schedule = SampleSchedule(32, kWeeks, 2025);
    for (GeneratorGame& game : schedule[kCurrentWeek]) game.elapsed = 2400;
    SeasonStats stats;
    for (int week = 1; week <= kStatWeeks; ++week) ClearWeekLines(stats, week);
    generator.GenerateSeason(stats, 2025, schedule);
    base::BusyCounter busy;
    SaveStatsFile(stats, context, 2025, true, 0, busy);
    season_bytes = base::FileSize(season_path);
    lines_per_week = stats.weeks[kCurrentWeek].line_count() - stats.teams;
    plays = static_cast<int>(stats.plays.size());

    // The package: the same week a little later in its games.
    for (GeneratorGame& game : schedule[kCurrentWeek]) game.elapsed = 2700;
    generator.GenerateWeek(stats, 2025, kCurrentWeek, schedule[kCurrentWeek]);
    const std::string week = EncodeStatsFile(stats, context, 2025, kCurrentWeek);
    week_bytes = static_cast<int64_t>(week.size());
    platform::BuildZip({{"indstats.nfl", week}}, package);
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
};

void Describe(benchmark::State& state, const Fixture& f) {
  state.counters["season_bytes"] = static_cast<double>(f.season_bytes);
  state.counters["week_bytes"] = static_cast<double>(f.week_bytes);
  state.counters["player_lines_per_week"] = f.lines_per_week;
  state.counters["scoring_plays"] = f.plays;
}

// (a) The floor: the season file read into memory and written back.
void BM_SeasonFileFloor(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  for (auto _ : state) {
    std::string data;
    base::ReadFile(f.season_path, data);
    benchmark::DoNotOptimize(data.data());
    base::WriteFileAtomically(f.season_path, data);
  }
  Describe(state, f);
}

// For reference: the season file parsed into the model and written from it.
void BM_SeasonFileLoadAndSave(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  base::BusyCounter busy;
  for (auto _ : state) {
    SeasonStats stats;
    LoadStatsFile(stats, f.context, 2025, false, busy);
    SaveStatsFile(stats, f.context, 2025, true, 0, busy);
  }
  Describe(state, f);
}

// The season file parsed into the model alone, as every start does; the
// rate is of the file's bytes.
void BM_SeasonFileLoad(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  base::BusyCounter busy;
  for (auto _ : state) {
    SeasonStats stats;
    const base::Status status = LoadStatsFile(stats, f.context, 2025, false, busy);
    if (!status.ok()) state.SkipWithError(status.message().c_str());
    benchmark::DoNotOptimize(stats.weeks[kCurrentWeek].line_count());
  }
  state.SetBytesProcessed(state.iterations() * f.season_bytes);
  Describe(state, f);
}

// (b) One update: the package on disk to the saved season file.
void BM_OpenStatsPackage(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  base::BusyCounter busy;
  platform::LibzipReader zip;
  SeasonStats stats;
  LoadStatsFile(stats, f.context, 2025, false, busy);
  for (auto _ : state) {
    state.PauseTiming();
    base::WriteFileAtomically(f.archive_path, f.package);  // the download
    state.ResumeTiming();
    const base::Status status = OpenStatsPackage(stats, f.context, zip, busy, f.archive_path);
    if (!status.ok()) state.SkipWithError(status.message().c_str());
  }
  Describe(state, f);
}

BENCHMARK(BM_SeasonFileFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_SeasonFileLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_SeasonFileLoadAndSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_OpenStatsPackage)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10);

}  // namespace
}  // namespace scrimlet::nfldata

BENCHMARK_MAIN();
