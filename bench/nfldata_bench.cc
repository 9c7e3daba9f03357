// Loading the NFL databases as the program does at start-up and after an
// update, on the generated full-season set.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/calendar.h"
#include "base/files.h"
#include "make_databases/database_maker.h"
#include "nfldata/nfl_data.h"
#include "nfldata/player_pool.h"
#include "support/fakes.h"

namespace {

using namespace scrimlet;

// The generated files, written once per run into a private folder.
class Databases {
 public:
  // The folder name carries the process id, under the system's temporary folder, so two runs at
  // once get different folders.
  Databases()
      : folder_((std::filesystem::temp_directory_path() /
                 ("scrimlet_nfldata_bench_" + std::to_string(::getpid())))
                    .string()) {
    // Every benchmark here reads these files, so a failed make aborts the whole run rather than
    // timing empty loads.
    const base::Status status = maker::MakeDatabases(maker::DefaultDataFolder(), folder_, 2025);
    if (!status.ok()) {
      std::fprintf(stderr, "cannot make the databases: %s\n", status.message().c_str());
      std::abort();
    }
  }
  // Runs at exit, because the only instance is a function-local static.
  ~Databases() { std::filesystem::remove_all(folder_); }

  const std::string& folder() const { return folder_; }

  // Sums the sizes of the folder's direct entries only; subfolders are not descended.
  int64_t TotalBytes() const {
    int64_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      total += static_cast<int64_t>(entry.file_size());
    }
    return total;
  }

 private:
  std::string folder_;
};

const Databases& Files() {
  // Made on the first call, inside the first benchmark that asks but before its timed loop.
  static const Databases databases;
  return databases;
}

void BM_LoadNflDatabasesAndSchedule(benchmark::State& state) {
  const std::string& folder = Files().folder();
  auto data = std::make_unique<nfldata::NflData>();
  std::vector<std::string> messages;
  for (auto _ : state) {
    // Only the last iteration's messages survive; after the loop, the first of them, if any, marks
    // the benchmark as failed.
    messages = nfldata::LoadNflDatabases(folder, *data);
    nfldata::LoadSchedule(folder, *data);
    // Reads one player's name so that the load's result is used.
    benchmark::DoNotOptimize(data->players[1001].name.data());
  }
  if (!messages.empty()) state.SkipWithError(messages.front().c_str());
  state.counters["file_bytes"] = static_cast<double>(Files().TotalBytes());
  state.counters["transactions"] = static_cast<double>(data->transactions.size());
  state.counters["injuries"] = static_cast<double>(data->injuries.size());
}
BENCHMARK(BM_LoadNflDatabasesAndSchedule)->Unit(benchmark::kMillisecond);

void BM_LoadSchedule(benchmark::State& state) {
  const std::string& folder = Files().folder();
  auto data = std::make_unique<nfldata::NflData>();
  for (auto _ : state) {
    nfldata::LoadSchedule(folder, *data);
    benchmark::DoNotOptimize(data->schedule.data());
  }
}
BENCHMARK(BM_LoadSchedule)->Unit(benchmark::kMillisecond);

// What follows a load: the pool for all positions and the status of a
// mid-season Sunday.
void BM_BuildPoolAndApplyStatus(benchmark::State& state) {
  auto data = std::make_unique<nfldata::NflData>();
  // Loaded once outside the loop, so only the pool build and the status pass are timed.
  nfldata::LoadNflDatabases(Files().folder(), *data);
  const nfldata::PoolRules all;
  // The same instant is passed as both time arguments of ApplyPlayerStatus.
  const base::DateTime sunday = base::EncodeDateTime(2025, 11, 2, 13, 0);
  for (auto _ : state) {
    nfldata::BuildPlayerPool(*data, all, true);
    nfldata::ApplyPlayerStatus(*data, all, true, sunday, sunday);
    benchmark::DoNotOptimize(data->player_pool.data());
  }
}
BENCHMARK(BM_BuildPoolAndApplyStatus)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
