/*
 * Checks the season calendar against known dates: which season and week a moment falls in, where
 * weeks start and end, and whether a time lies in a week. It also checks the team and week counts
 * for each season. Every test reads the one SeasonCalendar through Cal(), and every expected date
 * is built with EncodeDate.
 */
#include "base/calendar.h"

#include <gtest/gtest.h>

#include "base/seasons.h"

namespace scrimlet::base {
namespace {

// Every test uses the instance SeasonCalendar::Get returns rather than building its own.
const SeasonCalendar& Cal() { return SeasonCalendar::Get(); }

struct WeekCase {
  const char* name;
  DateTime t;
  SeasonWeek expected;
};

// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const WeekCase& c, std::ostream* os) { *os << c.name; }

class WeekOfDateTest : public testing::TestWithParam<WeekCase> {};

TEST_P(WeekOfDateTest, MapsDateToSeasonAndWeek) {
  EXPECT_EQ(Cal().WeekOfDate(GetParam().t), GetParam().expected);
}

// The rows show weeks running Tuesday through Monday: 2025-09-08, a Monday, closes week 1, and the
// next day opens week 2. Between seasons, summer dates map to week 0 and spring dates to week 23
// of the earlier season. Dates before 1988 clamp to season 1988, week 0. The last argument names
// each generated test after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, WeekOfDateTest,
    testing::Values(WeekCase{"monday_night_is_still_week_1", EncodeDate(2025, 9, 8), {2025, 1}},
                    WeekCase{"tuesday_starts_week_2", EncodeDate(2025, 9, 9), {2025, 2}},
                    WeekCase{"opening_tuesday_starts_week_1", EncodeDate(2025, 9, 2), {2025, 1}},
                    WeekCase{"summer_is_week_0", EncodeDate(2025, 6, 1), {2025, 0}},
                    WeekCase{"march_is_after_last_week", EncodeDate(2025, 3, 1), {2024, 23}},
                    WeekCase{"wildcard_week", EncodeDate(2026, 1, 10), {2025, 19}},
                    WeekCase{"open_week_before_final", EncodeDate(2026, 1, 27), {2025, 21}},
                    WeekCase{"final_week", EncodeDate(2026, 2, 8), {2025, 22}},
                    WeekCase{"after_the_final", EncodeDate(2026, 2, 10), {2025, 23}},
                    WeekCase{"before_1988", EncodeDate(1980, 1, 1), {1988, 0}},
                    WeekCase{
                        "week_17_of_2010_starts_wednesday", EncodeDate(2010, 12, 28), {2010, 16}}),
    [](const auto& row) { return row.param.name; });

TEST(SeasonCalendarTest, Season2025WeekStarts) {
  // Week 22 starts two weeks after week 21 and week 23 a week after that. Week 17 of 2010 starts
  // on Wednesday 2010-12-29, the day after its Tuesday is still counted in week 16.
  EXPECT_EQ(Cal().WeekStart(2025, 1), EncodeDate(2025, 9, 2));
  EXPECT_EQ(Cal().WeekStart(2025, 21), EncodeDate(2026, 1, 20));
  EXPECT_EQ(Cal().WeekStart(2025, 22), EncodeDate(2026, 2, 3));
  EXPECT_EQ(Cal().WeekStart(2025, 23), EncodeDate(2026, 2, 10));
  EXPECT_EQ(Cal().WeekStart(2010, 17), EncodeDate(2010, 12, 29));
}

TEST(SeasonCalendarTest, EarlySeasonsHaveSaturdayWeekOne) {
  // Before 1993 week 1 starts the day before the opening Sunday.
  EXPECT_EQ(Cal().WeekStart(1990, 1), EncodeDate(1990, 9, 8));
  EXPECT_EQ(Cal().WeekStart(1990, 2), EncodeDate(1990, 9, 11));
  EXPECT_EQ(Cal().WeekStart(2001, 3), EncodeDate(2001, 9, 25));
}

// WeekEnd is the last second of the Monday that closes the week, and week 23 ends with the season.
// SeasonEnd(2024) is compared with a tolerance because a second is a fraction of a day, so
// subtracting it from a day count is not exact.
TEST(SeasonCalendarTest, WeekEndIsLastSecond) {
  DateTime end = Cal().WeekEnd(2025, 1);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", end), "2025-09-08 23:59:59");
  EXPECT_EQ(Cal().WeekEnd(2025, 23), Cal().SeasonEnd(2025));
  EXPECT_EQ(Cal().SeasonEnd(2025), EncodeDate(2025, 4, 24) + 364);
  EXPECT_NEAR(Cal().SeasonEnd(2024), EncodeDate(2025, 4, 24) - kOneSecond, 1e-9);
}

TEST(SeasonCalendarTest, InWeekBounds) {
  // The flag lets an earlier week of the same season count: a Thursday of week 1 is in week 2 only
  // when the flag is set. A date in season 2024's span stays outside even with the flag.
  EXPECT_TRUE(Cal().InWeek(2025, 1, false, EncodeDateTime(2025, 9, 4, 20, 20)));
  EXPECT_FALSE(Cal().InWeek(2025, 2, false, EncodeDateTime(2025, 9, 4, 20, 20)));
  EXPECT_TRUE(Cal().InWeek(2025, 2, true, EncodeDateTime(2025, 9, 4, 20, 20)));
  EXPECT_FALSE(Cal().InWeek(2025, 2, true, EncodeDate(2025, 4, 1)));
}

TEST(SeasonsTest, TeamsAndWeeks) {
  // A season of 0 gives 32 teams. Season 2020 has one week fewer than 2021.
  EXPECT_EQ(TeamsInSeason(1999), 31);
  EXPECT_EQ(TeamsInSeason(1995), 30);
  EXPECT_EQ(TeamsInSeason(1994), 28);
  EXPECT_EQ(TeamsInSeason(0), 32);
  EXPECT_EQ(WeeksInSeason(2020), 21);
  EXPECT_EQ(WeeksInSeason(2021), 22);
  EXPECT_EQ(WeeksInSeason(1993), 22);
}

}  // namespace
}  // namespace scrimlet::base
