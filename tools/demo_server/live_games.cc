/*
 * Simulates each demo week live. DemoClock turns wall seconds into demo seconds, WeekTimeline
 * places each game's kickoff on that clock, and LiveGames asks a seeded StatsGenerator for every
 * game's state at a demo moment. Requests can add rushing touchdowns, which are kept in added_ and
 * laid over every later simulation of their week from their demo time on. Package encodes that
 * state into a zipped statistics file. It caches the last zip of each week and stamps added plays
 * with the wall time they first went out. added_ and cache_ share one mutex.
 */
#include "live_games.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/date_time.h"
#include "nfldata/positions.h"
#include "nfldata/stat_values.h"
#include "nfldata/stats_file.h"
#include "platform/libzip/zip_writer.h"

namespace scrimlet::demo {

namespace {

// Far enough back that every game kicked off there is long over.
constexpr int64_t kOverFromStart = -(int64_t{1} << 40);
// Beyond any moment a week can need; keeps the clock's sums in range.
constexpr int64_t kLatestDemoTime = int64_t{1} << 40;

// A steady clock, so the demo clock does not jump when the system time is changed.
double SteadySeconds() {
  using std::chrono::duration;
  using std::chrono::steady_clock;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Wall time as microseconds since the Unix epoch, for the timestamps that added plays carry.
int64_t WallMicros() {
  using std::chrono::system_clock;
  return std::chrono::duration_cast<std::chrono::microseconds>(
             system_clock::now().time_since_epoch())
      .count();
}

// Positions whose players carry the ball into the end zone.
bool CarriesTheBall(int position) {
  return position == nfldata::kQuarterback || position == nfldata::kRunningBack ||
         position == nfldata::kFullback || position == nfldata::kWideReceiver ||
         position == nfldata::kTightEnd;
}

// The run as the statistics record it: the runner's and his team's lines
// and a scoring play with the team-level id of his position, as the
// generator writes its own rushing touchdowns (no conversion).
void ApplyTouchdown(const AddedPlay& added, int position, nfldata::SeasonStats& stats) {
  // A player with no stat line for the week, or an invalid team, leaves the statistics untouched.
  const int line = nfldata::FindStatLine(stats, added.player, added.week);
  if (line == 0 || !stats.ValidTeam(added.team)) return;
  nfldata::StatArray& lines = stats.weeks[static_cast<size_t>(added.week)];
  // The run counts once on the runner's line and once on his team's line; only the team line gets
  // the 6 points.
  for (nfldata::StatLine* l : {&lines[line], &lines[added.team]}) {
    l->AddToSlot(nfldata::kSlotRushes, 1);
    l->AddToSlot(nfldata::kSlotRushingYards, added.yards);
  }
  lines[added.team].AddToSlot(nfldata::kSlotPointsScored, 6);
  nfldata::ScoringPlay play;
  play.team = added.team;
  play.week = static_cast<uint8_t>(added.week);
  play.play_type = nfldata::kPlayRushingTd;
  play.length = static_cast<int16_t>(added.yards);
  play.scorer_yards = static_cast<int16_t>(added.yards);
  play.game_time = static_cast<int16_t>(added.game_time);
  play.scorer = added.player;
  // A fullback's play uses the running back's team id; a position whose team_base is 0 leaves
  // scorer2 unset.
  const int team_base =
      nfldata::PositionOf(position == nfldata::kFullback ? nfldata::kRunningBack : position)
          .team_base;
  if (team_base != 0) play.scorer2 = static_cast<int16_t>(team_base + added.team);
  stats.plays.push_back(play);
}

std::string News(int week) {
  // The RTF news page that goes into each package next to the statistics, naming the week and the
  // season.
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 "
         "Scrimlet demo server\\par "
         "NFL week " +
         std::to_string(week) + " of the " + std::to_string(kDemoSeason) +
         " season, replayed live from its kickoffs.\\par}";
}

}  // namespace

// A null wall clock falls back to the steady clock, and a negative speed is raised to 0, which
// stops the clock.
DemoClock::DemoClock(double speed, WallClock wall)
    : wall_(wall ? std::move(wall) : WallClock(SteadySeconds)),
      speed_(std::max(0.0, speed)),
      wall_start_(wall_()) {}

int64_t DemoClock::Now() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Wall time that goes backwards counts as 0. For example, 12.7 wall seconds at speed 10 add 127
  // demo seconds to offset_, and the total is capped at kLatestDemoTime.
  const double run = std::max(0.0, wall_() - wall_start_) * speed_;
  const double now = static_cast<double>(offset_) + std::floor(run);
  return static_cast<int64_t>(std::min(now, static_cast<double>(kLatestDemoTime)));
}

void DemoClock::Advance(int64_t seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Negative jumps are ignored and the offset is capped, so repeated jumps cannot overflow.
  offset_ = std::min(offset_ + std::max<int64_t>(0, seconds), kLatestDemoTime);
}

void DemoClock::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  offset_ = 0;
  // Restarts the run from the current wall time, so Now counts again from 0.
  wall_start_ = wall_();
}

WeekTimeline::WeekTimeline(const std::vector<WeekGame>& games) {
  // Every game starts as over from the start; only games from the anchor on get a live kickoff
  // below.
  kickoffs_.assign(games.size(), kOverFromStart);
  if (games.empty()) return;
  base::DateTime anchor = games.front().kickoff;
  for (const WeekGame& game : games) {
    // The anchor is the first game, in the given order, whose DayOfWeek is 1; if no game has that
    // value, the first game is the anchor. Games that kick off earlier than the anchor keep
    // kOverFromStart.
    if (base::DayOfWeek(game.kickoff) == 1) {
      anchor = game.kickoff;
      break;
    }
  }
  constexpr double kGameSecondsPerRealSecond =
      static_cast<double>(4 * nfldata::kSecondsPerQuarter) / kRealGameSeconds;
  // Kickoffs are in days, so a gap is turned into seconds and then into game seconds at the rate a
  // game runs: four quarters per kRealGameSeconds.
  auto game_pace = [](double days) {
    return std::llround(days * base::kSecondsPerDay * kGameSecondsPerRealSecond);
  };
  bool any = false;
  base::DateTime window_kickoff = 0;  // real time of the window's first kickoff
  int64_t window_start = kPreGame;    // its demo time
  for (size_t i = 0; i < games.size(); ++i) {
    const base::DateTime kickoff = games[i].kickoff;
    if (kickoff < anchor) continue;
    if (!any) {
      window_kickoff = kickoff;
    } else if ((kickoff - window_kickoff) * base::kSecondsPerDay >= kWindowSpan) {
      // The gap is measured before window_kickoff moves. A kickoff 30 real minutes after the
      // window's first joins that window at window_start plus the paced 30 minutes. A kickoff 3
      // real hours later opens a new window: its start moves on by the paced 3 hours, but by no
      // more than kWindowSpacing, and this game kicks off right at that start.
      window_start += std::min<int64_t>(game_pace(kickoff - window_kickoff), kWindowSpacing);
      window_kickoff = kickoff;
    }
    kickoffs_[i] = window_start + game_pace(kickoff - window_kickoff);
    // end_ ends up as the latest live kickoff plus the longest game.
    end_ = std::max(end_, kickoffs_[i] + simulation::kLongestGame);
    any = true;
  }
}

int WeekTimeline::Elapsed(size_t index, int64_t now) const {
  const int64_t played = now - kickoffs_[index];
  // A game has played 0 before its kickoff. Games over from the start have a kickoff so far back
  // that played passes kLongestGame, so they report kWholeGame.
  if (played <= 0) return 0;
  if (played >= simulation::kLongestGame) return simulation::kWholeGame;
  return static_cast<int>(played);
}

LiveGames::LiveGames(const NflWorld& world, uint64_t seed) {
  // Week 0 gets an empty timeline, so Timeline can fall back to it for weeks without games.
  weeks_[0].timeline = std::make_unique<WeekTimeline>(std::vector<WeekGame>());
  for (int w = 1; w <= kDemoWeeks; ++w) {
    Week& week = weeks_[static_cast<size_t>(w)];
    week.games = world.Games(w);
    week.players = world.Participants(w);
    week.timeline = std::make_unique<WeekTimeline>(week.games);
    week.generator = std::make_unique<simulation::StatsGenerator>(week.players, seed);
    for (size_t i = 0; i < week.games.size(); ++i) {
      // The header date is the day of the first game with a live kickoff; it stays 0 when every
      // game is over from the start.
      if (week.timeline->Kickoff(i) >= 0) {
        week.day_number = base::DayNumberFrom1600(week.games[i].kickoff);
        break;
      }
    }
  }
}

bool LiveGames::HasWeek(int week) const {
  return week >= 1 && week <= kDemoWeeks && !weeks_[static_cast<size_t>(week)].games.empty();
}

const WeekTimeline& LiveGames::Timeline(int week) const {
  return *weeks_[static_cast<size_t>(HasWeek(week) ? week : 0)].timeline;
}

void LiveGames::Simulate(int week, int64_t now, nfldata::SeasonStats& stats) const {
  Simulate(week, now, AddedPlays(), stats);
}

void LiveGames::Simulate(int week, int64_t now, const std::vector<AddedPlay>& added,
                         nfldata::SeasonStats& stats) const {
  if (!HasWeek(week)) return;
  const Week& w = weeks_[static_cast<size_t>(week)];
  std::vector<simulation::GeneratorGame> games;
  for (size_t i = 0; i < w.games.size(); ++i) {
    // Each game is generated only as far as its elapsed seconds at `now`.
    games.push_back({w.games[i].away, w.games[i].home, w.timeline->Elapsed(i, now)});
  }
  w.generator->GenerateWeek(stats, kDemoSeason, week, games);
  bool any = false;
  for (const AddedPlay& play : added) {
    // Plays of other weeks, and plays added later than `now`, are left out, so an earlier moment
    // does not show them.
    if (play.week != week || play.demo_time > now) continue;
    int position = 0;
    for (const simulation::GeneratorPlayer& p : w.players) {
      // The position stays 0 for a player who is not among the week's participants.
      if (p.id == play.player) position = p.position;
    }
    ApplyTouchdown(play, position, stats);
    any = true;
  }
  if (any) {
    // Sorting and recomputing run only when a play was applied; otherwise the generator's output
    // stays as it came.
    nfldata::SortScoringPlays(stats);
    nfldata::RecomputeDerivedSlots(stats, kDemoSeason, week);
  }
}

base::Status LiveGames::AddTouchdown(int week, int64_t now, const std::vector<int>& starters,
                                     AddedPlay& play) {
  if (!HasWeek(week)) return base::Status::Error("no games in week " + std::to_string(week));
  const Week& w = weeks_[static_cast<size_t>(week)];
  nfldata::SeasonStats stats;
  // Runs without holding mutex_, since this Simulate takes the lock itself through AddedPlays.
  Simulate(week, now, stats);
  // Starters on the field now: a line of their own in a game under way.
  std::vector<const simulation::GeneratorPlayer*> candidates;
  for (int id : starters) {
    for (const simulation::GeneratorPlayer& p : w.players) {
      // A starter counts only when he carries the ball and his line shows a game in progress at
      // `now`.
      if (p.id != id || !CarriesTheBall(p.position)) continue;
      const int line = nfldata::FindStatLine(stats, id, week);
      if (line != 0 &&
          stats.weeks[static_cast<size_t>(week)][line].game_status == nfldata::kGameInProgress) {
        candidates.push_back(&p);
      }
    }
  }
  if (candidates.empty()) {
    return base::Status::Error(
        "no starter who carries the ball is in a game in progress at demo "
        "time " +
        std::to_string(now) + " of week " + std::to_string(week));
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Ids count up from 1 in the order added, and the runner rotates through the candidates by id:
  // with 3 candidates, play 4 goes to the first one again.
  const int id = static_cast<int>(added_.size()) + 1;
  const simulation::GeneratorPlayer& runner =
      *candidates[static_cast<size_t>(id - 1) % candidates.size()];
  AddedPlay added;
  added.id = id;
  added.week = week;
  added.demo_time = now;
  added.player = runner.id;
  added.team = runner.team;
  // Yards fall in 1..40 by id: play 1 gets 8, play 2 gets 15, and play 6 gets 1 + 42 % 40 = 3.
  added.yards = 1 + (id * 7) % 40;
  for (size_t i = 0; i < w.games.size(); ++i) {
    if (w.games[i].away == runner.team || w.games[i].home == runner.team) {
      // Game time is the elapsed seconds of the runner's game, clamped to 1..kLongestGame.
      added.game_time = std::clamp(w.timeline->Elapsed(i, now), 1, simulation::kLongestGame);
    }
  }
  added.published_us = WallMicros();
  added_.push_back(added);
  play = added;
  return base::Status::Ok();
}

std::vector<AddedPlay> LiveGames::AddedPlays() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return added_;
}

void LiveGames::ClearAddedPlays() {
  std::lock_guard<std::mutex> lock(mutex_);
  added_.clear();
}

base::Status LiveGames::Package(int week, int64_t now, std::string& zip) {
  if (!HasWeek(week)) return base::Status::Error("no games in week " + std::to_string(week));
  // The plays that go out with this package are stamped with the moment
  // they first did.
  auto stamp = [this, week, now](size_t plays) {
    const int64_t sent = WallMicros();
    for (size_t i = 0; i < plays && i < added_.size(); ++i) {
      AddedPlay& play = added_[i];
      if (play.week == week && play.demo_time <= now && play.packaged_us == 0) {
        play.packaged_us = sent;
      }
    }
  };
  std::vector<AddedPlay> added;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = cache_.find(week);
    // The cache serves only the same moment with the same number of added plays; a new play or a
    // different `now` rebuilds the package.
    if (it != cache_.end() && it->second.now == now && it->second.plays == added_.size()) {
      zip = it->second.zip;
      stamp(it->second.plays);
      return base::Status::Ok();
    }
    // A copy of added_ lets the simulation and the zipping run without the lock.
    added = added_;
  }
  nfldata::SeasonStats stats;
  Simulate(week, now, added, stats);
  nfldata::PackageContext context;
  context.season = kDemoSeason;
  context.week = week;
  context.today = weeks_[static_cast<size_t>(week)].day_number;
  const std::string file = nfldata::EncodeStatsFile(stats, context, kDemoSeason, week);
  std::string bytes;
  // When the zip fails, the cache keeps its previous entry and no play is stamped.
  if (base::Status s =
          platform::BuildZip({{"indstats.nfl", file}, {"orbinfo.rtf", News(week)}}, bytes);
      !s.ok()) {
    return s;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // The cache records the play count of the copy that was used, so a play added during the build
  // makes the next call rebuild.
  cache_[week] = CachedPackage{now, added.size(), bytes};
  stamp(added.size());
  zip = std::move(bytes);
  return base::Status::Ok();
}

}  // namespace scrimlet::demo
