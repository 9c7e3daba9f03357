#include "base/date_time.h"

#include <cmath>
#include <cstdio>

#include "base/text.h"

namespace scrimlet::base {

namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

CivilDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return CivilDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr int64_t kEpoch1899 = DaysFromCivil(1899, 12, 30);
constexpr int64_t kEpoch1600 = DaysFromCivil(1600, 1, 1);

// Splits t into whole days (since 1899-12-30) and milliseconds of the day,
// rounding to the millisecond first so that 23:59:59.9999 becomes the next
// midnight instead of an hour 24.
void Split(DateTime t, int64_t& days, int64_t& ms) {
  if (!std::isfinite(t)) t = 0;
  int64_t total = std::llround(t * static_cast<double>(kMsPerDay));
  days = total / kMsPerDay;
  ms = total % kMsPerDay;
  if (ms < 0) {
    ms += kMsPerDay;
    days -= 1;
  }
}

const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool StartsWithNoCase(std::string_view s, size_t pos, std::string_view word) {
  if (s.size() - pos < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Upper(s[pos + i]) != Upper(word[i])) return false;
  }
  return true;
}

// Whether an hour code at `pos` is shown on a 12-hour clock: the first
// "a" after it (outside quotes, before any other hour code) starts an
// am/pm code.
bool UsesTwelveHourClock(std::string_view format, size_t pos) {
  bool in_quotes = false;
  for (size_t p = pos; p < format.size(); ++p) {
    char c = format[p];
    if (c == '\'' || c == '"') {
      in_quotes = !in_quotes;
    } else if (!in_quotes && (c == 'a' || c == 'A')) {
      return StartsWithNoCase(format, p, "AM/PM") || StartsWithNoCase(format, p, "A/P") ||
             StartsWithNoCase(format, p, "AMPM");
    } else if (!in_quotes && (c == 'h' || c == 'H')) {
      return false;
    }
  }
  return false;
}

void AppendNumber(std::string& out, int value, int digits) { out += ZeroPad(value, digits); }

// The parts of a date-time that the format codes show.
struct DateTimeParts {
  CivilDate date;
  CivilTime time;
  int day_of_week = 0;  // 0 = Sunday
};

// The number of equal characters from `pos` on.
size_t RunLength(std::string_view format, size_t pos) {
  size_t count = 1;
  while (pos + count < format.size() && format[pos + count] == format[pos]) ++count;
  return count;
}

// The code letter that the character at `pos` starts, upper-cased; an "m"
// right after an hour code stands for minutes ("N"). `last_letter` is the
// code letter before it, and becomes this one when it is a letter.
char CodeAt(std::string_view format, size_t pos, char& last_letter) {
  char token = Upper(format[pos]);
  if (token >= 'A' && token <= 'Z') {
    if (token == 'M' && last_letter == 'H') token = 'N';
    last_letter = token;
  }
  return token;
}

// "yy" or "yyyy".
void AppendYear(std::string& out, int year, size_t run) {
  if (run <= 2) {
    AppendNumber(out, year % 100, 2);
  } else {
    AppendNumber(out, year, 4);
  }
}

// "m", "mm", "mmm" (short name) or "mmmm" (long name).
void AppendMonth(std::string& out, int month, size_t run) {
  if (run <= 2) {
    AppendNumber(out, month, static_cast<int>(run));
  } else if (run == 3) {
    out += kShortMonths[month - 1];
  } else {
    out += kLongMonths[month - 1];
  }
}

// "d", "dd", "ddd" (short day name), "dddd" (long day name), or a longer
// run for the whole date.
void AppendDay(std::string& out, const DateTimeParts& parts, DateTime t, size_t run) {
  if (run <= 2) {
    AppendNumber(out, parts.date.day, static_cast<int>(run));
  } else if (run == 3) {
    out += kShortDays[parts.day_of_week];
  } else if (run == 4) {
    out += kLongDays[parts.day_of_week];
  } else {
    out += FormatDateTime("m/d/yyyy", t);
  }
}

// "h" or "hh", on a 12-hour clock when an am/pm code follows it.
void AppendHour(std::string& out, std::string_view format, size_t after, int hour, size_t run) {
  if (UsesTwelveHourClock(format, after)) {
    if (hour == 0) {
      hour = 12;
    } else if (hour > 12) {
      hour -= 12;
    }
  }
  AppendNumber(out, hour, run >= 2 ? 2 : 1);
}

// The code at `pos` that starts with "a": "am/pm" and "a/p" in the case
// written, "ampm", "aaaa" and "aaa" (day names); a lone "a" is copied.
// Returns the characters it took.
size_t AppendACode(std::string& out, std::string_view format, size_t pos,
                   const DateTimeParts& parts) {
  const bool afternoon = parts.time.hour >= 12;
  if (StartsWithNoCase(format, pos, "AM/PM")) {
    out.append(format.substr(afternoon ? pos + 3 : pos, 2));
    return 5;
  }
  if (StartsWithNoCase(format, pos, "A/P")) {
    out.append(format.substr(afternoon ? pos + 2 : pos, 1));
    return 3;
  }
  if (StartsWithNoCase(format, pos, "AMPM")) {
    out += afternoon ? "PM" : "AM";
    return 4;
  }
  if (StartsWithNoCase(format, pos, "AAAA")) {
    out += kLongDays[parts.day_of_week];
    return 4;
  }
  if (StartsWithNoCase(format, pos, "AAA")) {
    out += kShortDays[parts.day_of_week];
    return 3;
  }
  out += format[pos];
  return 1;
}

// Text quoted from `pos` to the next equal quote (or the end), copied
// without its quotes. Returns the characters it took.
size_t AppendLiteral(std::string& out, std::string_view format, size_t pos) {
  size_t end = format.find(format[pos], pos + 1);
  if (end == std::string_view::npos) end = format.size();
  out.append(format.substr(pos + 1, end - pos - 1));
  return end + 1 - pos;
}

// Appends the text of the code `token` that starts at `pos`; returns the
// characters it took.
size_t AppendCode(std::string& out, std::string_view format, size_t pos, char token,
                  const DateTimeParts& parts, DateTime t) {
  const size_t run = RunLength(format, pos);
  switch (token) {
    case 'Y':
      AppendYear(out, parts.date.year, run);
      return run;
    case 'M':
      AppendMonth(out, parts.date.month, run);
      return run;
    case 'D':
      AppendDay(out, parts, t, run);
      return run;
    case 'H':
      AppendHour(out, format, pos + run, parts.time.hour, run);
      return run;
    case 'N':
      AppendNumber(out, parts.time.minute, run >= 2 ? 2 : 1);
      return run;
    case 'S':
      AppendNumber(out, parts.time.second, run >= 2 ? 2 : 1);
      return run;
    case 'Z':
      AppendNumber(out, parts.time.millisecond, run >= 3 ? 3 : 1);
      return run;
    case 'T':
      out += FormatDateTime(run == 1 ? "h:mm ampm" : "h:mm:ss ampm", t);
      return run;
    case 'C':
      out += FormatDateTime("m/d/yyyy", t);
      if (parts.time.hour || parts.time.minute || parts.time.second) {
        out += FormatDateTime(" h:mm:ss ampm", t);
      }
      return 1;
    case 'A':
      return AppendACode(out, format, pos, parts);
    case '"':
    case '\'':
      return AppendLiteral(out, format, pos);
    default:
      out += format[pos];
      return 1;
  }
}

}  // namespace

DateTime EncodeDate(int year, int month, int day) {
  return static_cast<DateTime>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch1899);
}

DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second) {
  return EncodeDate(year, month, day) + (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
}

CivilDate DecodeDate(DateTime t) {
  int64_t days = 0, ms = 0;
  Split(t, days, ms);
  return CivilFromDays(days + kEpoch1899);
}

CivilTime DecodeTime(DateTime t) {
  int64_t days = 0, ms = 0;
  Split(t, days, ms);
  CivilTime time;
  time.hour = static_cast<int>(ms / 3600000);
  time.minute = static_cast<int>(ms / 60000 % 60);
  time.second = static_cast<int>(ms / 1000 % 60);
  time.millisecond = static_cast<int>(ms % 1000);
  return time;
}

DateTime DateOf(DateTime t) {
  int64_t days = 0, ms = 0;
  Split(t, days, ms);
  return static_cast<DateTime>(days);
}

int DayOfWeek(DateTime t) {
  int64_t days = 0, ms = 0;
  Split(t, days, ms);
  // 1899-12-30 was a Saturday (7).
  int64_t dow = (days + 6) % 7;
  if (dow < 0) dow += 7;
  return static_cast<int>(dow) + 1;
}

int32_t DayNumberFrom1600(DateTime t) {
  int64_t days = 0, ms = 0;
  Split(t, days, ms);
  return static_cast<int32_t>(days + kEpoch1899 - kEpoch1600);
}

DateTime FromDayNumber1600(int32_t day) {
  return static_cast<DateTime>(int64_t{day} + kEpoch1600 - kEpoch1899);
}

int64_t ToUnixSeconds(DateTime t) {
  int64_t days = 0, ms = 0;
  Split(t, days, ms);
  return (days + kEpoch1899) * 86400 + ms / 1000;
}

DateTime FromUnixSeconds(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    days -= 1;
  }
  return static_cast<DateTime>(days - kEpoch1899) + static_cast<double>(rest) / kSecondsPerDay;
}

std::string FormatDateTime(std::string_view format, DateTime t) {
  const DateTimeParts parts{DecodeDate(t), DecodeTime(t), DayOfWeek(t) - 1};
  std::string out;
  char last_letter = ' ';
  for (size_t pos = 0; pos < format.size();) {
    const char token = CodeAt(format, pos, last_letter);
    pos += AppendCode(out, format, pos, token, parts, t);
  }
  return out;
}

bool ParseIsoDateTime(std::string_view text, DateTime& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::string copy(text);
  char tail = 0;
  int n = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
  const bool whole = (n == 3 && text.size() == 10) || (n == 5 && text.size() == 16) ||
                     (n == 6 && text.size() == 19);
  if (!whole) return false;
  if (mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) {
    return false;
  }
  CivilDate check = DecodeDate(EncodeDate(y, mo, d));
  if (check.year != y || check.month != mo || check.day != d) return false;
  out = EncodeDateTime(y, mo, d, h, mi, s);
  return true;
}

std::string FormatIso(DateTime t) { return FormatDateTime("yyyy-mm-dd hh:nn", t); }

}  // namespace scrimlet::base
