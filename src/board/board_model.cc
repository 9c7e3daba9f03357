/*
 * Turns the program's screens into the board's typed state and its JSON, and numbers the board's
 * update cycles. RefreshForBoard rebuilds the My Leagues grid and rows. BoardStateOf then reads
 * those rows and the play impacts, and adds each league's head-to-head matchup and projection, the
 * NFL games, the byes and each play's effect per league. StateJson and PlayJson write that state
 * with the fields of `my-leagues --json` and `live --json`. BoardCycles::Next remembers the plays
 * already sent in the current week and season, so each play becomes one "play" event, followed by
 * a "cycle" event that holds the whole state.
 */
#include "board/board_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/my_leagues.h"
#include "app/subsystems.h"
#include "base/date_time.h"
#include "base/encoding.h"
#include "nfldata/player_name.h"
#include "nfldata/teams.h"
#include "scoring/projections.h"
#include "views/touchdowns.h"

namespace scrimlet::board {

// Texts are held as Windows-1252 bytes while JSON strings must be UTF-8, so every text passes
// through this conversion before it is stored.
Json JsonText(const std::string& cp1252) { return Json(base::Cp1252ToUtf8(cp1252)); }

// A missing value becomes JSON null rather than 0, so a reader can tell a missing projection or
// chance from a zero one.
Json OptionalJsonNumber(const std::optional<double>& value) {
  return value ? JsonNumber(*value) : Json();
}

// Franchise numbers go in as plain integers, texts are converted to UTF-8, and each optional
// number is null when the row has none.
Json MyLeaguesRowJson(const views::MyLeaguesRow& row) {
  Json item = Json::object();
  item["league"] = JsonText(row.league_id);
  item["name"] = JsonText(row.league_name);
  item["franchise"] = row.franchise;
  item["my_franchise"] = JsonText(row.my_name);
  item["my_points"] = OptionalJsonNumber(row.my_points);
  item["opponent"] = JsonText(row.opponent_name);
  item["opponent_franchise"] = row.opponent;
  item["opponent_points"] = OptionalJsonNumber(row.opponent_points);
  item["last_update"] = JsonText(row.last_update);
  item["my_projection"] = OptionalJsonNumber(row.my_projection);
  item["opponent_projection"] = OptionalJsonNumber(row.opponent_projection);
  // A chance from 0 to 1, as `live --json` gives it.
  item["win_probability"] = OptionalJsonNumber(row.win_probability);
  return item;
}

Json JsonNumber(double value) {
  // Scores are sums of doubles: 43.400000000000006 is 43.4 to the reader.
  char buffer[32];
  // Ten significant digits drop the noise of summed doubles before the value is read back.
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  const double rounded = std::strtod(buffer, nullptr);
  // Whole values under 1e15 fit an int64 exactly and print without a fraction, so 12.0 becomes 12.
  // Anything else stays a double, infinities included.
  if (std::isfinite(rounded) && std::trunc(rounded) == rounded && std::fabs(rounded) < 1e15) {
    return Json(static_cast<int64_t>(rounded));
  }
  return Json(rounded);
}

// The owner's chance if a play worth `net` to the owner had not happened. The margin is the
// owner's projection minus net minus the opponent's, spread over both variances: projections 100
// and 95 with net 6 give a margin of -1. The result is empty without a projection.
std::optional<double> BoardLeague::ChanceWithout(double net) const {
  if (!projection) return std::nullopt;
  const scoring::FranchiseProjection& own = owner_away ? projection->away : projection->home;
  const scoring::FranchiseProjection& other = owner_away ? projection->home : projection->away;
  return scoring::ChanceAhead(own.Projection() - net - other.Projection(),
                              own.variance + other.variance);
}

namespace {

// Trailing blanks of the display abbreviation are cut, so the JSON holds only the letters.
std::string TeamAbbreviation(int team) {
  std::string text = nfldata::ProTeam(team).display_abbreviation;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The last matchup of `week` holding `franchise` (as the My Leagues row
// picks the opponent); 0 when none.
int OwnerMatchup(const league::League& league, int franchise, int week) {
  // Game indices are 1-based and 0 means none. A later match overwrites an earlier one, so when
  // the owner has two games in the week, the second one is picked.
  int index = 0;
  for (int i = 1; i <= league.games.count(); ++i) {
    const league::FantasyGame& game = league.games[i];
    if (game.week == week && (game.home_franchise == franchise || game.away_franchise == franchise))
      index = i;
  }
  return index;
}

// Every row yields a league. Its matchup and projection stay empty when the session is absent or
// not loaded, when the league has no head-to-head games, or when the owner has no game in the
// selected week.
BoardLeague LeagueOf(const app::Program& program, const views::MyLeaguesRow& row) {
  BoardLeague board;
  board.row = row;
  const auto found = program.listed_sessions.find(row.league_id);
  if (found == program.listed_sessions.end() || !found->second.loaded()) return board;
  const league::League& league = found->second.league;
  if (league.settings.no_head_to_head) return board;
  const int week = program.selected_week;
  const int index = OwnerMatchup(league, row.franchise, week);
  if (index == 0) return board;
  board.matchup = league.games[index];
  // The owner's side decides which half of the projection and which win chance count as the
  // owner's in ChanceWithout, PlayOf and LeagueJson.
  board.owner_away = board.matchup->away_franchise == row.franchise;
  const scoring::WeekProjections& projections = found->second.score_book.projections;
  // Projections are indexed like league.games. They are used only when they were made for the
  // selected week and season, the index lies inside them and the entry is valid, so projections of
  // another week never show.
  if (projections.week == week && projections.season == program.season &&
      static_cast<size_t>(index) < projections.games.size() &&
      projections.games[static_cast<size_t>(index)].valid) {
    board.projection = projections.games[static_cast<size_t>(index)];
  }
  return board;
}

// One display name for each player id, in the order of `ids`.
std::vector<std::string> Names(const nfldata::PlayerTable& players, const std::vector<int>& ids) {
  std::vector<std::string> names;
  for (int id : ids) {
    names.push_back(
        nfldata::PlayerName(players, id, nfldata::kNameFirstLast, 0, false, true, false));
  }
  return names;
}

// `leagues` must already be built, because each effect's chance change is read from the board
// league with the same league ID.
BoardPlay PlayOf(const app::Program& program, const std::vector<BoardLeague>& leagues,
                 const views::PlayImpact& impact) {
  const views::MyLeaguesPage& page = program.screen.my_leagues;
  const nfldata::PlayerTable& players = program.nfl.players;
  BoardPlay play;
  play.play = impact.play;
  play.time = views::PlayTimeText(impact.play.game_time);
  play.team = TeamAbbreviation(impact.play.team);
  play.words = views::PlayWords(players, impact.play);
  play.net = impact.net;
  for (const views::LeagueEffect& effect : impact.effects) {
    // effect.league indexes the starters on the My Leagues page; an effect whose index falls
    // outside them is dropped.
    if (effect.league < 0 || static_cast<size_t>(effect.league) >= page.leagues.size()) continue;
    const views::LeagueStarters& starters = page.leagues[static_cast<size_t>(effect.league)];
    BoardEffect out;
    out.league_id = starters.league_id;
    out.league_name = starters.league_name;
    out.mine = effect.mine;
    out.theirs = effect.theirs;
    out.my_players = Names(players, effect.my_players);
    out.their_players = Names(players, effect.their_players);
    const auto league = std::find_if(leagues.begin(), leagues.end(), [&](const BoardLeague& l) {
      return l.row.league_id == starters.league_id;
    });
    // The chance change is the current win chance minus the chance without this play's net: 0.62
    // now and 0.55 without gives 0.07. It stays empty when the league has no projection, and that
    // check also keeps the dereference of ChanceWithout's result from being empty.
    if (league != leagues.end() && league->projection) {
      const double now =
          league->owner_away ? league->projection->away_win : league->projection->home_win;
      out.chance_change = now - *league->ChanceWithout(effect.net());
    }
    play.effects.push_back(std::move(out));
  }
  return play;
}

// An unknown value falls back to "not_started".
const char* StateName(views::NflGameState state) {
  switch (state) {
    case views::NflGameState::kNotStarted:
      return "not_started";
    case views::NflGameState::kInProgress:
      return "in_progress";
    case views::NflGameState::kFinal:
      return "final";
  }
  return "not_started";
}

Json TeamJson(const std::string& abbreviation, const views::NflTeamLine& line) {
  Json team = Json::object();
  team["team"] = abbreviation;
  team["points"] = line.points;
  team["quarters"] = line.quarters;
  team["has_ball"] = line.has_ball;
  team["red_zone"] = line.red_zone;
  return team;
}

Json LeagueJson(const BoardLeague& league) {
  const views::MyLeaguesRow& row = league.row;
  // The fields and numbers of `my-leagues --json`, then the matchup as
  // `live --json` gives it.
  Json item = MyLeaguesRowJson(row);
  item["precision"] = row.precision;
  // Without a matchup the league still carries all its row fields, and `matchup` is written as
  // null.
  if (!league.matchup) {
    item["matchup"] = Json();
    return item;
  }
  const league::FantasyGame& game = *league.matchup;
  const scoring::MatchupProjection* p = league.projection ? &*league.projection : nullptr;
  // Without a projection, the projection and chance fields become null, while the actual scores
  // are still written.
  auto number = [&](double value) { return p != nullptr ? JsonNumber(value) : Json(); };
  Json matchup = Json::object();
  matchup["game"] = game.game_number;
  matchup["owner_side"] = league.owner_away ? "away" : "home";
  matchup["away"] = game.away_franchise;
  matchup["away_score"] = JsonNumber(game.away_score);
  matchup["home"] = game.home_franchise;
  matchup["home_score"] = JsonNumber(game.home_score);
  matchup["away_projection"] = number(p != nullptr ? p->away.Projection() : 0);
  matchup["away_win_probability"] = number(p != nullptr ? p->away_win : 0);
  matchup["home_projection"] = number(p != nullptr ? p->home.Projection() : 0);
  matchup["home_win_probability"] = number(p != nullptr ? p->home_win : 0);
  item["matchup"] = std::move(matchup);
  return item;
}

}  // namespace

// The grid is built before the rows are refreshed. BoardStateOf then reads the rows and impacts
// that these calls leave on the My Leagues page.
void RefreshForBoard(app::Program& program, platform::Platform& platform) {
  app::BuildMyLeaguesGrid(program, platform);
  app::RefreshMyLeaguesRows(program, platform);
}

BoardState BoardStateOf(const app::Program& program) {
  BoardState state;
  state.season = program.season;
  state.week = program.selected_week;
  state.week_status = app::WeekStatus(program, program.selected_week);
  // A statistics time of 0 or less means there are no statistics yet: `updated` stays empty, and
  // StateJson writes null.
  if (program.live.statistics_time > 0)
    state.updated = base::FormatIso(program.live.statistics_time);
  for (const views::MyLeaguesRow& row : program.screen.my_leagues.rows) {
    state.leagues.push_back(LeagueOf(program, row));
  }
  const views::NflGamesRows games = views::NflGameRows(app::ViewDataOf(program));
  for (const views::NflGameRow& row : games.games) {
    state.games.push_back(BoardGame{.row = row,
                                    .away = TeamAbbreviation(row.away.team),
                                    .home = TeamAbbreviation(row.home.team)});
  }
  for (int team : games.byes) state.byes.push_back(TeamAbbreviation(team));
  // Plays come after the leagues because PlayOf looks up each effect's league in state.leagues.
  for (const views::PlayImpact& impact : program.screen.my_leagues.impacts) {
    state.plays.push_back(PlayOf(program, state.leagues, impact));
  }
  return state;
}

Json PlayJson(const BoardPlay& play) {
  Json item = Json::object();
  item["time"] = play.time;
  item["team"] = play.team;
  item["play"] = JsonText(play.words);
  item["net"] = JsonNumber(play.net);
  Json leagues = Json::array();
  for (const BoardEffect& effect : play.effects) {
    Json league = Json::object();
    league["league"] = JsonText(effect.league_id);
    league["name"] = JsonText(effect.league_name);
    league["mine"] = JsonNumber(effect.mine);
    league["theirs"] = JsonNumber(effect.theirs);
    // The net is computed here from mine minus theirs: 6 mine and 2 theirs give 4.
    league["net"] = JsonNumber(effect.mine - effect.theirs);
    Json mine = Json::array();
    for (const std::string& name : effect.my_players) mine.push_back(JsonText(name));
    Json theirs = Json::array();
    for (const std::string& name : effect.their_players) theirs.push_back(JsonText(name));
    league["my_players"] = std::move(mine);
    league["their_players"] = std::move(theirs);
    league["win_probability_change"] = OptionalJsonNumber(effect.chance_change);
    leagues.push_back(std::move(league));
  }
  item["leagues"] = std::move(leagues);
  return item;
}

// At most `max_plays` plays, taken from the front of state.plays, go into the JSON; every league,
// game and bye is written.
Json StateJson(const BoardState& state, int64_t cycle, size_t max_plays) {
  Json out = Json::object();
  out["season"] = state.season;
  out["week"] = state.week;
  out["week_status"] = state.week_status;
  out["cycle"] = cycle;
  out["updated"] = state.updated.empty() ? Json() : Json(state.updated);
  Json leagues = Json::array();
  for (const BoardLeague& league : state.leagues) leagues.push_back(LeagueJson(league));
  out["leagues"] = std::move(leagues);
  Json games = Json::array();
  for (const BoardGame& game : state.games) {
    Json item = Json::object();
    item["away"] = TeamJson(game.away, game.row.away);
    item["home"] = TeamJson(game.home, game.row.home);
    item["state"] = StateName(game.row.state);
    item["status"] = JsonText(game.row.status.Plain());
    item["situation"] = JsonText(game.row.situation);
    games.push_back(std::move(item));
  }
  out["nfl_games"] = std::move(games);
  out["byes"] = state.byes;
  Json plays = Json::array();
  for (size_t i = 0; i < state.plays.size() && i < max_plays; ++i) {
    plays.push_back(PlayJson(state.plays[i]));
  }
  out["plays"] = std::move(plays);
  return out;
}

std::pair<std::shared_ptr<const BoardSnapshot>, std::vector<BoardEvent>> BoardCycles::Next(
    const BoardState& state) {
  // Each call is one cycle and raises the counter. A change of week or season clears the list of
  // sent plays, so that list only grows within one week.
  ++cycle_;
  if (state.week != week_ || state.season != season_) {
    published_.clear();
    week_ = state.week;
    season_ = state.season;
  }
  std::vector<BoardEvent> events;
  // Plays are walked from the back of state.plays, so their events come out in the reverse of that
  // order. A play equal to one already published is skipped, so each play is sent once per week.
  for (auto play = state.plays.rbegin(); play != state.plays.rend(); ++play) {
    if (std::find(published_.begin(), published_.end(), play->play) != published_.end()) continue;
    published_.push_back(play->play);
    events.push_back(BoardEvent{"play", PlayJson(*play)});
  }
  auto snapshot = std::make_shared<BoardSnapshot>();
  snapshot->cycle = cycle_;
  snapshot->state = StateJson(state, cycle_);
  // The text form is compact, and any invalid UTF-8 is replaced during the dump instead of raising
  // an error.
  snapshot->state_text = snapshot->state.dump(-1, ' ', false, Json::error_handler_t::replace);
  Json cycle = Json::object();
  cycle["cycle"] = cycle_;
  cycle["updated"] = snapshot->state["updated"];
  // `plays` counts only this cycle's new play events, not every play in the state.
  cycle["plays"] = static_cast<int64_t>(events.size());
  // The whole state rides along, so that a page needs nothing but the
  // stream.
  cycle["state"] = snapshot->state;
  // The cycle event comes last, after this cycle's play events.
  events.push_back(BoardEvent{"cycle", std::move(cycle)});
  return {std::move(snapshot), std::move(events)};
}

}  // namespace scrimlet::board
