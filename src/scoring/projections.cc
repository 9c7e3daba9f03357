#include "scoring/projections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "nfldata/players.h"
#include "nfldata/positions.h"
#include "scoring/franchise_scores.h"

namespace scrimlet::scoring {

namespace {

constexpr int kQuarters = 4;
constexpr double kGameSeconds = kQuarters * nfldata::kSecondsPerQuarter;
// Below this a projected margin counts as a tie.
constexpr double kTie = 1e-9;

bool ValidTeam(int team) { return team >= 1 && team <= nfldata::kMaxTeams; }

// Whether the team-level entries of a position are scored as a team: the
// team positions always, the others where the league says so.
bool ScoredAsTeam(const league::NewFantasyLeague& settings, int position) {
  switch (position) {
    case nfldata::kHeadCoach:
    case nfldata::kTeamOffense:
    case nfldata::kSpecialTeams:
    case nfldata::kTeamDefense:
    case nfldata::kTeamUnit:
      return true;
    default:
      return settings.lineup_rules[static_cast<size_t>(position)].team_position;
  }
}

// Calls `visit(id, team)` once for every player and team-level entry with
// a line in a game of the week: the team-level entries of every team that
// plays (its head coach and the units scored as a team), then every
// player line with an opponent.
template <typename Visit>
void ForEachPlayed(const nfldata::SeasonStats& stats, const nfldata::PlayerTable& players,
                   const league::NewFantasyLeague& settings, int week,
                   std::vector<int>& seen_in_week, Visit visit) {
  if (!stats.ValidWeek(week)) return;
  const nfldata::StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  const int teams = std::min(stats.teams, lines.line_count());
  auto once = [&](int id, int team) {
    if (!nfldata::PlayerTable::ValidId(id) || OutlookPosition(players, id) == 0) return;
    int& mark = seen_in_week[static_cast<size_t>(id)];
    if (mark == week) return;
    mark = week;
    visit(id, team);
  };
  for (int t = 1; t <= teams; ++t) {
    if (lines[t].opponent == 0) continue;
    if (OutlookPosition(players, t) == nfldata::kHeadCoach) once(t, t);
    for (const nfldata::PositionInfo& position : nfldata::PositionTable()) {
      if (position.team_base > 0 && ScoredAsTeam(settings, position.id)) {
        once(position.team_base + t, t);
      }
    }
  }
  for (int n = teams + 1; n <= lines.line_count(); ++n) {
    const nfldata::StatLine& line = lines[n];
    if (line.opponent == 0 || line.id < nfldata::kFirstTeamEntryId) continue;
    once(line.id, line.team);
  }
}

// The points a week's scores give the player; 0 without a record.
double PointsIn(const std::vector<WeekScore>& scores, int player) {
  auto found = std::lower_bound(scores.begin(), scores.end(), player,
                                [](const WeekScore& s, int p) { return s.player < p; });
  return found != scores.end() && found->player == player ? found->points : 0;
}

// Computes the player points of weeks 1 .. week - 1 that have games and
// are not computed yet, and builds the history over them unless it is
// built for this week already. The detail lines of the week stay.
void EnsureHistory(ScoreBook& book, const ScoringEnvironment& env, int week) {
  const int season = env.current_season;
  SeasonHistory& history = book.history;
  if (history.built && history.season == season && history.week == week) return;
  bool computing = false;
  StatPointArray kept;
  for (int w = 1; w < week; ++w) {
    if (book.scores.Computed(season, w) || !WeekHasGames(env.stats, w)) continue;
    if (!computing) {
      kept = std::move(book.stat_points);
      computing = true;
    }
    CalculateScores(book, env, season, w, false);
  }
  if (computing) book.stat_points = std::move(kept);
  BuildSeasonHistory(book, env, week, history);
}

// A position's whole-game average and variance from the week's games so
// far, each player's points weighed by the part of his game played (the
// variance of a part f of a game is f times a whole game's). Zero when
// the position's players have not played `minimum` games together.
std::array<PointsOutlook, nfldata::kPositionCount> OutlooksThisWeek(const ScoreBook& book,
                                                                    const ScoringEnvironment& env,
                                                                    int week, double minimum) {
  struct Sample {
    int position;
    double played;
    double points;
  };
  std::vector<Sample> samples;
  std::vector<int> seen(static_cast<size_t>(nfldata::kMaxPlayerId) + 1, 0);
  const std::vector<WeekScore>& scores = book.scores.Week(env.current_season, week);
  ForEachPlayed(env.stats, env.nfl.players, env.league.settings, week, seen, [&](int id, int team) {
    const double played = 1 - ShareToPlay(env.nfl, env.stats, env.current_season, week, team);
    if (played > 0) {
      samples.push_back({OutlookPosition(env.nfl.players, id), played, PointsIn(scores, id)});
    }
  });
  std::array<double, nfldata::kPositionCount> games{};
  std::array<double, nfldata::kPositionCount> sums{};
  for (const Sample& s : samples) {
    games[static_cast<size_t>(s.position)] += s.played;
    sums[static_cast<size_t>(s.position)] += s.points;
  }
  std::array<PointsOutlook, nfldata::kPositionCount> outlooks{};
  for (size_t p = 0; p < outlooks.size(); ++p) {
    if (games[p] >= minimum) outlooks[p].mean = sums[p] / games[p];
  }
  for (const Sample& s : samples) {
    const auto p = static_cast<size_t>(s.position);
    if (games[p] < minimum) continue;
    const double off = s.points - s.played * outlooks[p].mean;
    outlooks[p].variance += off * off / games[p];
  }
  return outlooks;
}

// Each position's outlook from the earlier weeks, or from the week's own
// games for a position that has none; those are worked out on first
// need, since most weeks every position a starter plays has a history.
class PositionOutlooks {
 public:
  PositionOutlooks(const ScoreBook& book, const ScoringEnvironment& env, int week,
                   const ProjectionSettings& settings)
      : book_(book), env_(env), week_(week), settings_(settings) {}

  const PointsOutlook& Of(int position) {
    const auto p = static_cast<size_t>(position);
    const PointsTally& tally = book_.history.positions[p];
    if (tally.games > 0) {
      if (!done_[p]) {
        const PointsTally regulars = settings_.regular_games_share > 0 ? Regulars(position) : tally;
        const PointsTally& used = regulars.games > 0 ? regulars : tally;
        history_[p] = {used.Mean(), used.Variance()};
        done_[p] = true;
      }
      return history_[p];
    }
    if (!this_week_) {
      this_week_ = OutlooksThisWeek(book_, env_, week_, settings_.minimum_games_this_week);
    }
    return (*this_week_)[p];
  }

  // The weeks of the position's average a player's own average is weighed
  // against: the settings' number, or with estimate_mean_shrink the ratio
  // of the week-to-week variance of the position's players to the
  // variance of their true averages (what the spread of their averages
  // leaves once their week-to-week noise is taken off), so that the
  // players' real differences decide how far a few weeks are trusted.
  double ShrinkOf(int position) {
    const auto p = static_cast<size_t>(position);
    if (!settings_.estimate_mean_shrink || position < 1 || position > nfldata::kLastPosition) {
      return settings_.mean_shrink_weeks;
    }
    if (shrink_[p] > 0) return shrink_[p];
    shrink_[p] = settings_.mean_shrink_weeks;
    const double least = LeastGames(position);
    const double floor = settings_.regular_games_share > 0
                             ? book_.history.positions[p].Mean()
                             : -std::numeric_limits<double>::infinity();
    double within = 0;
    double within_weeks = 0;
    double sum = 0;
    double sum_squares = 0;
    double inverse_games = 0;
    int count = 0;
    for (const auto& [id, tally] : book_.history.players) {
      if (tally.games < 2 || tally.games < least || tally.Mean() < floor ||
          OutlookPosition(env_.nfl.players, id) != position) {
        continue;
      }
      within += (tally.games - 1) * tally.Variance();
      within_weeks += tally.games - 1;
      sum += tally.Mean();
      sum_squares += tally.Mean() * tally.Mean();
      inverse_games += 1.0 / tally.games;
      ++count;
    }
    if (count < 3 || within_weeks <= 0) return shrink_[p];
    const double noise = within / within_weeks;
    const double spread = (sum_squares - sum * sum / count) / (count - 1);
    const double between = spread - noise * inverse_games / count;
    if (between > 0) shrink_[p] = std::clamp(noise / between, kLeastShrink, kMostShrink);
    return shrink_[p];
  }

 private:
  static constexpr double kLeastShrink = 0.5;
  static constexpr double kMostShrink = 50;

  // The fewest games a regular player of the position has had.
  double LeastGames(int position) const {
    if (settings_.regular_games_share <= 0) return 0;
    int most = 0;
    for (const auto& [id, tally] : book_.history.players) {
      if (OutlookPosition(env_.nfl.players, id) == position) most = std::max(most, tally.games);
    }
    return settings_.regular_games_share * most;
  }

  // The lines of the position's regular players, added up.
  PointsTally Regulars(int position) const {
    const PointsTally& all = book_.history.positions[static_cast<size_t>(position)];
    const nfldata::PlayerTable& players = env_.nfl.players;
    const double least = LeastGames(position);
    PointsTally out;
    for (const auto& [id, tally] : book_.history.players) {
      if (OutlookPosition(players, id) != position || tally.games < least ||
          tally.Mean() < all.Mean()) {
        continue;
      }
      out.games += tally.games;
      out.sum += tally.sum;
      out.sum_squares += tally.sum_squares;
    }
    return out;
  }

  const ScoreBook& book_;
  const ScoringEnvironment& env_;
  int week_;
  const ProjectionSettings& settings_;
  std::array<PointsOutlook, nfldata::kPositionCount> history_{};
  std::array<bool, nfldata::kPositionCount> done_{};
  std::array<double, nfldata::kPositionCount> shrink_{};
  std::optional<std::array<PointsOutlook, nfldata::kPositionCount>> this_week_;
};

bool HasBothSides(const league::FantasyGame& game, int franchises) {
  return game.home_franchise >= 1 && game.home_franchise <= franchises &&
         game.away_franchise >= 1 && game.away_franchise <= franchises;
}

int FranchiseCount(const league::League& league) {
  const int records = static_cast<int>(league.teams.size()) - 1;
  return std::max(0, std::min(league.settings.franchise_count, records));
}

// A franchise's starters' play still to come, with the defensive starters'
// share apart (some leagues take it off both sides of a matchup).
struct StartersRest {
  FranchiseProjection projection;
  double defensive_rest = 0;
  std::vector<StarterOutlook> starters;
};

// How much more (above 1) or less than the position's average the team's
// opponent of the week let the position score in the earlier weeks,
// weighed against that average; 1 without an opponent or a history.
double OpponentFactor(const SeasonHistory& history, const ScoringEnvironment& env, int week,
                      int team, int position, const ProjectionSettings& settings) {
  const double k = settings.opponent_shrink_games;
  if (k <= 0 || !ValidTeam(team) || position < 1 || position > nfldata::kLastPosition) return 1;
  int opponent = 0;
  if (env.stats.ValidWeek(week)) {
    const nfldata::StatArray& lines = env.stats.weeks[static_cast<size_t>(week)];
    if (team <= std::min(env.stats.teams, lines.line_count())) opponent = lines[team].opponent;
  }
  if (opponent == 0) opponent = env.nfl.week_games[static_cast<size_t>(team)].opponent;
  if (!ValidTeam(opponent)) return 1;
  const auto p = static_cast<size_t>(position);
  double all = 0;
  int games = 0;
  for (int t = 1; t <= nfldata::kMaxTeams; ++t) {
    all += history.allowed[static_cast<size_t>(t)][p];
    games += history.team_games[static_cast<size_t>(t)];
  }
  if (games == 0 || all <= 0) return 1;
  const double average = all / games;
  const auto o = static_cast<size_t>(opponent);
  const double against = (history.allowed[o][p] + k * average) / (history.team_games[o] + k);
  return against / average;
}

StartersRest RestOfStarters(const ScoreBook& book, const ScoringEnvironment& env, int franchise,
                            int week, PositionOutlooks& positions,
                            const ProjectionSettings& settings) {
  StartersRest out;
  const league::League& league = env.league;
  if (static_cast<size_t>(franchise) >= book.lineups.size() ||
      static_cast<size_t>(franchise) >= league.rosters.size()) {
    return out;
  }
  const league::TeamRoster& roster = league.rosters[static_cast<size_t>(franchise)];
  const nfldata::PlayerTable& players = env.nfl.players;
  for (const LineupEntry& entry : book.lineups[static_cast<size_t>(franchise)].entries) {
    const bool starts = league.settings.use_best_lineup ? (entry.mark & kChosenMark) != 0
                                                        : entry.status == league::kStarter;
    if (!starts || entry.slot < 1 || entry.slot > roster.count()) continue;
    const int id = roster.entries[static_cast<size_t>(entry.slot) - 1].player_id;
    if (id == 0) continue;
    const double share =
        ShareToPlay(env.nfl, env.stats, env.current_season, week, TeamOfEntry(players, id));
    ++out.projection.starters;
    if (share <= 0) continue;
    out.projection.share_to_play += share;
    const int team = TeamOfEntry(players, id);
    const int position = OutlookPosition(players, id);
    auto own = book.history.players.find(id);
    auto weeks = book.history.player_weeks.find(id);
    ProjectionSettings own_settings = settings;
    own_settings.mean_shrink_weeks = positions.ShrinkOf(position);
    PointsOutlook outlook = PlayerOutlook(
        own == book.history.players.end() ? nullptr : &own->second, positions.Of(position),
        own_settings, weeks == book.history.player_weeks.end() ? nullptr : &weeks->second);
    const double factor = OpponentFactor(book.history, env, week, team, position, settings);
    outlook.mean *= factor;
    outlook.variance *= factor;
    out.projection.rest += share * outlook.mean;
    out.projection.variance += share * outlook.variance;
    ++out.projection.starters_to_play;
    const bool defensive = nfldata::IsDefensivePosition(players[id].position);
    if (defensive) out.defensive_rest += share * outlook.mean;
    out.starters.push_back(
        {id, team, share, share * outlook.mean, share * outlook.variance, defensive});
  }
  return out;
}

void SetChances(MatchupProjection& game) {
  game.away_win = ChanceAhead(game.away.Projection() - game.home.Projection(),
                              game.away.variance + game.home.variance);
  game.home_win = 1 - game.away_win;
}

// Both sides of every matchup of the week: the matchup score so far and
// the rest of the side's starters, less both defenses' rest where the
// league subtracts them. A league-average side is expected to end at the
// average of the other sides' projections.
void ProjectMatchups(const league::League& league, int week, const std::vector<StartersRest>& rest,
                     WeekProjections& out) {
  const int franchises = FranchiseCount(league);
  const league::NewFantasyLeague& settings = league.settings;
  const bool subtract_defense = settings.subtract_defense && week < settings.first_playoff_week;
  auto is_average = [&](int f) { return league.teams[static_cast<size_t>(f)].league_average; };
  out.games.assign(static_cast<size_t>(league.games.count()) + 1, MatchupProjection{});
  double average_rest = 0;
  double average_variance = 0;
  int sides = 0;
  for (int i = 1; i <= league.games.count(); ++i) {
    const league::FantasyGame& game = league.games[i];
    if (game.week != week || !HasBothSides(game, franchises)) continue;
    MatchupProjection& projection = out.games[static_cast<size_t>(i)];
    projection.valid = true;
    const StartersRest& away = rest[static_cast<size_t>(game.away_franchise)];
    const StartersRest& home = rest[static_cast<size_t>(game.home_franchise)];
    projection.away = away.projection;
    projection.home = home.projection;
    projection.away.points = game.away_score;
    projection.home.points = game.home_score;
    if (subtract_defense) {
      const double both = away.defensive_rest + home.defensive_rest;
      projection.away.rest -= both;
      projection.home.rest -= both;
    }
    const bool away_average = is_average(game.away_franchise);
    const bool home_average = is_average(game.home_franchise);
    if (settings.exclude_team_average && (away_average || home_average)) continue;
    for (const auto& [side, average] :
         {std::pair{&projection.away, away_average}, std::pair{&projection.home, home_average}}) {
      if (average) continue;
      average_rest += side->rest;
      average_variance += side->variance;
      ++sides;
    }
  }
  for (int i = 1; i <= league.games.count(); ++i) {
    MatchupProjection& projection = out.games[static_cast<size_t>(i)];
    if (!projection.valid) continue;
    const league::FantasyGame& game = league.games[i];
    for (const auto& [side, franchise] : {std::pair{&projection.away, game.away_franchise},
                                          std::pair{&projection.home, game.home_franchise}}) {
      if (!is_average(franchise)) continue;
      side->rest = sides == 0 ? 0 : average_rest / sides;
      side->variance = sides == 0 ? 0 : average_variance / (static_cast<double>(sides) * sides);
      side->starters_to_play = 0;
      side->starters = 0;
      side->share_to_play = 0;
    }
    SetChances(projection);
  }
}

// Where both defenses are subtracted, a franchise's week points are the
// sum of its matchup scores: what is still to come counts once in each
// of its matchups, less the defenses there. The variance is taken as the
// sides' sum, as if the matchups were apart.
void WeekPointsOfMatchups(const league::League& league, WeekProjections& out) {
  std::vector<bool> in_matchup(out.franchises.size(), false);
  std::vector<FranchiseProjection> sums(out.franchises.size());
  for (int i = 1; i <= league.games.count(); ++i) {
    const MatchupProjection& projection = out.games[static_cast<size_t>(i)];
    if (!projection.valid) continue;
    const league::FantasyGame& game = league.games[i];
    for (const auto& [side, franchise] : {std::pair{&projection.away, game.away_franchise},
                                          std::pair{&projection.home, game.home_franchise}}) {
      const auto f = static_cast<size_t>(franchise);
      if (f >= sums.size()) continue;
      in_matchup[f] = true;
      sums[f].rest += side->rest;
      sums[f].variance += side->variance;
    }
  }
  for (size_t f = 1; f < out.franchises.size(); ++f) {
    if (!in_matchup[f]) continue;
    out.franchises[f].rest = sums[f].rest;
    out.franchises[f].variance = sums[f].variance;
  }
}

}  // namespace

double ShareToPlay(const nfldata::NflData& nfl, const nfldata::SeasonStats& stats, int season,
                   int week, int team) {
  if (!ValidTeam(team) || !stats.ValidWeek(week)) return 0;
  if (nfldata::ByeWeek(nfl, team, season) == week) return 0;
  const nfldata::StatArray& lines = stats.weeks[static_cast<size_t>(week)];
  const bool has_line = team <= std::min(stats.teams, lines.line_count());
  if (has_line && lines[team].game_status == nfldata::kGameFinal) return 0;
  const nfldata::TeamGameState& state = stats.game_states[static_cast<size_t>(team)];
  // A state of another week says nothing about this one.
  const int period = state.week == week ? int{state.period} : int{nfldata::kPeriodNotStarted};
  if (period == nfldata::kPeriodNotStarted) {
    const bool has_game = (has_line && lines[team].opponent != 0) ||
                          nfl.week_games[static_cast<size_t>(team)].opponent != 0;
    return has_game ? 1 : 0;
  }
  const int left = std::clamp(state.period_seconds, 0, nfldata::kSecondsPerQuarter);
  if (period >= 1 && period <= kQuarters) {
    return ((kQuarters - period) * nfldata::kSecondsPerQuarter + left) / kGameSeconds;
  }
  if (period == nfldata::kPeriodOvertime) return left / kGameSeconds;
  return 0;  // over, if not yet official
}

int TeamOfEntry(const nfldata::PlayerTable& players, int player) {
  if (!nfldata::PlayerTable::ValidId(player)) return 0;
  const int team = players[player].nfl_team;
  if (ValidTeam(team)) return team;
  if (ValidTeam(player)) return player;
  const int team_of_entry = player % nfldata::kTeamBaseStep;
  if (player >= nfldata::kFirstTeamEntryId && player < nfldata::kFirstLeaguePlayerId &&
      ValidTeam(team_of_entry)) {
    return team_of_entry;
  }
  return 0;
}

int OutlookPosition(const nfldata::PlayerTable& players, int player) {
  if (!nfldata::PlayerTable::ValidId(player)) return 0;
  const nfldata::ProPlayer& p = players[player];
  const int position = p.scoring_position != 0 ? p.scoring_position : p.position;
  return position <= nfldata::kLastPosition ? position : 0;
}

void BuildSeasonHistory(const ScoreBook& book, const ScoringEnvironment& env, int week,
                        SeasonHistory& history) {
  history = SeasonHistory{};
  history.season = env.current_season;
  history.week = week;
  std::vector<int> seen(static_cast<size_t>(nfldata::kMaxPlayerId) + 1, 0);
  for (int w = 1; w < week && env.stats.ValidWeek(w); ++w) {
    const std::vector<WeekScore>& scores = book.scores.Week(env.current_season, w);
    const nfldata::StatArray& lines = env.stats.weeks[static_cast<size_t>(w)];
    const int teams = std::min(env.stats.teams, lines.line_count());
    auto opponent_of = [&](int team) {
      return team >= 1 && team <= teams ? int{lines[team].opponent} : 0;
    };
    for (int t = 1; t <= teams; ++t) {
      if (ValidTeam(t) && lines[t].opponent != 0) ++history.team_games[static_cast<size_t>(t)];
    }
    ForEachPlayed(env.stats, env.nfl.players, env.league.settings, w, seen, [&](int id, int team) {
      const double points = PointsIn(scores, id);
      const int position = OutlookPosition(env.nfl.players, id);
      history.players[id].Add(points);
      history.player_weeks[id].push_back(points);
      history.positions[static_cast<size_t>(position)].Add(points);
      const int opponent = opponent_of(team);
      if (ValidTeam(opponent)) {
        history.allowed[static_cast<size_t>(opponent)][static_cast<size_t>(position)] += points;
      }
    });
  }
  history.built = true;
}

PointsOutlook PlayerOutlook(const PointsTally* own, const PointsOutlook& position,
                            const ProjectionSettings& settings, const std::vector<double>* weeks) {
  if (own == nullptr || own->games == 0) return position;
  double n = own->games;
  double sum = own->sum;
  const double r = settings.earlier_week_weight;
  if (weeks != nullptr && !weeks->empty() && r > 0 && r < 1) {
    n = 0;
    sum = 0;
    double weight = 1;
    for (auto points = weeks->rbegin(); points != weeks->rend(); ++points, weight *= r) {
      n += weight;
      sum += weight * *points;
    }
  }
  const double k = settings.mean_shrink_weeks;
  const double mean = (sum + k * position.mean) / (n + k);
  // The sample variance has one week fewer to stand on than the mean.
  const double own_weeks = n - 1;
  const double kv = settings.variance_shrink_weeks;
  const double weight = own_weeks + kv;
  const double variance = weight <= 0
                              ? position.variance
                              : (own_weeks * own->Variance() + kv * position.variance) / weight;
  return {mean, variance};
}

double ChanceAhead(double margin, double variance) {
  if (variance <= 0 || !std::isfinite(variance)) {
    if (std::fabs(margin) < kTie) return 0.5;
    return margin > 0 ? 1 : 0;
  }
  return 0.5 * std::erfc(-margin / std::sqrt(2 * variance));
}

void ProjectWeek(ScoreBook& book, const ScoringEnvironment& env, int week,
                 const ProjectionSettings& settings) {
  WeekProjections& out = book.projections;
  out = WeekProjections{};
  if (week < 1 || week > league::kLastWeekBlock || !env.stats.ValidWeek(week)) return;
  EnsureHistory(book, env, week);
  PositionOutlooks positions(book, env, week, settings);
  const league::League& league = env.league;
  const int franchises = FranchiseCount(league);
  std::vector<StartersRest> rest(static_cast<size_t>(franchises) + 1);
  out.franchises.assign(static_cast<size_t>(franchises) + 1, FranchiseProjection{});
  out.starters.assign(static_cast<size_t>(franchises) + 1, {});
  for (int f = 1; f <= franchises; ++f) {
    rest[static_cast<size_t>(f)] = RestOfStarters(book, env, f, week, positions, settings);
    out.starters[static_cast<size_t>(f)] = rest[static_cast<size_t>(f)].starters;
    FranchiseProjection& projection = out.franchises[static_cast<size_t>(f)];
    projection = rest[static_cast<size_t>(f)].projection;
    projection.points =
        league.teams[static_cast<size_t>(f)].weeks[static_cast<size_t>(week)].week_points;
  }
  if (!league.settings.no_head_to_head) {
    ProjectMatchups(league, week, rest, out);
    if (league.settings.subtract_defense && week < league.settings.first_playoff_week) {
      WeekPointsOfMatchups(league, out);
    }
  }
  out.season = env.current_season;
  out.week = week;
}

}  // namespace scrimlet::scoring
