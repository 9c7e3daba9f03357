// The season calendar: which NFL season and week a moment belongs to.
//
// Built once from constant tables; read-only afterwards. Seasons 1970-2025
// have a season start; 1988-2025 also have their week starts.

#ifndef SCRIMLET_BASE_CALENDAR_H_
#define SCRIMLET_BASE_CALENDAR_H_

#include <array>

#include "base/date_time.h"

namespace scrimlet::base {

struct SeasonWeek {
  int season = 0;
  int week = 0;
  bool operator==(const SeasonWeek&) const = default;
};

class SeasonCalendar {
 public:
  static constexpr int kFirstSeason = 1970;
  static constexpr int kFirstWeekSeason = 1988;
  static constexpr int kLastSeason = 2025;
  static constexpr int kWeekEntries = 25;  // weeks 0..24

  // The one calendar of the program.
  static const SeasonCalendar& Get();

  // First day of the season (its week 0); 0 outside 1970-2025.
  DateTime SeasonStart(int season) const;

  // The day before the season's opening Sunday; 0 outside 1988-2025.
  DateTime OpeningReference(int season) const;

  // Start of a week (0..24); 0 for unused entries and seasons outside
  // 1988-2025.
  DateTime WeekStart(int season, int week) const;

  // The (season, week) containing t; week 0 lies between the season start
  // and week 1. Dates after a season's last week give
  // WeeksInSeason(season) + 1; dates before 1988's week 0 give (1988, 0).
  SeasonWeek WeekOfDate(DateTime t) const;

  // The last moment of a season.
  DateTime SeasonEnd(int season) const;

  // The last moment of a week; SeasonEnd for weeks past the season.
  DateTime WeekEnd(int season, int week) const;

  // Whether t lies in the week, or with `from_season_start` anywhere from
  // the season start to the end of the week.
  bool InWeek(int season, int week, bool from_season_start, DateTime t) const;

 private:
  SeasonCalendar();

  std::array<DateTime, kLastSeason - kFirstSeason + 1> season_start_{};
  std::array<DateTime, kLastSeason - kFirstWeekSeason + 1> opening_reference_{};
  std::array<std::array<DateTime, kWeekEntries>, kLastSeason - kFirstWeekSeason + 1> week_start_{};
};

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_CALENDAR_H_
