// The demo clock and where a week's games sit on it.

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "e2e/demo_server_fixture.h"
#include "live_games.h"

namespace scrimlet::e2e {
namespace {

using demo::WeekTimeline;

TEST(DemoClockTest, RunsAtItsSpeedInWholeSecondsAndJumpsWhenTold) {
  double wall = 100;
  demo::DemoClock clock(10, [&] { return wall; });
  EXPECT_EQ(clock.Now(), 0);
  wall += 2.55;
  EXPECT_EQ(clock.Now(), 25);
  clock.Advance(100);
  EXPECT_EQ(clock.Now(), 125);
  clock.Advance(-50);  // never backwards
  EXPECT_EQ(clock.Now(), 125);
  clock.Reset();
  EXPECT_EQ(clock.Now(), 0);
  wall += 1;
  EXPECT_EQ(clock.Now(), 10);

  demo::DemoClock stopped(0, [&] { return wall; });
  wall += 1000;
  EXPECT_EQ(stopped.Now(), 0);
}

// A week of the usual shape: Thursday night, two early Sunday games, two
// late ones twenty minutes apart, Sunday night and Monday night.
TEST(WeekTimelineTest, WindowsOpenAsThePreviousOneEntersItsFourthQuarter) {
  const std::vector<demo::WeekGame> games = {
      {1, 2, base::EncodeDateTime(2025, 9, 4, 20, 15)},  // Thursday
      {3, 4, base::EncodeDateTime(2025, 9, 7, 13, 0)},
      {5, 6, base::EncodeDateTime(2025, 9, 7, 13, 0)},
      {7, 8, base::EncodeDateTime(2025, 9, 7, 16, 5)},
      {9, 10, base::EncodeDateTime(2025, 9, 7, 16, 25)},
      {11, 12, base::EncodeDateTime(2025, 9, 7, 20, 20)},
      {13, 14, base::EncodeDateTime(2025, 9, 8, 20, 15)},
  };
  const WeekTimeline timeline(games);

  // Thursday's game is over from the start.
  EXPECT_LT(timeline.Kickoff(0), 0);
  EXPECT_EQ(timeline.Elapsed(0, 0), simulation::kWholeGame);

  // The first Sunday window opens shortly after the start.
  EXPECT_EQ(timeline.Kickoff(1), WeekTimeline::kPreGame);
  EXPECT_EQ(timeline.Kickoff(2), WeekTimeline::kPreGame);
  EXPECT_EQ(timeline.Elapsed(1, 0), 0);
  EXPECT_EQ(timeline.Elapsed(1, WeekTimeline::kPreGame + 1800), 1800);

  // The late window opens as the early games reach their fourth quarter;
  // its second game keeps its twenty minutes at a game's pace.
  EXPECT_EQ(timeline.Kickoff(3), timeline.Kickoff(1) + 2700);
  EXPECT_NEAR(timeline.Kickoff(4) - timeline.Kickoff(3),
              20 * 60 * 3600.0 / WeekTimeline::kRealGameSeconds, 1);
  // The idle evening and Monday hours vanish.
  EXPECT_EQ(timeline.Kickoff(5), timeline.Kickoff(3) + 2700);
  EXPECT_EQ(timeline.Kickoff(6), timeline.Kickoff(5) + 2700);

  EXPECT_EQ(timeline.End(), timeline.Kickoff(6) + simulation::kLongestGame);
  EXPECT_EQ(timeline.Elapsed(6, timeline.End() - 1), simulation::kLongestGame - 1);
  for (size_t i = 0; i < games.size(); ++i) {
    EXPECT_EQ(timeline.Elapsed(i, timeline.End()), simulation::kWholeGame) << i;
  }
}

// Every regular week of the season plays out in 15 to 30 minutes at the
// default speed, its games in their kickoff order.
TEST(WeekTimelineTest, EveryRegularWeekTakesLessThanHalfAnHourAtTheDefaultSpeed) {
  for (int week = 1; week <= 18; ++week) {
    const WeekTimeline& timeline = Server().live().Timeline(week);
    const double minutes = static_cast<double>(timeline.End()) / demo::kDefaultSpeed / 60;
    EXPECT_GE(minutes, 15) << "week " << week;
    EXPECT_LE(minutes, 30) << "week " << week;
    const std::vector<demo::WeekGame>& games = Server().world().Games(week);
    for (size_t i = 1; i < games.size(); ++i) {
      EXPECT_LE(timeline.Kickoff(i - 1), timeline.Kickoff(i)) << "week " << week;
    }
  }
}

}  // namespace
}  // namespace scrimlet::e2e
