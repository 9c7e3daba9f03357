/*
 * Checks the three number formatters: FormatPoints rounds to exactly the given number of decimals,
 * FormatReal right-aligns in a minimum width without ever truncating, and FormatClock writes
 * seconds as minutes and seconds, dropping the seconds once the minutes pass a limit.
 */
#include "league/number_format.h"

#include <gtest/gtest.h>

namespace scrimlet::league {
namespace {

// In these cases halves round away from zero (12.5 gives 13, -3.25 gives -3.3), and a negative
// precision acts as 0.
TEST(FormatPointsTest, ExactlyThePrecision) {
  EXPECT_EQ(FormatPoints(12.5, 2), "12.50");
  EXPECT_EQ(FormatPoints(12.5, 0), "13");
  EXPECT_EQ(FormatPoints(-3.25, 1), "-3.3");
  EXPECT_EQ(FormatPoints(7, 3), "7.000");
  EXPECT_EQ(FormatPoints(7.4, -1), "7");
}

TEST(FormatRealTest, PadsToTheWidthWithoutCutting) {
  EXPECT_EQ(FormatReal(3.14159, 8, 2), "    3.14");
  EXPECT_EQ(FormatReal(-1, 5, 1), " -1.0");
  // A number wider than the width prints whole instead of being cut to four characters.
  EXPECT_EQ(FormatReal(123456.5, 4, 1), "123456.5");
}

struct ClockCase {
  const char* name;
  int seconds;
  int limit;
  const char* text;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class FormatClockTest : public testing::TestWithParam<ClockCase> {};

TEST_P(FormatClockTest, MinutesAndSeconds) {
  EXPECT_EQ(FormatClock(GetParam().seconds, GetParam().limit), GetParam().text);
}

// 125 s prints as 2:05 with padded seconds. 3725 s is 62 minutes, past the limit of 60, so only
// "62" prints, while 3600 s sits exactly at the limit and keeps the full form. A limit of 0
// disables the cut-off, and negative seconds print as 0:00.
INSTANTIATE_TEST_SUITE_P(Table, FormatClockTest,
                         testing::Values(ClockCase{"seconds_padded", 125, 60, "2:05"},
                                         ClockCase{"over_the_limit_minutes_only", 3725, 60, "62"},
                                         ClockCase{"at_the_limit_still_full", 3600, 60, "60:00"},
                                         ClockCase{"no_limit", 3725, 0, "62:05"},
                                         ClockCase{"zero", 0, 15, "0:00"},
                                         ClockCase{"negative_counts_zero", -5, 15, "0:00"}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace scrimlet::league
