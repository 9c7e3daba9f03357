/*
 * Checks formatting of DateTime values by format codes, conversions between dates, day numbers and
 * Unix seconds, and ISO parsing. It also checks how FormatZoneTime applies the zone setting. A
 * DateTime counts days from 1899-12-30, so whole numbers are midnights and fractions are times of
 * day.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

#include "base/zone_time.h"

namespace scrimlet::base {
namespace {

struct FormatCase {
  const char* name;
  const char* format;
  DateTime t;
  const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatDateTimeTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDateTimeTest, MatchesPlatformCodes) {
  EXPECT_EQ(FormatDateTime(GetParam().format, GetParam().t), GetParam().expected);
}

// The codes show that mm after an hour means minutes and nn always means minutes. ampm and AM/PM
// print upper case, while am/pm and a/p print lower case. Midnight is 12 AM, noon is PM, h is
// unpadded, and quoted text is copied as is.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDateTimeTest,
    testing::Values(
        FormatCase{"date", "mm/dd/yyyy", EncodeDate(2025, 9, 14), "09/14/2025"},
        FormatCase{"status_clock_pm", "hh:mm:ss ampm", EncodeDateTime(2025, 9, 14, 13, 5, 3),
                   "01:05:03 PM"},
        FormatCase{"status_clock_midnight", "hh:mm:ss ampm", EncodeDate(2025, 9, 14),
                   "12:00:00 AM"},
        FormatCase{"kickoff_slot", "ddd h:mma/p", EncodeDateTime(2025, 9, 14, 13, 0), "Sun 1:00p"},
        FormatCase{"kickoff_morning", "ddd h:mma/p", EncodeDateTime(2025, 9, 14, 9, 30),
                   "Sun 9:30a"},
        FormatCase{"import_stamp", "mm/dd/yyyy hh:mmam/pm", EncodeDateTime(2025, 9, 14, 13, 5),
                   "09/14/2025 01:05pm"},
        FormatCase{"noon_is_pm", "h:mmAM/PM", EncodeDateTime(2025, 9, 14, 12, 0), "12:00PM"},
        FormatCase{"twenty_four_hour", "hh:nn", EncodeDateTime(2025, 9, 14, 21, 7), "21:07"},
        FormatCase{"quoted_literal", "\"at\" h", EncodeDateTime(2025, 9, 14, 8, 0), "at 8"},
        FormatCase{"names", "dddd mmmm d, yy", EncodeDate(2025, 9, 4), "Thursday September 4, 25"}),
    [](const auto& row) { return row.param.name; });

TEST(DateTimeTest, RoundTripsDatesAndDayNumbers) {
  DateTime t = EncodeDateTime(2025, 9, 7, 16, 25);
  CivilDate d = DecodeDate(t);
  EXPECT_EQ(d.year, 2025);
  EXPECT_EQ(d.month, 9);
  EXPECT_EQ(d.day, 7);
  // DayOfWeek counts Sunday as 1. The round trip through day numbers drops the time of day, so it
  // is compared with DateOf(t).
  EXPECT_EQ(DayOfWeek(t), 1);  // Sunday
  EXPECT_EQ(DayNumberFrom1600(EncodeDate(1600, 1, 1)), 0);
  EXPECT_EQ(FromDayNumber1600(DayNumberFrom1600(t)), DateOf(t));
  EXPECT_EQ(ToUnixSeconds(EncodeDate(1970, 1, 2)), 86400);
  EXPECT_EQ(FromUnixSeconds(ToUnixSeconds(t)), t);
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
}

TEST(DateTimeTest, AlmostMidnightRoundsToNextDay) {
  // 0.99999999999 of a day is less than a microsecond short of midnight. Decoding rounds it up, so
  // the date reads the 8th and the hour 0 rather than 23.
  DateTime t = EncodeDate(2025, 9, 7) + 0.99999999999;
  EXPECT_EQ(DecodeDate(t).day, 8);
  EXPECT_EQ(DecodeTime(t).hour, 0);
}

TEST(DateTimeTest, ParsesIsoDates) {
  DateTime t = 0;
  // A date alone gives midnight. Impossible dates, trailing characters and words are rejected.
  ASSERT_TRUE(ParseIsoDateTime("2025-09-08", t));
  EXPECT_EQ(t, EncodeDate(2025, 9, 8));
  ASSERT_TRUE(ParseIsoDateTime("2025-09-08 13:05", t));
  EXPECT_EQ(FormatIso(t), "2025-09-08 13:05");
  EXPECT_FALSE(ParseIsoDateTime("2025-02-30", t));
  EXPECT_FALSE(ParseIsoDateTime("2025-09-08x", t));
  EXPECT_FALSE(ParseIsoDateTime("tomorrow", t));
}

TEST(ZoneTimeTest, StartUpSettingsLeaveEasternTime) {
  SystemSettings settings;
  DateTime kickoff = EncodeDateTime(2025, 9, 7, 13, 0);
  // With the shift flag set and default settings, a 1 p.m. kickoff prints unchanged. Without the
  // flag, the value passed is printed as given.
  EXPECT_EQ(FormatZoneTime("ddd h:mma/p", true, kickoff, settings), "Sun 1:00p");
  // The views move kickoffs by the time-zone selection themselves.
  EXPECT_EQ(FormatZoneTime("ddd h:mma/p", false, kickoff - 3.0 / 24, settings), "Sun 10:00a");
  // An offset of -8 hours shows the same kickoff three hours earlier, which puts the default
  // offset three hours ahead of it.
  settings.zone_offset_hours = -8;
  EXPECT_EQ(FormatZoneTime("ddd h:mma/p", true, kickoff, settings), "Sun 10:00a");
}

}  // namespace
}  // namespace scrimlet::base
