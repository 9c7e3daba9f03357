// The live statistics packages of the demo server, fetched and opened as
// the live update cycle does: a week in the middle of its Sunday, at its
// end, the same moment twice, and with a touchdown asked for.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "base/busy.h"
#include "base/files.h"
#include "base/text.h"
#include "e2e/demo_server_fixture.h"
#include "nfldata/season_stats.h"
#include "nfldata/stat_values.h"
#include "nfldata/stats_package.h"
#include "platform/libzip/libzip_reader.h"
#include "simulation/stats_generator.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace scrimlet::e2e {
namespace {

using nfldata::ScoringPlay;
using nfldata::StatLine;
using nfldata::TeamGameState;

int PlayPoints(const ScoringPlay& play) {
  int points = 6;
  if (play.play_type == nfldata::kPlayFieldGoal) points = play.length > 0 ? 3 : 0;
  if (play.play_type == nfldata::kPlaySafety || play.play_type == nfldata::kPlayTwoPointReturn) {
    points = 2;
  }
  if (play.conversion == nfldata::kXpMade) points += 1;
  if (play.conversion == nfldata::kTwoPointPass || play.conversion == nfldata::kTwoPointRush) {
    points += 2;
  }
  return points;
}

// The first game of the week that is played live.
size_t FirstLiveGame(int week) {
  const demo::WeekTimeline& timeline = Server().live().Timeline(week);
  for (size_t i = 0; i < Server().world().Games(week).size(); ++i) {
    if (timeline.Kickoff(i) >= 0) return i;
  }
  return 0;
}

class LivePackageTest : public DemoServerTest {
 protected:
  // Downloads the package of a week as the live cycle does for a week
  // before the current one, and opens it into `stats`.
  void Open(int week, nfldata::SeasonStats& stats) {
    const std::string path = folder_.File("scrimlet.zip");
    ASSERT_TRUE(client_.GetToFile(base::PastWeekPackageUrl(config_, week), path).ok());
    EXPECT_GE(base::FileSize(path), nfldata::kMinPackageBytes);
    nfldata::PackageContext context;
    context.resource_folder = folder_.path();
    context.week = week;
    platform::LibzipReader zip;
    base::BusyCounter busy;
    bool damaged = true;
    ASSERT_TRUE(nfldata::OpenStatsPackage(stats, context, zip, busy, path, &damaged).ok());
    EXPECT_FALSE(damaged);
  }

  std::string Bytes(const std::string& url) {
    platform::HttpResponse reply = Get(url);
    EXPECT_EQ(reply.status_code, 200) << url;
    return reply.body;
  }

  testing_support::TempDir folder_;
};

TEST_F(LivePackageTest, APackageInTheMiddleOfSundayAgreesWithItself) {
  constexpr int kWeek = 1;
  const size_t first = FirstLiveGame(kWeek);
  const demo::WeekTimeline& timeline = Server().live().Timeline(kWeek);
  const int64_t now = timeline.Kickoff(first) + 1800;
  SetDemoTime(now);
  nfldata::SeasonStats stats;
  Open(kWeek, stats);
  const nfldata::StatArray& lines = stats.weeks[kWeek];
  EXPECT_EQ(nfldata::WeekStatus(stats, kWeek), 1);

  int live = 0;
  int over = 0;
  int waiting = 0;
  std::map<int, int> elapsed_of_team;
  const std::vector<demo::WeekGame>& games = Server().world().Games(kWeek);
  for (size_t i = 0; i < games.size(); ++i) {
    const int away = games[i].away;
    const int home = games[i].home;
    SCOPED_TRACE(std::to_string(away) + " at " + std::to_string(home));
    const int elapsed = timeline.Elapsed(i, now);
    elapsed_of_team[away] = elapsed_of_team[home] = std::min(elapsed, simulation::kLongestGame);
    EXPECT_EQ(lines[away].opponent, home);
    EXPECT_EQ(lines[home].opponent, away);
    const TeamGameState& a = stats.game_states[away];
    const TeamGameState& h = stats.game_states[home];
    EXPECT_EQ(a.week, kWeek);
    EXPECT_EQ(h.week, kWeek);
    if (elapsed == simulation::kWholeGame) {
      ++over;
      EXPECT_EQ(lines[home].game_status, nfldata::kGameFinal);
      EXPECT_EQ(a.period, nfldata::kPeriodFinal);
      EXPECT_EQ(h.clock, "00:00");
    } else if (elapsed == 0) {
      ++waiting;
      EXPECT_EQ(lines[home].game_status, nfldata::kGameNotStarted);
      EXPECT_EQ(a.period, nfldata::kPeriodNotStarted);
    } else {
      ++live;
      EXPECT_EQ(lines[away].game_status, nfldata::kGameInProgress);
      EXPECT_EQ(lines[home].game_status, nfldata::kGameInProgress);
      EXPECT_GE(h.period, 1);
      EXPECT_LE(h.period, nfldata::kPeriodOvertime);
      ASSERT_EQ(h.clock.size(), 5u);
      EXPECT_EQ(std::stoi(h.clock.substr(0, 2)) * 60 + std::stoi(h.clock.substr(3)),
                h.period_seconds);
      EXPECT_EQ(a.clock, h.clock);
      EXPECT_EQ((a.possession != 0) + (h.possession != 0), 1);
      if (h.down != 0) {
        EXPECT_EQ(a.down, h.down);
        EXPECT_LE(h.down, 4);
        EXPECT_GE(h.yard_line, 1);
        EXPECT_LE(h.yard_line, 50);
        EXPECT_TRUE(h.field_side == away || h.field_side == home);
        EXPECT_EQ(a.field_side, h.field_side);
      }
    }
  }
  // Thursday's game is over, Sunday's first window is on, the night games wait.
  EXPECT_GT(over, 0);
  EXPECT_GT(live, 0);
  EXPECT_GT(waiting, 0);

  // Team points are the points of the team's scoring plays, and no play
  // lies beyond its game's clock.
  std::map<int, int> points;
  for (const ScoringPlay& play : stats.plays) {
    ASSERT_EQ(play.week, kWeek);
    points[play.team] += PlayPoints(play);
    EXPECT_LE(play.game_time, elapsed_of_team[play.team] + 60);
    if (play.scorer != 0) {
      const int line = nfldata::FindStatLine(stats, play.scorer, kWeek);
      ASSERT_NE(line, 0) << play.scorer;
      EXPECT_EQ(lines[line].team, play.team) << play.scorer;
    }
  }
  std::map<int, std::map<int, int>> sums;
  for (int i = stats.teams + 1; i <= lines.line_count(); ++i) {
    const StatLine& line = lines[i];
    EXPECT_EQ(line.game_status, lines[line.team].game_status) << line.id;
    for (int slot : {nfldata::kSlotPassingYards, nfldata::kSlotRushingYards,
                     nfldata::kSlotReceptions, nfldata::kSlotDefensiveTackles, nfldata::kSlotPunts,
                     nfldata::kSlotInterceptions, nfldata::kSlotFumblesLost}) {
      sums[line.team][slot] += line.Slot(slot);
    }
  }
  for (int team = 1; team <= stats.teams; ++team) {
    EXPECT_EQ(lines[team].Slot(nfldata::kSlotPointsScored), points[team]) << team;
    for (const auto& [slot, sum] : sums[team]) {
      EXPECT_EQ(lines[team].Slot(slot), sum) << "team " << team << " slot " << slot;
    }
  }
}

TEST_F(LivePackageTest, AtTheEndOfTheWeekEveryGameIsFinal) {
  constexpr int kWeek = 1;
  SetDemoTime(Server().live().Timeline(kWeek).End());
  nfldata::SeasonStats stats;
  Open(kWeek, stats);
  EXPECT_EQ(nfldata::WeekStatus(stats, kWeek), 2);
  for (int team = 1; team <= stats.teams; ++team) {
    const bool plays = Server().world().Plays(team, kWeek);
    EXPECT_EQ(stats.weeks[kWeek][team].game_status, plays ? nfldata::kGameFinal : 0) << team;
    EXPECT_EQ(stats.game_states[team].period, plays ? nfldata::kPeriodFinal : 0) << team;
  }
  // The default package is the default week's.
  EXPECT_EQ(Bytes(config_.default_package_url), Bytes(base::PastWeekPackageUrl(config_, kWeek)));
}

TEST_F(LivePackageTest, TheSameSeedAndMomentGiveTheSameBytes) {
  constexpr int kWeek = 9;
  const int64_t now = Server().live().Timeline(kWeek).Kickoff(FirstLiveGame(kWeek)) + 2500;
  SetDemoTime(now);
  const std::string first = Bytes(base::PastWeekPackageUrl(config_, kWeek));
  SetDemoTime(now + 600);
  const std::string later = Bytes(base::PastWeekPackageUrl(config_, kWeek));
  EXPECT_NE(first, later);
  SetDemoTime(now);
  EXPECT_EQ(Bytes(base::PastWeekPackageUrl(config_, kWeek)), first);

  // Another server of the same seed, from scratch.
  demo::ServerOptions options;
  options.port = 0;
  options.work_folder = folder_.File("other");
  options.speed = 0;
  demo::DemoServer other(options);
  std::string error;
  ASSERT_TRUE(other.Start(error)) << error;
  other.RunInBackground();
  other.Advance(now);
  const base::ServerConfig other_config = base::ServerConfig::ForServer(other.BaseUrl());
  EXPECT_EQ(Bytes(base::PastWeekPackageUrl(other_config, kWeek)), first);
}

// Plays asked for (POST /demo/score) stay until the demo starts over.
class ScoringPlayTest : public LivePackageTest {
 protected:
  void TearDown() override { Post(Url("/demo/reset"), ""); }

  nlohmann::json Plays() { return nlohmann::json::parse(Get(Url("/demo/plays")).body); }
};

TEST_F(ScoringPlayTest, ATouchdownReachesTheNextPackageAndIsStampedWhenItGoesOut) {
  constexpr int kWeek = 1;
  SetDemoTime(1000);
  nfldata::SeasonStats before;
  Open(kWeek, before);

  const platform::HttpResponse reply = Post(Url("/demo/score?league=10001&franchise=1"), "");
  ASSERT_EQ(reply.status_code, 200) << reply.body;
  const nlohmann::json play = nlohmann::json::parse(reply.body);
  EXPECT_EQ(play["play"], 1);
  EXPECT_EQ(play["league"], "10001");
  EXPECT_GT(play["published_us"].get<int64_t>(), 0);
  EXPECT_EQ(play["packaged_us"], 0);
  const int player = play["player"];
  const int team = play["team"];
  // A starter of franchise 1 this week.
  bool starts = false;
  for (const std::string& line : Server().leagues().front().Franchise(1)->lines) {
    if (base::StartsWith(line, "STARTERS01 ")) {
      for (const std::string& id : base::Split(line.substr(11), ',')) {
        starts = starts || id == std::to_string(player);
      }
    }
  }
  EXPECT_TRUE(starts) << player;
  EXPECT_EQ(Plays()[0]["packaged_us"], 0);  // not sent out yet

  nfldata::SeasonStats after;
  Open(kWeek, after);
  const nfldata::StatLine& runner = after.weeks[kWeek][nfldata::FindStatLine(after, player, kWeek)];
  const nfldata::StatLine& was = before.weeks[kWeek][nfldata::FindStatLine(before, player, kWeek)];
  EXPECT_EQ(runner.game_status, nfldata::kGameInProgress);
  EXPECT_EQ(runner.Slot(nfldata::kSlotRushingTds), was.Slot(nfldata::kSlotRushingTds) + 1);
  EXPECT_EQ(runner.Slot(nfldata::kSlotRushingYards),
            was.Slot(nfldata::kSlotRushingYards) + play["yards"].get<int>());
  EXPECT_EQ(after.weeks[kWeek][team].Slot(nfldata::kSlotPointsScored),
            before.weeks[kWeek][team].Slot(nfldata::kSlotPointsScored) + 6);
  ASSERT_EQ(after.plays.size(), before.plays.size() + 1);
  int found = 0;
  for (const ScoringPlay& p : after.plays) {
    if (p.scorer == player && p.play_type == nfldata::kPlayRushingTd &&
        p.game_time == play["game_time"].get<int>()) {
      ++found;
    }
  }
  EXPECT_EQ(found, 1);
  const int64_t packaged = Plays()[0]["packaged_us"];
  EXPECT_GE(packaged, play["published_us"].get<int64_t>());
  // Stamped once: the first package that carried it.
  Open(kWeek, after);
  EXPECT_EQ(Plays()[0]["packaged_us"], packaged);

  // The late-season league's starters score too.
  EXPECT_EQ(Post(Url("/demo/score?league=10004"), "").status_code, 200);
  // Starting over forgets the plays.
  SetDemoTime(1000);
  EXPECT_TRUE(Plays().empty());
}

TEST_F(ScoringPlayTest, RequestsThatCannotScoreAddNothing) {
  SetDemoTime(1000);
  const struct {
    std::string query;
    int status;
    std::string reply;
  } kCases[] = {
      {"league=99999", 400, "No demo league 99999"},
      {"franchise=13", 400, "No franchise 13 in league 10001"},
      {"franchise=one", 400, "No franchise one in league 10001"},
      {"week=23", 400, "week must be a week with games"},
      {"week=x", 400, "week must be a week with games"},
  };
  for (const auto& c : kCases) {
    const platform::HttpResponse reply = Post(Url("/demo/score?" + c.query), "");
    EXPECT_EQ(reply.status_code, c.status) << c.query;
    EXPECT_TRUE(base::StartsWith(reply.body, c.reply)) << c.query << ": " << reply.body;
  }
  // Before the first kickoff nobody is on the field.
  SetDemoTime(0);
  const platform::HttpResponse early = Post(Url("/demo/score"), "");
  EXPECT_EQ(early.status_code, 409);
  EXPECT_TRUE(base::StartsWith(early.body,
                               "no starter who carries the ball is in a game in "
                               "progress at demo time 0 of week 1"))
      << early.body;
  EXPECT_TRUE(Plays().empty());
}

}  // namespace
}  // namespace scrimlet::e2e
