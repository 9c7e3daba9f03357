#include "live_games.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/date_time.h"
#include "nfldata/stats_file.h"
#include "platform/libzip/zip_writer.h"

namespace scrimlet::demo {

namespace {

// Far enough back that every game kicked off there is long over.
constexpr int64_t kOverFromStart = -(int64_t{1} << 40);
// Beyond any moment a week can need; keeps the clock's sums in range.
constexpr int64_t kLatestDemoTime = int64_t{1} << 40;

double SteadySeconds() {
  using std::chrono::duration;
  using std::chrono::steady_clock;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string News(int week) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 "
         "Scrimlet demo server\\par "
         "NFL week " +
         std::to_string(week) + " of the " + std::to_string(kDemoSeason) +
         " season, replayed live from its kickoffs.\\par}";
}

}  // namespace

DemoClock::DemoClock(double speed, WallClock wall)
    : wall_(wall ? std::move(wall) : WallClock(SteadySeconds)),
      speed_(std::max(0.0, speed)),
      wall_start_(wall_()) {}

int64_t DemoClock::Now() const {
  std::lock_guard<std::mutex> lock(mutex_);
  const double run = std::max(0.0, wall_() - wall_start_) * speed_;
  const double now = static_cast<double>(offset_) + std::floor(run);
  return static_cast<int64_t>(std::min(now, static_cast<double>(kLatestDemoTime)));
}

void DemoClock::Advance(int64_t seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  offset_ = std::min(offset_ + std::max<int64_t>(0, seconds), kLatestDemoTime);
}

void DemoClock::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  offset_ = 0;
  wall_start_ = wall_();
}

WeekTimeline::WeekTimeline(const std::vector<WeekGame>& games) {
  kickoffs_.assign(games.size(), kOverFromStart);
  if (games.empty()) return;
  base::DateTime anchor = games.front().kickoff;
  for (const WeekGame& game : games) {
    if (base::DayOfWeek(game.kickoff) == 1) {
      anchor = game.kickoff;
      break;
    }
  }
  constexpr double kGameSecondsPerRealSecond =
      static_cast<double>(4 * nfldata::kSecondsPerQuarter) / kRealGameSeconds;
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
      window_start += std::min<int64_t>(game_pace(kickoff - window_kickoff), kWindowSpacing);
      window_kickoff = kickoff;
    }
    kickoffs_[i] = window_start + game_pace(kickoff - window_kickoff);
    end_ = std::max(end_, kickoffs_[i] + simulation::kLongestGame);
    any = true;
  }
}

int WeekTimeline::Elapsed(size_t index, int64_t now) const {
  const int64_t played = now - kickoffs_[index];
  if (played <= 0) return 0;
  if (played >= simulation::kLongestGame) return simulation::kWholeGame;
  return static_cast<int>(played);
}

LiveGames::LiveGames(const NflWorld& world, uint64_t seed) {
  weeks_[0].timeline = std::make_unique<WeekTimeline>(std::vector<WeekGame>());
  for (int w = 1; w <= kDemoWeeks; ++w) {
    Week& week = weeks_[static_cast<size_t>(w)];
    week.games = world.Games(w);
    week.timeline = std::make_unique<WeekTimeline>(week.games);
    week.generator = std::make_unique<simulation::StatsGenerator>(world.Participants(w), seed);
    for (size_t i = 0; i < week.games.size(); ++i) {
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
  if (!HasWeek(week)) return;
  const Week& w = weeks_[static_cast<size_t>(week)];
  std::vector<simulation::GeneratorGame> games;
  for (size_t i = 0; i < w.games.size(); ++i) {
    games.push_back({w.games[i].away, w.games[i].home, w.timeline->Elapsed(i, now)});
  }
  w.generator->GenerateWeek(stats, kDemoSeason, week, games);
}

base::Status LiveGames::Package(int week, int64_t now, std::string& zip) {
  if (!HasWeek(week)) return base::Status::Error("no games in week " + std::to_string(week));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = cache_.find(week);
    if (it != cache_.end() && it->second.first == now) {
      zip = it->second.second;
      return base::Status::Ok();
    }
  }
  nfldata::SeasonStats stats;
  Simulate(week, now, stats);
  nfldata::PackageContext context;
  context.season = kDemoSeason;
  context.week = week;
  context.today = weeks_[static_cast<size_t>(week)].day_number;
  const std::string file = nfldata::EncodeStatsFile(stats, context, kDemoSeason, week);
  std::string bytes;
  if (base::Status s =
          platform::BuildZip({{"indstats.nfl", file}, {"orbinfo.rtf", News(week)}}, bytes);
      !s.ok()) {
    return s;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  cache_[week] = {now, bytes};
  zip = std::move(bytes);
  return base::Status::Ok();
}

}  // namespace scrimlet::demo
