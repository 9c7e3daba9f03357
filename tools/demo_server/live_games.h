// The live side of the demo: a clock of game seconds, each week's games
// placed on it, and the statistics packages of a week at a moment of that
// clock. The design is described in README.md ("Demo time").

#ifndef SCRIMLET_TOOLS_DEMO_SERVER_LIVE_GAMES_H_
#define SCRIMLET_TOOLS_DEMO_SERVER_LIVE_GAMES_H_

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/status.h"
#include "nfl_world.h"
#include "nfldata/season_stats.h"
#include "simulation/stats_generator.h"

namespace scrimlet::demo {

// Game seconds per wall second unless told otherwise: a Sunday's three
// windows of games in about 20 minutes, a whole week in under 30.
inline constexpr double kDefaultSpeed = 10;

// Demo time: whole game seconds since the demo started (or was reset).
// It runs at `speed` game seconds per wall second, and jumps forward on
// request. Thread-safe.
class DemoClock {
 public:
  // Seconds of a steady wall clock.
  using WallClock = std::function<double()>;

  explicit DemoClock(double speed, WallClock wall = nullptr);

  int64_t Now() const;
  // Moves the clock `seconds` forward (at least 0).
  void Advance(int64_t seconds);
  // Back to 0, running from now.
  void Reset();

 private:
  WallClock wall_;
  double speed_;
  mutable std::mutex mutex_;
  double wall_start_ = 0;
  int64_t offset_ = 0;
};

// Where a week's games sit on the demo clock. Games that kick off before
// the week's first Sunday game are over from the start. The others come
// in windows: kickoffs less than an hour after a window's first kickoff
// join it, keeping their spacing at a game's pace (a game takes as long
// in game seconds as in real time). A window opens no later than three
// quarters of a game after the one before, as that one enters its fourth
// quarter, so the idle hours between windows vanish and a game is always
// on. Demo time 0 is a short while before the first window opens.
class WeekTimeline {
 public:
  // How long a game takes in real seconds, kickoff to final whistle.
  static constexpr int kRealGameSeconds = 3 * 3600 + 10 * 60;
  // Demo time before the first live kickoff.
  static constexpr int kPreGame = 120;
  // Kickoffs this close (real seconds) to a window's first share it.
  static constexpr int kWindowSpan = 3600;
  // The most demo time between the first kickoffs of two windows.
  static constexpr int kWindowSpacing = 3 * nfldata::kSecondsPerQuarter;

  explicit WeekTimeline(const std::vector<WeekGame>& games);

  // Game seconds played in game `index` (of the week's kickoff order) at
  // demo time `now`: 0 before its kickoff, simulation::kWholeGame once over.
  int Elapsed(size_t index, int64_t now) const;
  // Demo time of the kickoff; negative for games over from the start.
  int64_t Kickoff(size_t index) const { return kickoffs_[index]; }
  // Demo time by which every game of the week is over.
  int64_t End() const { return end_; }

 private:
  std::vector<int64_t> kickoffs_;
  int64_t end_ = 0;
};

// A touchdown added on request (POST /demo/score): a starter's run into
// the end zone, in every package of its week from its demo time on. It
// is how a tool times one play on its way to the screen, so it carries
// the wall-clock moments it was added and first sent out.
struct AddedPlay {
  int id = 0;  // 1, 2, ... in the order added
  int week = 0;
  int64_t demo_time = 0;  // in the packages from this demo time on
  int16_t player = 0;
  uint8_t team = 0;
  int yards = 0;
  int game_time = 0;         // seconds from kickoff
  int64_t published_us = 0;  // Unix microseconds when added
  int64_t packaged_us = 0;   // when a package first carried it; 0 not yet
};

// Builds the statistics packages of every week from the same seed.
class LiveGames {
 public:
  LiveGames(const NflWorld& world, uint64_t seed);

  bool HasWeek(int week) const;
  const WeekTimeline& Timeline(int week) const;

  // The week's games as they stand at demo time `now`, in `stats`
  // (replacing that week), with the plays added for that week by then.
  void Simulate(int week, int64_t now, nfldata::SeasonStats& stats) const;

  // Adds a rushing touchdown at demo time `now` for one of `starters`
  // (player ids) whose game is in progress then and who carries the ball
  // (a quarterback, back, receiver or tight end). The starters take turns
  // from play to play. Fails, adding nothing, when none of them is in a
  // game in progress.
  base::Status AddTouchdown(int week, int64_t now, const std::vector<int>& starters,
                            AddedPlay& play);
  // Every play added, in order.
  std::vector<AddedPlay> AddedPlays() const;
  // Forgets the added plays (the demo starts over).
  void ClearAddedPlays();

  // The package of the week at `now`: a zip with "indstats.nfl" (header
  // week = `week`) and "orbinfo.rtf". The same week and moment always
  // give the same bytes. Fails for weeks without games.
  base::Status Package(int week, int64_t now, std::string& zip);

 private:
  struct Week {
    std::vector<WeekGame> games;
    std::vector<simulation::GeneratorPlayer> players;  // who plays, and at what position
    std::unique_ptr<WeekTimeline> timeline;
    std::unique_ptr<simulation::StatsGenerator> generator;
    int32_t day_number = 0;  // header date: the day of the first live kickoff
  };

  struct CachedPackage {
    int64_t now = 0;
    size_t plays = 0;  // how many plays were added when it was made
    std::string zip;
  };

  // The plays of `added` that belong to the week at `now`, applied to its
  // freshly simulated statistics.
  void Simulate(int week, int64_t now, const std::vector<AddedPlay>& added,
                nfldata::SeasonStats& stats) const;

  std::array<Week, kDemoWeeks + 1> weeks_;
  mutable std::mutex mutex_;
  // The last package of each week, by the moment it shows.
  std::map<int, CachedPackage> cache_;
  std::vector<AddedPlay> added_;
};

}  // namespace scrimlet::demo

#endif  // SCRIMLET_TOOLS_DEMO_SERVER_LIVE_GAMES_H_
