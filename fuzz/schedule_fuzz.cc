// The schedule database and its update file, then the bye weeks, the week
// game tables and the sort.

#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "nfldata/schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace scrimlet::nfldata;
  const scrimlet::fuzz::DatabaseImages images = scrimlet::fuzz::SplitImages(data, size);
  std::vector<ScheduleGame> schedule;
  DatabaseVersions versions;
  LoadScheduleImages(images.Database(), images.Update(), schedule, versions);
  CurrentSeasonByeWeeks(schedule);
  WeekGameTable table;
  for (int week = 0; week <= 23; ++week) BuildWeekGames(schedule, 2025, week, week % 2 == 0, table);
  BuildWeekGames(schedule, 1994, 1, true, table);
  SortSchedule(schedule);
  return 0;
}
