/*
 * Builds the program's single season calendar once from a table of season starts and opening
 * Sundays, then answers lookups from the arrays it filled. The constructor fills the season starts
 * first: April 1 for seasons before kFirstWeekSeason, table dates after. It then fills the opening
 * references, and then the week starts of each week season, stepping seven days from week 1 and
 * adding a week after open weeks, with per-season special cases. The lookups check bounds and
 * return 0 outside the arrays. WeekOfDate, WeekEnd and InWeek are built on those lookups.
 */
#include "base/calendar.h"

#include "base/seasons.h"

namespace scrimlet::base {

namespace {

// One season's row: its first day and its opening Sunday, as month and day pairs within the
// season's year.
struct SeasonDates {
  int season;
  int start_month, start_day;      // first day of the season
  int opening_month, opening_day;  // the opening Sunday
};

// clang-format off
constexpr SeasonDates kSeasonDates[] = {
    {1988, 4, 24, 9, 4},  {1989, 4, 23, 9, 10}, {1990, 4, 22, 9, 9},  {1991, 4, 28, 9, 1},
    {1992, 4, 26, 9, 6},  {1993, 4, 25, 9, 5},  {1994, 4, 24, 9, 4},  {1995, 4, 22, 9, 3},
    {1996, 4, 20, 9, 1},  {1997, 4, 19, 8, 31}, {1998, 4, 18, 9, 6},  {1999, 4, 17, 9, 12},
    {2000, 4, 15, 9, 3},  {2001, 4, 21, 9, 9},  {2002, 4, 20, 9, 8},  {2003, 4, 26, 9, 7},
    {2004, 4, 24, 9, 12}, {2005, 4, 23, 9, 11}, {2006, 4, 29, 9, 10}, {2007, 4, 28, 9, 9},
    {2008, 4, 26, 9, 7},  {2009, 4, 25, 9, 13}, {2010, 4, 22, 9, 12}, {2011, 4, 28, 9, 11},
    {2012, 4, 26, 9, 9},  {2013, 4, 25, 9, 8},  {2014, 5, 8, 9, 7},   {2015, 5, 8, 9, 13},
    {2016, 4, 28, 9, 11}, {2017, 4, 27, 9, 10}, {2018, 4, 26, 9, 9},  {2019, 4, 25, 9, 8},
    {2020, 4, 23, 9, 13}, {2021, 4, 29, 9, 12}, {2022, 4, 28, 9, 11}, {2023, 4, 27, 9, 10},
    {2024, 4, 25, 9, 8},  {2025, 4, 24, 9, 7},
};
// clang-format on

// Seasons whose schedule had no open week before the final.
bool HasNoOpenWeekBeforeFinal(int season) {
  // These seasons get no extra week before week 21 in IsOpenWeekBefore.
  return season == 1990 || season == 1993 || season == 1999 || season == 2001 || season == 2002;
}

// Whether the week starts seven days later than the usual step because an open week comes before
// it. That holds for week 21 before 2021 unless the season is listed above, for week 22 in 1993,
// and for week 22 from 2021 on.
bool IsOpenWeekBefore(int season, int week) {
  if (week == 21 && season < 2021 && !HasNoOpenWeekBeforeFinal(season)) return true;
  if (week == 22 && season == 1993) return true;
  if (week == 22 && season >= 2021) return true;
  return false;
}

}  // namespace

const SeasonCalendar& SeasonCalendar::Get() {
  // A function-local static, built on the first call and only once.
  static const SeasonCalendar calendar;
  return calendar;
}

SeasonCalendar::SeasonCalendar() {
  // Seasons before kFirstWeekSeason have no table row and start on April 1; table rows then
  // overwrite the seasons they cover.
  for (int y = kFirstSeason; y < kFirstWeekSeason; ++y) {
    season_start_[y - kFirstSeason] = EncodeDate(y, 4, 1);
  }
  for (const SeasonDates& s : kSeasonDates) {
    season_start_[s.season - kFirstSeason] = EncodeDate(s.season, s.start_month, s.start_day);
    // One day before the opening Sunday, i.e. the Saturday before it.
    opening_reference_[s.season - kFirstWeekSeason] =
        EncodeDate(s.season, s.opening_month, s.opening_day) - 1;
  }

  for (int y = kFirstWeekSeason; y <= kLastSeason; ++y) {
    auto& weeks = week_start_[y - kFirstWeekSeason];
    const DateTime r = opening_reference_[y - kFirstWeekSeason];
    // Week 0 begins with the season.
    weeks[0] = SeasonStart(y);
    int next = 2;
    // Before 1993, week 1 begins on the Saturday reference and week 2 begins three days later, on
    // the Tuesday after the opening Sunday; the loop goes on from week 3.
    if (y < 1993) {
      weeks[1] = r;
      weeks[2] = r + 3;
      next = 3;
    } else if (y == 2001) {
      // The week 2 games of 2001 were moved to the end of the season.
      weeks[1] = r - 4;
      // Week 2 begins on the Tuesday after the opening Sunday and week 3 two weeks later, so week
      // 2 spans fourteen days.
      weeks[2] = r + 3;
      weeks[3] = r + 17;
      next = 4;
    } else {
      // Only week 1 is set here, four days before the Saturday reference; the loop goes on from
      // week 2.
      weeks[1] = r - 4;  // the Tuesday before the opening Sunday
    }
    // The loop fills every entry up to the one after the last week. For example, if WeeksInSeason
    // gave 17, weeks 2 to 18 would get starts.
    const int last = WeeksInSeason(y) + 1;
    for (int j = next; j <= last; ++j) {
      weeks[j] = weeks[j - 1] + 7;
      // For example, in 2020 (before 2021 and not listed), week 21 begins 14 days after week 20.
      if (IsOpenWeekBefore(y, j)) weeks[j] += 7;
    }
    // The next entry closes the season one day before the next season starts. The last season gets
    // no such entry and keeps 0 there.
    if (y < kLastSeason) weeks[last + 1] = SeasonStart(y + 1) - 1;
  }
  // Week 17 of 2010 began on a Wednesday.
  week_start_[2010 - kFirstWeekSeason][17] += 1;
}

DateTime SeasonCalendar::SeasonStart(int season) const {
  // Outside the range the result is 0, which SeasonEnd and WeekOfDate then compare against.
  if (season < kFirstSeason || season > kLastSeason) return 0;
  return season_start_[season - kFirstSeason];
}

DateTime SeasonCalendar::OpeningReference(int season) const {
  if (season < kFirstWeekSeason || season > kLastSeason) return 0;
  return opening_reference_[season - kFirstWeekSeason];
}

DateTime SeasonCalendar::WeekStart(int season, int week) const {
  if (season < kFirstWeekSeason || season > kLastSeason) return 0;
  // Entries past those the constructor set are still 0 from the value-initialised array.
  if (week < 0 || week >= kWeekEntries) return 0;
  return week_start_[season - kFirstWeekSeason][week];
}

SeasonWeek SeasonCalendar::WeekOfDate(DateTime t) const {
  // Walks back from the last season to the first whose start is not after t, stopping at
  // kFirstWeekSeason. It then walks back from the entry after the last week to the first week
  // start not after t, stopping at week 0.
  int season = kLastSeason;
  while (t < SeasonStart(season) && season > kFirstWeekSeason) --season;
  int week = WeeksInSeason(season) + 1;
  while (t < WeekStart(season, week) && week > 0) --week;
  return SeasonWeek{season, week};
}

DateTime SeasonCalendar::SeasonEnd(int season) const {
  // The last season has no next start, so its end is taken as 364 days after its start.
  if (season >= kLastSeason) return SeasonStart(season) + 364;
  return SeasonStart(season + 1) - kOneSecond;
}

DateTime SeasonCalendar::WeekEnd(int season, int week) const {
  // Negative weeks and weeks past the season end with the season; any other week ends one second
  // before the next week's start.
  if (week > WeeksInSeason(season) || week < 0) return SeasonEnd(season);
  return WeekStart(season, week + 1) - kOneSecond;
}

bool SeasonCalendar::InWeek(int season, int week, bool from_season_start, DateTime t) const {
  // Both ends are inclusive.
  const DateTime begin = from_season_start ? SeasonStart(season) : WeekStart(season, week);
  return begin <= t && t <= WeekEnd(season, week);
}

}  // namespace scrimlet::base
