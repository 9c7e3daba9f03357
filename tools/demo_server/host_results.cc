/*
 * Builds the result lines the host publishes for each franchise once a week is over, and hands
 * them out one franchise at a time. Lines keeps one table per league id and week under a mutex,
 * and fills it on the first request through Compute. Compute loads the databases and the league
 * file, simulates the whole week through LiveGames, passes those statistics through the stats file
 * format, builds rosters and scores the week. HostCorrections then shifts two franchises' week
 * points, and only the WEEKLY_POINTS line carries that change.
 */
#include "host_results.h"

#include <cstdio>
#include <memory>

#include "base/calendar.h"
#include "base/text.h"
#include "league/franchise_rosters.h"
#include "league/league_file.h"
#include "league/pool_rules.h"
#include "nfldata/nfl_data.h"
#include "nfldata/player_pool.h"
#include "nfldata/stats_file.h"
#include "scoring/franchise_scores.h"
#include "scoring/player_points.h"
#include "scoring/score_book.h"
#include "scoring/scoring_rules.h"

namespace scrimlet::demo {

namespace {

// Past any week's last game.
constexpr int64_t kWeekOver = int64_t{1} << 40;

// More decimals than any league keeps, so that only the corrections
// differ from the program's own figures.
std::string Figure(double value) {
  char text[32];
  // snprintf never writes past the 32 bytes, so a value too long for the buffer is cut short
  // rather than overrunning it.
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

std::vector<std::pair<int, double>> HostCorrections(int franchises, int week) {
  // With fewer than two franchises there cannot be two distinct ones, so nothing is corrected.
  if (franchises < 2) return {};
  // Both picks rotate with the week and always fall in 1..franchises: with 12 franchises in week
  // 3, first = 15 % 12 + 1 = 4 and second = 22 % 12 + 1 = 11.
  const int first = (week * 5) % franchises + 1;
  int second = (week * 5 + 7) % franchises + 1;
  // When both picks land on the same franchise, the second moves to the next one and wraps from N
  // back to 1: with 7 franchises in week 1 both give 6, so second becomes 7.
  if (second == first) second = first % franchises + 1;
  return {{first, 1.5}, {second, -2.25}};
}

HostResults::HostResults(const LiveGames& live, std::string nfl_folder)
    : live_(live), nfl_folder_(std::move(nfl_folder)) {}

std::vector<std::string> HostResults::Lines(const DemoLeague& league, int franchise, int week) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Key key{league.id, week};
  auto it = results_.find(key);
  // The table is computed while the lock is held, so requests for any league wait until it is
  // built; after that it stays for the life of the object.
  if (it == results_.end()) it = results_.emplace(key, Compute(league, week)).first;
  const std::vector<std::vector<std::string>>& lines = it->second;
  // Franchise 0 and numbers past the league's count get no lines rather than an error.
  if (franchise < 1 || franchise >= static_cast<int>(lines.size())) return {};
  return lines[static_cast<size_t>(franchise)];
}

std::vector<std::vector<std::string>> HostResults::Compute(const DemoLeague& demo, int week) const {
  // The databases, the league file and the final statistics, read with the
  // program's own code as a client would have them.
  auto nfl = std::make_unique<nfldata::NflData>();
  nfldata::LoadNflDatabases(nfl_folder_, *nfl);
  nfldata::LoadSchedule(nfl_folder_, *nfl);

  league::LeagueLoadOptions options;
  options.selected_week = week;
  options.season = kDemoSeason;
  league::League league =
      league::LoadLeagueText(league::FormatLeagueFile(demo.FileSections("host")), demo.id, options);
  const nfldata::PoolRules rules = league::PoolRulesOf(league);
  nfldata::BuildPlayerPool(*nfl, rules, false);
  league.settings.no_lineup_limits = nfl->no_lineup_limits;

  nfldata::SeasonStats stats;
  {
    nfldata::SeasonStats simulated;
    // kWeekOver puts every game past its end, so this is the final state of the week, with every
    // play added for it.
    live_.Simulate(week, kWeekOver, simulated);
    nfldata::PackageContext context;
    context.season = kDemoSeason;
    context.week = week;
    // The simulated week goes through the stats file encoder and then MergeSingleWeek, so scoring
    // sees the values a client importing that file would see.
    nfldata::MergeSingleWeek(stats, context, kDemoSeason,
                             nfldata::EncodeStatsFile(simulated, context, kDemoSeason, week));
  }

  // The callback applies player status at whatever moment the roster builder asks about.
  league::PlayerTableRosterPlayers players(nfl->players, [&](base::DateTime moment) {
    nfldata::ApplyPlayerStatus(*nfl, rules, false, moment, moment);
  });
  league::RosterView view;
  view.season = kDemoSeason;
  view.selected_week = week;
  view.selected_week_has_games = scoring::WeekHasGames(stats, week);
  league::BuildFranchiseRosters(league, players, 0,
                                base::SeasonCalendar::Get().WeekEnd(kDemoSeason, week), view);
  league::CarryOverLineups(league, week);

  scoring::ScoreBook book;
  scoring::ParseScoringRules(league.rules_text, book.rules);
  scoring::ScoringEnvironment env(league, *nfl, stats);
  env.current_season = kDemoSeason;
  scoring::CalculateScores(book, env, kDemoSeason, week, true);
  scoring::ScoreWeek(book, env, week);

  const int franchises = static_cast<int>(demo.franchises.size());
  std::vector<std::vector<std::string>> lines(static_cast<size_t>(franchises) + 1);
  const std::vector<std::pair<int, double>> corrections = HostCorrections(franchises, week);
  const std::string ww = base::TwoDigits(week);
  // Franchises beyond the loaded league's teams keep empty lines.
  for (int f = 1; f <= franchises && f < static_cast<int>(league.teams.size()); ++f) {
    const league::WeekResults& r =
        league.teams[static_cast<size_t>(f)].weeks[static_cast<size_t>(week)];
    double week_points = r.week_points;
    // Corrections touch only week_points; starter, potential, offensive and defensive points stay
    // as scored.
    for (const auto& [franchise, change] : corrections) {
      if (franchise == f) week_points += change;
    }
    lines[static_cast<size_t>(f)] = {
        "RESULTS" + ww + " " + Figure(r.starter_points),
        "POTENTIAL_POINTS" + ww + " " + Figure(r.potential_points),
        "OFFENSIVE_POINTS" + ww + " " + Figure(r.offensive_points),
        "DEFENSIVE_POINTS" + ww + " " + Figure(r.defensive_points),
        "WEEKLY_POINTS" + ww + " " + Figure(week_points),
    };
  }
  return lines;
}

}  // namespace scrimlet::demo
