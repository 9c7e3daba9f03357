// Shared pieces of the statistics tests: a private folder per test and
// a small generated season.

#ifndef SCRIMLET_TESTS_NFLDATA_STATS_TEST_SUPPORT_H_
#define SCRIMLET_TESTS_NFLDATA_STATS_TEST_SUPPORT_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/files.h"
#include "nfldata/season_stats.h"
#include "nfldata/stats_file.h"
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

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() /
            ("scrimlet_stats_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string File(std::string_view name) const { return base::JoinPath(path(), name); }

 private:
  std::filesystem::path path_;
};

inline std::string ReadAll(const std::string& path) {
  std::string data;
  EXPECT_TRUE(base::ReadFile(path, data).ok()) << path;
  return data;
}

inline void WriteAll(const std::string& path, std::string_view data) {
  ASSERT_TRUE(base::WriteFileAtomically(path, data).ok()) << path;
}

// Weeks 1 to `weeks` of a 32-team season, all final except that the last
// week's games stop at `last_elapsed` seconds.
inline void GenerateSampleSeason(SeasonStats& stats, int weeks, int last_elapsed = kWholeGame,
                                 uint64_t seed = 11) {
  StatsGenerator generator(SampleRosters(32), seed);
  auto schedule = SampleSchedule(32, weeks, seed);
  for (GeneratorGame& game : schedule[static_cast<size_t>(weeks)]) game.elapsed = last_elapsed;
  generator.GenerateSeason(stats, 2025, schedule);
}

// Everything a statistics file holds, as the season file would hold it:
// two models are equal when these bytes are.
inline std::string Snapshot(const SeasonStats& stats) {
  PackageContext context;
  return EncodeStatsFile(stats, context, 2025, 0);
}

}  // namespace scrimlet::nfldata

#endif  // SCRIMLET_TESTS_NFLDATA_STATS_TEST_SUPPORT_H_
