// Date-times as the data files store them: days since 1899-12-30 as a
// double, the time of day as the fraction. Kickoffs in the databases are US
// Eastern local times in this form; nothing here knows about time zones.

#ifndef SCRIMLET_BASE_DATE_TIME_H_
#define SCRIMLET_BASE_DATE_TIME_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace scrimlet::base {

using DateTime = double;

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr DateTime kOneSecond = 1.0 / kSecondsPerDay;

struct CivilDate {
  int year = 1899;
  int month = 12;
  int day = 30;
};

struct CivilTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Proleptic Gregorian calendar throughout.
DateTime EncodeDate(int year, int month, int day);
DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second = 0);
CivilDate DecodeDate(DateTime t);
CivilTime DecodeTime(DateTime t);

// Midnight at the start of t's day.
DateTime DateOf(DateTime t);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(DateTime t);

// File header dates: day 0 is 1600-01-01.
int32_t DayNumberFrom1600(DateTime t);
DateTime FromDayNumber1600(int32_t day);

// League-list stamps: seconds since 1970-01-01 00:00 of the same clock
// (the local date-time is treated as if it were UTC, both ways).
int64_t ToUnixSeconds(DateTime t);
DateTime FromUnixSeconds(int64_t seconds);

// Formats with the date-time format codes of the original platform:
//   d dd ddd dddd     day, two-digit day, short and long day name
//   m mm mmm mmmm     month (minutes when right after an hour code)
//   yy yyyy           year
//   h hh              hour (12-hour when an am/pm code follows)
//   n nn              minutes
//   s ss              seconds
//   am/pm a/p ampm    "am"/"pm" in the case written, "a"/"p", "AM"/"PM"
//   "..." '...'       literal text
// Any other character is copied. Examples: "mm/dd/yyyy" -> 09/14/2025,
// "hh:mm:ss ampm" -> 01:05:03 PM, "ddd h:mma/p" -> Sun 1:00p.
std::string FormatDateTime(std::string_view format, DateTime t);

// Reads "YYYY-MM-DD" (optionally followed by " HH:MM" or " HH:MM:SS").
bool ParseIsoDateTime(std::string_view text, DateTime& out);

// "YYYY-MM-DD HH:MM".
std::string FormatIso(DateTime t);

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_DATE_TIME_H_
