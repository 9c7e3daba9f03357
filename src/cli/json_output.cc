/*
 * Turns the loaded program's league state into Json and writes it. LeagueScoresJson combines each
 * franchise's week results and player counts with the matchups of one week. Projections are
 * attached only when the score book's projections are for that same week and season, and a missing
 * projection appears as JSON null rather than zero.
 */
#include "cli/json_output.h"

#include "app/subsystems.h"
#include "cli/output.h"

namespace scrimlet::cli {

Json LeagueIdJson(const app::Program& program) {
  const league::NewFantasyLeague& settings = program.session.league.settings;
  // A league that is not loaded gives null, not an empty ID.
  return settings.league_loaded ? JsonText(settings.league_id) : Json(nullptr);
}

void WriteJson(std::ostream& out, const Json& value) {
  // The output is compact, on one line with a trailing newline. Invalid UTF-8 in strings is
  // replaced instead of making the dump fail.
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

void AddMatchupProjection(const scoring::MatchupProjection* projection, Json& matchup) {
  // With no projection every field is null and the 0 passed in is ignored; the keys are present
  // either way.
  auto number = [&](double value) { return projection != nullptr ? JsonNumber(value) : Json(); };
  const bool valid = projection != nullptr;
  matchup["away_projection"] = number(valid ? projection->away.Projection() : 0);
  matchup["away_win_probability"] = number(valid ? projection->away_win : 0);
  matchup["home_projection"] = number(valid ? projection->home.Projection() : 0);
  matchup["home_win_probability"] = number(valid ? projection->home_win : 0);
  matchup["playing_time_left"] = number(valid ? projection->PlayingTimeLeft() : 0);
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

namespace {

// The week's projections when the week shown was projected; null
// otherwise.
const scoring::WeekProjections* ProjectionsOf(const app::Program& program, int week) {
  const scoring::WeekProjections& projections = program.session.score_book.projections;
  // Both week and season must match; otherwise projections of another week would be shown as this
  // week's.
  return projections.week == week && projections.season == program.season ? &projections : nullptr;
}

}  // namespace

Json LeagueScoresJson(const app::Program& program, int week) {
  const league::League& league = program.session.league;
  const scoring::WeekProjections* projections = ProjectionsOf(program, week);
  Json scores = Json::object();
  scores["league"] = JsonText(league.settings.league_id);
  scores["name"] = JsonText(league.settings.league_name);
  scores["week"] = week;
  scores["week_status"] = app::WeekStatus(program, week);
  Json franchises = Json::array();
  // Franchises are numbered from 1, and teams and weeks are indexed by number directly.
  for (int f = 1; f <= league.settings.franchise_count; ++f) {
    const league::FantasyTeam& team = league.teams[static_cast<size_t>(f)];
    Json franchise = Json::object();
    franchise["number"] = f;
    franchise["name"] = JsonText(team.name);
    AddWeekResults(team.weeks[static_cast<size_t>(week)], franchise);
    const PlayerCounts counts = FranchisePlayerCounts(program, f);
    franchise["in_progress"] = counts.in_progress;
    franchise["not_started"] = counts.not_started;
    // Null when there is no projection for the franchise, including when the projections vector is
    // too short.
    franchise["projection"] =
        projections != nullptr && static_cast<size_t>(f) < projections->franchises.size()
            ? JsonNumber(projections->franchises[static_cast<size_t>(f)].Projection())
            : Json();
    franchises.push_back(std::move(franchise));
  }
  scores["franchises"] = std::move(franchises);
  Json matchups = Json::array();
  // Games are indexed from 1; every game of the league is scanned and only those of `week` are
  // kept.
  for (int index = 1; index <= league.games.count(); ++index) {
    const league::FantasyGame& game = league.games[index];
    if (game.week != week) continue;
    Json matchup = MatchupJson(game);
    // A projection counts only if one exists at the game's index and is marked valid; otherwise
    // AddMatchupProjection writes nulls.
    const scoring::MatchupProjection* projected =
        projections != nullptr && static_cast<size_t>(index) < projections->games.size() &&
                projections->games[static_cast<size_t>(index)].valid
            ? &projections->games[static_cast<size_t>(index)]
            : nullptr;
    AddMatchupProjection(projected, matchup);
    matchups.push_back(std::move(matchup));
  }
  scores["matchups"] = std::move(matchups);
  return scores;
}

}  // namespace scrimlet::cli
