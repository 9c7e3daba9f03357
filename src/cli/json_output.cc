#include "cli/json_output.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/subsystems.h"
#include "base/encoding.h"
#include "cli/output.h"

namespace scrimlet::cli {

Json JsonText(const std::string& cp1252) { return Json(base::Cp1252ToUtf8(cp1252)); }

Json JsonNumber(double value) {
  // Scores are sums of doubles: 43.400000000000006 is 43.4 to the reader.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  const double rounded = std::strtod(buffer, nullptr);
  if (std::isfinite(rounded) && std::trunc(rounded) == rounded && std::fabs(rounded) < 1e15) {
    return Json(static_cast<int64_t>(rounded));
  }
  return Json(rounded);
}

void WriteJson(std::ostream& out, const Json& value) {
  out << value.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
}

void AddWeekResults(const league::WeekResults& results, Json& object) {
  object["starter_points"] = JsonNumber(results.starter_points);
  object["bench_points"] = JsonNumber(results.bench_points);
  object["backup_points"] = JsonNumber(results.backup_points);
  object["potential_points"] = JsonNumber(results.potential_points);
  object["bonus_points"] = JsonNumber(results.bonus_points);
  object["offensive_points"] = JsonNumber(results.offensive_points);
  object["defensive_points"] = JsonNumber(results.defensive_points);
  object["week_points"] = JsonNumber(results.week_points);
}

Json MatchupJson(const league::FantasyGame& game) {
  Json matchup = Json::object();
  matchup["game"] = game.game_number;
  matchup["away"] = game.away_franchise;
  matchup["away_score"] = JsonNumber(game.away_score);
  matchup["home"] = game.home_franchise;
  matchup["home_score"] = JsonNumber(game.home_score);
  return matchup;
}

Json LeagueScoresJson(const app::Program& program, int week) {
  const league::League& league = program.league;
  Json scores = Json::object();
  scores["league"] = JsonText(league.settings.league_id);
  scores["name"] = JsonText(league.settings.league_name);
  scores["week"] = week;
  scores["week_status"] = app::WeekStatus(program, week);
  Json franchises = Json::array();
  for (int f = 1; f <= league.settings.franchise_count; ++f) {
    const league::FantasyTeam& team = league.teams[static_cast<size_t>(f)];
    Json franchise = Json::object();
    franchise["number"] = f;
    franchise["name"] = JsonText(team.name);
    AddWeekResults(team.weeks[static_cast<size_t>(week)], franchise);
    const PlayerCounts counts = FranchisePlayerCounts(program, f);
    franchise["in_progress"] = counts.in_progress;
    franchise["not_started"] = counts.not_started;
    franchises.push_back(std::move(franchise));
  }
  scores["franchises"] = std::move(franchises);
  Json matchups = Json::array();
  for (const league::FantasyGame& game : league.games) {
    if (game.week == week) matchups.push_back(MatchupJson(game));
  }
  scores["matchups"] = std::move(matchups);
  return scores;
}

}  // namespace scrimlet::cli
