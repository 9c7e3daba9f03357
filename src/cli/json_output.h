// The --json outputs of scrimlet-cli. Every one is built here from
// nlohmann/json values: texts leave the program's Windows-1252 as UTF-8,
// numbers keep ten significant digits (a whole number prints without a
// point), and keys stay in the order they are added.

#ifndef SCRIMLET_CLI_JSON_OUTPUT_H_
#define SCRIMLET_CLI_JSON_OUTPUT_H_

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/program.h"
#include "board/board_model.h"
#include "league/league.h"
#include "scoring/week_outlook.h"

namespace scrimlet::cli {

using Json = nlohmann::ordered_json;

// Every JSON output of the program writes texts and numbers alike.
using board::JsonNumber;
using board::JsonText;

// The ID of the league on screen, or null when none is loaded.
Json LeagueIdJson(const app::Program& program);

// `value` on one line, then a newline. Never throws: text that is not
// UTF-8 prints with replacement characters.
void WriteJson(std::ostream& out, const Json& value);

// A franchise's eight weekly fields: "starter_points" to "week_points".
void AddWeekResults(const league::WeekResults& results, Json& object);

// {"game", "away", "away_score", "home", "home_score"}.
Json MatchupJson(const league::FantasyGame& game);

// Adds "away_projection", "away_win_probability", "home_projection",
// "home_win_probability" (a chance from 0 to 1) and "playing_time_left"
// (the part of both sides' starters' playing time still to come, 0 to 1)
// to a matchup's object; nulls without a projection.
void AddMatchupProjection(const scoring::MatchupProjection* projection, Json& matchup);

// The league's scores of `week`: {"league", "name", "week",
// "week_status", "franchises": [{"number", "name", the weekly fields,
// "in_progress", "not_started", "projection"}], "matchups": [{...,
// the projections}]}. Projections are null unless the week was projected.
Json LeagueScoresJson(const app::Program& program, int week);

}  // namespace scrimlet::cli

#endif  // SCRIMLET_CLI_JSON_OUTPUT_H_
