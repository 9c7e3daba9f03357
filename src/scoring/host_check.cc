/*
 * Compares the week points we scored with those the league host published, franchise by franchise,
 * and tells whether all of a week's games are final. Franchises are numbered 1..N, where N is the
 * league's franchise count capped by the team records present, and slot 0 of the teams is never
 * read. Every lookup checks the week and the franchise range before it indexes.
 */
#include "scoring/host_check.h"

#include <algorithm>
#include <cmath>

namespace scrimlet::scoring {

namespace {

bool ValidWeek(int week) { return week >= 1 && week <= league::kLastWeekBlock; }

int FranchiseCount(const league::League& league) {
  // An empty teams vector gives -1 here, which the max below clamps to zero franchises.
  const int records = static_cast<int>(league.teams.size()) - 1;
  return std::max(0, std::min(league.settings.franchise_count, records));
}

}  // namespace

bool WeekFinal(const nfldata::SeasonStats& stats, int week) {
  if (!stats.ValidWeek(week)) return false;
  const nfldata::StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  const int teams = std::min(stats.teams, lines.line_count());
  bool games = false;
  for (int t = 1; t <= teams; ++t) {
    if (lines[t].opponent == 0) continue;
    games = true;
    // One game that is not final is enough to answer false. A week where every team has a bye
    // returns false, because games stays false.
    if (lines[t].game_status != nfldata::kGameFinal) return false;
  }
  return games;
}

std::optional<double> DifferingHostPoints(const league::League& league, int franchise, int week) {
  if (!ValidWeek(week) || franchise < 1 || franchise > FranchiseCount(league)) return std::nullopt;
  const league::FantasyTeam& team = league.teams[static_cast<size_t>(franchise)];
  const std::optional<double>& host = team.host_week_points[static_cast<size_t>(week)];
  if (team.league_average || !host) return std::nullopt;
  const double ours = team.weeks[static_cast<size_t>(week)].week_points;
  // Differences within the tolerance count as equal, so 101.004 against 101.0 gives nullopt.
  if (std::fabs(ours - *host) <= kHostTolerance) return std::nullopt;
  return host;
}

std::vector<HostDifference> HostDifferences(const league::League& league, int week) {
  std::vector<HostDifference> differences;
  for (int f = 1; f <= FranchiseCount(league); ++f) {
    if (std::optional<double> host = DifferingHostPoints(league, f, week)) {
      differences.push_back(
          {f, league.teams[static_cast<size_t>(f)].weeks[static_cast<size_t>(week)].week_points,
           *host});
    }
  }
  return differences;
}

bool HasHostPoints(const league::League& league, int week) {
  if (!ValidWeek(week)) return false;
  for (int f = 1; f <= FranchiseCount(league); ++f) {
    if (league.teams[static_cast<size_t>(f)].host_week_points[static_cast<size_t>(week)]) {
      return true;
    }
  }
  return false;
}

}  // namespace scrimlet::scoring
